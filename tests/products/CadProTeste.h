/*
 * Builds the state a product-screen test needs and gives it helpers that act as the operator
 * would. The fixture owns a database environment, a message catcher that answers Yes and the
 * screen itself. Its constructor turns the switches off and stores one unit and two nested groups;
 * a test then adds its own switches, parameters, rights and products before it calls abre(). The
 * helpers that touch fields or grids need that call first, because they work through the screen
 * pointer it sets. Keys go to the focused control, so these helpers bring the right tab forward
 * and set the focus before typing.
 */
#pragma once
// The product screen as the suites of its set-up, tree, grids and import drive it: the
// configuration row and parameters written first, then the screen opened and worked by keys.

#include "ProdutosTeste.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UCadPro.h"
#include "UCadProConfig.h"

#include <QTabWidget>

namespace produtos {

// Column names of sysconfig that chaves() puts in its update. A name passed to chaves() but absent
// from this list has no effect, because the loop walks the list and not the argument.
inline const char *const kChavesConfig[] = {
    "IDPRD_PLASTICO",  "IDCADPRO_PRD",     "IDCADPRO_PRDS",          "IDCONV_PROD",
    "IDUSA_CLASS_PROD", "IDPROD_OVOS",     "IDCADPRO_CODMANUAL",     "IDPROD_SOLADOS",
    "IDCADPRO_TREEVIEW", "IDHORA_SRV",     "IDCADPRO_COMIS",         "IDVNDNOTA_BAIXA_COMP",
    "IDCADPRO_VALIDA_REFER", "IDUSA_CULTURA", "IDCADPRO_FASES",      "IDMOSTRA_VIDAUTIL",
    "IDCADPRO_BLOQ_CDUNMED_PRD", "idCadPro_ProdIdent_Hier", "IDMOSTRAGUIADEOBSTEC", "IDCDPROREFINCREMENTAR",
    "IDFILTRARFILIAL", "IDPROMOSTRAREFEICAO", "IDPROMOSTRACDPROFILHOS", "IDPRD_FRIG",
    "IDPROMOSTRAQTGRAM", "IDPROMOSTRAIDDESENHO",
};

struct TelaProduto
{
    std::unique_ptr<Ambiente> amb = std::make_unique<Ambiente>();
    std::unique_ptr<qortest::MessageCatcher> msgs = std::make_unique<qortest::MessageCatcher>(QorAnswer::Yes);
    TfCadPro *tela = nullptr;

    TelaProduto()
    {
        chaves({});
        amb->sql("insert into cadunmed (cdunmed, deunmed) values ('UN', 'UNIDADE')");
        amb->sql("insert into cadpro (cdpro, depro, tppro, demasc, idativo) values ('000001', 'GRUPO', 'G', '1', 'S')");
        // Group 1.01 gives products such as 1.01.001 an existing parent under the mask 9.99.999.
        amb->sql("insert into cadpro (cdpro, depro, tppro, demasc, idativo) values ('000002', 'SUBGRUPO', 'G', '1.01', "
                 "'S')");
    }
    ~TelaProduto()
    {
        // The screen goes first, while the database and the login it was opened with are still
        // there; the environment goes last.
        delete tela;
        msgs.reset();
        amb.reset();
    }

    // Every switch of the configuration row off except the named ones.
    void chaves(const QStringList &ligadas)
    {
        QStringList sets;
        for (const char *c : kChavesConfig)
            sets << QLatin1String(c) + QStringLiteral(" = '")
                        + (ligadas.contains(QLatin1String(c), Qt::CaseInsensitive) ? "S" : "N") + "'";
        // The whole list is rewritten at each call, so a second call replaces the switches of the
        // first instead of adding to them.
        amb->sql(QStringLiteral("update sysconfig set ") + sets.join(QStringLiteral(", ")));
    }
    void parametro(const QString &chave, const QString &v1, const QString &v2 = QString(), const QString &v3 = QString())
    {
        // A null string becomes SQL null, while an empty string that is not null becomes ''.
        // Leaving out v2 or v3 therefore stores null.
        auto q = [](const QString &v) { return v.isNull() ? QStringLiteral("null") : "'" + v + "'"; };
        amb->sql(QStringLiteral("update or insert into sysparam (cdparam, vlparam1, vlparam2, vlparam3) values ('%1', %2, "
                                "%3, %4) matching (cdparam)")
                     .arg(chave, q(v1), q(v2), q(v3)));
    }
    void direito(const QString &nome)
    {
        // The counter is static, so it goes on across fixtures; modulo 100 keeps it in two digits:
        // 01, 02, up to 99, then 00.
        static int seq = 0;
        amb->sql(QStringLiteral("insert into admacessoesp (cdusua, nuseq, nmacessoesp, idok) values ('adm', '%1', '%2', "
                                "'S')")
                     .arg(++seq % 100, 2, 10, QLatin1Char('0'))
                     .arg(nome));
    }
    void produto(const QString &cd, const QString &masc, const QString &extraCols = QString(),
                 const QString &extraVals = QString())
    {
        // extraCols and extraVals are pasted after the last column and the last value, so each
        // must begin with its own comma, as in ", cdgtin" with ", '789'".
        amb->sql(QStringLiteral("insert into cadpro (cdpro, depro, depronf, tppro, demasc, cdunmed, idativo, idmovest, "
                                "idservpro, tpclasspro%1) values ('%2', 'PRODUTO %2', 'PRODUTO %2', 'P', '%3', 'UN', "
                                "'S', 'S', 'P', 'A'%4)")
                     .arg(extraCols, cd, masc, extraVals));
    }
    bool abre()
    {
        tela = new TfCadPro;
        if (!mostra(*tela))
            return false;
        // Gives the result back instead of checking it here, so the calling test must verify it
        // before using the screen.
        return QTest::qWaitFor([this] { return focado() == tela->campo("cdPro"); }, QOR_TEST_ESPERA_MS);
    }
    bool aba(const QString &nome) const
    {
        QWidget *w = tela->campo(nome);
        return w && tela->PC->isTabVisible(tela->PC->indexOf(w));
    }
    bool visivel(const QString &nome) const
    {
        QWidget *w = tela->campo(nome);
        // isHidden() tells whether the widget itself was hidden, so a field on a tab that is not
        // in front still counts as visible.
        return w && !w->isHidden();
    }
    // Clicks into a field (its tab first) and types.
    void em(const QString &campo, const QString &texto, bool sai = true)
    {
        QWidget *w = tela->campo(campo);
        // indexOf() gives -1 for a widget that is not a page of PC, so the climb through the
        // parents changes the tab only at the page holding the field.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (tela->PC->indexOf(p) >= 0)
                tela->PC->setCurrentWidget(p);
        w->setFocus();
        QApplication::processEvents();
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->selectAll();
        digita(texto);
        if (sai)
            tecla(Qt::Key_Tab);
    }
    void carrega(const QString &cd) { em("cdPro", cd); }
    QString valor(const QString &consulta) { return amb->valor(consulta); }

    // A grid on its tab, with the cursor in a cell.
    TQorGrid *grade(const QString &nome)
    {
        auto *g = tela->campo<TQorGrid>(nome);
        for (QWidget *p = g->parentWidget(); p; p = p->parentWidget())
            if (tela->PC->indexOf(p) >= 0)
                tela->PC->setCurrentWidget(p);
        g->setFocus();
        QApplication::processEvents();
        return g;
    }
    // Types into a cell and leaves it with Enter (the editor closes) and Tab.
    void celula(TQorGrid *g, int col, int linha, const QString &texto)
    {
        // The typing goes to the focused control, so the grid must already have the focus, as
        // grade() leaves it.
        g->MoveTo(col, linha);
        digita(texto);
        tecla(Qt::Key_Return);
    }
};

} // namespace produtos
