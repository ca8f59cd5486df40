/*
 * Builds a data-entry screen around one controller and shows the path of a command: a button or
 * key reaches the controller, the controller calls the handler set here, and the handler works on
 * the fields and writes a line to the log. The single record in m_registro takes the place of a
 * table, so saving overwrites it and the look-ups compare against it alone. The controller's
 * Situacao links the steps: leaving the code field sets it to stInc or stAlt, and saving reads it
 * to tell an insert from a change.
 */
#include "QorDemoForm.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

QorDemoForm::QorDemoForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QorDemoForm"));
    setWindowTitle(QStringLiteral("Demonstração dos controles"));
    XollaMain = new TQorXolla(this);
    XollaMain->setObjectName(QStringLiteral("XollaMain"));

    // Hands back the pointer with its own type, so creation, naming and assignment fit in one
    // statement. The names matter: origem() writes them to the log.
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    edCodigo = named(new TQorComboEdit(this), "edCodigo");
    edCodigo->setMaxLength(6);
    edCodigo->LPadZeros = true;
    edCodigo->Required = true;
    edNome = named(new TQorEdit(this), "edNome");
    edNome->setMaxLength(40);
    edData = named(new TQorDateEdit(this), "edData");
    edValor = named(new TQorNumericEdit(this), "edValor");
    cbAtivo = named(new TQorComboBox(this), "cbAtivo");
    cbAtivo->addItems({QStringLiteral("S - SIM"), QStringLiteral("N - NÃO")});
    // A combo box selects its first item when items are added to an empty one, so the choice is
    // taken back to none here.
    cbAtivo->setValue(QString());
    ckEstoque = named(new TQorCheckBox(QStringLiteral("Controla estoque"), this), "ckEstoque");
    ckEstoque->ValueChecked = QStringLiteral("S");
    ckEstoque->ValueUnchecked = QStringLiteral("N");
    // "N" differs from ValueChecked, so the box starts unticked and Value() reads "N".
    ckEstoque->setValue(QStringLiteral("N"));
    rgTipo = named(new TQorRadioGroup(QStringLiteral(" Tipo "), this), "rgTipo");
    rgTipo->setItems({QStringLiteral("Produto"), QStringLiteral("Serviço")});
    rgTipo->setColumns(2);
    rgTipo->setItemIndex(0);
    mmObs = named(new TQorMemo(this), "mmObs");
    mmObs->setFixedHeight(60);
    bSalvar = named(new TQorBitBtn(QStringLiteral("Salvar (F2)"), this), "bSalvar");
    bLimpar = named(new TQorButton(QStringLiteral("Limpar (F5)"), this), "bLimpar");
    reLog = named(new QPlainTextEdit(this), "reLog");
    reLog->setReadOnly(true);
    // Without focus, a click in the log leaves the caret in the current field, so that field's
    // exit does not run.
    reLog->setFocusPolicy(Qt::NoFocus);

    // The list type is spelled out because the pointers have different classes and share only the
    // link base. The log is a plain Qt widget without that link and stays out.
    for (QorControlLink *c : std::initializer_list<QorControlLink *>{edCodigo, edNome, edData, edValor, cbAtivo,
                                                                     ckEstoque, rgTipo, mmObs, bSalvar, bLimpar})
        c->XollaMain = XollaMain;

    auto *grid = new QGridLayout;
    int row = 0;
    // Takes row by reference and moves it on after each use, so the rows added without a caption
    // below continue the same count.
    auto addRow = [&](const QString &caption, QWidget *w) {
        grid->addWidget(new TQorLabel(caption, this), row, 0);
        grid->addWidget(w, row++, 1);
    };
    addRow(QStringLiteral("Código:"), edCodigo);
    addRow(QStringLiteral("Nome:"), edNome);
    addRow(QStringLiteral("Data:"), edData);
    addRow(QStringLiteral("Valor:"), edValor);
    addRow(QStringLiteral("Ativo:"), cbAtivo);
    grid->addWidget(ckEstoque, row++, 1);
    grid->addWidget(rgTipo, row++, 1);
    addRow(QStringLiteral("Observação:"), mmObs);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bSalvar);
    buttons->addWidget(bLimpar);
    auto *box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addLayout(buttons);
    box->addWidget(reLog, 1);

    // the typical road: a typed code is looked up when the field is left
    edCodigo->OnExit = [this](QObject *) { edCodigoExit(); };
    // The sender is passed on because OnPesquisar compares it with edCodigo to decide whether
    // there is something to look up.
    edCodigo->OnButtonClick = [this](QObject *s) { XollaMain->Pesquisar(s); };
    connect(bSalvar, &QPushButton::clicked, this, [this] { XollaMain->Salvar(bSalvar); });
    connect(bLimpar, &QPushButton::clicked, this, [this] { XollaMain->Limpar(bLimpar); });

    // The date is read first, as it is the one value here whose reading is caught as an error. On
    // an invalid date the handler returns before m_registro is assigned, so the former record
    // stays whole and the focus goes to the date.
    XollaMain->OnSalvar = [this](QObject *s) {
        XollaMain->Erro = false;
        Registro r;
        try {
            r.data = edData->Date();
        } catch (const EConvertError &) {
            XollaMain->Erro = true;
            escreve(QStringLiteral("Salvar %1: data inválida").arg(origem(s)));
            edData->setFocus();
            return;
        }
        r.codigo = edCodigo->Text();
        r.nome = edNome->text();
        r.valor = edValor->Text();
        r.ativo = cbAtivo->Value();
        r.estoque = ckEstoque->Value();
        r.tipo = rgTipo->ItemIndex();
        r.obs = mmObs->Text();
        // Read before Limpar is called below, while the state still belongs to the record being
        // saved. It only chooses the word in the log; the record is replaced either way.
        const bool novo = XollaMain->Situacao == stInc;
        m_registro = r;
        // The texts go in with one call of arg, so a "%1" typed into a name is not taken as a
        // place to fill. The number is formatted in a string of its own.
        escreve(QStringLiteral("Salvar %1: %2 código=%3 nome=%4 data=%5 valor=%6 ativo=%7 estoque=%8")
                    .arg(origem(s), novo ? QStringLiteral("inclusão") : QStringLiteral("alteração"), r.codigo,
                         r.nome, r.data, r.valor, r.ativo, r.estoque)
                + QStringLiteral(" tipo=%1").arg(r.tipo));
        XollaMain->Limpar(XollaMain);
    };
    // The code is logged before the record is reset. Afterwards codigo is empty, which the other
    // handlers read as no record.
    XollaMain->OnExcluir = [this](QObject *s) {
        escreve(QStringLiteral("Excluir %1: código=%2").arg(origem(s), m_registro.codigo));
        m_registro = Registro();
        XollaMain->Limpar(XollaMain);
    };
    XollaMain->OnLimpar = [this](QObject *s) {
        escreve(QStringLiteral("Limpar %1").arg(origem(s)));
        limpaCampos();
    };
    XollaMain->OnPesquisar = [this](QObject *s) {
        if (s == edCodigo && !m_registro.codigo.isEmpty()) {
            // what a look-up would hand back: the code, then the field's exit
            escreve(QStringLiteral("Pesquisar %1: encontrado %2").arg(origem(s), m_registro.codigo));
            edCodigo->setText(m_registro.codigo);
            edCodigoExit();
        } else {
            escreve(QStringLiteral("Pesquisar %1: nada a pesquisar").arg(origem(s)));
        }
    };
    XollaMain->OnRelatorio = [this](QObject *s) {
        escreve(QStringLiteral("Relatório %1: %2 registro(s)").arg(origem(s)).arg(m_registro.codigo.isEmpty() ? 0 : 1));
    };
    // Returns a handler holding its own copies of the command name and the flag, since it is
    // called long after this constructor has ended. With temRegistro false it reports no record
    // even when one is saved.
    auto navega = [this](const QString &comando, bool temRegistro) {
        return [this, comando, temRegistro](QObject *s) {
            if (temRegistro && !m_registro.codigo.isEmpty()) {
                escreve(QStringLiteral("%1 %2: %3").arg(comando, origem(s), m_registro.codigo));
                carrega();
            } else {
                escreve(QStringLiteral("%1 %2: nenhum registro").arg(comando, origem(s)));
            }
        };
    };
    // one record: it is the first and the last, and has nothing before or after it
    XollaMain->OnPrimeiro = navega(QStringLiteral("Primeiro"), true);
    XollaMain->OnUltimo = navega(QStringLiteral("Último"), true);
    XollaMain->OnAnterior = navega(QStringLiteral("Anterior"), false);
    XollaMain->OnPosterior = navega(QStringLiteral("Posterior"), false);

    // the tab order is the order of creation above
    edCodigo->setFocus();
    resize(520, 560);
}

// Keeps the line twice: in m_log for callers of log(), and in the widget for the eye.
void QorDemoForm::escreve(const QString &linha)
{
    m_log << linha;
    reLog->appendPlainText(linha);
}

// A null sender gives "[]", the same as an object without a name.
QString QorDemoForm::origem(QObject *sender)
{
    return QStringLiteral("[%1]").arg(sender ? sender->objectName() : QString());
}

void QorDemoForm::edCodigoExit()
{
    // nothing is looked up while the screen is being cleared
    if (XollaMain->Situacao == stLim)
        return;
    const QString codigo = edCodigo->Text().trimmed();
    if (codigo.isEmpty())
        return;
    // An empty code has already returned, so the empty codigo of a record never saved cannot match
    // here.
    if (codigo == m_registro.codigo) {
        carrega();
        escreve(QStringLiteral("Código %1 encontrado: alteração").arg(codigo));
    } else {
        XollaMain->Situacao = stInc;
        escreve(QStringLiteral("Código %1 novo: inclusão").arg(codigo));
    }
}

void QorDemoForm::carrega()
{
    const Registro &r = m_registro;
    edCodigo->setText(r.codigo);
    edNome->setText(r.nome);
    // The record holds the date as Date() gives it for SQL, month first, while the field takes day
    // first: "03/25/2024" becomes "25/03/2024". An empty date parses as invalid, turns into an
    // empty text and so clears the field.
    edData->setDate(QDate::fromString(r.data, QStringLiteral("MM/dd/yyyy")).toString(QStringLiteral("dd/MM/yyyy")));
    edValor->setText(r.valor);
    cbAtivo->setValue(r.ativo);
    ckEstoque->setValue(r.estoque);
    rgTipo->setItemIndex(r.tipo);
    mmObs->setText(r.obs);
    // With stAlt set, the next save is logged as "alteração".
    XollaMain->Situacao = stAlt;
}

// Puts the fields back to the values the constructor starts with and returns to the code. It
// leaves m_registro alone, so the saved record can be called up again by typing its code.
void QorDemoForm::limpaCampos()
{
    edCodigo->clear();
    edNome->clear();
    edData->setDate(QString());
    edValor->setText(QString());
    cbAtivo->setValue(QString());
    ckEstoque->setValue(QStringLiteral("N"));
    rgTipo->setItemIndex(0);
    mmObs->clear();
    edCodigo->setFocus();
}
