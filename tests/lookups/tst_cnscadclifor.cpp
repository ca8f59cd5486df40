// The client look-up: its where-text, its order, its list and its status colours.

#include "FbClient.h"
#include "FbObserver.h"
#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorLookup.h"
#include "QorQueryDataSet.h"
#include "QorTest.h"
#include "QorTestModal.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "UCnsCadCliFor.h"
#include "UQorConsulta.h"
#include "UQorConsultas.h"
#include "UQorExec.h"
#include "UQorLogin.h"
#include "UQorSQL.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QMap>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using qortest::exec;

namespace {

// Runs act on the client look-up once it is open (modal, inside fConsulta), asked again
// every few milliseconds until it shows.
void naConsulta(std::function<void(TfCnsCadCliFor *)> act)
{
    qortest::naJanelaModal<TfCnsCadCliFor>(std::move(act));
}

} // namespace

class TestCnsCadCliFor : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    fb::Attachment &db() { return m_db->db(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        pDefineUsuario("adm");
        pDefineFilial("01");
        pRegistraConsultas();
        exec(db(), "insert into CADUF (cdUF, nmUF) values ('SP', 'SAO PAULO')");
        exec(db(), "insert into CADCID (cdCid, nmCid, cdUF) values ('0001', 'CAMPINAS', 'SP')");
        exec(db(), "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran, tpPessoa, nuCpfCnpj, tpStatus, "
                   "cdCid, cdCep) values ('000001', 'ALFA COMERCIO', 'S', 'N', 'N', 'J', '11222333000181', 'C', '0001', "
                   "'13010000')");
        exec(db(), "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran, tpPessoa, nuCpfCnpj, tpStatus) "
                   "values ('000002', 'BETA SERVICOS', 'N', 'S', 'N', 'F', '52998224725', null)");
        exec(db(), "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran, tpStatus) values ('000003', "
                   "'GAMA PARADO', 'S', 'N', 'N', 'I')");
        // two indicators of one partner: the list still opens
        exec(db(), "insert into CADINDICVND (CdIndicVnd, NmIndicVnd, CdCliFor) values ('000001', 'IND A', '000001')");
        exec(db(), "insert into CADINDICVND (CdIndicVnd, NmIndicVnd, CdCliFor) values ('000002', 'IND B', '000001')");
    }
    void cleanupTestCase()
    {
        qortest::clearLogin();
        m_db.reset();
    }

    void whereTextPieces_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("peca");
        QTest::newRow("name") << "nmCliFor" << "ALFA " << "upper(cadCliFor.nmCliFor) like '%ALFA %' and ";
        QTest::newRow("trade name") << "nmFantasia" << "LOJA" << "upper(cadCliFor.nmFantasia) like '%LOJA%' and ";
        QTest::newRow("segment") << "cdSegmento" << "0001" << "cadCliFor.cdSegmento = '0001' and ";
        QTest::newRow("state") << "cdUf" << "SP" << "CadCid.cdUf = 'SP' and ";
        QTest::newRow("city") << "cdCid" << "0001" << "CadCliFor.cdCid = '0001' and ";
        QTest::newRow("postal code") << "cdCep" << "13010000" << "CadCliFor.cdCep = '13010000' and ";
        QTest::newRow("tax number") << "nuCpfCnpj" << "11.222.333/0001-81"
                                    << "cadCliFor.nuCpfCnpj like '%11222333000181%' and ";
        QTest::newRow("CNPJ with letters, lower case") << "nuCpfCnpj" << "12.abc.345/01de-35"
                                                       << "cadCliFor.nuCpfCnpj like '%12ABC34501DE35%' and ";
        QTest::newRow("phone by words") << "nuFone" << "19 32"
                                        << "( ( cadCliFor.nuFone collate PT_BR containing '19' and (not "
                                           "(cadCliFor.nuFone similar to '%[ª°²³¹º¼½¾ÆÐÞßæðþ]%') or "
                                           "UDF_COLLATEBR(upper(cadCliFor.nuFone)) like UDF_COLLATEBR('%19%')) ) and  ( "
                                           "cadCliFor.nuFone collate PT_BR containing '32' and (not (cadCliFor.nuFone "
                                           "similar to '%[ª°²³¹º¼½¾ÆÐÞßæðþ]%') or "
                                           "UDF_COLLATEBR(upper(cadCliFor.nuFone)) like UDF_COLLATEBR('%32%')) )  ) and ";
        QTest::newRow("representative") << "cdFunc" << "0002" << "CadCLifor.cdFunc = '0002' and ";
        QTest::newRow("payment form") << "deTpPgto" << "BOLETO" << "CadCLifor.deTpPgto like '%BOLETO%' and ";
        QTest::newRow("ibge") << "cdIbge" << "350" << "cadcep.cdIbge like '%350%' and ";
        QTest::newRow("quote stays quoted") << "nmCliFor" << "D'AVILA" << "upper(cadCliFor.nmCliFor) like '%D''AVILA%' and ";
    }
    void whereTextPieces()
    {
        QFETCH(QString, controle);
        QFETCH(QString, texto);
        QFETCH(QString, peca);
        TfCnsCadCliFor f;
        QWidget *w = f.findChild<QWidget *>(controle);
        QVERIFY(w);
        if (auto *ce = qobject_cast<TQorComboEdit *>(w))
            ce->SetTextWhole(texto);
        else
            static_cast<QLineEdit *>(w)->setText(texto);
        const QString inativos = QStringLiteral(" coalesce(cadCliFor.tpStatus, 'X') <> 'I' and ");
        const QString filtros = f.fFiltros();
        QVERIFY2(filtros.startsWith(peca) || filtros.endsWith(peca + inativos) || filtros == peca + inativos
                     || filtros == inativos + peca,
                 qPrintable(filtros));
    }

    void rolesAndInactive()
    {
        TfCnsCadCliFor f;
        QCOMPARE(f.fFiltros(), QStringLiteral(" coalesce(cadCliFor.tpStatus, 'X') <> 'I' and "));
        f.idCli->setChecked(true);
        f.idTran->setChecked(true);
        f.cbMostrar_inativos->setChecked(true);
        QCOMPARE(f.fFiltros(), QStringLiteral("(cadCliFor.idCli  = 'S'  or cadCliFor.idTran = 'S' ) and "));
    }

    // A look-up reads each of its switches and parameters once as it opens, and the grid's
    // stored layout once (its close compares the grid with what the opening read); a change
    // by another computer and the program's own write are read at the next opening.
    void eachSettingReadOnceAnOpening()
    {
        exec(db(), "delete from SysLkpCfg");
        exec(db(), "delete from SysGrids");
        exec(db(), "update or insert into SYSPARAM (cdParam, vlParam1) values ('IDUSAPLACA_UF_CADCLIFOR', 'N') "
                   "matching (cdParam)");
        struct Abertura
        {
            bool placa = false;
            int ajustar = 0;        // calls of the read of whether layouts are kept
            int desenvolvimento = 0; // of the grid menu's switch, read once (the measure of one read)
            int limitar = 0;        // of the user's limit
            int grade = 0;          // of the grid's stored rows
            int linhas = 0;
            int comandos = 0;       // statements sent while it opens, up to its first page
            QStringList enviados;   // their beginnings, for a failure's message
        };
        auto abre = [] {
            Abertura a;
            // each read's run (its rows' fetches aside)
            fb::setCallObserver([&a](const char *chamada, const QString &sql) {
                if (qstrcmp(chamada, "execute") != 0 && qstrcmp(chamada, "execute_immediate") != 0)
                    return;
                // (the status colours are read as the rows paint, whenever that comes)
                if (a.linhas == 0
                    && !(sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive) && sql.contains(QLatin1String("DeCorCli")))) {
                    ++a.comandos;
                    a.enviados << sql.left(120);
                }
                if (sql.contains(QLatin1String("'AJUSTARPROPRIEDADEDAGRID'")))
                    ++a.ajustar;
                if (sql.contains(QLatin1String("'IDSYSGRIDSDESENVOLVIMENTO'")))
                    ++a.desenvolvimento;
                if (sql.contains(QLatin1String("IdLimitar From AdmUsua"), Qt::CaseInsensitive))
                    ++a.limitar;
                if ((sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive)
                     || sql.startsWith(QLatin1String("execute block"), Qt::CaseInsensitive))
                    && sql.contains(QLatin1String("from SysGrids"), Qt::CaseInsensitive))
                    ++a.grade;
            });
            naConsulta([&a](TfCnsCadCliFor *d) {
                QTRY_VERIFY(d->SDS->Active());
                QTRY_VERIFY(d->SDS->FetchedCount() > 0);
                a.placa = !d->nuPlaca->isHidden();
                a.linhas = d->SDS->FetchedCount();
                QTest::keyClick(d->Grade, Qt::Key_Escape);
            });
            fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);
            fb::setCallObserver(nullptr);
            return a;
        };
        const Abertura primeira = abre();
        QVERIFY(!primeira.placa);
        QVERIFY(primeira.linhas > 0);
        // (each setting read once at most)
        QVERIFY(primeira.desenvolvimento <= 1);
        // (the first opening also registers the grid's columns: the rows it wrote serve the rest
        // of the opening, not read again)
        const Abertura segunda = abre();
        QVERIFY(!segunda.placa);
        QCOMPARE(segunda.desenvolvimento, 1);
        QCOMPARE(segunda.ajustar, 1);
        QCOMPARE(segunda.limitar, 1);
        QCOMPARE(segunda.grade, 1);
        // opened again, its first page costs two statements: the opening's one read (its
        // switches and two parameters, its stored window and filters, the grid's stored rows,
        // whether layouts are kept, the grid menu's switch, the user's limit and the branch
        // switch) and the list
        QVERIFY2(segunda.comandos == 2, qPrintable(QString::number(segunda.comandos) + QLatin1Char('\n')
                                                   + segunda.enviados.join(QLatin1Char('\n'))));
        QCOMPARE(segunda.linhas, primeira.linhas);
        exec(db(), "update CADCLIFOR set tpStatus = null where cdCliFor = '000003'");
        QCOMPARE(abre().linhas, primeira.linhas + 1);
        exec(db(), "update CADCLIFOR set tpStatus = 'I' where cdCliFor = '000003'");
        // another computer's change (a write beside the program's) is read at the next opening
        {
            auto outro = m_db->database().attach();
            exec(*outro, "update SYSPARAM set vlParam1 = 'S' where cdParam = 'IDUSAPLACA_UF_CADCLIFOR'");
        }
        QVERIFY(abre().placa);
        exec(db(), "update SYSPARAM set vlParam1 = 'N' where cdParam = 'IDUSAPLACA_UF_CADCLIFOR'");
        QVERIFY(!abre().placa);
        // the program's own write
        QCOMPARE(fSQLExec(nullptr,
                          {QStringLiteral("update SYSPARAM set vlParam1 = 'S' where cdParam = 'IDUSAPLACA_UF_CADCLIFOR'")},
                          false, false, false, true, false),
                 0);
        QVERIFY(abre().placa);
        exec(db(), "update SYSPARAM set vlParam1 = 'N' where cdParam = 'IDUSAPLACA_UF_CADCLIFOR'");
        exec(db(), "delete from SysLkpCfg");
        exec(db(), "delete from SysGrids");
    }

    // The requests of the look-up's opening to its first page, counted as the client library
    // sends them: the opening's one read (its switches and parameters, its stored window and
    // filters, its grid's stored rows, the layouts' switches, the user's limit, the branch
    // switch: one request, nothing prepared) and the list (prepared the session's first time,
    // then kept); a filter's look at the first rows in the list's order, one request more. Its
    // close, the layout as it was read, sends nothing. What the opening read in its one request
    // answers as the database would: a stored filter, a stored column hidden, the user's limit
    // and the branch's partners give the list they gave before.
    void requestsOfTheOpening_data()
    {
        QTest::addColumn<bool>("primeira");    // the session's first: nothing prepared, no settings kept
        QTest::addColumn<QString>("preparo");  // what the database holds for this opening
        QTest::addColumn<int>("pedidos");      // to the first page shown
        QTest::addColumn<bool>("fechaSemPedir"); // the close sends nothing
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<bool>("ocultaFone");  // the phone column stored hidden
        const QStringList ativos = {"000001", "000002"};
        QTest::newRow("the session's first") << true << "" << 3 << true << ativos << false;
        QTest::newRow("again") << false << "" << 2 << true << ativos << false;
        // (its close stores the hidden column's width as the grid has it)
        QTest::newRow("first, stored layout") << true << "layout" << 3 << false << ativos << true;
        // (the filter's row stored without the window's place: its close stores the layout again)
        QTest::newRow("stored filter") << false << "filtro" << 4 << false << QStringList{"000001"} << false;
        QTest::newRow("limited user") << true << "limitado" << 4 << true << QStringList{"000002"} << false;
        QTest::newRow("branch's partners") << true << "filial" << 3 << true << QStringList{"000001"} << false;
    }
    void requestsOfTheOpening()
    {
        QFETCH(bool, primeira);
        QFETCH(QString, preparo);
        QFETCH(int, pedidos);
        QFETCH(bool, fechaSemPedir);
        QFETCH(QStringList, codigos);
        QFETCH(bool, ocultaFone);
        qortest::MessageCatcher msg;
        exec(db(), "delete from SysLkpCfg");
        exec(db(), "delete from SysGrids");
        const auto limpa = qScopeGuard([this] {
            exec(db(), "delete from SysLkpCfg");
            exec(db(), "delete from SysGrids");
            exec(db(), "update ADMUSUA set IdLimitar = 'N' where cdUsua = 'adm'");
            exec(db(), "update CADCLIFOR set cdFunc = null");
            exec(db(), "update SYSCONFIG set IDFILTRARFILIAL = null");
            exec(db(), "delete from CADCLIFORFIL");
            pDefineFuncionario(QString());
        });
        // an opening first, which registers the grid's columns and keeps the window
        naConsulta([](TfCnsCadCliFor *d) {
            QTRY_VERIFY(d->SDS->Active());
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);
        if (preparo == QLatin1String("layout")) {
            exec(db(), "update SysGrids set IdVisivel = 'N' where CdForm = 'CNSCADCLIFOR' and NmField = 'NUFONE'");
        } else if (preparo == QLatin1String("filtro")) {
            exec(db(), "delete from SysLkpCfg where upper(CDCAMPO) = 'CDCID'");
            exec(db(), "insert into SysLkpCfg (CDUSUA, CDLKP, CDCAMPO, VLCAMPO, NUITEM) values ('adm', 'CNSCADCLIFOR', "
                       "'CDCID', '0001', 0)");
        } else if (preparo == QLatin1String("limitado")) {
            exec(db(), "update ADMUSUA set IdLimitar = 'S' where cdUsua = 'adm'");
            exec(db(), "update CADCLIFOR set cdFunc = '0007' where cdCliFor = '000002'");
            pDefineFuncionario(QStringLiteral("0007"));
        } else if (preparo == QLatin1String("filial")) {
            exec(db(), "update SYSCONFIG set IDFILTRARFILIAL = 'S'");
            exec(db(), "insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values ('000001', '01', 'S')");
            exec(db(), "insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar) values ('000002', '02', 'S')");
        }
        if (primeira) {
            db().dropIdleStatements();
            pEsqueceConfiguracao();
        }
        int enviados = 0;
        QStringList textos;
        QStringList lidos;
        bool foneOculto = false;
        int naLista = -1;
        fb::setCallObserver([&](const char *chamada, const QString &sql) {
            // (a fetch goes with its statement's execute, the first page in its batch)
            for (const char *c : {"prepare", "execute", "execute_immediate", "start", "commit", "rollback", "drop",
                                  "blob_read", "blob_write"})
                if (qstrcmp(chamada, c) == 0) {
                    ++enviados;
                    textos << QString::fromLatin1(chamada) + u' ' + sql.left(100);
                }
        });
        const auto semObservador = qScopeGuard([] { fb::setCallObserver(nullptr); });
        naConsulta([&](TfCnsCadCliFor *d) {
            QTRY_VERIFY(d->SDS->Active());
            for (int r = 0; r < d->SDS->FetchedCount(); ++r)
                lidos << d->SDS->FieldText(r, d->SDS->FieldIndex("CDCLIFOR"));
            foneOculto = d->Grade->isColumnHidden(d->SDS->FieldIndex("NUFONE"));
            naLista = enviados;
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);
        fb::setCallObserver(nullptr);
        QCOMPARE(lidos, codigos);
        QCOMPARE(foneOculto, ocultaFone);
        QVERIFY2(naLista == pedidos, qPrintable(QString::number(naLista) + u'\n' + textos.join(u'\n')));
        if (fechaSemPedir)
            QVERIFY2(enviados == naLista, qPrintable(textos.join(u'\n')));
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
    }

    // Stored rows too many for the opening's one read (a look-up's filters of long texts) are
    // read by the step that loads them, as before: the list and the stored filter all the same.
    void storedRowsTooManyForTheOneRead()
    {
        qortest::MessageCatcher msg;
        exec(db(), "delete from SysLkpCfg");
        exec(db(), "delete from SysGrids");
        const auto limpa = qScopeGuard([this] { exec(db(), "delete from SysLkpCfg"); });
        exec(db(), "insert into SysLkpCfg (CDUSUA, CDLKP, CDCAMPO, VLCAMPO, NUITEM) values ('adm', 'CNSCADCLIFOR', "
                   "'NMCLIFOR', 'BETA', 0)");
        // some 40,000 characters of rows of a control the look-up does not have
        exec(db(), "execute block as declare i integer = 0; begin while (i < 40) do begin "
                   "insert into SysLkpCfg (CDUSUA, CDLKP, CDCAMPO, VLCAMPO, NUITEM) values ('adm', 'CNSCADCLIFOR', "
                   "'ZZLONGO', lpad('', 1000, 'X'), :i); i = i + 1; end end");
        bool lidaAParte = false;
        fb::setCallObserver([&lidaAParte](const char *chamada, const QString &sql) {
            if (qstrcmp(chamada, "execute") == 0 && sql.contains(QLatin1String("from SysLkpCfg where CDUSUA")))
                lidaAParte = true;
        });
        const auto semObservador = qScopeGuard([] { fb::setCallObserver(nullptr); });
        QStringList lidos;
        QString filtro;
        naConsulta([&](TfCnsCadCliFor *d) {
            QTRY_VERIFY(d->SDS->Active());
            for (int r = 0; r < d->SDS->FetchedCount(); ++r)
                lidos << d->SDS->FieldText(r, d->SDS->FieldIndex("CDCLIFOR"));
            filtro = d->nmCliFor->text();
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);
        fb::setCallObserver(nullptr);
        QVERIFY(lidaAParte);
        QCOMPARE(filtro, QStringLiteral("BETA"));
        QCOMPARE(lidos, QStringList{"000002"});
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
    }

    void limitedUserAndRegion()
    {
        exec(db(), "update ADMUSUA set IdLimitar = 'S' where cdUsua = 'adm'");
        pDefineFuncionario("0007");
        pDefineRegiao("0001");
        TfCnsCadCliFor f;
        f.cbMostrar_inativos->setChecked(true);
        QCOMPARE(f.fFiltros(), QStringLiteral("cadCliFor.cdfunc = '0007' and   cadCliFor.cdFunc = '0007' and "));
        exec(db(), "update ADMUSUA set IdLimitar = 'N' where cdUsua = 'adm'");
        pDefineFuncionario(QString());
        pDefineRegiao(QString());
    }

    void order()
    {
        TfCnsCadCliFor f;
        QCOMPARE(f.fOrdem(), QStringLiteral("nmCliFor, cdCliFor"));
        auto *o1 = f.findChild<TQorComboBox *>("OrderCliFor1");
        auto *o2 = f.findChild<TQorComboBox *>("OrderCliFor2");
        auto *d2 = f.findChild<TQorCheckBox *>("CBOrderCliFor2");
        o1->setCurrentIndex(7); // NOME CIDADE
        o2->setCurrentIndex(1); // CÓDIGO
        d2->setChecked(true);
        QCOMPARE(f.fOrdem(), QStringLiteral("CADCID.NMCID, CADCLIFOR.CDCLIFOR desc"));
    }

    void listFormatsAndHidesInactive()
    {
        TfCnsCadCliFor f;
        f.AtlzSG();
        QVERIFY(f.SDS->Active());
        QCOMPARE(f.SDS->FetchedCount(), 2);
        const int doc = f.SDS->FieldIndex("NUCPFCNPJ2");
        const int cep = f.SDS->FieldIndex("CDCEP");
        const int ind = f.SDS->FieldIndex("CDINDICVND");
        const int tipo = f.SDS->FieldIndex("IDTIPO");
        QCOMPARE(f.SDS->FieldText(0, doc), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(f.SDS->FieldText(1, doc), QStringLiteral("529.982.247-25"));
        QCOMPARE(f.SDS->FieldText(0, cep), QStringLiteral("13.010-000"));
        QCOMPARE(f.SDS->FieldText(0, ind), QStringLiteral("000001 - IND A"));
        QCOMPARE(f.SDS->FieldText(0, tipo), QStringLiteral("S / - / -"));
        // the front pair of tax number and trade name is hidden without the switch
        QVERIFY(f.Grade->isColumnHidden(f.SDS->FieldIndex("NUCPFCNPJ")));
        QVERIFY(!f.Grade->isColumnHidden(doc));
        QVERIFY(f.Grade->isColumnHidden(f.SDS->FieldIndex("DEENDERECO")));
    }

    // The document and the status read in the list as the partner screen shows them: the
    // whole CNPJ and CPF (a layout kept from before held the column too narrow for the last
    // digit), and "SEM RESTRIÇÕES" for a partner without a status.
    void documentAndStatusShownWhole()
    {
        qortest::MessageCatcher msg;
        exec(db(), "delete from SysLkpCfg");
        exec(db(), "delete from SysGrids");
        // a first opening leaves both columns narrow, kept by the layout on closing
        naConsulta([](TfCnsCadCliFor *d) {
            d->Grade->setColumnWidth(d->SDS->FieldIndex("NUCPFCNPJ2"), 100);
            d->Grade->setColumnWidth(d->SDS->FieldIndex("TPSTATUS"), 60);
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);
        QMap<QString, QString> textos;
        QStringList cortados;
        naConsulta([&](TfCnsCadCliFor *d) {
            QTRY_VERIFY(d->SDS->Active());
            const QFontMetrics fm(d->Grade->font());
            for (int r = 0; r < d->SDS->FetchedCount(); ++r) {
                const QString codigo = d->SDS->FieldText(r, d->SDS->FieldIndex("CDCLIFOR"));
                for (const char *campo : {"NUCPFCNPJ2", "TPSTATUS"}) {
                    const int c = d->SDS->FieldIndex(QLatin1String(campo));
                    // as read on screen: the status comes padded to its longest text
                    const QString texto = d->Grade->model()->index(r, c).data().toString().trimmed();
                    textos.insert(codigo + u' ' + QLatin1String(campo), texto);
                    // the cell's text drawn inside its column, 2 pixels in from each side
                    if (fm.horizontalAdvance(texto) + 4 > d->Grade->columnWidth(c))
                        cortados << texto;
                }
            }
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);
        exec(db(), "delete from SysLkpCfg");
        exec(db(), "delete from SysGrids");
        QCOMPARE(textos.value("000001 NUCPFCNPJ2"), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(textos.value("000001 TPSTATUS"), QStringLiteral("ATENÇÃO"));
        QCOMPARE(textos.value("000002 NUCPFCNPJ2"), QStringLiteral("529.982.247-25"));
        QCOMPARE(textos.value("000002 TPSTATUS"), QStringLiteral("SEM RESTRIÇÕES"));
        QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(u'|')));
    }

    // The list's search (a character typed in the "CPF/CNPJ" column) finds a document typed
    // with or without its punctuation, in either case: a CNPJ with letters, one of digits, a CPF.
    void documentFoundInTheListEitherWay_data()
    {
        QTest::addColumn<QString>("procurado");
        QTest::addColumn<QString>("parceiro"); // empty: not found
        QTest::newRow("letters, as shown") << "12.ABC.345/01DE-35" << "000004";
        QTest::newRow("letters, lower case, no punctuation") << "12abc34501de35" << "000004";
        QTest::newRow("letters, its beginning") << "12abc345" << "000004";
        QTest::newRow("digits, no punctuation") << "11222333" << "000001";
        QTest::newRow("CPF with its punctuation") << "529.982" << "000002";
        QTest::newRow("CPF, no punctuation") << "52998224725" << "000002";
        QTest::newRow("no such document") << "12ABD" << "";
    }
    void documentFoundInTheListEitherWay()
    {
        QFETCH(QString, procurado);
        QFETCH(QString, parceiro);
        exec(db(), "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran, tpPessoa, nuCpfCnpj) values "
                   "('000004', 'DELTA NOVA', 'S', 'N', 'N', 'J', '12ABC34501DE35')");
        const auto tira = qScopeGuard([this] {
            exec(db(), "delete from CADCLIFOR where cdCliFor = '000004'");
            exec(db(), "delete from SysLkpCfg");
            exec(db(), "delete from SysGrids");
        });
        qortest::MessageCatcher msg;
        QString achado, mostrado;
        naConsulta([&](TfCnsCadCliFor *d) {
            QTRY_VERIFY(d->SDS->Active());
            d->Grade->setFocus();
            const int doc = d->SDS->FieldIndex("NUCPFCNPJ2");
            const int delta = [d] {
                for (int r = 0; r < d->SDS->FetchedCount(); ++r)
                    if (d->SDS->FieldText(r, d->SDS->FieldIndex("CDCLIFOR")) == QLatin1String("000004"))
                        return r;
                return -1;
            }();
            QVERIFY(delta >= 0);
            mostrado = d->Grade->model()->index(delta, doc).data().toString();
            // the first row, then right to the document's column; its first character opens the search
            QTest::keyClick(d->Grade, Qt::Key_Home, Qt::ControlModifier);
            for (int i = 0; i < 30 && d->Grade->currentIndex().column() != doc; ++i)
                QTest::keyClick(d->Grade, Qt::Key_Right);
            QCOMPARE(d->Grade->currentIndex().column(), doc);
            QTimer::singleShot(0, [d, procurado] {
                if (TQorSearchDialog *p = d->Grade->SearchDialog()) {
                    QTest::keyClicks(p->edPesquisa, procurado.mid(1));
                    QTest::keyClick(p->edPesquisa, Qt::Key_Return);
                }
            });
            QTest::keyClicks(d->Grade, procurado.left(1));
            achado = d->SDS->FieldText(d->Grade->CurrentRecord(), d->SDS->FieldIndex("CDCLIFOR"));
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);
        QCOMPARE(mostrado, QStringLiteral("12.ABC.345/01DE-35"));
        if (parceiro.isEmpty()) {
            // the list stays on its first row
            QCOMPARE(msg.texts(), QStringList{QStringLiteral("A pesquisa não encontrou resultados")});
            QCOMPARE(achado, QStringLiteral("000001"));
        } else {
            QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
            QCOMPARE(achado, parceiro);
        }
    }

    void statusColourFollowsAMovedColumn()
    {
        TfCnsCadCliFor f;
        f.AtlzSG();
        QCOMPARE(f.fCorFonte(0), QColor(Qt::red)); // ALFA: attention
        QVERIFY(!f.fCorFonte(1).isValid());        // BETA: no status
        QHeaderView *h = f.Grade->horizontalHeader();
        h->moveSection(h->visualIndex(f.SDS->FieldIndex("TPSTATUS")), 0);
        QCOMPARE(f.ColunaStatus(), f.SDS->FieldIndex("TPSTATUS"));
        QCOMPARE(f.fCorFonte(0), QColor(Qt::red));
        QVERIFY(!f.fCorFonte(1).isValid());
    }

    // Each of the four switches works when it is the only one set (the others NULL, as in
    // a new database): filter focus, filters cleared on activation, the front tax number
    // column, the search by words.
    void eachSwitchReadsAlone_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::newRow("none") << QString();
        QTest::newRow("focus") << "IDCNS_FOCA_FILTRO";
        QTest::newRow("clear") << "IDCNSCLIFOR_LIMPA";
        QTest::newRow("tax number") << "IDCNSCLIFOR_1CPFCNPJ";
        QTest::newRow("by words") << "IDCNSCLIFORPORSEMELHANCA";
    }
    void eachSwitchReadsAlone()
    {
        QFETCH(QString, chave);
        qortest::MessageCatcher msg;
        exec(db(), "update SYSCONFIG set IDCNS_FOCA_FILTRO = null, IDCNSCLIFOR_LIMPA = null, "
                   "IDCNSCLIFOR_1CPFCNPJ = null, IDCNSCLIFORPORSEMELHANCA = null");
        if (!chave.isEmpty())
            exec(db(), QStringLiteral("update SYSCONFIG set %1 = 'S'").arg(chave));
        exec(db(), "delete from SysLkpCfg");
        exec(db(), "delete from SysGrids");

        // a first opening leaves a name typed in the filter, kept by the layout on closing
        naConsulta([](TfCnsCadCliFor *d) {
            d->nmCliFor->setFocus();
            qortest::typeText(d->nmCliFor, QStringLiteral("COMERCIO ALFA"));
            QTest::keyClick(d->nmCliFor, Qt::Key_Escape);
        });
        fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);

        bool foco = false, limpo = false, documentoNaFrente = false;
        int achados = -1;
        naConsulta([&](TfCnsCadCliFor *d) {
            QVERIFY(QTest::qWaitFor([d] { return QApplication::focusWidget() != nullptr; }, QOR_TEST_ESPERA_MS));
            foco = QApplication::focusWidget() == d->nmCliFor;
            limpo = d->nmCliFor->text().isEmpty();
            documentoNaFrente = !d->Grade->isColumnHidden(d->SDS->FieldIndex("NUCPFCNPJ"));
            d->nmCliFor->setFocus();
            d->nmCliFor->selectAll();
            qortest::typeText(d->nmCliFor, QStringLiteral("COMERCIO ALFA"));
            d->Grade->setFocus();
            QTest::keyClick(d->Grade, Qt::Key_A, Qt::ControlModifier);
            QTRY_VERIFY(d->SDS->Active());
            achados = d->SDS->FetchedCount();
            d->nmCliFor->clear();
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);

        QCOMPARE(foco, chave == QLatin1String("IDCNS_FOCA_FILTRO"));
        QCOMPARE(limpo, chave == QLatin1String("IDCNSCLIFOR_LIMPA"));
        QCOMPARE(documentoNaFrente, chave == QLatin1String("IDCNSCLIFOR_1CPFCNPJ"));
        // by words the two words are found in either order; as a phrase they are not
        QCOMPARE(achados, chave == QLatin1String("IDCNSCLIFORPORSEMELHANCA") ? 1 : 0);
        exec(db(), "update SYSCONFIG set IDCNS_FOCA_FILTRO = null, IDCNSCLIFOR_LIMPA = null, "
                   "IDCNSCLIFOR_1CPFCNPJ = null, IDCNSCLIFORPORSEMELHANCA = null");
        exec(db(), "delete from SysLkpCfg");
        exec(db(), "delete from SysGrids");
    }

    // The plate filter takes a plate of either form, typed with or without its hyphen, in any
    // case, and finds the vehicle stored without the hyphen (and one an older save kept with it).
    // It is typed as on the truck screens: each character where it is typed or nowhere, and a
    // plate that is neither form is refused, given back to be finished, and searches nothing.
    void plateFilterTakesBothForms_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("mostrada");
        QTest::addColumn<QString>("parceiro"); // empty: nothing found; "-": refused
        QTest::newRow("Mercosul") << "BRA2E19" << "BRA-2E19" << "000001";
        QTest::newRow("Mercosul, lower case, hyphen") << "bra-2e19" << "BRA-2E19" << "000001";
        QTest::newRow("old form with hyphen") << "XYZ-9876" << "XYZ-9876" << "000002";
        QTest::newRow("old form stored with its hyphen") << "def1234" << "DEF-1234" << "000002";
        QTest::newRow("no such plate") << "QQQ1Q11" << "QQQ-1Q11" << "";
        QTest::newRow("digits first") << "1234bra" << "BRA-____" << "-";
        QTest::newRow("digits among the letters") << "br2e19a" << "BRE-19__" << "-";
    }
    void plateFilterTakesBothForms()
    {
        QFETCH(QString, digitada);
        QFETCH(QString, mostrada);
        QFETCH(QString, parceiro);
        const bool recusada = parceiro == QLatin1String("-");
        qortest::MessageCatcher msg;
        exec(db(), "update SYSPARAM set vlParam1 = 'S' where cdParam = 'IDUSAPLACA_UF_CADCLIFOR'");
        exec(db(), "delete from CadCliForVeic");
        exec(db(), "insert into CadCliForVeic (cdCliFor, cdVeic, nuPlaca) values ('000001', '0001', 'BRA2E19')");
        exec(db(), "insert into CadCliForVeic (cdCliFor, cdVeic, nuPlaca) values ('000002', '0001', 'XYZ9876')");
        exec(db(), "insert into CadCliForVeic (cdCliFor, cdVeic, nuPlaca) values ('000002', '0002', 'DEF-1234')");
        QStringList achados;
        bool devolvida = false;
        naConsulta([&](TfCnsCadCliFor *d) {
            QVERIFY(d->nuPlaca->isVisible());
            d->nuPlaca->setFocus();
            qortest::typeText(d->nuPlaca, digitada);
            QCOMPARE(d->nuPlaca->displayText(), mostrada);
            d->Grade->setFocus();
            QTest::keyClick(d->Grade, Qt::Key_A, Qt::ControlModifier);
            if (recusada) {
                QTRY_VERIFY(!msg.texts().isEmpty());
                QVERIFY2(msg.texts().value(0).startsWith(QStringLiteral("Placa incompleta ou inválida")),
                         qPrintable(msg.texts().join(u'|')));
                QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d->nuPlaca));
                devolvida = d->nuPlaca->hasSelectedText();
                // no search by a plate ran
                if (d->SDS->Active() && d->SDS->CommandText().contains(QStringLiteral("cadcliforveic"), Qt::CaseInsensitive))
                    achados << QStringLiteral("searched");
            } else {
                QTRY_VERIFY(d->SDS->Active());
                for (int r = 0; r < d->SDS->FetchedCount(); ++r)
                    achados << d->SDS->FieldText(r, d->SDS->FieldIndex(QStringLiteral("CDCLIFOR")));
            }
            d->nuPlaca->SetTextWhole(QString());
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);
        exec(db(), "update SYSPARAM set vlParam1 = 'N' where cdParam = 'IDUSAPLACA_UF_CADCLIFOR'");
        exec(db(), "delete from CadCliForVeic");
        exec(db(), "delete from SysLkpCfg");
        achados.removeDuplicates();
        if (recusada) {
            QVERIFY(devolvida);
            QCOMPARE(achados, QStringList());
            return;
        }
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
        QCOMPARE(achados, parceiro.isEmpty() ? QStringList() : QStringList{parceiro});
    }

    // Closing the look-up writes its list's layout only where it changed: opened and closed
    // again as it was, nothing; one column made wider, one audited row, the width kept.
    void closingWritesOnlyTheChangedLayout()
    {
        qortest::MessageCatcher msg;
        exec(db(), "delete from SysGrids");
        const QString auditados = QStringLiteral("select count(*) from SYSLOG where upper(nmTabela) = 'SYSGRIDS'");
        auto fecha = [](int largura) {
            naConsulta([largura](TfCnsCadCliFor *d) {
                QTRY_VERIFY(d->SDS->Active());
                if (largura > 0)
                    d->Grade->setColumnWidth(d->SDS->FieldIndex("NMCLIFOR"), largura);
                QTest::keyClick(d->Grade, Qt::Key_Escape);
            });
            QCOMPARE(fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1), QString());
        };
        fecha(0);
        const int primeira = qortest::scalar(db(), auditados).toInt();
        QVERIFY(primeira > 0);
        const QString linhas = qortest::scalar(db(), "select count(*) from SysGrids where CdForm = 'CNSCADCLIFOR'");
        for (int vez = 0; vez < 3; ++vez)
            fecha(0);
        QCOMPARE(qortest::scalar(db(), auditados).toInt(), primeira);
        fecha(333);
        QCOMPARE(qortest::scalar(db(), auditados).toInt(), primeira + 1);
        QCOMPARE(qortest::scalar(db(), "select VlLarg from SysGrids where CdForm = 'CNSCADCLIFOR' and NmField = 'NMCLIFOR'")
                     .trimmed(),
                 QStringLiteral("333"));
        QCOMPARE(qortest::scalar(db(), "select count(*) from SysGrids where CdForm = 'CNSCADCLIFOR'"), linhas);
        // the width comes back, and closing as it came writes nothing
        int largura = 0;
        naConsulta([&largura](TfCnsCadCliFor *d) {
            QTRY_VERIFY(d->SDS->Active());
            largura = d->Grade->columnWidth(d->SDS->FieldIndex("NMCLIFOR"));
            QTest::keyClick(d->Grade, Qt::Key_Escape);
        });
        fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1);
        QCOMPARE(largura, 333);
        QCOMPARE(qortest::scalar(db(), auditados).toInt(), primeira + 1);
        exec(db(), "delete from SysGrids");
        QVERIFY2(msg.texts().isEmpty(), qPrintable(msg.texts().join(u'|')));
    }

    void chosenThroughTheLauncher()
    {
        qortest::MessageCatcher msg;
        QTimer::singleShot(0, [] {
            auto *d = qobject_cast<TfCnsCadCliFor *>(QApplication::activeModalWidget());
            if (!d)
                return;
            d->nmCliFor->setText(QStringLiteral("BETA"));
            d->AtlzSG();
            d->bOK->click();
        });
        QCOMPARE(fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1), QStringLiteral("000002"));
    }

    // Closed by Esc and opened again, twice: the window comes back where it was (it moved up by
    // its title bar each time), the empty postal-code filter is stored as nothing (it was ".-"),
    // and the indicator column shows no row numbers, which did not fit from the tenth row on.
    void reopenedAsLeft()
    {
        for (int i = 4; i <= 12; ++i)
            exec(db(), QStringLiteral("update or insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values "
                                      "('%1', 'CLIENTE %1', 'S', 'N', 'N') matching (cdCliFor)")
                           .arg(i, 6, 10, QLatin1Char('0')));
        exec(db(), "delete from SysLkpCfg");
        QList<QPoint> posicoes;
        QStringList problemas;
        for (int vez = 0; vez < 3; ++vez) {
            bool visto = false;
            QTimer t;
            t.setInterval(20);
            QObject::connect(&t, &QTimer::timeout, &t, [&] {
                auto *d = qobject_cast<TfCnsCadCliFor *>(QApplication::activeModalWidget());
                if (visto || !d || !d->isActiveWindow() || !QApplication::focusWidget())
                    return;
                visto = true;
                posicoes << d->geometry().topLeft();
                QHeaderView *h = d->Grade->verticalHeader();
                if (vez == 0 && d->SDS->FetchedCount() >= 3) {
                    // two rows that are not the current one look the same
                    const QImage tudo = h->viewport()->grab().toImage();
                    const int a = h->sectionViewportPosition(1), b = h->sectionViewportPosition(2);
                    const int alt = h->sectionSize(1);
                    if (tudo.copy(0, a, tudo.width(), alt) != tudo.copy(0, b, tudo.width(), alt))
                        problemas << QStringLiteral("the indicator column shows row numbers");
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
            t.start();
            QCOMPARE(fConsulta(nullptr, QStringLiteral("CnsCadCliFor"), 1), QString());
            QVERIFY(visto);
        }
        QCOMPARE(posicoes.size(), 3);
        QCOMPARE(posicoes.at(2), posicoes.at(1));
        QCOMPARE(qortest::scalar(db(), "select list(CDCAMPO || '=' || VLCAMPO) from SysLkpCfg where VLCAMPO = '.-' or "
                                       "(upper(CDCAMPO) = 'CDCEP' and VLCAMPO is not null)"),
                 QString());
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(u'|')));
    }
};

QOR_DB_TEST(TestCnsCadCliFor)
#include "tst_cnscadclifor.moc"
