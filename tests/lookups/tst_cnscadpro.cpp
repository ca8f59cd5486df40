// The product look-up: its where-text pieces as text, and the screen through the launcher.

#include "FbClient.h"
#include "QorControls.h"
#include "QorDisplayGrid.h"
#include "QorQueryDataSet.h"
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"
#include "QorXolla.h"
#include "UCnsCadPro.h"
#include "UCnsCadProSQL.h"
#include "UQorConsulta.h"
#include "UQorConsultas.h"
#include "UQorLogin.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTimer>

using qortest::exec;
using qortest::scalar;

// Text-level checks of the cnscadpro functions: each test fills the plain key and filter structs,
// calls one function and compares the SQL it returns. Nothing here runs a statement, so a change
// of a single blank in the builders fails a row even where Firebird would read both texts alike.
class TestCnsCadProSQL : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a typed text with the search terms expected from it. A quoted phrase counts
    // as one term and loses its quotes. With a quote that is never closed, the words inside it are
    // dropped except the last: PO "EXTRA FORTE MOIDO gives PO and MOIDO.
    void descricao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("buscas");
        QTest::newRow("palavra") << "CAFE" << QStringList{"CAFE"};
        QTest::newRow("palavras") << "CAFE TORRADO" << QStringList{"CAFE", "TORRADO"};
        QTest::newRow("frase e palavra") << "\"CAFE TORRADO\" MOIDO" << QStringList{"CAFE TORRADO", "MOIDO"};
        QTest::newRow("palavra e frase") << "PO \"EXTRA FORTE\"" << QStringList{"PO", "EXTRA FORTE"};
        QTest::newRow("frase aberta") << "PO \"EXTRA FORTE MOIDO" << QStringList{"PO", "MOIDO"};
        QTest::newRow("uma palavra entre aspas") << "\"CAFE\" PO" << QStringList{"CAFE", "PO"};
    }
    // Rebuilds the expected piece from the list of terms, so the data rows need to state just how
    // the text is split. Terms are joined with "and": a product must hold them all, in whatever
    // order they stand in its description.
    void descricao()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, buscas);
        QString esperado = "(";
        // The spacing comes from three parts that meet. A term followed by another ends in ") )
        // and ", the last one in ") ) ", and the closing " ) and " adds its own leading blank.
        // CAFE alone therefore ends in "'%CAFE%')) )  ) and ", with two blanks before the last
        // bracket.
        for (int i = 0; i < buscas.size(); ++i)
            esperado += " ( dePro collate PT_BR containing '" + buscas.at(i) + "' and (not (dePro similar to "
                        "'%[ª°²³¹º¼½¾ÆÐÞßæðþ]%') or UDF_COLLATEBR(upper(dePro)) like UDF_COLLATEBR('%" + buscas.at(i) + "%')"
                        + (i + 1 < buscas.size() ? ") ) and " : ") ) ");
        esperado += " ) and ";
        QCOMPARE(cnscadpro::PecaDescricao(texto), esperado);
    }

    // One filter per row and the text expected at the end of the where-text. Pieces carry their
    // own trailing "and ", which is what lets them be strung together and closed later by a
    // neutral condition.
    void pecas_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("peca");
        QTest::newRow("codigo") << "cdPro" << "1" << "cdPro like '%1%' and ";
        // From two characters on, the code filter also lists the places where the typed text may
        // start. A code has six characters, so a text of two can start at 6 - 2 + 1 = 5 places:
        // the whole code and substrings from 2 to 5. A single character gets the like alone, as
        // the row above shows.
        QTest::newRow("codigo de dois caracteres")
            << "cdPro" << "12"
            << "cdPro like '%12%' and (cdPro starting with '12' or substring(cdPro from 2) starting with '12' or "
               "substring(cdPro from 3) starting with '12' or substring(cdPro from 4) starting with '12' or "
               "substring(cdPro from 5) starting with '12') and ";
        // The number of places counts the characters as typed, before the quote is doubled for
        // SQL: 1'2 has three, hence 6 - 3 + 1 = 4 places, although the literal in the text is four
        // characters long.
        QTest::newRow("aspas no codigo")
            << "cdPro" << "1'2"
            << "cdPro like '%1''2%' and (cdPro starting with '1''2' or substring(cdPro from 2) starting with '1''2' or "
               "substring(cdPro from 3) starting with '1''2' or substring(cdPro from 4) starting with '1''2') and ";
        QTest::newRow("referencia") << "cdProRef" << "AB" << "cdProRef like '%AB%' and ";
        QTest::newRow("unidade") << "cdUnMed" << "KG" << "cdUnMed = 'KG' and ";
        QTest::newRow("hierarquia") << "deMasc" << "1.01" << "Pro.deMasc like '1.01%' and ";
        QTest::newRow("ativos") << "idAtivo" << "1" << "idAtivo = 'S' and ";
        QTest::newRow("inativos") << "idAtivo" << "2" << "idAtivo = 'N' and ";
        QTest::newRow("servicos") << "idServPro" << "2" << "idServPro in ('S', 'G') and ";
        QTest::newRow("saldo positivo")
            << "idProEst" << "1"
            << "(select sum(case when cadest.idMudaSaldo <> 'S' then 0 when estmov.tpmov = 'E' then estmov.qtpro else "
               "(estmov.qtpro * -1) end)  from estmov join cadest on (cadest.cdFil = estmov.cdFil and cadest.cdest = "
               "estmov.cdest)  where estmov.cdfil = '01' and  estmov.cdpro = Pro.cdpro group by estmov.cdpro)  > 0  and ";
        // The end of the piece is enough here, because the row above already fixes the whole
        // subselect. The two rows differ in the comparison: option 1 asks for a balance above
        // zero, option 2 for zero or less.
        QTest::newRow("saldo negativo") << "idProEst" << "2" << "<= 0  and ";
        QTest::newRow("pai") << "CdProPai" << "30" << "ProFilhos.cdProPai like '%30%' and ";
        QTest::newRow("producao propria") << "idProdPropria" << "S" << "Pro.IdProdPropria = 'S' and ";
        // "A" stands for both kinds and must add no text at all. The test below also relies on
        // this, as it uses "A" as the resting value of the filter while the other rows are tried.
        QTest::newRow("producao ambos") << "idProdPropria" << "A" << "";
        // Each word is looked for in three windows of the long text: 1 to 250, 251 to 500 and 200
        // to 299. The third overlaps the seam of the first two: TINTA starting at position 248
        // ends at 252, so neither of the first windows holds it whole, but the third does.
        QTest::newRow("desc longa")
            << "deProLong" << "TINTA AZUL"
            << "((UDF_COLLATEBR(substring(upper(deprolong) from 1 for 250)) like UDF_COLLATEBR('%TINTA%') or  "
               "UDF_COLLATEBR(substring(upper(deprolong) from 251 for 250)) like UDF_COLLATEBR('%TINTA%') or  "
               "UDF_COLLATEBR(substring(upper(deprolong) from 200 for 100)) like UDF_COLLATEBR('%TINTA%')) and  "
               "(UDF_COLLATEBR(substring(upper(deprolong) from 1 for 250)) like UDF_COLLATEBR('%AZUL%') or  "
               "UDF_COLLATEBR(substring(upper(deprolong) from 251 for 250)) like UDF_COLLATEBR('%AZUL%') or  "
               "UDF_COLLATEBR(substring(upper(deprolong) from 200 for 100)) like UDF_COLLATEBR('%AZUL%')) ) and ";
    }
    // Puts the text into the one filter named by the row and leaves the rest at their defaults. A
    // new row needs its field name spelled exactly as in the chain below; a name the chain does
    // not know leaves all filters at rest and produces no text.
    void pecas()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, peca);
        TCnsCadProChaves c;
        // All the switches that let a filter into the text are turned on together, so one set of
        // keys serves every row. Branch "01" reappears in the balance subselect as estmov.cdfil =
        // '01'.
        c.filialSaldo = true;
        c.filial = "01";
        c.filtroProEst = true;
        c.proFilhos = true;
        c.usaFiltProdPropria = true;
        TCnsCadProFiltros f;
        f.idProdPropria = "A";
        if (campo == "cdPro")
            f.cdPro = texto;
        else if (campo == "cdProRef")
            f.cdProRef = texto;
        else if (campo == "cdUnMed")
            f.cdUnMed = texto;
        else if (campo == "deMasc")
            f.deMasc = texto;
        else if (campo == "idAtivo")
            f.idAtivo = texto.toInt();
        else if (campo == "idServPro")
            f.idServPro = texto.toInt();
        else if (campo == "idProEst")
            f.idProEst = texto.toInt();
        else if (campo == "CdProPai")
            f.cdProPai = texto;
        else if (campo == "idProdPropria")
            f.idProdPropria = texto;
        else if (campo == "deProLong")
            f.deProLong = texto;
        const QString t = cnscadpro::Filtros(c, f);
        // The empty case needs its own check: endsWith with an empty string is true for any text,
        // so a stray piece would go unnoticed. This row also proves that the resting filters
        // contribute nothing.
        if (peca.isEmpty())
            QVERIFY(t.isEmpty());
        else
            QVERIFY2(t.endsWith(peca), qPrintable(t));
    }

    // Covers the sort captions and the order in which Select puts its parts together: the caller's
    // extra condition, the filters, the neutral 1=1, the product kind and last the sort.
    void ordemEFecho()
    {
        // The caption is matched without regard to case and to the blank at its end. A caption
        // that is not known gives an empty key instead of an error, so the caller can tell that
        // there is nothing to sort by.
        QCOMPARE(cnscadpro::ChaveOrdem("valor de venda "), QString("VlVenda"));
        QCOMPARE(cnscadpro::ChaveOrdem("CÓDIGO"), QString("cdPro"));
        QVERIFY(cnscadpro::ChaveOrdem("OUTRA").isEmpty());
        TCnsCadProChaves c;
        TCnsCadProFiltros f;
        f.dePro = "CAFE";
        f.idAtivo = 1;
        const QString s = cnscadpro::Select(c, f, "x = 1 and ", "cdPro, VlVenda", QString());
        // The extra text "x = 1 and " brings its own "and ", like the filter pieces, and so can
        // stand straight after "where". The 1=1 takes up the "and " left by the last piece;
        // without it the statement would break whenever no further condition followed.
        QVERIFY2(s.contains(" where x = 1 and ( ( dePro collate PT_BR containing 'CAFE' and (not (dePro similar to "
                            "'%[ª°²³¹º¼½¾ÆÐÞßæðþ]%') or UDF_COLLATEBR(upper(dePro)) like UDF_COLLATEBR('%CAFE%')) )  ) and "
                            "idAtivo = 'S' and  1=1 and Pro.tpPro = 'P' order by cdPro, VlVenda"),
                 qPrintable(s));
        // With the balance and cost switches off, the two columns are still in the select list, as
        // constant zeros. The list of fields thus keeps its shape whatever the configuration.
        QVERIFY(s.contains("(0.00) qtSaldo") && s.contains("(0.0000) vlCusto"));
        // The same filters with groups and cleared fields turned on: the text now goes from 1=1
        // straight to the sort, without the test that keeps products of kind 'P', and Pro.dePro is
        // put ahead of the key asked for.
        c.grupos = true;
        c.limpaCampos = true;
        QVERIFY(cnscadpro::Select(c, f, QString(), "cdPro", QString()).endsWith(" 1=1 order by Pro.dePro, cdPro"));
    }
};
QOR_TEST(TestCnsCadProSQL)

namespace {

// Queues act to run inside the look-up. It has to be called before fConsulta, which blocks in the
// dialog's own event loop; the zero timer fires in that loop, while the locals that act captured
// by reference are still alive. act must close the dialog itself, or fConsulta does not return.
void quandoAbrirProdutos(std::function<void(TfCnsCadPro *)> act)
{
    QTimer::singleShot(0, [act] {
        if (auto *d = qobject_cast<TfCnsCadPro *>(QApplication::activeModalWidget()))
            act(d);
        else if (auto *w = QApplication::activeModalWidget())
            w->close();
    });
}

// The seventeen flags of the look-up's configuration row: 'N' except the named ones; the
// service-order kind as given.
void flags(fb::Attachment &db, const QStringList &ligados, const QString &tpOrdSrv = "N")
{
    // The service-order kind is set apart because it holds a letter of its own, not S or N; the
    // loop skips it so that the column is named once in the update. A name in ligados that is not
    // one of the configuration keys is silently ignored.
    QStringList sets{"TPORDSRV = '" + tpOrdSrv + "'"};
    for (const QString &n : TfCnsCadPro::ChavesConfiguracao())
        if (n != QLatin1String("TPORDSRV"))
            sets << QString("%1 = '%2'").arg(n, ligados.contains(n) ? "S" : "N");
    exec(db, "update sysconfig set " + sets.join(", "));
}

// A control's top-left in the look-up's coordinates.
QPoint em(TfCnsCadPro *d, QWidget *w)
{
    // mapTo needs d to be an ancestor of w. Going through the dialog makes positions comparable
    // between controls that sit in different panels, where pos() would be relative to each panel.
    return w->mapTo(d, QPoint(0, 0));
}

} // namespace

// Drives the real product look-up against a database. Each test prepares rows and switches, queues
// a lambda with quandoAbrirProdutos and then calls fConsulta, which returns once the lambda has
// closed the screen. What the lambda sees is mostly carried out in locals and compared afterwards,
// since a QCOMPARE that fails inside a lambda leaves the lambda and not the test.
class TestCnsCadPro : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    // Catches the messages the screen would show and answers them with Yes. The texts pile up
    // during a test, so checks on them count from the first message since init.
    std::unique_ptr<qortest::MessageCatcher> m_msgs;
    // Valid between init and cleanup, as it dereferences m_db without a check.
    fb::Attachment &db() { return m_db->db(); }

private slots:
    // Qt Test runs this before every test and every data row, so each starts on a new database. Of
    // the three rows added, 000010 is a group (kind 'G') and is not listed; 000011 and 000012 are
    // products. That is why an unfiltered list has two rows while the table has three.
    void init()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        m_msgs = std::make_unique<qortest::MessageCatcher>(QorAnswer::Yes);
        pDefineUsuario("adm");
        pDefineFilial("01");
        pRegistraConsultas();
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, cdUnMed, idAtivo) values ('000010', 'G', '1', "
                   "'TINTAS', null, 'S')");
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, cdUnMed, idAtivo, deProLong) values ('000011', 'P', "
                   "'1.001', 'TINTA AZUL', 'UN', 'S', 'PARA PAREDES')");
        exec(db(), "insert into CADPRO (cdPro, tpPro, deMasc, dePro, cdUnMed, idAtivo) values ('000012', 'P', '1.002', "
                   "'TINTA VERDE', 'UN', 'N')");
    }
    // Undoes init in reverse: the login is cleared while the database still exists, and the
    // database goes last.
    void cleanup()
    {
        m_msgs.reset();
        qortest::clearLogin();
        m_db.reset();
    }

    // The plain way through the screen: type a filter, refresh, confirm a row with Enter. TINTA
    // fits both products, the inactive 000012 included, and the first row, 000011, is the one
    // returned.
    void procuraERetorna()
    {
        QString visto;
        quandoAbrirProdutos([&](TfCnsCadPro *d) {
            d->dePro->setFocus();
            qortest::typeText(d->dePro, "TINTA");
            // Space on the button triggers its click without depending on where the layout has
            // placed it.
            QTest::keyClick(d->bRefazLista, Qt::Key_Space);
            visto = QString::number(d->SDS->FetchedCount());
            // a title click does not change what OK returns
            d->Grade->horizontalHeader()->sectionClicked(8);
            d->Grade->setFocus();
            QTest::keyClick(d->Grade, Qt::Key_Return);
        });
        // The last argument is the column whose value is returned, counted from 1; here the first
        // one, the code.
        const QString r = fConsulta(nullptr, "CnsCadPro", 1);
        QCOMPARE(visto, QString("2"));
        QCOMPARE(r, QString("000011"));
    }

    // As the partner look-up, the product look-up opens on its list read: the cursor in the
    // products, typing there opens the search on a column. A list the switch
    // IDCNSPRO_OBRIGAFILTRO keeps unread leaves the cursor in the description, with no warning
    // (the warning comes with "Atualizar lista"), and typing in the unread list opens nothing.
    void abreComAListaLida_data()
    {
        QTest::addColumn<bool>("obrigaFiltro");
        QTest::newRow("list read") << false;
        QTest::newRow("filter required") << true;
    }
    void abreComAListaLida()
    {
        QFETCH(bool, obrigaFiltro);
        if (obrigaFiltro) {
            exec(db(), "update or insert into sysparam (cdparam, vlparam1) values ('IDCNSPRO_OBRIGAFILTRO', 'S') "
                       "matching (cdparam)");
            // The block adds 5000 products with codes 000100 to 005099, clear of the three from
            // init. Together that is 5003 rows, above the 5000 that filtroObrigatorio shows to be
            // the limit, so the switch really takes effect.
            exec(db(), "execute block as declare i int = 0; begin while (i < 5000) do begin insert into cadpro (cdpro, "
                       "depro, tppro, demasc) values (lpad(100 + :i, 6, '0'), 'X', 'P', '9'); i = i + 1; end end");
        }
        bool ativa = false;
        // Starts at a value the screen cannot give, so a look-up that never opened is not taken
        // for an empty list.
        int linhas = -1;
        QString foco, pesquisa;
        QStringList msgs;
        quandoAbrirProdutos([&](TfCnsCadPro *d) {
            ativa = d->SDS->Active();
            // The rows are counted only in an open data set; a list left unread is reported as 0.
            linhas = ativa ? d->SDS->FetchedCount() : 0;
            foco = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            // Taken before the key is typed below, so it holds just what the opening itself has
            // shown.
            msgs = m_msgs->texts();
            // typed in a list not read: no search box (it had no column to search in)
            if (!ativa) {
                d->Grade->setFocus();
                QTest::keyClick(d->Grade, Qt::Key_T);
                pesquisa = d->Grade->SearchDialog() ? QStringLiteral("Pesquisa") : QString();
            }
            d->reject();
        });
        fConsulta(nullptr, "CnsCadPro", 1);
        QVERIFY2(msgs.isEmpty(), qPrintable(msgs.join(u'|')));
        if (obrigaFiltro) {
            QVERIFY(!ativa);
            QCOMPARE(foco, QString("dePro"));
            QCOMPARE(pesquisa, QString());
        } else {
            QVERIFY(ativa);
            QCOMPARE(linhas, 2);
            QCOMPARE(foco, QString("gdCadPro"));
        }
    }

    // Enter in a filter reads the list again; Tab on the list's last cell and Shift+Tab on its
    // first leave it (no walk round to the other end).
    void enterNoFiltroETabNaBorda()
    {
        int linhasVerde = -1;
        bool saiuParaTras = false, saiuParaFrente = false, focoNaLista = false;
        QModelIndex primeira, ultima;
        quandoAbrirProdutos([&](TfCnsCadPro *d) {
            // The focus arrives with the activation of the window, which may come after the timer
            // that started this lambda. Without the wait the loop below could end at once, with
            // the list never having had the focus.
            QTRY_VERIFY(d->Grade->hasFocus());
            // The limit of 40 keys ends the loop if the focus walks round inside the list;
            // hasFocus is then still true and the test fails. The column numbers used in
            // colunasDaLista reach 22, so 40 is more than a full row.
            for (int i = 0; i < 40 && d->Grade->hasFocus(); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            saiuParaTras = !d->Grade->hasFocus();
            // Read after the focus has gone: the current cell stays where it was, which shows that
            // the list was left from row 0, column 0.
            primeira = d->Grade->currentIndex();
            d->Grade->setFocus();
            // Down goes to the second and last row, so the Tab keys that follow run out at the end
            // of the list and not at the end of its first row.
            QTest::keyClick(d->Grade, Qt::Key_Down);
            for (int i = 0; i < 40 && d->Grade->hasFocus(); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            saiuParaFrente = !d->Grade->hasFocus();
            ultima = d->Grade->currentIndex();
            d->dePro->setFocus();
            QApplication::processEvents();
            // Selecting everything first makes the typed word replace whatever the filter holds.
            d->dePro->selectAll();
            qortest::typeText(d->dePro, "VERDE");
            QTest::keyClick(d->dePro, Qt::Key_Return);
            linhasVerde = d->SDS->Active() ? d->SDS->FetchedCount() : -1;
            focoNaLista = d->Grade->hasFocus();
            d->reject();
        });
        fConsulta(nullptr, "CnsCadPro", 1);
        QVERIFY(saiuParaTras);
        QCOMPARE(primeira.row(), 0);
        QCOMPARE(primeira.column(), 0);
        QVERIFY(saiuParaFrente);
        QCOMPARE(ultima.row(), 1);
        QCOMPARE(linhasVerde, 1);
        QVERIFY(focoNaLista);
    }

    // The two sides of the limit. The row names give the total in the table: 4997 added to the
    // three from init make 5000, which is still read; 4998 make 5001, which is refused.
    void filtroObrigatorio_data()
    {
        QTest::addColumn<int>("extras");
        QTest::addColumn<bool>("recusa");
        QTest::newRow("5000") << 4997 << false;
        QTest::newRow("5001") << 4998 << true;
    }
    void filtroObrigatorio()
    {
        QFETCH(int, extras);
        QFETCH(bool, recusa);
        exec(db(), "update or insert into sysparam (cdparam, vlparam1) values ('IDCNSPRO_OBRIGAFILTRO', 'S') matching "
                   "(cdparam)");
        exec(db(), QString("execute block as declare i int = 0; begin while (i < %1) do begin insert into cadpro (cdpro, "
                           "depro, tppro, demasc) values (lpad(100 + :i, 6, '0'), 'X', 'P', '9'); i = i + 1; end end")
                       .arg(extras));
        // Checks the total before the screen is opened, so that a change to the rows of init shows
        // up here and not as a puzzling shift of the limit.
        QCOMPARE(scalar(db(), "select count(*) from cadpro").trimmed(), QString::number(extras + 3));
        int linhas = -1;
        QStringList msgs;
        quandoAbrirProdutos([&](TfCnsCadPro *d) {
            d->dePro->setFocus();
            QTest::keyClick(d->bRefazLista, Qt::Key_Space);
            linhas = d->SDS->Active() ? d->SDS->RecordCount() : 0;
            msgs = m_msgs->texts();
            d->reject();
        });
        fConsulta(nullptr, "CnsCadPro", 1);
        if (recusa) {
            // One message exactly: opening the screen with the unread list gives none, and the
            // refresh gives this one.
            QCOMPARE(msgs, QStringList{"É recomendado aplicar um filtro para agilizar a consulta"});
            QCOMPARE(linhas, 0);
        } else {
            QVERIFY(msgs.isEmpty());
            // All rows but the group: 4997 + 2 = 4999 products out of 5000 records.
            QCOMPARE(linhas, extras + 2);
        }
    }

    // A user without the right to save edits the long description under the list. The question
    // comes first and is answered Yes by the catcher; only then does the refusal follow, and the
    // stored text must be unchanged.
    void descricaoLongaSemDireito()
    {
        exec(db(), "update sysconfig set IDCNSPRO_DESC_LONGA = 'S'");
        exec(db(), "update or insert into sysparam (cdparam, vlparam1, vlparam2) values ('IDMOSTRAPANELDEPROLONG', 'S', "
                   "'N') matching (cdparam)");
        // the group keeps every right but saving products
        exec(db(), "update admacesso set idsalvar = 'N' where cdtela in (select cdtela from systela where cdobj = "
                   "'CADPRO')");
        QStringList msgs;
        quandoAbrirProdutos([&](TfCnsCadPro *d) {
            QTest::keyClick(d->bRefazLista, Qt::Key_Space);
            QVERIFY(d->PanelDeprolong->isVisible());
            // The memo follows the current row of the list, which after the refresh is 000011, the
            // product that has a long description.
            QCOMPARE(d->DeProLongMemo->Text(), QString("PARA PAREDES"));
            d->DeProLongMemo->setFocus();
            QApplication::processEvents();
            d->DeProLongMemo->selectAll();
            qortest::typeText(d->DeProLongMemo, "NOVA");
            QTest::keyClick(d->DeProLongMemo, Qt::Key_F2);
            msgs = m_msgs->texts();
            d->reject();
        });
        fConsulta(nullptr, "CnsCadPro", 1);
        QCOMPARE(msgs.value(0), QString("Confirma inclusão/alteração do registro?"));
        QCOMPARE(msgs.value(1), QString("Usuário sem permissões para inclusão/alteração"));
        QCOMPARE(scalar(db(), "select deprolong from cadpro where cdpro = '000011'"), QString("PARA PAREDES"));
    }

    // Clicking a title trades fields only: the first column keeps its title and width and
    // shows the clicked field; OK still returns the code.
    void cliqueNoTitulo()
    {
        QString titulo0, tituloClicado, celula0, retorno;
        int largura0 = -1, larguraDepois = -1;
        quandoAbrirProdutos([&](TfCnsCadPro *d) {
            d->dePro->setFocus();
            qortest::typeText(d->dePro, "TINTA AZUL");
            QTest::keyClick(d->bRefazLista, Qt::Key_Space);
            QHeaderView *h = d->Grade->horizontalHeader();
            // logicalIndex(0) is the model column standing first on the screen. The two numberings
            // part ways as soon as sections move, so the first column is looked up again after the
            // click.
            const int primeiro = h->logicalIndex(0);
            largura0 = h->sectionSize(primeiro);
            // The click lands 5 pixels inside section 8, at half the header's height, away from
            // the border with its neighbour, where a press could start a resize.
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(8) + 5, h->height() / 2));
            const int agora = h->logicalIndex(0);
            titulo0 = d->Grade->model()->headerData(agora, Qt::Horizontal).toString();
            // logicalIndex and visualIndex undo each other, so this reads the title of the column
            // that stood first before the click. It is expected to be "Descrição" while the column
            // now in front is titled "Código", which can hold only if the two changed places and
            // titles.
            tituloClicado = d->Grade->model()->headerData(h->logicalIndex(h->visualIndex(primeiro)), Qt::Horizontal)
                                .toString();
            celula0 = d->Grade->model()->index(0, agora).data().toString();
            larguraDepois = h->sectionSize(agora);
            d->Grade->setFocus();
            QTest::keyClick(d->Grade, Qt::Key_Return);
        });
        retorno = fConsulta(nullptr, "CnsCadPro", 1);
        QCOMPARE(titulo0, QString("Código"));
        QCOMPARE(tituloClicado, QString("Descrição"));
        QCOMPARE(celula0, QString("TINTA AZUL"));
        QCOMPARE(larguraDepois, largura0);
        QCOMPARE(retorno, QString("000011"));
    }

    // Each configuration switch counts alone: in a new database most of them are NULL, and
    // the focus switch set by itself still puts the focus into the description.
    void chaveSozinhaComAsOutrasNulas_data()
    {
        QTest::addColumn<bool>("foca");
        QTest::newRow("foco ligado") << true;
        QTest::newRow("nenhuma") << false;
    }
    void chaveSozinhaComAsOutrasNulas()
    {
        QFETCH(bool, foca);
        QStringList nulas;
        // Sets every configuration key to null, the service-order kind included, so the case with
        // no switch set runs on nulls alone and the other one has a single 'S' among them.
        for (const QString &n : TfCnsCadPro::ChavesConfiguracao())
            nulas << n + QStringLiteral(" = null");
        exec(db(), "update sysconfig set " + nulas.join(", "));
        if (foca)
            exec(db(), "update sysconfig set IDCNS_FOCA_FILTRO = 'S'");
        bool naDescricao = false;
        quandoAbrirProdutos([&](TfCnsCadPro *d) {
            // Waits until some widget has the focus, whichever it is; the next line then decides.
            // Waiting for the description itself would cost the full timeout in the case where it
            // must not be focused.
            QVERIFY(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, QOR_TEST_ESPERA_MS));
            naDescricao = QApplication::focusWidget() == d->dePro;
            d->reject();
        });
        fConsulta(nullptr, "CnsCadPro", 1);
        // Puts the switches back to 'N' before the comparison, because a failing QCOMPARE returns
        // from the function at once.
        flags(db(), {});
        QCOMPARE(naDescricao, foca);
    }

    // Where the long-description filter stands by layout, and where Tab takes it.
    void filtroDescricaoLonga_data()
    {
        QTest::addColumn<QStringList>("ligados");
        QTest::addColumn<QString>("tpOrdSrv");
        QTest::addColumn<bool>("antes"); // above the description (else right under it)
        // Kind "V" together with IDSRVORDUSATPVEICULO puts the long description on top; the second
        // row reaches the other order through the layout switch. Both turn on IDCNS_FOCA_FILTRO,
        // so the screen starts in a filter and the Tab step has a known beginning.
        QTest::newRow("veiculos") << QStringList{"IDCNSPRO_DESC_LONGA", "IDSRVORDUSATPVEICULO", "IDCNS_FOCA_FILTRO"}
                                  << "V" << true;
        QTest::newRow("abaixo da descricao")
            << QStringList{"IDCNSPRO_DESC_LONGA", "IDCNSPRODEPROLONGLAYOUT", "IDCNS_FOCA_FILTRO"} << "N" << false;
    }
    void filtroDescricaoLonga()
    {
        QFETCH(QStringList, ligados);
        QFETCH(QString, tpOrdSrv);
        QFETCH(bool, antes);
        flags(db(), ligados, tpOrdSrv);
        QPoint pLonga, pDesc, pCod, pUn;
        int wLonga = 0, wDesc = 0;
        QWidget *depoisDaPrimeira = nullptr, *esperado = nullptr;
        bool inicial = false;
        quandoAbrirProdutos([&](TfCnsCadPro *d) {
            QApplication::processEvents();
            pLonga = em(d, d->deProLong);
            pDesc = em(d, d->dePro);
            pCod = em(d, d->cdPro);
            pUn = em(d, d->cdUnMed);
            wLonga = d->deProLong->width();
            wDesc = d->dePro->width();
            // The two edits have different pointer types, so one arm of the conditional is cast to
            // QWidget and the other converts to it.
            QWidget *primeira = antes ? static_cast<QWidget *>(d->deProLong) : d->dePro;
            esperado = antes ? static_cast<QWidget *>(d->dePro) : d->deProLong;
            // the look-up starts on the first of the two (the focus on the filter)
            inicial = QApplication::focusWidget() == primeira;
            QTest::keyClick(primeira, Qt::Key_Tab);
            depoisDaPrimeira = QApplication::focusWidget();
            d->reject();
        });
        fConsulta(nullptr, "CnsCadPro", 1);
        // Same left edge and same width: the two filters must line up in one column in both
        // layouts, and just their order may differ.
        QCOMPARE(pLonga.x(), pDesc.x());
        QCOMPARE(wLonga, wDesc);
        if (antes)
            QVERIFY(pLonga.y() < pDesc.y());
        else
            QVERIFY(pDesc.y() < pLonga.y());
        // the code and the unit rows stand below both
        QVERIFY(pCod.y() > std::max(pLonga.y(), pDesc.y()));
        QVERIFY(pUn.y() > pCod.y());
        QVERIFY(inicial);
        QCOMPARE(depoisDaPrimeira, esperado);
    }

    // On the stock column the list of balances per location floats over the sort group, from
    // its top-left, 90 pixels a location but at least 250; off the column it goes.
    void saldoPorEstoque()
    {
        flags(db(), {"IDCNSPRO_SALDO", "IDCNSPRO_ESTOQUES"});
        // Locations that the new database already has would add columns; after this the three
        // below are the only ones.
        exec(db(), "delete from cadest");
        for (const char *e : {"91", "92", "93"})
            exec(db(), QString("insert into cadest (cdfil, cdest, deest, idmudasaldo, idmostrasaldo) values ('01', '%1', "
                               "'DEP %1', 'S', 'S')")
                           .arg(e));
        for (const char *e : {"91", "92", "93"})
            exec(db(), QString("insert into estmov (cdfil, cdest, tpmov, cdpro, qtpro) values ('01', '%1', 'E', '000011', "
                               "5)")
                           .arg(e));
        bool visivel = false, escondida = false, naFrente = false;
        QPoint lista, grupo;
        int largura = 0, colunas = 0;
        quandoAbrirProdutos([&](TfCnsCadPro *d) {
            d->dePro->setFocus();
            qortest::typeText(d->dePro, "TINTA AZUL");
            QTest::keyClick(d->bRefazLista, Qt::Key_Space);
            d->Grade->setFocus();
            QApplication::processEvents();
            // right from the description to the balance
            for (int i = 0; i < 10 && !d->ListView1->isVisible(); ++i)
                QTest::keyClick(d->Grade, Qt::Key_Right);
            visivel = d->ListView1->isVisible();
            lista = em(d, d->ListView1);
            grupo = em(d, d->GroupBox1);
            largura = d->ListView1->width();
            colunas = d->ListView1->columnCount();
            // childAt gives the topmost visible child at the middle of the list. For an item view
            // that is usually its viewport, hence the test for a descendant; a control lying over
            // the list would be returned in its place.
            QWidget *topo = d->childAt(lista + QPoint(largura / 2, d->ListView1->height() / 2));
            naFrente = topo && (topo == d->ListView1 || d->ListView1->isAncestorOf(topo));
            QTest::keyClick(d->Grade, Qt::Key_Left);
            escondida = !d->ListView1->isVisible();
            d->reject();
        });
        fConsulta(nullptr, "CnsCadPro", 1);
        QVERIFY(visivel);
        QCOMPARE(colunas, 3);
        QCOMPARE(largura, 270);
        QCOMPARE(lista, grupo);
        QVERIFY(naFrente);
        QVERIFY(escondida);
    }

    // The activation's column rules hold on the list the refresh opens: hidden columns stay
    // hidden and the vehicle layout's widths stay.
    void colunasDaLista_data()
    {
        QTest::addColumn<QString>("tpOrdSrv");
        QTest::addColumn<QList<int>>("ocultas"); // 0-based
        QTest::addColumn<QList<int>>("visiveis");
        QTest::newRow("normal") << "N" << QList<int>{3, 4, 12, 16, 17, 22} << QList<int>{0, 2, 5, 8, 9};
        QTest::newRow("veiculos") << "V" << QList<int>{1, 3, 6, 8, 18, 19, 20} << QList<int>{0, 2, 4, 5, 9, 12};
    }
    void colunasDaLista()
    {
        QFETCH(QString, tpOrdSrv);
        QFETCH(QList<int>, ocultas);
        QFETCH(QList<int>, visiveis);
        // Both rows use the same two switches and differ in the kind alone, so the other set of
        // columns is the work of "V".
        flags(db(), {"IDCNSPRO_DESC_LONGA", "IDSRVORDUSATPVEICULO"}, tpOrdSrv);
        // The columns that behave as wanted are collected and compared with the whole expected
        // list; a failure then shows which lists differ instead of a bare false.
        QList<int> vistasOcultas, vistasVisiveis;
        int larguraHierarquia = 0, larguraLonga = 0;
        quandoAbrirProdutos([&](TfCnsCadPro *d) {
            QTest::keyClick(d->bRefazLista, Qt::Key_Space);
            for (int c : ocultas)
                if (d->Grade->isColumnHidden(c))
                    vistasOcultas << c;
            for (int c : visiveis)
                if (!d->Grade->isColumnHidden(c))
                    vistasVisiveis << c;
            larguraHierarquia = d->Grade->columnWidth(4);
            larguraLonga = d->Grade->columnWidth(5);
            d->reject();
        });
        fConsulta(nullptr, "CnsCadPro", 1);
        QCOMPARE(vistasOcultas, ocultas);
        QCOMPARE(vistasVisiveis, visiveis);
        // The widths are checked for vehicles alone: column 4 is among the hidden ones in the
        // normal layout, where its width says nothing.
        if (tpOrdSrv == "V") {
            QCOMPARE(larguraHierarquia, 180);
            QCOMPARE(larguraLonga, 300);
        }
    }
};
QOR_DB_TEST(TestCnsCadPro)

#include "tst_cnscadpro.moc"
