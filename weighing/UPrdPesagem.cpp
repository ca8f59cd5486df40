/*
 * Builds and runs what the weighing screens have in common: field builders, SQL pieces, the weight
 * file, and a base widget that joins one controller to a screen's handlers. A screen creates its
 * controls first, then the scale, then calls pLigaEventos, which needs bSalvar to exist. Loading
 * and saving meet in XollaMain->Situacao: fLePesagem sets stAlt for a row it found and stInc for
 * none, which tells a screen whether to update or insert. Failed checks and reads are passed on
 * through XollaMain->Erro, which ValidaCampos clears before it starts.
 */
#include "UPrdPesagem.h"

#include "LiveWeight.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorXolla.h"
#include "QorXollaPermite.h"
#include "UQorAbreTela.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorDefBD.h"
#include "UQorDigitos.h"
#include "UQorExec.h"
#include "UQorMontaSQL.h"
#include "UQorMsg.h"
#include "UQorRestricao.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

TQorComboEdit *fCampoCodigoPesagem(QWidget *parent, const char *nome)
{
    auto *e = fNomeado(new TQorComboEdit(parent), nome);
    e->setMaxLength(6);
    e->LPadZeros = true;
    return e;
}

TQorEdit *fCampoDescricaoPesagem(QWidget *parent, const char *nome)
{
    auto *e = fNomeado(new TQorEdit(parent), nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setColor(clBtnFace());
    return e;
}

TQorNumericEdit *fCampoPesoPesagem(QWidget *parent, const char *nome, int casas)
{
    auto *e = fNomeado(new TQorNumericEdit(parent), nome);
    e->setDecimalPlaces(casas);
    // The pattern grows with the places: 3 gives ",0.000", while 0 gives ",0" so that no separator
    // is left hanging after a whole number.
    e->setDisplayFormat(casas == 0 ? QStringLiteral(",0") : QStringLiteral(",0.") + QString(casas, u'0'));
    e->setAlignment(Qt::AlignRight);
    return e;
}

void pCampoPesoCalculado(TQorNumericEdit *campo)
{
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    campo->setColor(clBtnFace());
}

void pCampoPesoAtual(TQorNumericEdit *campo)
{
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
    // it shows words too, while the scale is silent: no number check of its text
    campo->CheckOnExit = false;
    campo->setStyleSheet(QStringLiteral("QLineEdit { color: red; font-size: 26pt; font-weight: bold; }"));
    campo->setMinimumHeight(48);
}

QString fDataSQLCampo(const TQorDateEdit *campo)
{
    try {
        return campo->Date();
    } catch (const EConvertError &) {
        // A date that cannot be converted gives the same empty text as no date, so callers need a
        // single isEmpty() test for both.
        return QString();
    }
}

QString fSQLHoraPesagem(const QString &coluna, const QString &nome)
{
    // Hour and minute are padded to two digits before they are joined, so 7:05 gives "0705" and
    // not "75", which a masked field would misread. A null time stays null instead of turning into
    // digits.
    return QStringLiteral("(case when ") + coluna + QStringLiteral(" is null then null  else  (udf_padl(extract(hour from ")
           + coluna + QStringLiteral("),'0',2) ||   udf_padl(extract(minute from ") + coluna
           + QStringLiteral("),'0',2)) end) ") + nome;
}

namespace {

QString colunaNumeroPesagem(const QString &alias)
{
    // Without an alias the column stands bare, for statements on one table; with "p" it becomes
    // "p.nuPesagem", needed once joined tables could share the name.
    return alias.isEmpty() ? QStringLiteral("nuPesagem") : alias + QStringLiteral(".nuPesagem");
}

} // namespace

QString fFiltroNumeroPesagem(const QString &numero, const QString &alias)
{
    // The number is written into the statement's text here, not bound, so typed text must pass
    // through fInteiroSQL first.
    return colunaNumeroPesagem(alias) + QStringLiteral(" = ") + fInteiroSQL(numero);
}

QString fFiltroNumeroPesagemLigado(const QString &alias)
{
    // The cast gives the parameter a type of its own, wider than the integer column, so a number
    // too long for the column can still be compared and simply finds no row.
    return colunaNumeroPesagem(alias) + QStringLiteral(" = cast(? as bigint)");
}

QString fDirIntegracao(QWidget *form, QString *pastaRelatorios)
{
    const QorMatrix m = fGetMatrix(form, {QStringLiteral("dePathInteg"), QStringLiteral("DEPATHREL")},
                                   QStringLiteral("from sysconfig where cdconfig is not null"));
    // A missing configuration row ends like a blank setting: the text is empty and the warning
    // below is given.
    QString pasta = m.value(0).value(0).trimmed();
    // Handed over before the integration folder is tested, so the caller gets the report folder
    // even when this function goes on to return an empty text.
    if (pastaRelatorios)
        *pastaRelatorios = m.value(0).value(1).trimmed();
    if (pasta.isEmpty()) {
        qordialogs::warn(form, QStringLiteral("Diretório de integração está em branco"));
        return QString();
    }
    // a folder written the Windows way still names the same folder here
    pasta.replace(u'\\', u'/');
    // a relative folder (a new database has "integracao") lives in the data folder
    if (QDir::isRelativePath(pasta))
        pasta = QDir(fPastaPrograma()).filePath(pasta);
    // made on first use, for its owner alone: the weight file is nobody else's business
    if (!QFileInfo(pasta).isDir())
        QDir().mkdir(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // fArquivoPeso only appends the file name, so without this separator "/dados/integracao" would
    // lead to "/dados/integracaopeso.txt".
    if (!pasta.endsWith(u'/'))
        pasta += u'/';
    return pasta;
}

QString fArquivoPeso(const QString &dirIntegracao)
{
    return dirIntegracao + QStringLiteral("peso.txt");
}

QByteArray fTextoArquivoPeso(Currency peso, int decimais)
{
    // Negative decimals count as none. A weight of 12,3456 gives "12,35" with two decimals, and
    // "12,345600" with six: four places from the Currency, then two added zeros.
    const int casas = qMax(0, decimais);
    // Currency keeps four places: further ones can only be zeros
    QString texto = peso.rounded(qMin(casas, 4)).toString(qMin(casas, 4));
    if (casas > 4)
        texto += QString(casas - 4, u'0');
    return texto.toLatin1() + "\r\n";
}

bool fGravaArquivoPeso(const QString &dirIntegracao, Currency peso, int decimais, QString *erro)
{
    QSaveFile arquivo(fArquivoPeso(dirIntegracao));
    const QByteArray linha = fTextoArquivoPeso(peso, decimais);
    // The steps run in this order and stop at the first failure; a short write counts as one. The
    // old file is replaced in commit(), so a failure before it leaves the previous weight in
    // place.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(linha) != linha.size() || !arquivo.commit()) {
        // The reason is copied before the cancel below, while it still belongs to the step that
        // failed.
        if (erro)
            *erro = arquivo.errorString();
        arquivo.cancelWriting();
        return false;
    }
    return true;
}

bool pGravaArquivoPeso(QWidget *form, const QString &dirIntegracao, Currency peso, int decimais)
{
    if (fGravaArquivoPeso(dirIntegracao, peso, decimais))
        return true;
    qordialogs::warn(form, QStringLiteral("Não foi possível gravar o arquivo com o peso!"));
    return false;
}

bool pExcluiPesagem(QWidget *form, TQorXolla *xolla, const QString &numero)
{
    // The unlock comes before any SQL. A refusal leaves Erro as it was, unlike a failed delete,
    // which sets it.
    if (!fSenhaLiberacao(form, QStringLiteral("SYS"), QString())) {
        qordialogs::inform(form, QStringLiteral("Para excluir é preciso digitar a senha"));
        return false;
    }
    if (fSQLDelete(form, QStringLiteral("prdPesagem"), fFiltroNumeroPesagem(numero), true) != QorExecOk) {
        if (xolla)
            xolla->Erro = true;
        return false;
    }
    // The clear follows a successful delete only, so after a refusal or an error the weighing is
    // still on the screen. A caller that passes no controller has to do its own clearing.
    if (xolla)
        xolla->Limpar(xolla);
    return true;
}

// ---- the frame of the weighing screens ----------------------------------------------

TfPrdPesagem::TfPrdPesagem(QWidget *parent, const char *nome, const QString &titulo, const QString &telaRelatorio,
                           int digitosNumero)
    : QWidget(parent)
    , m_telaRelatorio(telaRelatorio)
{
    setObjectName(QLatin1String(nome));
    setWindowTitle(titulo);
    XollaMain = fNomeado(new TQorXolla(this), "XollaMain");
    // the screen's clear handler leaves it ready for a new weighing (stInc)
    XollaMain->ResetOnClear = false;
    nuPesagem = fNomeado(new TQorComboEdit(this), "nuPesagem");
    pSoDigitos(nuPesagem, digitosNumero);
}

TfPrdPesagem::~TfPrdPesagem() = default;

void TfPrdPesagem::closeEvent(QCloseEvent *event)
{
    // The scale is shut before the window closes. It is used here without a null test, so a screen
    // must have called pCriaBalanca before it can be closed.
    balanca->fechar();
    QWidget::closeEvent(event);
}

void TfPrdPesagem::pCriaBalanca(int casas)
{
    // The screen is the parent and therefore owns the scale, which is destroyed with it.
    balanca = new LiveWeight(this);
    balanca->setObjectName(QStringLiteral("cpBalanca"));
    if (casas >= 0)
        balanca->setCasasDecimais(casas);
    // Attached last, so the decimals chosen above are already set when the scale gets its display
    // field.
    balanca->mostraEm(vlPesoAtual);
}

void TfPrdPesagem::pLigaControles(std::initializer_list<QorControlLink *> controles)
{
    for (QorControlLink *c : controles)
        c->XollaMain = XollaMain;
}

void TfPrdPesagem::pLigaEventos(std::initializer_list<QorFieldLink *> saidas, std::initializer_list<TQorComboEdit *> botoes)
{
    // These handlers go through virtual methods, so a screen's own override runs although the
    // wiring is done here in the base. They capture this, and the controller is a child of the
    // screen.
    XollaMain->OnSalvar = [this](QObject *s) { XollaMainSalvar(s); };
    XollaMain->OnExcluir = [this](QObject *s) { XollaMainExcluir(s); };
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };
    // The letter reaches pNavegaRegistro unchanged: P for first, A for previous, S for next and U
    // for last. An override of XollaMainNavega must expect these four.
    XollaMain->OnPrimeiro = [this](QObject *) { XollaMainNavega(u'P'); };
    XollaMain->OnAnterior = [this](QObject *) { XollaMainNavega(u'A'); };
    XollaMain->OnPosterior = [this](QObject *) { XollaMainNavega(u'S'); };
    XollaMain->OnUltimo = [this](QObject *) { XollaMainNavega(u'U'); };
    XollaMain->OnRelatorio = [this](QObject *s) { XollaMainRelatorio(s); };
    for (QorFieldLink *f : saidas)
        f->OnExit = [this](QObject *s) { ValidaCampos(s); };
    // The button takes the controller's search path, so it ends in the same look-up table as the
    // search key.
    for (TQorComboEdit *e : botoes)
        e->OnButtonClick = [this](QObject *s) { XollaMain->Pesquisar(s); };
    // the button's save is told as F2's: refused with the notice while the server is away
    connect(bSalvar, &QPushButton::clicked, this, [this] {
        if (qorPermiteGravar(this))
            XollaMainSalvar(bSalvar);
    });
}

void TfPrdPesagem::pConsultaCampo(QWidget *campo, const QString &consulta, std::function<QString()> filtro)
{
    m_consultas.append({campo, consulta, std::move(filtro)});
}

void TfPrdPesagem::pNovaPesagem()
{
    // With stInc the next save inserts a new row instead of updating the one just written, and the
    // focus on the button lets the operator save the next piece at once.
    XollaMain->Situacao = stInc;
    pFocaControle(bSalvar);
}

void TfPrdPesagem::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    // The number does not go through fCamposValidos: leaving it loads a weighing, and
    // carregaPesagem reports a failed read by setting Erro itself, through fLePesagem.
    if (sender == nuPesagem) {
        carregaPesagem();
        return;
    }
    if (!fCamposValidos(sender, sender == XollaMain))
        XollaMain->Erro = true;
}

void TfPrdPesagem::XollaMainExcluir(QObject *)
{
    pExcluiPesagem(this, XollaMain, nuPesagem->Text());
}

void TfPrdPesagem::XollaMainPesquisar(QObject *sender)
{
    // The first entry registered for the field is used, so a second one for the same field would
    // never be reached. A sender with no entry opens nothing.
    for (const Consulta &c : std::as_const(m_consultas)) {
        if (c.campo == sender) {
            pConsultaFiltro(this, c.nome, c.campo, 1, c.filtro ? c.filtro() : QString());
            return;
        }
    }
}

void TfPrdPesagem::XollaMainNavega(QChar direcao)
{
    // The table carries the alias "a", so a condition returned by fFiltroNavegacao must name its
    // columns with that alias.
    pNavegaRegistro(this, nuPesagem, QStringLiteral("a.nuPesagem"), QStringLiteral("prdPesagem a"), direcao,
                    fFiltroNavegacao(), QString());
}

void TfPrdPesagem::XollaMainRelatorio(QObject *)
{
    fAbreTelaModulo(this, m_telaRelatorio);
}

int TfPrdPesagem::fLePesagem(const QStringList &campos, const QList<QWidget *> &controles, const QString &origem,
                             const QString &numero, QStringList *resto)
{
    const int r = fSQLAbrePreparada(fSQLMonta(campos, origem), {fInteiroSQL(numero)});
    if (r == kSQLErro) {
        // An error leaves Situacao and the controls as they were; Erro and the return value tell
        // the caller.
        XollaMain->Erro = true;
        return r;
    }
    if (r == kSQLSemRegistro) {
        // The controls are not emptied when no row is found, so what the operator has typed
        // survives and can be saved as a new weighing.
        XollaMain->Situacao = stInc;
        return r;
    }
    QorQuery &q = fSQLQuery();
    // All columns are copied before the first control is filled, so nothing that a control sets
    // off can disturb the row being read.
    QStringList valores;
    for (int i = 0; i < campos.size(); ++i)
        valores << q.asString(i);
    // Column i goes to control i, so campos must be at least as long as controles. With 13 columns
    // and 12 controls, resto receives the last column.
    for (int i = 0; i < controles.size(); ++i)
        pAtribuiValor(controles[i], valores[i]);
    if (resto)
        *resto = valores.mid(controles.size());
    XollaMain->Situacao = stAlt;
    return r;
}

bool TfPrdPesagem::fValidaProduto(TQorComboEdit *cdPro, TQorEdit *dePro, TQorEdit *cdUnMed, TQorNumericEdit *tara)
{
    const QString codigo = cdPro->Text().trimmed();
    if (codigo.isEmpty() || XollaMain->Situacao == stLim)
        return true;
    // a tare already on the screen stays as it is
    const bool leTara = tara && tara->Value().isZero();
    // The tare is selected even when it is not wanted, with null in its control's place, so the
    // statement's text is the same in both cases.
    const int r = fSQLSelectPreparada(this,
                                      QStringLiteral("select dePro, cdUnMed, vlPesoTar from cadPro "
                                                     "where cdPro = cast(? as varchar(255)) and tpPro <> 'G'"),
                                      {codigo}, {dePro, cdUnMed, leTara ? tara : nullptr});
    if (r == kSQLErro)
        return false;
    if (r == kSQLSemRegistro) {
        // An unknown code also empties the tare, including one typed by hand.
        if (tara)
            pAtribuiValor(tara, QString());
        pMensagem(this, m_checaSemFoco ? nullptr : cdPro, 1, 504);
        return false;
    }
    return true;
}

bool TfPrdPesagem::fValidaCliFor(TQorComboEdit *codigo, TQorEdit *nome, int mensagem)
{
    const QString texto = codigo->Text().trimmed();
    if (texto.isEmpty() || XollaMain->Situacao == stLim)
        return true;
    const int r = fSQLSelectPreparada(
        this, QStringLiteral("select nmCliFor from cadCliFor where cdCliFor = cast(? as varchar(255))"), {texto}, {nome});
    if (r == kSQLErro)
        return false;
    if (r == kSQLSemRegistro) {
        pMensagem(this, m_checaSemFoco ? nullptr : codigo, 1, mensagem);
        return false;
    }
    return true;
}

bool TfPrdPesagem::fValidaHora(TQorComboEdit *hora)
{
    // The unmasked text is tested, since a mask's own characters could make an hour with no digits
    // look filled. An empty hour is accepted.
    if (XollaMain->Situacao == stLim || hora->GetUnmaskedText().trimmed().isEmpty())
        return true;
    if (fHoraValida(hora->Text()))
        return true;
    pMensagem(this, m_checaSemFoco ? nullptr : hora, 1, 30);
    return false;
}

bool TfPrdPesagem::fPesagemParaImprimir(const QString &condicao)
{
    const QString numero = nuPesagem->Text().trimmed();
    // This text decides the outcome: it stays empty only when the weighing was found, and
    // otherwise it is the warning shown at the end.
    QString aviso;
    if (numero.isEmpty()) {
        aviso = QStringLiteral("Não há pesagem na tela para imprimir: digite o número da pesagem em \"Número\" e "
                               "tecle Enter.");
    } else {
        // the number bound: one statement for every weighing, prepared once per connection
        const QorMatrix lida = fGetMatrixPreparada(
            this, QStringLiteral("select count(*) from prdPesagem where ") + fFiltroNumeroPesagemLigado() + condicao,
            {fInteiroSQL(numero)});
        // A count returns one row even when nothing matches, so "0" means the weighing is not
        // saved while an empty text means the read itself failed.
        const QString n = lida.isEmpty() ? QString() : lida.front().value(0).trimmed();
        // a failed read was told already (or the lost link's notice was shown)
        if (n.isEmpty())
            return false;
        if (n == QLatin1String("0"))
            aviso = QStringLiteral("A pesagem ") + numero
                    + QStringLiteral(" não está gravada: digite em \"Número\" o número de uma pesagem gravada e tecle "
                                     "Enter.");
    }
    if (aviso.isEmpty())
        return true;
    qordialogs::warn(this, aviso);
    QorReturnToField(nuPesagem);
    return false;
}

int TfPrdPesagem::fGravaPesagem(bool altera, const QStringList &colunas, const QVariantList &valores,
                                const QStringList &soInclusao, const QVariantList &valoresInclusao)
{
    if (altera)
        return fSQLUpdate(this, QStringLiteral("prdPesagem"), colunas, valores, fFiltroNumeroPesagem(nuPesagem->Text()),
                          true);
    // the screen's rights come with the number's read
    QorDireitosNaLeitura direitos(this);
    const QString numero = fProximoSequence(QStringLiteral("SQ_PRDPESAGEM_NUPESAGEM"));
    // Any result other than 0 means that nothing was written, so this 1 is treated by callers like
    // a failed insert.
    if (numero.isEmpty())
        return 1;
    const QString anterior = nuPesagem->Text();
    nuPesagem->setText(numero);
    // Names and values are paired by position with the number first, so each column list must
    // match its value list in length and order.
    const int r = fSQLInsert(this, QStringLiteral("prdPesagem"), QStringList{QStringLiteral("nuPesagem")} + colunas + soInclusao,
                             QVariantList{numero} + valores + valoresInclusao, true);
    if (r != 0)
        nuPesagem->setText(anterior);
    return r;
}

bool TfPrdPesagem::fRecusaCaminhao(const QString &tpTela)
{
    // Any other type passes, including the empty one that a screen holds when no weighing is
    // loaded.
    if (tpTela != QLatin1String("R") && tpTela != QLatin1String("E"))
        return false;
    qordialogs::warn(this, QStringLiteral("Pesagem de caminhão não pode ser alterada nesta tela."));
    // another number is typed there (or F5 clears the screen for a new weighing)
    QorReturnToField(nuPesagem);
    return true;
}
