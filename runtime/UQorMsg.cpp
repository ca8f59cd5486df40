/*
 * Turns message numbers into texts and shows them in message boxes. fMensagem looks a number up in
 * a constant catalogue by binary search, with one entry whose text is built at run time from the
 * settings. pMensagem and pMensagemComplemento show a notice and then bring the operator back to
 * the field it concerns, while fConfirma asks a question and returns the answer. pMensagemSimples
 * bypasses the catalogue and shows the caller's own text. The boxes all go through qorShowMessage,
 * filled in from a QorMessageRequest.
 */
#include "UQorMsg.h"

#include "QorControlBase.h"
#include "QorTeclado.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <iterator>

namespace {

// One row of the catalogue. The table is a compile-time constant, so looking up a text changes no
// state and needs no set-up. A new message must be inserted at its place in the number order, not
// appended at the end, because fMensagem searches by halving and could miss a row that is out of
// order.
struct Entry
{
    // The search key, ascending through the table. Gaps are allowed, as between 62 and 250, and a
    // number in a gap counts as unknown. Each number should appear once, since the search stops at
    // the first row that carries it.
    int numero;
    // Has three states. A normal text is shown as it stands, an empty one marks the head of a
    // block and gives an empty message, and nullptr (number 270) tells fMensagem to build the text
    // with networkNotice. An empty string and nullptr are therefore not interchangeable here.
    const char *texto; // UTF-8
};

// Sorted by number. Texts are kept letter for letter as the screens have always shown
// them (including their spelling and trailing blanks); heads of blocks are empty.
constexpr Entry kCatalogo[] = {
    {1, "Campo requerido"},
    {2, "Usuário sem permissões para exclusão"},
    {3, "Usuário sem permissões para inclusão/alteração"},
    {4, "A exclusão do registro principal excluirá todos os itens relacionados a ele. Confirma exclusão do registro principal?"},
    {5, "Procedimento concluído com sucesso"},
    {6, "Ocorreu um erro ao tentar salvar o registro"},
    {7, "Deseja realmente efetuar logoff?"},
    {8, "Esse campo não permite valores zerados"},
    {9, "Dados atualizados na base"},
    {10, "Item já lançado e disponível apenas para alteração ou exclusão. Pressione \"F5\" para abandonar a alteração"},
    {11, "A quantidade precisa ser maior que zero"},
    {12, "O valor precisa ser maior que zero"},
    {13, "Ocorreu um erro na exclusão do registro"},
    {14, "Confirma alteração do grupo?"},
    {15, "Opção inválida"},
    {16, "O valor deve estar entre 0 e 100 por cento"},
    {17, "Campo requerido para executar o procedimento"},
    {18, "Quantidade inválida"},
    {19, "Deseja realmente executar o procedimento?"},
    {20, "Ocorreu um erro geral no sistema que não pode ser resolvido. Contate o suporte do sistema"},
    {21, "Lançamento já integrado"},
    {22, "Lançamento não foi faturado"},
    {23, "O sistema não está configurado para integrar pelo pedido"},
    {24, "O sistema não está configurado para integrar pela nota"},
    {25, "As contas de impostos não estão configuradas corretamente - Configurações do sistema"},
    {26, "Lançamento inválido para execução do procedimento"},
    {27, "A data não pode estar vazia"},
    {28, "O nome da tabela não pode estar em branco"},
    {29, "Origem de lançamento inválida"},
    {30, "Hora inválida"},
    {31, "Pedido zerado"},
    {32, "É preciso informar um prazo"},
    {33, "Prazo de pagamento não possui parcelas"},
    {34, "Ocorreu um erro ao obter o custo do produto"},
    {35, "Não foram encontrados itens"},
    {36, "Ano inválido"},
    {37, "Problemas ao lançar o produto"},
    {38, "Problemas ao carregar o registro"},
    {39, "Não foi possível ratear os descontos"},
    {40, "Item cancelado"},
    {41, "Não é possível excluir o item. Deseja marcar como cancelado?"},
    {42, "Desconto não pode ser negativo"},
    {43, "Valor pago não pode ser negativo"},
    {44, "O Período não pode ultrapassar 12 meses."},
    {45, "Campo Agência requerido"},
    {46, "Nenhum Pedido ou Ordem Consolidado "},
    {47, "Lançamento já integrado ou Não Consolidado"},
    {48, "Produto não lançado no cardápio"},
    {49, "Este Pedido esta cancelado."},
    {50, "É preciso atualizar o cadastro deste CFOP informando se o mesmo é de Entrada ou Saida."},
    {51, "Código de IBGE não informado."},
    {52, "Não Foi encontrado o Primeiro Registro."},
    {53, "Não Foi encontrado o Último Registro."},
    {54, "Não Foi encontrado o Próximo Registro."},
    {55, "Não Foi encontrado o Registro Anterior."},
    {56, "Campo de dois dígitos requerido"},
    {57, "Campo de três dígitos requerido"},
    {58, "O título do exame ultrapassou a quantidade de caracteres permitido. Verifique no cadastro do laudo."},
    {59, "Estado não informado."},
    {60, "Estado não informado na configuração da filial."},
    {61, "Não foi possível abrir a tela de origem do lançamento."},
    {62, "Nota de compra inexistente."},
    {250, ""}, // block head
    {251, "Usuário inválido"},
    {252, "O cadastro de produtos poderá não funcionar corretamente se a máscara de produtos estiver em branco"},
    {253, "A máscara de produtos não é válida"},
    {254, "O cadastro de plano de contas poderá não funcionar corretamente se a máscara de planos estiver em branco"},
    {255, "Deseja realmente sair do sistema?"},
    {256, "O sistema não tem um plano de contas padrão configurado - Configurações do sistema"},
    {257, "O sistema não tem um centro de custo padrão configurado - Configurações do sistema"},
    {258, "É preciso digitar sua senha atual"},
    {259, "É preciso uma nova senha"},
    {260, "É preciso redigitar a nova senha para não haver erros"},
    {261, "A nova senha deve ser igual a senha de confirmação"},
    {262, "A senha atual é inválida"},
    {263, "Não foi possível trocar a senha"},
    {264, "Senha alterada com sucesso"},
    {265, "Senha inválida"},
    {266, "O sistema não tem um caixa configurado - Configurações do sistema"},
    {267, "Valor a parcelar está zerado ou negativo"},
    {268, "Data base para parcelamento está em branco"},
    {269, "A filial não tem uma cidade configurada"},
    {270, nullptr}, // network notice, built with the support telephone
    {500, ""}, // block head
    {501, "Unidade de medida não cadastrada"},
    {502, "Código de país não cadastrado"},
    {503, "Sigla de estado não cadastrado"},
    {504, "Produto não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo."},
    {505, "CEP não cadastrado para esta cidade"},
    {506, "Empresa não cadastrada"},
    {507, "CPF/CNPJ Invalido"},
    {508, "CPF/CNPJ Invalido"},
    {509, "Cliente não cadastrado"},
    {510, "Fornecedor não cadastrado"},
    {511, "Cliente/Fornecedor não cadastrado"},
    {512, "Funcionário não cadastrado"},
    {513, "Filial não cadastrada"},
    {514, "Cidade não cadastrada"},
    {515, "Código de produto inválido"},
    {516, "Código de classificação fiscal não cadastrado"},
    {517, "Já existe um produto/grupo com a hierarquia especificada"},
    {518, "Grupo de produtos não cadastrado"},
    {519, "CEP inválido"},
    {520, "Não é permito edição de grupos no cadastro de produtos"},
    {521, "Prazo de pagamento não cadastrado"},
    {522, "Já existe um registro com esse código de classificação fiscal"},
    {523, "Já existe um registro com esse número de CPF/CNPJ"},
    {524, "Já existe um registro cadastrado com esse CEP"},
    {525, "O grupo selecionado possui registros ligados à ele (sub-grupos ou produtos). Sua exclusão implica que existirão produtos que não pertencerão a nenhuma hierarquia. Deseja prosseguir mesmo assim?"},
    {526, "Um produto deve estar somente no último nível da hierarquia"},
    {527, "Código de alíquota de ECF não cadastrado"},
    {528, "Código de CFOP não cadastrado"},
    {529, "Transportadora não cadastrada"},
    {530, "Plano de contas não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo."},
    {531, "Deve haver um intervalo entre a numeração das notas"},
    {532, "O número final deve ser maior que o inicial"},
    {533, "A numeração atual deve estar entre o intervalo das notas"},
    {534, "Código de bloco inválido"},
    {535, "Não foi possível atualizar a numeração atual desse bloco"},
    {536, "Código de documento não cadastrado"},
    {537, "Código de banco não cadastrado"},
    {538, "Código de caixa não cadastrado"},
    {539, "Código de centro de custo não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo."},
    {540, "Hierarquia inválida"},
    {541, "CPF válido"},
    {542, "CNPJ válido"},
    {543, "Tipo de endereço inválido"},
    {544, "Modelo não cadastrado"},
    {545, "Marca não cadastrada"},
    {546, "Tipo não cadastrado"},
    {547, "Estação não cadastrada"},
    {548, "Cor não cadastrada"},
    {549, "Estado não cadastrado"},
    {550, "O produto possui registro(s) filhos cadastrados. Não foi possivel excluir o produto"},
    {551, "Código já existe"},
    {552, "Já existe um produto com este código de referência"},
    {553, "Já existe uma cor com esta descrição"},
    {554, "Já existe uma marca com esta descrição"},
    {555, "Já existe um modelo com esta descrição"},
    {556, "Já existe um tipo com esta descrição"},
    {557, "Observação de nota fiscal não cadastrada"},
    {558, "Código inválido para esta operação"},
    {559, "Estoque não cadastrado"},
    {560, "Conversão não cadastrada"},
    {561, "Obra não cadastrada"},
    {562, "Grupo de produtos não cadastrado"},
    {563, "Código de tamanho não cadastrado"},
    {564, "Tipo de plano de contas inválido"},
    {565, "Lista de preços não cadastrada"},
    {566, "Veículo não cadastrado"},
    {567, "Produtor não cadastrado"},
    {568, "Segmento não cadastrado"},
    {569, "Localização não cadastrada"},
    {570, "Indicação de venda não cadastrada"},
    {571, "Etiqueta não cadastrada"},
    {572, "Contato não Cadastrado"},
    {573, "Região não Cadastrada"},
    {574, "Produto não cadastrado ou Inativo"},
    {575, "Não pode ser inativo por que não está no último nível da Hierarquia"},
    {576, "Tipo de Refeição Inválido"},
    {577, "Material não Cadastrado"},
    {578, "Origem não cadastrada"},
    {579, "Produto já cadastrado como Produto Filho ou Pai"},
    {580, "Código de Safra Inválida"},
    {581, "O Cliente só pode ter um endereço de cada tipo."},
    {582, "Um grupo ou sub-grupo foi selecionado,\r\nPor favor selecione um Produto."},
    {583, "Um grupo ou sub-grupo foi selecionado,\r\nPor favor selecione um Centro de Custo."},
    {584, "Um grupo ou sub-grupo foi selecionado,\r\nPor favor selecione um Plano de Contas."},
    {585, "Composição Nutricional não cadastrada"},
    {586, "Prazo de pagamento não cadastrado ou não liberado"},
    {587, "Código de CFOP inválido."},
    {588, "O cadastro do cliente esta com o endereço incompleto."},
    {589, "Cliente sem CPF/CNPJ."},
    {590, "Categoria não cadastrada."},
    {591, "Exame não cadastrado"},
    {592, "Paciente não cadastrado"},
    {593, "Laudo não cadastrado"},
    {594, "Médico não cadastrado"},
    {595, "Convênio não cadastrado"},
    {596, "Cliente sem RG/IE."},
    {597, "Código de Fruta não Cadastrada."},
    {598, "Código de Categoria não Cadastrada."},
    {599, "Código de Cultura não Cadastrada."},
    {600, "Código de Calibre não Cadastrada."},
    {601, "Código de Pesagem não Cadastrada."},
    {602, "Código de Variedade não Cadastrada."},
    {603, "Código de Câmara não Cadastrada."},
    {604, "Produto não cadastrado, Inativo ou é uma hierarquia de Grupo/Sub-Grupo."},
    {605, "Produto Inativo."},
    {606, "Material de lentes não cadastrado"},
    {607, "Contrato não cadastrado"},
    {608, "Raça não cadastrada"},
    {609, "Espécie não cadastrada"},
    {610, "Pet não cadastrado"},
    {611, "Classificação fiscal inválida. Verifique número de dígitos."},
    {612, "Motivo não cadastrado"},
    {613, "Validade não informada no cadastro do Produto"},
    {614, "Radiologista não cadastrado"},
    {615, "Turno não cadastrado"},
    {616, "Função não cadastrada"},
    {617, "Motivo de demissão não cadastrado"},
    {618, "Parecer da empresa não cadastrado"},
    {619, "Motivo de afastamento não cadastrado"},
    {1000, ""}, // block head
    {1001, "Grupo de telas não cadastrada"},
    {1002, "Grupo de usuários não cadastrada"},
    {1003, "Tela não cadastrada"},
    {1004, "Grupo de tabelas não cadastrado"},
    {1005, "Identificador de integração não encontrado"},
    {1006, "É preciso informar um identificador de integração"},
    {1500, ""}, // block head
    {1501, "Projeto inválido"},
    {1502, "Ocorreu um erro ao tentar copiar o projeto. Cópia não realizada"},
    {1503, "Ocorreu um erro ao tentar extornar a cópia do projeto"},
    {1504, "O procedimento finalizará o projeto e criará os pedidos de compra. Confirma execução do procedimento?"},
    {1505, "Projeto já finalizado. Não é possível finalizá-lo novamente"},
    {1506, "Deseja realmente baixar o item?"},
    {1750, ""}, // block head
    {1751, "Pedido de compra já faturado"},
    {1752, "Pedido de compra não foi faturado"},
    {1753, "Pedido de compra já foi integrado"},
    {1754, "O sistema não está configurado para integrar o compras pelo pedido"},
    {1755, "Não foi possível apagar os itens do faturamento"},
    {1756, "Nota de compra já integrada"},
    {1757, "Fornecedor, Numero de Série e Nota Fiscal do Fornecedor duplicados"},
    {1758, "Fornecedor deve possuir UF/cidade cadastrada para calcular substituição tributária"},
    {1759, "Pedido De Compra Não Encontrado"},
    {1760, "Cfop não cadastrada ou não é uma cfop de entrada"},
    {1761, "Verifique os campos \"cst Pis\" e \"cst Cofins\" no cadastro da cfop"},
    {1762, "Chave de Nf-e inválida."},
    {2000, ""}, // block head
    {2001, "É preciso escolher uma transportadora para gerar o pagamento do frete"},
    {2002, "Nota de venda já integrada"},
    {2003, "Cupom fiscal já integrado"},
    {2004, "Deseja gerar um pedido de venda?"},
    {2005, "Deseja encaminhar ordem para entrega?"},
    {2006, "Deseja refazer as parcelas no financeiro?"},
    {2007, "Pedido inválido"},
    {2008, "O cliente não possui CPF/CNPJ. Não é possível parcelar"},
    {2009, " Valor de venda não pode estar abaixo do valor mínimo."},
    {2010, " Valor de venda não pode estar abaixo do valor mínimo ou diferente do valor de promoção."},
    {2011, "Cupom fiscal não está aberto"},
    {2012, "Não foi possível pegar o número do pedido"},
    {2013, "Valor do produto não pode ser alterado para um valor menor."},
    {2014, "Pedido já está cancelado."},
    {2015, "Pedido não está integrado."},
    {2016, "Valor Recebido está menor que o Valor de Entrada."},
    {2017, "Valor Inválido."},
    {2018, "Valor Recebido Inválido. O Valor de Entrada está zerado."},
    {2250, ""}, // block head
    {2251, "Deseja realmente gerar parcelas?"},
    {2252, "Número de parcelas inválido"},
    {2253, "Origem de lançamento inválida para ser parcelado"},
    {2254, "Deseja realmente baixar o lançamento?"},
    {2255, "Tipo de baixa inválida"},
    {2256, "Valores rateados no plano não conferem com o valor pago"},
    {2257, "Valores rateados no caixa/banco não conferem com o valor pago"},
    {2258, "Tipo de cheque inválido"},
    {2259, "É preciso escolher um caixa ou um banco"},
    {2260, "É preciso escolher apenas um caixa ou um banco"},
    {2261, "Origem de lançamento inválida para ser excluído"},
    {2262, "Não foi possível baixar o cheque"},
    {2263, "Título não encontrado"},
    {2264, "Você está tentanto excluir um título que não foi lançado manualmente no financeiro. \r\nEsse procedimento NÃO É RECOMENDADO. Deseja realmente excluir o título?"},
    {2265, "Data de baixa do título é inválida ou menor que a data atual"},
    {2266, "Tipo Inválido"},
    {2267, "Data \"Bom Para\" não foi informada"},
    {2268, "Nome do Titular não foi informado"},
    {2269, "Este funcionário ja está na lista."},
    {2500, ""}, // block head
    {2501, "Não há quantidade em estoque suficiente"},
    {2502, "Saldo da referência ficará inválido"},
    {2750, ""}, // block head
    {2751, "Contrato já Integrado"},
    {2752, "Deseja cancelar o produto alugado?"},
    {2753, "Não pode cancelar o produto sem ter salvo antes"},
    {2754, "Contrato integrado com sucesso"},
    {2755, "Esse procedimento apagará todo o contrato. Caso deseje apagar um item do contrato, deve-se digitar \"Shift + F2\" na linha da grade. Deseja continuar?"},
    {2756, "Deseja restaurar o produto?"},
    {2757, "Pacote não cadastrado"},
    {3000, ""}, // block head
    {3001, "Data de Entrega maior do que a Data de Retirada"},
    {3002, "Hora Inicial deve ser menor que Hora Final"},
    {3003, "Hora Inicial não Informada"},
    {3004, "Hora Final não Informada"},
    {3005, "Diretório não encontrado"},
    {3006, "Erro em Incluir Data Atual"},
    {3007, "Intervalo entre horas muito pequeno"},
    {3008, "Data de Entrega não informada"},
    {3009, "Data Inválida."},
    {3250, ""}, // block head
    {3251, "Tipo de sistema não cadastrado"},
    {3252, "Base de dados não cadastrada"},
    {3500, "Ordem de abate inválida"},
    {3501, "Ordem de Nascimento inválida"},
    {3502, "Ordem de Produção não encontrada"},
    {3503, "Met. Esq e Met. Dir estão zerados. Campo Requerido."},
    {3504, "Não Encontrado Produto na Lista de Bins Recebidos."},
    {3505, "Não Encontrado Produto na Lista de Bins Recebidos.\r\nClique F5 para cancelar ou selecione outro Produto."},
    {3506, "Peso do tarugo não permitido, contate a gerência."},
    {3599, ""}, // block head
    {3600, "Situação Inválida"},
    {3601, "Garantia Inválida"},
    {3602, "Não foi possível encontrar o número da ordem"},
    {3603, "N° de nota já lançado."},
    {3604, "Serviço não cadastrado."},
    {3790, ""}, // block head
};

// Builds the text of message 270 anew on each call, so a telephone changed in the settings appears
// the next time the notice is shown. This is why the catalogue holds no fixed text for that
// number.
QString networkNotice()
{
    // the support telephone of this computer's settings, else the maker's telephone
    const QSettings config(QStringLiteral("Qorvane"), QStringLiteral("Qorvane"));
    // Trimming makes a value of blanks only count as no telephone, so that it does not block the
    // fallback below.
    QString fone = config.value(QLatin1String(kQorFoneSuporteKey)).toString().trimmed();
    // The second key is read only when the first gave nothing; if both are blank, fone stays empty
    // and the last line is left out.
    if (fone.isEmpty())
        fone = config.value(QLatin1String(kQorFoneFabricanteKey)).toString().trimmed();
    // One list item per line of the notice. The empty items become blank lines that separate the
    // heading, the advice and the closing sentence.
    QStringList linhas = {
        QStringLiteral("COMPUTADOR DESCONECTADO DA REDE."),
        QString(),
        QStringLiteral("É ALTAMENTE RECOMENDADO: "),
        QStringLiteral("  1º- Verificar se a rede está funcionado e se os cabos estão conectados corretamente."),
        QStringLiteral("  2º- Tentar Fechar e Abrir o sistema novamente."),
        QString(),
        QStringLiteral("Se o problema persistir contate o suporte técnico da Qorvane."),
    };
    // without a telephone the notice ends with the line above, not with an empty "Fone: "
    if (!fone.isEmpty())
        linhas << QStringLiteral("Fone: ") + fone;
    // The break goes between the items and not after the last one, so the notice has no trailing
    // empty line with or without the telephone.
    return linhas.join(QStringLiteral("\r\n"));
}

// Recognises the form controller by its class name, which needs no declaration of that class here.
// The pointer is used at once and must not be null; pMensagemComplemento tests it before calling.
bool isFormController(const QObject *o)
{
    // The name comes from the object's meta-object, so a subclass with a Q_OBJECT of its own
    // reports its own name and does not match. Upper-casing makes the comparison ignore case, and
    // the constant must therefore stay in upper case.
    return QByteArray(o->metaObject()->className()).toUpper() == "TQORXOLLA";
}

} // namespace

// Gives the text for a number, or an empty string when the catalogue does not hold it. For example
// 62 gives "Nota de compra inexistente.", 63 lands on the row of 250 and gives an empty string
// because the numbers differ, and 270 gives the network notice. Callers get no signal that a
// number is unknown other than the empty text, which a block head gives as well.
QString fMensagem(int numero)
{
    const auto *end = std::end(kCatalogo);
    // Finds the first row whose number is not below the one asked for. That row is either the
    // match, the next higher number, or the end of the table when the number is above the last
    // one.
    const auto *it = std::lower_bound(std::begin(kCatalogo), end, numero,
                                      [](const Entry &e, int n) { return e.numero < n; });
    // The test for the end has to come first: a number above 3790 leaves it there, where no row
    // may be read.
    if (it == end || it->numero != numero)
        return {};
    // Must stand before the conversion below, which would turn the null pointer into an empty text
    // and lose the notice.
    if (!it->texto)
        return networkNotice();
    // The catalogue's bytes are UTF-8; decoding them as another character set would garble
    // accented letters such as those in "Usuário".
    return QString::fromUtf8(it->texto);
}

// Runs in a fixed order: bring the field into view, show the box, then return the focus to the
// field. A tipo of 1, 2 or 3 picks warning, error or information; with another tipo no box
// appears, but the field is still shown and focused. The form argument is not used. A null
// controle, the form controller or an object that is no widget leaves only the message.
void pMensagemComplemento(QWidget *, QObject *controle, int tipo, int numero, const QString &complemento)
{
    QorMessageRequest r;
    // Sets the kind and the caption together. The range accepted here and the test before
    // qorShowMessage must agree, so a new tipo has to be added in both places.
    switch (tipo) {
    case 1: r.kind = QorMessageRequest::Warning; r.caption = QStringLiteral("Aviso"); break;
    case 2: r.kind = QorMessageRequest::Error; r.caption = QStringLiteral("Erro"); break;
    case 3: r.kind = QorMessageRequest::Information; r.caption = QStringLiteral("Informação"); break;
    // Reached only by a tipo that shows no box, so this kind is not displayed.
    default: r.kind = QorMessageRequest::Plain; break;
    }
    // the field the message is about is shown first, its page turned to and scrolled to,
    // so that the operator sees which one it means (a required field on another page)
    auto *campo = controle && !isFormController(controle) ? qobject_cast<QWidget *>(controle) : nullptr;
    // Only a field that can take the focus is turned to. A disabled one, or one with Qt::NoFocus,
    // is left where it is and the current page stays open.
    if (campo && campo->isEnabled() && campo->focusPolicy() != Qt::NoFocus)
        QorTeclado::MostraControle(campo);
    // The field may be destroyed while the box is open, for instance when its form closes. The
    // guarded pointer then becomes null and the code after the box stops there. It is also the
    // context of the timer at the end, so the delayed return to the field is dropped if the field
    // goes before the timer fires.
    QPointer<QWidget> alvo(campo);
    if (tipo >= 1 && tipo <= 3) {
        // The complement is joined without a separator, so the caller supplies its own blank or
        // punctuation: number 1 with ": Nome" reads "Campo requerido: Nome". An unknown number
        // leaves the complement alone as the text.
        r.text = fMensagem(numero) + complemento;
        qorShowMessage(r);
    }
    // the form controller has no field to return to; a disabled field is skipped. The field
    // is named because its text is refused: the text comes back selected.
    if (!alvo || !alvo->isEnabled() || alvo->focusPolicy() == Qt::NoFocus || QorReturnToField(alvo))
        return;
    // told while its page was being left (the exit of a field as another page opens): once the
    // page change is over, its page comes back and the field takes the focus
    QTimer::singleShot(0, alvo, [alvo] { QorReturnToField(alvo); });
}

// The usual form without a complement. With tipo 1 and number 540 it shows a warning that reads
// "Hierarquia inválida" and then returns to the field.
void pMensagem(QWidget *form, QObject *controle, int tipo, int numero)
{
    pMensagemComplemento(form, controle, tipo, numero, QString());
}

// Asks the question stored under the number and returns true only for Yes, so a caller can put the
// action directly behind the result. The number should be that of a question, such as 7, "Deseja
// realmente efetuar logoff?". The form argument is not used.
bool fConfirma(QWidget *, QObject *controle, int numero)
{
    QorMessageRequest r;
    r.kind = QorMessageRequest::Confirmation;
    r.caption = QStringLiteral("Confirmação");
    r.text = fMensagem(numero);
    // The answer is kept in a variable because the focus is still to be moved before returning. An
    // answer other than Yes counts as a refusal.
    const bool sim = qorShowMessage(r) == QorAnswer::Yes;
    // The focus goes to the control whatever the answer was. The cast gives null for a null
    // controle or an object that is no widget, and then the focus is not touched. The text is not
    // handled by QorReturnToField here, since nothing in the field was refused.
    if (auto *w = qobject_cast<QWidget *>(controle); w && w->isEnabled())
        w->setFocus();
    return sim;
}

// For texts composed by the caller that have no number in the catalogue. It takes no control, so
// it neither turns to a field beforehand nor moves the focus afterwards.
void pMensagemSimples(const QString &texto)
{
    QorMessageRequest r;
    r.kind = QorMessageRequest::Plain;
    // Titles the box with the program's display name, for which Qt uses the application name when
    // none was set.
    r.caption = QGuiApplication::applicationDisplayName();
    r.text = texto;
    // The answer is dropped, as a plain notice leaves nothing to decide.
    qorShowMessage(r);
}
