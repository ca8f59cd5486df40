/*
 * Builds one SQL condition from the screen's filters and hands it, with the template chosen by the
 * radio group, to the report engine. Separately, it reads Firebird's system tables and writes
 * constraints, columns and indices as fixed-width text. The constructor creates the controls,
 * wires their events and calls FormCreate last, when the controls it touches exist. Exit, search
 * and clear events share the XollaMain object, whose Erro flag reports a failed user lookup. The
 * free functions hold no screen state, so the filter and the structure check can run without the
 * form.
 */
#include "URelAdmSyslog.h"

#include "QorControls.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorDefBD.h"
#include "UQorMsg.h"
#include "UQorRelUtils.h"
#include "UQorSQL.h"
#include "UQorUtils.h"
#include "USysProgress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

// Starts from an always-true condition so each filter can simply append its own "and". Empty
// filters add nothing: with only idLog "I" set, the result is 1=1 plus the single s.idLog test.
// The alias s must match the one in the queries that receive this text.
QString fFiltroSysLog(const QString &usuario, const QString &idLog, const QString &tabela, const QString &dtIni,
                      const QString &dtFim, const QStringList &linhasTexto)
{
    QString f = QStringLiteral("1=1");
    if (!usuario.isEmpty())
        f += QStringLiteral(" and s.cdusuainc = ") + fAspas(usuario);
    // "T" stands for all commands, so it restricts nothing, just like an empty value.
    if (!idLog.isEmpty() && idLog != QLatin1String("T"))
        f += QStringLiteral(" and s.idLog = ") + fAspas(idLog);
    // Matches any part of the table name, and unlike the text search below it does not fold case.
    if (!tabela.isEmpty())
        f += QStringLiteral(" and s.NMTABELA like '%' || ") + fAspas(tabela) + QStringLiteral(" || '%' ");
    // The cast drops the time of day, so both limits are inclusive: an entry logged late on the
    // last day still passes the upper one.
    if (!dtIni.isEmpty())
        f += QStringLiteral(" AND cast(s.DtLog as date) >= ") + fAspas(dtIni);
    if (!dtFim.isEmpty())
        f += QStringLiteral(" AND cast(s.DtLog as date) <= ") + fAspas(dtFim);
    // Each non-blank line adds a further condition, so an entry must contain all of them, in any
    // order. Blankness is tested on the trimmed line, but the line is searched as typed, including
    // its outer spaces. Only the first 5000 characters of the entry are examined.
    for (const QString &linha : linhasTexto)
        if (!linha.trimmed().isEmpty())
            f += QStringLiteral(" and UPPER(substring(s.DELOG from 1 for 5000)) LIKE upper('%' || ") + fAspas(linha)
                 + QStringLiteral(" || '%') ");
    return f;
}

// ---- structure check ------------------------------------------------------------

namespace {

// Ready-made SQL list for the IN tests on the first three letters of a table name. It limits the
// constraint and column files; a table with another prefix is missing from both. The index file
// does not use it.
const char *const kTiposPrefixo = "('ADM', 'CAD', 'CMP', 'EST', 'FIN', 'FIS', 'SYS', 'VND')";

// Cuts to n before padding, so a long value cannot push the following columns out of line.
QString corta(const QString &t, int n)
{
    return fRPad(t.left(n), u' ', n);
}

// Pads without cutting first, unlike corta; the column listing uses it for its header and rows.
QString completa(const QString &t, int n)
{
    return fRPad(t, u' ', n);
}

// Builds the SQL expression that turns Firebird's field description into a readable type. It
// relies on the aliases DADOSCAMPO and TIPOS, so it only works inside the column query of
// fGeraVerifBase.
QString tipoCampo()
{
    // Types 8 and 16 are Firebird's 32-bit and 64-bit integers, where the declared size is the
    // precision; for the others the stored length is used.
    const QString tamanho = QStringLiteral(
        "CASE WHEN DADOSCAMPO.RDB$FIELD_TYPE IN (16,8) THEN DADOSCAMPO.RDB$FIELD_PRECISION ELSE DADOSCAMPO.RDB$FIELD_LENGTH END");
    // Firebird stores decimal places as a negative scale, so the sign is turned: precision 15 with
    // scale -2 is listed as NUMERIC(15,2).
    const QString escala = QStringLiteral(
        "CASE WHEN DADOSCAMPO.RDB$FIELD_SCALE >= 0 THEN DADOSCAMPO.RDB$FIELD_SCALE ELSE (DADOSCAMPO.RDB$FIELD_SCALE * -1) END");
    const QString numerico = QStringLiteral("'NUMERIC('|| ") + tamanho + QStringLiteral(" ||','|| ") + escala
                             + QStringLiteral(" ||')'");
    // The precision test must come first. A decimal kept in a LONG or SHORT would otherwise match
    // the later branches and be listed as INTEGER or SMALLINT.
    return QStringLiteral("CASE WHEN DADOSCAMPO.RDB$FIELD_PRECISION > 0 THEN  ") + numerico
           + QStringLiteral(" WHEN TIPOS.RDB$TYPE_NAME = 'LONG' THEN 'INTEGER' WHEN TIPOS.RDB$TYPE_NAME = 'SHORT' THEN "
                            "'SMALLINT'  WHEN TIPOS.RDB$TYPE_NAME = 'INT64' THEN  ")
           + numerico + QStringLiteral(" WHEN TIPOS.RDB$TYPE_NAME = 'VARYING' THEN  'VARCHAR('|| ") + tamanho
           + QStringLiteral(" ||')' WHEN TIPOS.RDB$TYPE_NAME = 'TEXT' THEN  'CHAR('|| ") + tamanho
           + QStringLiteral(" ||')' WHEN TIPOS.RDB$TYPE_NAME = 'BLOB' THEN 'BLOB' ELSE TIPOS.RDB$TYPE_NAME END AS FIELD_TYPE");
}

// One output file: its name, its heading, the rows already fetched and the function that lays out
// a row. Heading and row function must use the same widths, or the titles no longer stand over
// their columns.
struct Arquivo
{
    QString nome;
    QString cabecalho;
    QorMatrix linhas;
    std::function<QString(const QStringList &)> linha;
};

} // namespace

// The order matters: fGeraVerifBase picks names by position, 0 for constraints, 1 for columns and
// 2 for indices.
QStringList fNomesVerifBase()
{
    return {QStringLiteral("XVerifBase_PKFKCK.txt"), QStringLiteral("XVerifBase_Colunas.txt"),
            QStringLiteral("XVerifBase_Indices.txt")};
}

// Runs all three queries first, then writes the files one after another while advancing the
// progress window. If a file cannot be opened it shows the error and returns the paths finished so
// far, leaving those files on disk. The returned entries are paths joined to the folder, not bare
// names.
QStringList fGeraVerifBase(QWidget *dono, const QString &pasta)
{
    const QString prefixos = QString::fromLatin1(kTiposPrefixo);
    const QStringList nomes = fNomesVerifBase();
    QList<Arquivo> arquivos;

    // NOT NULL constraints are left out here; whether a column accepts null appears in the column
    // file instead. Sorting by table and constraint name keeps the line order independent of
    // creation order.
    arquivos.append(Arquivo{nomes[0],
                     corta(QStringLiteral("Tabela"), 31) + u' ' + corta(QStringLiteral("Nome do Constraint"), 31) + u' '
                         + corta(QStringLiteral("Tipo"), 11) + u' ' + corta(QStringLiteral("Indice"), 31) + u' ',
                     fGetMatrixTabela(dono,
                                      {QStringLiteral("UDF_TRIM(r.RDB$RELATION_NAME) TABELA"),
                                       QStringLiteral("UDF_TRIM(r.RDB$CONSTRAINT_NAME) NOME"),
                                       QStringLiteral("UDF_TRIM(r.RDB$CONSTRAINT_TYPE) TIPO"),
                                       QStringLiteral("UDF_TRIM(r.RDB$INDEX_NAME) INDICE")},
                                      QStringLiteral("RDB$RELATION_CONSTRAINTS r"),
                                      QStringLiteral("r.RDB$CONSTRAINT_TYPE <> 'NOT NULL' AND SUBSTRING(r.RDB$RELATION_NAME "
                                                     "FROM 1 FOR 3) IN ")
                                          + prefixos + QStringLiteral(" order by 1, 2")),
                     [](const QStringList &l) {
                         // QStringList::value gives an empty string for a missing index, so a
                         // short row yields blanks. The widths add up to 108 characters:
                         // 31+1+31+1+11+1+31+1.
                         return corta(l.value(0), 31) + u' ' + corta(l.value(1), 31) + u' ' + corta(l.value(2), 11) + u' '
                                + corta(l.value(3), 31) + u' ';
                     }});
    // RDB$TYPES holds the names of many kinds of code, so its rows are narrowed to RDB$FIELD_TYPE
    // before joining on the number; without that a column could appear several times. A column's
    // type comes from the RDB$FIELDS entry named by its field source. Rows are sorted by column
    // name, not by position in the table.
    arquivos.append(Arquivo{nomes[1],
                     completa(QStringLiteral("Tabela"), 31) + u' ' + completa(QStringLiteral("Nome da Coluna"), 31) + u' '
                         + completa(QStringLiteral("Tipo"), 15) + u' ' + completa(QStringLiteral("Nulo?"), 15) + u' ',
                     fGetMatrixTabela(
                         dono,
                         {QStringLiteral("TABELAS.RDB$RELATION_NAME AS TABLE_NAME"),
                          QStringLiteral("CAMPOS.RDB$FIELD_NAME AS COLUMN_NAME"), tipoCampo(),
                          QStringLiteral("CASE CAMPOS.RDB$NULL_FLAG WHEN 1 THEN 'NAO_ACEITA' ELSE 'ACEITA' END AS ACEITA_NULO ")},
                         QStringLiteral("RDB$RELATIONS TABELAS, RDB$RELATION_FIELDS CAMPOS, RDB$FIELDS DADOSCAMPO, RDB$TYPES TIPOS"),
                         QStringLiteral("TIPOS.RDB$FIELD_NAME = 'RDB$FIELD_TYPE' AND TABELAS.RDB$RELATION_NAME = "
                                        "CAMPOS.RDB$RELATION_NAME AND CAMPOS.RDB$FIELD_SOURCE = DADOSCAMPO.RDB$FIELD_NAME AND "
                                        "DADOSCAMPO.RDB$FIELD_TYPE = TIPOS.RDB$TYPE AND TABELAS.RDB$SYSTEM_FLAG = 0 AND "
                                        "SUBSTRING(CAMPOS.RDB$RELATION_NAME FROM 1 FOR 3) IN ")
                             + prefixos + QStringLiteral(" order by 1, 2")),
                     [](const QStringList &l) {
                         return completa(l.value(0), 31) + u' ' + completa(l.value(1), 31) + u' ' + completa(l.value(2), 15)
                                + u' ' + completa(l.value(3), 15) + u' ';
                     }});
    // Indices are chosen by their own name, which must begin with IDX_, and not by table prefix.
    // Those with other names, such as ones Firebird generates for constraints, do not appear.
    arquivos.append(Arquivo{nomes[2], corta(QStringLiteral("Tabela"), 31) + u' ' + corta(QStringLiteral("Indice"), 31) + u' ',
                     fGetMatrixTabela(dono,
                                      {QStringLiteral("UDF_TRIM(indice.RDB$RELATION_NAME) as Tabela"),
                                       QStringLiteral("UDF_TRIM(indice.RDB$INDEX_NAME) as Nome_Indice")},
                                      QStringLiteral("RDB$INDICES indice"),
                                      QStringLiteral("NOT(indice.RDB$RELATION_NAME LIKE 'RDB$%') and "
                                                     "UDF_copy(UDF_TRIM(indice.RDB$INDEX_NAME),1,4) = 'IDX_' order by 1")),
                     [](const QStringList &l) { return corta(l.value(0), 31) + u' ' + corta(l.value(1), 31); }});

    // The progress range is the number of data rows over all files; headings are not counted,
    // matching the single pAvanca per row below.
    int total = 0;
    for (const Arquivo &a : arquivos)
        total += int(a.linhas.size());
    // The window belongs to dono and could be destroyed with it, so a QPointer is used: it turns
    // null then, and the later tests avoid a dangling pointer.
    QPointer<TfSysProgress> progresso = new TfSysProgress(dono);
    progresso->pInicia(dono, 0, total, 0, QStringLiteral("Aguarde a finalização do procedimento"));
    progresso->show();
    // Lets the window paint before the writing loop keeps the thread busy. User input is held
    // back, so a second click cannot start the check again from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QStringList criados;
    for (const Arquivo &a : arquivos) {
        const QString caminho = QDir(pasta).filePath(a.nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // The window is removed before the error message, so it does not stay up beside it.
            delete progresso.data();
            QorMessageRequest r;
            r.kind = QorMessageRequest::Error;
            r.caption = QStringLiteral("Erro");
            r.text = QStringLiteral("Não foi possível criar o arquivo ") + caminho + QStringLiteral(": ") + f.errorString();
            r.parent = dono;
            qorShowMessage(r);
            return criados;
        }
        // The file is opened without text mode, so the line ends are written explicitly and are
        // the same on every platform.
        const QByteArray crlf("\r\n");
        // Latin-1 uses one byte per character, so the padded widths also hold in bytes.
        // QFile::write returns -1 on failure, which clears ok and stops the row loop.
        bool ok = f.write(a.cabecalho.toLatin1() + crlf) > 0;
        for (const QStringList &l : a.linhas) {
            if (!ok)
                break;
            ok = f.write(a.linha(l).toLatin1() + crlf) > 0;
            if (progresso)
                progresso->pAvanca();
        }
        f.close();
        criados << caminho;
        if (!ok && progresso)
            delete progresso.data();
    }
    if (progresso)
        delete progresso.data();
    return criados;
}

// ---- screen ---------------------------------------------------------------------

TfRelAdmSyslog::TfRelAdmSyslog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fRelAdmSyslog"));
    setWindowTitle(QStringLiteral("Registro de Logs"));
    XollaMain = new TQorXolla(this);
    XollaMain->setObjectName(QStringLiteral("XollaMain"));

    CdUsua = new TQorComboEdit(this);
    CdUsua->setObjectName(QStringLiteral("CdUsua"));
    CdUsua->CharCase = ecLowerCase;
    CdUsua->setMaxLength(3);
    CdUsua->Required = true;
    nmUsua = new TQorEdit(this);
    nmUsua->setObjectName(QStringLiteral("nmUsua"));
    nmUsua->setEnabled(false);
    nmUsua->CharCase = ecNormal;
    IdLog = new TQorComboBox(this);
    IdLog->setObjectName(QStringLiteral("IdLog"));
    // Index 0 must remain the "all" entry: FormCreate and XollaMainLimpar select it, and fFiltro
    // treats it as no restriction.
    IdLog->addItems({QStringLiteral("T - TODOS"), QStringLiteral("I - INSERÇÃO"), QStringLiteral("U - ALTERAÇÃO"),
                     QStringLiteral("D - EXCLUSÃO ")});
    dtIni = new TQorDateEdit(this);
    dtIni->setObjectName(QStringLiteral("dtIni"));
    dtFim = new TQorDateEdit(this);
    dtFim->setObjectName(QStringLiteral("dtFim"));
    NMTABELA = new TQorEdit(this);
    NMTABELA->setObjectName(QStringLiteral("NMTABELA"));
    DeLog = new TQorMemo(this);
    DeLog->setObjectName(QStringLiteral("DeLog"));
    rgTpRel = new TQorRadioGroup(QStringLiteral("Registro de Logs "), this);
    rgTpRel->setObjectName(QStringLiteral("rgTpRel"));
    // The order is tied to fNomeRelatorio, which maps the index to a template, and to
    // rgTpRelClick, which reacts to index 2.
    rgTpRel->setItems({QStringLiteral("Sintético"), QStringLiteral("Analítico"), QStringLiteral("Analítico - Layout Ajustado")});
    rgTpRel->setColumns(2);
    rgTpRel->setItemIndex(0);

    bVisualizar = new QPushButton(QStringLiteral("Visualizar..."), this);
    bVisualizar->setObjectName(QStringLiteral("bVisualizar"));
    bVisualizar->setToolTip(QStringLiteral("Visualizar relatório em tela"));
    bVerifBase = new QPushButton(QStringLiteral("Verificar base"), this);
    bVerifBase->setObjectName(QStringLiteral("bVerifBase"));
    bAbreTextDiff = new QPushButton(QStringLiteral("Text Diff"), this);
    bAbreTextDiff->setObjectName(QStringLiteral("bAbreTextDiff"));
    connect(bVisualizar, &QPushButton::clicked, this, &TfRelAdmSyslog::GerarRelatorio);
    connect(bVerifBase, &QPushButton::clicked, this, &TfRelAdmSyslog::bVerifBaseClick);
    connect(bAbreTextDiff, &QPushButton::clicked, this, &TfRelAdmSyslog::bAbreTextDiffClick);

    for (QorControlLink *c : std::initializer_list<QorControlLink *>{CdUsua, IdLog, dtIni, dtFim, NMTABELA, DeLog, rgTpRel})
        c->XollaMain = XollaMain;
    // Leaving any of these fields clears the error flag through ValidaCampos; only the user code
    // is actually looked up.
    for (QorFieldLink *c : std::initializer_list<QorFieldLink *>{CdUsua, IdLog, dtIni, dtFim, NMTABELA, DeLog})
        c->OnExit = [this](QObject *s) { ValidaCampos(s); };
    CdUsua->OnButtonClick = [this](QObject *s) { XollaMainPesquisar(s); };
    rgTpRel->OnClick = [this](QObject *) { rgTpRelClick(); };
    XollaMain->OnLimpar = [this](QObject *s) { XollaMainLimpar(s); };
    XollaMain->OnPesquisar = [this](QObject *s) { XollaMainPesquisar(s); };

    auto *filtros = new QGroupBox(QStringLiteral(" Filtros "), this);
    auto *g = new QGridLayout(filtros);
    g->addWidget(new TQorLabel(QStringLiteral("Usuário...:"), filtros), 0, 0);
    g->addWidget(CdUsua, 0, 1);
    g->addWidget(nmUsua, 0, 2, 1, 2);
    g->addWidget(new TQorLabel(QStringLiteral("Comando:"), filtros), 1, 0);
    g->addWidget(IdLog, 1, 1, 1, 2);
    g->addWidget(new TQorLabel(QStringLiteral("Período..:"), filtros), 2, 0);
    g->addWidget(dtIni, 2, 1);
    g->addWidget(new TQorLabel(QStringLiteral("até"), filtros), 2, 2);
    g->addWidget(dtFim, 2, 3);
    g->addWidget(new TQorLabel(QStringLiteral("Tabela....:"), filtros), 3, 0);
    g->addWidget(NMTABELA, 3, 1, 1, 3);
    g->addWidget(new TQorLabel(QStringLiteral("Descr.....:"), filtros), 4, 0);
    g->addWidget(DeLog, 4, 1, 1, 3);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(bVerifBase);
    botoes->addWidget(bAbreTextDiff);
    botoes->addStretch();
    botoes->addWidget(bVisualizar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(filtros);
    v->addWidget(rgTpRel);
    v->addLayout(botoes);
    setTabOrder(CdUsua, IdLog);
    setTabOrder(IdLog, dtIni);
    setTabOrder(dtIni, dtFim);
    setTabOrder(dtFim, NMTABELA);
    setTabOrder(NMTABELA, DeLog);

    FormCreate();
}

// Reads the setting anew on each call and accepts it only if it names an existing executable file.
// QFileInfo does not search the PATH, so a bare program name is resolved against the current
// directory.
QString TfRelAdmSyslog::fProgramaTextDiff()
{
    const QString programa =
        QSettings(QStringLiteral("Qorvane"), QStringLiteral("Qorvane")).value(QLatin1String(kQorTextDiffKey)).toString().trimmed();
    if (programa.isEmpty())
        return {};
    const QFileInfo fi(programa);
    return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
}

// Hides the compare button when no usable program is configured. This is decided once, when the
// form is built; the click handler checks again.
void TfRelAdmSyslog::FormCreate()
{
    IdLog->setCurrentIndex(0);
    if (fProgramaTextDiff().isEmpty())
        pEscondeComponentes(this, {bAbreTextDiff});
}

void TfRelAdmSyslog::ValidaCampos(QObject *sender)
{
    XollaMain->Erro = false;
    if (sender != CdUsua)
        return;
    // The old name is cleared before the lookup, so an empty or unknown code never leaves another
    // user's name showing.
    nmUsua->clear();
    const QString codigo = CdUsua->Text().trimmed();
    if (codigo.isEmpty())
        return;
    if (fSQLSelect(this, {QStringLiteral("nmUsua")}, QStringLiteral("admUsua"), QStringLiteral("cdUsua = ") + fAspas(codigo),
                   {nmUsua})
        != kSQLOk) {
        pMensagem(this, CdUsua, 3, 251);
        XollaMain->Erro = true;
    }
}

void TfRelAdmSyslog::XollaMainLimpar(QObject *)
{
    pLimpaCampos(this, {this}, CdUsua);
    IdLog->setCurrentIndex(0);
}

// Does nothing unless the user code is the sender, as it is the only field with a lookup.
void TfRelAdmSyslog::XollaMainPesquisar(QObject *sender)
{
    if (sender == CdUsua)
        pConsulta(this, QStringLiteral("CnsAdmUsua"), CdUsua, 1);
}

void TfRelAdmSyslog::rgTpRelClick()
{
    // The third layout has its own template for SYSCONFIG, so choosing it replaces whatever was
    // typed in the table filter.
    if (rgTpRel->ItemIndex() == 2)
        NMTABELA->setText(QStringLiteral("SYSCONFIG"));
}

QString TfRelAdmSyslog::fNomeRelatorio() const
{
    switch (rgTpRel->ItemIndex()) {
    case 1:
        return QStringLiteral("UFRSYSLOGANA");
    case 2:
        return QStringLiteral("UFRSYSLOGANASYSCONFIG");
    default:
        return QStringLiteral("UFRSYSLOGSINT");
    }
}

// Dates are taken as Date() gives them, and the memo is split into lines. An empty memo splits
// into one empty string, which fFiltroSysLog skips.
QString TfRelAdmSyslog::fFiltro() const
{
    return fFiltroSysLog(CdUsua->Text().trimmed(), IdLog->currentIndex() > 0 ? IdLog->Value() : QString(),
                         NMTABELA->text().trimmed(), dtIni->Date(), dtFim->Date(), DeLog->Text().split(u'\n'));
}

void TfRelAdmSyslog::GerarRelatorio()
{
    QString filtro;
    // Reading the filters can raise a conversion error; it is shown as a warning and no report is
    // started.
    try {
        filtro = fFiltro();
    } catch (const EConvertError &e) {
        QorMessageRequest r;
        r.kind = QorMessageRequest::Warning;
        r.caption = QStringLiteral("Aviso");
        r.text = QString::fromUtf8(e.what());
        r.parent = this;
        qorShowMessage(r);
        return;
    }
    pRelatorioFRSimples(this, fNomeRelatorio(), {}, {}, {}, {}, {QStringLiteral("1=1")}, {filtro}, QLatin1Char('T'));
}

void TfRelAdmSyslog::bVerifBaseClick()
{
    pGeraComp(bVerifBase);
}

// An empty list means not even the first file could be opened, and fGeraVerifBase has already told
// the user. After a later failure the files made before it are still listed.
void TfRelAdmSyslog::pGeraComp(QWidget *dono)
{
    const QStringList criados = fGeraVerifBase(dono, fPastaPrograma());
    if (criados.isEmpty())
        return;
    QString texto = QStringLiteral("Os arquivos abaixo foram criados: ") + QLatin1Char('\n');
    for (const QString &c : criados)
        texto += QLatin1Char('\n') + QStringLiteral("     ") + c + QLatin1Char('\n');
    pMensagemSimples(texto);
}

// Returns false when no usable program is set or it could not be started. The program runs
// detached, so it outlives this application, and receives no file names.
bool TfRelAdmSyslog::bAbreTextDiffClick()
{
    const QString programa = fProgramaTextDiff();
    return !programa.isEmpty() && QProcess::startDetached(programa, {});
}
