/*
 * Reads what several parts of the shell need after a login in one statement and hands each part
 * out once. pLeSessao joins the selections of kPartes with "union all", sorts the fetched rows by
 * their mark into one matrix per part, and stores them together with the user they belong to.
 * fLeParteSessao takes a stored part through fParteSessao, or runs that part's selection alone
 * when there is none. Both statements are built from the same table, so a change to a selection
 * reaches both.
 */
#include "UQorSessao.h"

#include "FbClient.h"
#include "UQorConexao.h"
#include "UQorLogin.h"
#include "UQorSQL.h"

#include <array>

namespace {

// One row of kPartes. The selection must deliver n and c1 up to the number in colunas, since both
// statements name these columns.
struct Parte
{
    QorParteSessao parte;
    // Written as the first column of each row, it is the only thing that tells the parts' rows
    // apart after the union, so it must be unique.
    char marca;
    int colunas;
    // the road's own read, its rows numbered in the road's order; `?` is the user
    const char *selecao;
};

// Each part's read, the one text both the session's statement and the road's own read are
// made of: its rows numbered in the road's order (`n`), its columns c1, c2, ...
const std::array<Parte, 5> kPartes = {{
    {QorParteSessao::AcessoRapido, 'A', 2,
     "select row_number() over (order by cdObj) n, cdObj c1, acessar c2 from (select cdObj, max(idAcessar) acessar "
     "from admAcesso, admGrpAcesso, sysTela where admAcesso.cdGrpUsua = admGrpAcesso.cdGrpUsua and systela.cdtela = "
     "admacesso.cdtela and systela.cdobj in ('CADCLIFOR','CADPRO','PRDPESAGEMETIQ','PRDPESAGEMTRANSP',"
     "'PRDPESAGEMEXPEDICAO', 'PRDPESAGEMTIMER') and admGrpAcesso.cdusua = ? group by cdObj) a"},
    {QorParteSessao::Menu, 'M', 11,
     "select row_number() over (order by nuOrder, cdgrptela, nuMenu, nuSubMenu, nuItSubMenu, cdTela) n, cdtela c1, "
     "detela c2, idsep c3, cdobj c4, cdgrptela c5, degrptela c6, nuOrder c7, nuMenu c8, nuSubMenu c9, idSubMenu c10, "
     "nuItSubMenu c11 from (select distinct systela.cdtela, detela, idsep, cdobj, systela.cdgrptela, degrptela, "
     "nuOrder, nuMenu, nuSubMenu, idSubMenu, nuItSubMenu from systela, sysgrptela, admacesso, admgrpacesso where "
     "systela.cdgrptela = sysgrptela.cdgrptela and admgrpacesso.cdusua = ? and admacesso.cdtela = systela.cdtela and "
     "admacesso.cdgrpusua = admgrpacesso.cdgrpusua and admacesso.idacessar = 'S') m"},
    {QorParteSessao::Filiais, 'F', 7,
     "select row_number() over () n, cdfil c1, nmfil c2, cdemp c3, nmemp c4, cdFilEmp c5, existe c6, cor c7 from "
     "(select admusuafil.cdfil, cadfil.nmfil, cadfil.cdemp, cademp.nmemp, cadFil.cdFilEmp, iif(cadfil.cdfil is null, "
     "'N', 'S') existe, (select first 1 DECORFUNDOFIL from admconfig where admconfig.cdfil = admusuafil.cdfil) cor "
     "from admusuafil left join cadfil on (cadfil.cdfil = admusuafil.cdfil) left join cademp on (cademp.cdemp = "
     "cadfil.cdemp) where admusuafil.cdusua = ?) f"},
    // (a switch is on when its value is "S" alone: two characters of it tell)
    {QorParteSessao::Lembretes, 'L', 4,
     "select 1 n, substring(coalesce((select vlparam1 from sysparam where cdparam = 'IDCNSCADPETOCORRENINI'),'N') "
     "from 1 for 2) c1, substring(coalesce((select vlparam1 from sysparam where cdparam = 'IDSRVORDFUNC'),'N') from 1 "
     "for 2) c2, (select first 1 IDSYS_AVISO_VEIC from sysconfig) c3, (select first 1 IDCNSCADAGEND_INI from "
     "sysconfig) c4 from rdb$database"},
    {QorParteSessao::Historico, 'H', 2,
     "select row_number() over (order by ultima desc) n, cdtela c1, detela c2 from (select h.cdtela, max(detela) "
     "detela, max(dtabertura) ultima from systela, syshisttela h where h.cdtela = systela.cdtela and h.cdusua = ? "
     "group by h.cdtela) h"},
}};

// The widest part, the menu, sets this number; narrower parts are filled up with nulls because a
// union needs the same columns in each branch.
constexpr int kColunas = 11;
// Each column's width, the widest the parts put there (the tables' own widths, an integer's
// digits): a row of the answer stays short, and a batch of rows one request. A value wider
// than its column fails the read, and each road then reads its own.
constexpr std::array<int, kColunas> kLarguras = {30, 100, 10, 100, 10, 60, 30, 20, 20, 10, 20};

// The parts stand in the order of kPartes. An empty optional means not read or already taken,
// while an empty matrix means read without rows.
struct Sessao
{
    QString usuario;
    std::array<std::optional<QorMatrix>, kPartes.size()> partes;
};

Sessao &sessao()
{
    static Sessao s;
    return s;
}

// Counts each question mark in the text, so one inside a literal would be counted as a parameter
// too.
int parametros(const Parte &p)
{
    return int(QByteArrayView(p.selecao).count('?'));
}

// Four with the present table: the reminders have no parameter, the other parts one each.
int parametros()
{
    int n = 0;
    for (const Parte &p : kPartes)
        n += parametros(p);
    return n;
}

// Each value of the enum needs its row in kPartes; for a value without one the behaviour is
// undefined.
const Parte &parteDe(QorParteSessao parte)
{
    for (const Parte &p : kPartes)
        if (p.parte == parte)
            return p;
    Q_UNREACHABLE();
}

} // namespace

// The branch for 'A' begins "select 'A', n, cast(c1 as varchar(30)), cast(c2 as varchar(100)),
// cast(null as varchar(10))" and goes on with nulls to the eleventh column. Sorting by columns 1
// and 2 groups the rows by mark and keeps each part's own order.
QString fSQLSessao()
{
    QStringList selecoes;
    for (const Parte &p : kPartes) {
        QStringList colunas{QStringLiteral("'%1'").arg(QLatin1Char(p.marca)), QStringLiteral("n")};
        for (int i = 1; i <= kColunas; ++i)
            colunas << (i <= p.colunas ? QStringLiteral("cast(c%1 as varchar(%2))").arg(i).arg(kLarguras[size_t(i - 1)])
                                       : QStringLiteral("cast(null as varchar(%1))").arg(kLarguras[size_t(i - 1)]));
        selecoes << QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from (")
                        + QLatin1String(p.selecao) + QStringLiteral(") p");
    }
    return selecoes.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1, 2");
}

// Takes the columns without casts, so the widths in kLarguras do not limit this read. The number n
// only sorts and is not returned.
QString fSQLParteSessao(QorParteSessao parte)
{
    const Parte &p = parteDe(parte);
    QStringList colunas;
    for (int i = 1; i <= p.colunas; ++i)
        colunas << QStringLiteral("c%1").arg(i);
    return QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" from (")
           + QLatin1String(p.selecao) + QStringLiteral(") p order by n");
}

// Taking the stored part empties it, so the next call for the same user goes to the database. The
// user is repeated once per parameter, which gives an empty list for the reminders.
QorMatrix fLeParteSessao(QWidget *dono, QorParteSessao parte, const QString &usuario)
{
    if (usuario == fUsuarioAtual())
        if (std::optional<QorMatrix> lida = fParteSessao(parte))
            return *lida;
    return fGetMatrixPreparada(dono, fSQLParteSessao(parte),
                               QStringList(qsizetype(parametros(parteDe(parte))), usuario));
}

void pLeSessao()
{
    // Done before the tests below, so that an early return or a failed read leaves nothing from
    // the previous session.
    pEsqueceSessao();
    const QString usuario = fUsuarioAtual();
    if (usuario.trimmed().isEmpty() || fModoDepuracao() || fConexaoPrincipalPerdida())
        return;
    // Filled apart from the shared state, so a failure halfway through the rows leaves no partial
    // parts behind.
    std::array<QorMatrix, kPartes.size()> lidas;
    try {
        fb::Statement &st = fConexaoPrincipal().readStatement(fSQLSessao());
        // Every parameter of the joined statement is the user, so one value is bound as often as
        // there are question marks.
        st.bind(std::vector<fb::Param>(size_t(parametros()), fb::Param(usuario)));
        st.expectRows(256);
        st.execute();
        // The inner handler closes the statement on any exception and passes it on; the outer one
        // swallows database errors only.
        try {
            while (st.fetch()) {
                const QString marca = st.text(0);
                for (size_t p = 0; p < kPartes.size(); ++p) {
                    if (marca != QLatin1Char(kPartes[p].marca))
                        continue;
                    QStringList linha;
                    for (int i = 0; i < kPartes[p].colunas; ++i)
                        linha << fTextoCampo(st, 2 + i);
                    lidas[p] << linha;
                }
            }
        } catch (...) {
            st.close();
            throw;
        }
        st.close();
    } catch (const fb::Error &) {
        // each road reads its own, and tells what went wrong
        return;
    }
    Sessao &s = sessao();
    s.usuario = usuario;
    // Parts without rows are stored as well, so their reader gets an empty result instead of
    // asking the database again.
    for (size_t p = 0; p < kPartes.size(); ++p)
        s.partes[p] = std::move(lidas[p]);
}

std::optional<QorMatrix> fParteSessao(QorParteSessao parte)
{
    Sessao &s = sessao();
    // Guards against a change of user that did not go through pEsqueceSessao: the rights and menu
    // of one user are not given to another.
    if (s.usuario != fUsuarioAtual())
        return std::nullopt;
    for (size_t p = 0; p < kPartes.size(); ++p)
        if (kPartes[p].parte == parte)
            return std::exchange(s.partes[p], std::nullopt);
    return std::nullopt;
}

void pEsqueceSessao()
{
    sessao() = Sessao{};
}
