// The partner screen's detail grids: what each one reads, checks and writes.
//
// The rows that carry a number within the partner share one save: the row's checks, the
// partner saved first without its question (a new partner gets its code here), the number
// max + 1 for a new row, one statement. A write the database refuses keeps the row pending,
// and a new row gives its number back, so no row shows a code that was never stored.

#include "UCadCliFor.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorExec.h"
#include "UQorGridFill.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorServicos.h"
#include "UQorUtils.h"

#include <QApplication>

namespace {

const QStringList kTiposEndereco = {QStringLiteral("COBRANÇA"), QStringLiteral("COMERCIAL"), QStringLiteral("ENTREGA")};

} // namespace

// ---- shared pieces ------------------------------------------------------------------

QString TfCadCliFor::fCliente() const
{
    return fAspas(CdCliFor->Text());
}

QString TfCadCliFor::fCelula(TQorGrid *g, int coluna, char tipo) const
{
    const int linha = g->CurrentRow();
    QString texto;
    if (tipo == 'D')
        g->GetAsDatSQL(coluna, linha, texto);
    else if (tipo == 'N')
        g->GetAsFltSQL(coluna, linha, texto);
    else
        g->GetAsStr(coluna, linha, texto);
    return fAspas(texto);
}

bool TfCadCliFor::fSalvaClienteAntes(TQorGrid *g)
{
    // without a record (no key left yet) a row has nothing to belong to
    if (XollaMain->Situacao != stInc && XollaMain->Situacao != stAlt) {
        g->Erro = true;
        return false;
    }
    XollaMain->ConfirmarSalvar = false;
    XollaMain->Salvar(g);
    XollaMain->ConfirmarSalvar = true;
    if (XollaMain->Erro || XollaMain->Situacao != stAlt) {
        g->Erro = true;
        return false;
    }
    return true;
}

void TfCadCliFor::pSalvaLinha(TQorGrid *g, const TLinhaNumerada &n)
{
    g->Erro = false;
    if (n.valida)
        n.valida(u'R', 999, 999);
    if (g->Erro)
        return;
    if (n.antes && !n.antes())
        return;
    if (!fSalvaClienteAntes(g))
        return;
    const int linha = g->CurrentRow();
    const bool nova = g->Situacao == gsInc;
    QString sql;
    try {
        if (nova) {
            if (n.coluna > 0) {
                const QString maximo = fSQLValor(this, QStringLiteral("select max(%1) %1 from %2 where cdCliFor = ")
                                                           .arg(n.campo, n.tabela)
                                                           + fCliente())
                                           .toString()
                                           .trimmed();
                g->SetCellText(n.coluna, linha, fProximoCodigo(maximo, n.largura));
            }
            sql = n.insert();
        } else {
            sql = n.update();
        }
    } catch (const std::runtime_error &e) {
        qordialogs::error(this, QString::fromUtf8(e.what()));
        g->Erro = true;
        return;
    }
    const int r = sql.isEmpty() ? 0 : fSQLExecUnico(this, sql);
    if (r != 0) {
        // the row stays pending; a new row gives back the number that was never stored
        if (nova && n.coluna > 0)
            g->SetCellText(n.coluna, linha, QString());
        if (n.falhou)
            n.falhou();
        g->Erro = true;
        return;
    }
    g->Situacao = gsAlt;
    if (n.depois)
        n.depois();
}

void TfCadCliFor::pExcluiLinha(TQorGrid *g, const QString &sql, bool peloDelete, const QString &tabela,
                               const QString &filtro)
{
    const int r = peloDelete ? fSQLDelete(this, tabela, filtro, true) : fSQLExecUnico(this, sql);
    g->Erro = r != 0;
}

// A blank required cell: message 1, optionally the cursor on it.
static bool requerido(QWidget *form, TQorGrid *g, int coluna, bool move)
{
    if (!g->AsStr(coluna, g->CurrentRow()).trimmed().isEmpty())
        return true;
    if (move)
        g->MoveTo(coluna, g->CurrentRow());
    pMensagem(form, nullptr, 3, 1);
    g->Erro = true;
    return false;
}

// The check runs on 'R', or on 'C' leaving that column (to its right, when asked).
static bool verifica(QChar idType, int itemOut, int itemIn, int coluna, bool paraDireita = false)
{
    if (idType == u'R')
        return true;
    return idType == u'C' && itemOut == coluna && (!paraDireita || itemIn > coluna);
}

// ---- the grids ------------------------------------------------------------------------

void TfCadCliFor::pDefineGrades()
{
    auto protege = [this](TQorGrid *g) {
        // a restricted screen writes and deletes no row either
        auto salvar = g->OnSalvar;
        g->OnSalvar = [this, g, salvar](QObject *s) {
            if (fBloqueiaRestrita(true)) {
                g->Erro = true;
                return;
            }
            salvar(s);
        };
        auto excluir = g->OnExcluir;
        g->OnExcluir = [this, g, excluir](QObject *s) {
            if (fBloqueiaRestrita(true)) {
                g->Erro = true;
                return;
            }
            excluir(s);
        };
    };
    auto q = [this](TQorGrid *g, int coluna, char tipo = 'T') { return fCelula(g, coluna, tipo); };
    auto junta = [](const QStringList &l) { return l.join(QLatin1Char(',')); };

    // ---- contacts
    {
        TQorGrid *g = gdCadCliForCont;
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGrid(this, g,
                          {QStringLiteral("cdContato"), QStringLiteral("nmContato"), QStringLiteral("nuFone"),
                           QStringLiteral("deEmail"), QStringLiteral("deSetor"), QStringLiteral("dtNasc"),
                           QStringLiteral("deEndereco"), QStringLiteral("deObs"), QStringLiteral("nuFax"),
                           QStringLiteral("nuCelular")},
                          QStringLiteral("CadCliForCont"),
                          QStringLiteral("cdCliFor = ") + fCliente() + QStringLiteral(" ")
                              + QStringLiteral("order by nmContato, cdContato"));
        };
        auto valida = [this, g](QChar t, int o, int i) {
            g->Erro = false;
            if (verifica(t, o, i, 2, true))
                requerido(this, g, 2, false);
        };
        g->OnValidaGrid = [valida](QObject *, QChar t, int o, int i) { valida(t, o, i); };
        TLinhaNumerada n;
        n.tabela = QStringLiteral("CadCliForCont");
        n.campo = QStringLiteral("cdContato");
        n.coluna = 1;
        n.largura = 2;
        n.valida = valida;
        n.insert = [=, this] {
            QStringList v{fCliente()};
            for (int c = 1; c <= 10; ++c)
                v << q(g, c, c == 6 ? 'D' : 'T');
            return QStringLiteral("insert into CadCliForCont (cdCliFor, cdContato, nmContato, nuFone, deEmail,  deSetor, "
                                  "dtNasc, deEndereco, deObs, nuFax, nuCelular) values ( ")
                   + junta(v) + QStringLiteral(")");
        };
        n.update = [=, this] {
            return QStringLiteral("update CadCliForCont set nmContato = ") + q(g, 2) + QStringLiteral(", nuFone = ")
                   + q(g, 3) + QStringLiteral(", deEmail = ") + q(g, 4) + QStringLiteral(", deSetor = ") + q(g, 5)
                   + QStringLiteral(", dtNasc = ") + q(g, 6, 'D') + QStringLiteral(", deEndereco = ") + q(g, 7)
                   + QStringLiteral(", deObs = ") + q(g, 8) + QStringLiteral(", nuFax = ") + q(g, 9)
                   + QStringLiteral(", nuCelular = ") + q(g, 10) + QStringLiteral(" where cdCliFor = ") + fCliente()
                   + QStringLiteral(" and cdContato = ") + q(g, 1);
        };
        g->OnSalvar = [this, g, n](QObject *) { pSalvaLinha(g, n); };
        g->OnExcluir = [=, this](QObject *) {
            pExcluiLinha(g, QStringLiteral("delete from CadCliForCont where cdCliFor = ") + fCliente()
                                + QStringLiteral(" and ") + QStringLiteral("cdContato = ") + q(g, 1));
        };
        protege(g);
    }

    // ---- addresses
    {
        TQorGrid *g = gdCadCliForEnder;
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGridSQL(this, g,
                             {QStringLiteral("cdEnder"), QStringLiteral("tpEnder"), QStringLiteral("deEnder"),
                              QStringLiteral("deComplem"), QStringLiteral("deBairro"),
                              QStringLiteral("CadCliForEnder.cdCid"), QStringLiteral("CadCliForEnder.cdCep"),
                              QStringLiteral("nmLogra")},
                             QStringLiteral("From CadCliForEnder left join cadCep on ((CadCep.cdCid = "
                                            "CadCliForEnder.cdCid) and (CadCep.cdCep = CadCliForEnder.cdCep)) Where "
                                            "cdCliFor = ")
                                 + fCliente() + QStringLiteral(" ") + QStringLiteral("order by tpEnder, deEnder, cdEnder"));
        };
        auto valida = [this, g, q](QChar t, int o, int) {
            g->Erro = false;
            const int linha = g->CurrentRow();
            if (t == u'C' && o == 1) {
                // a stored code reloads its address; a new row must not take one
                const int r = fSQLSelectGrid(this,
                                             {QStringLiteral("tpEnder"), QStringLiteral("deEnder"),
                                              QStringLiteral("deComplem"), QStringLiteral("deBairro"),
                                              QStringLiteral("cdCid"), QStringLiteral("cdCep")},
                                             QStringLiteral("CadCliForEnder"),
                                             QStringLiteral("cdCliFor = ") + fCliente() + QStringLiteral(" and ")
                                                 + QStringLiteral("cdEnder = ") + fAspas(g->AsStr(1, linha).trimmed()),
                                             g, linha, {2, 3, 4, 5, 6, 7});
                if (r > 0 || (r == 0 && g->Situacao == gsInc)) {
                    if (r == 0)
                        pMensagem(this, nullptr, 3, 10);
                    g->Erro = true;
                    return;
                }
            }
            if (t == u'R' && o == 999 && g->Situacao == gsInc) {
                const int r = fSQLAbre(QStringLiteral("select cdEnder from CadCliForEnder where cdCliFor = ") + fCliente()
                                       + QStringLiteral(" and ") + QStringLiteral("cdEnder = ")
                                       + fAspas(g->AsStr(1, linha).trimmed()));
                if (r != kSQLSemRegistro) {
                    pMensagem(this, nullptr, 3, 10);
                    g->Erro = true;
                    return;
                }
                if (!requerido(this, g, 3, true))
                    return;
            }
            if (t == u'R' || (t == u'C' && o == 7)) {
                // the street of the row's postal code, without a message
                if (!g->AsStr(6, linha).trimmed().isEmpty() || !g->AsStr(7, linha).trimmed().isEmpty())
                    fSQLSelectGrid(this, {QStringLiteral("nmLogra")}, QStringLiteral("CadCep"),
                                   QStringLiteral("cdCid = ") + q(g, 6) + QStringLiteral(" and ")
                                       + QStringLiteral("cdCep = ") + q(g, 7),
                                   g, linha, {8});
            }
        };
        g->OnValidaGrid = [valida](QObject *, QChar t, int o, int i) { valida(t, o, i); };
        TLinhaNumerada n;
        n.tabela = QStringLiteral("CadCliForEnder");
        n.campo = QStringLiteral("cdEnder");
        n.coluna = 1;
        n.largura = 2;
        n.valida = valida;
        n.antes = [this, g] {
            // one address of each type, and only the listed types
            for (const QString &tipo : kTiposEndereco) {
                int conta = 0;
                for (int r = 1; r <= g->RowCount(); ++r)
                    if (g->AsStr(2, r).trimmed().toUpper() == tipo)
                        ++conta;
                if (conta > 1) {
                    g->MoveTo(2, g->CurrentRow());
                    pMensagem(this, nullptr, 3, 581);
                    g->Erro = true;
                    return false;
                }
            }
            const QString tipo = g->AsStr(2, g->CurrentRow()).trimmed().toUpper();
            if (!kTiposEndereco.contains(tipo)) {
                pMensagem(this, g, 3, 543);
                g->MoveTo(2, g->CurrentRow());
                XollaMain->Erro = true;
                g->Erro = true;
                return false;
            }
            return true;
        };
        auto tipo = [g] { return fAspas(g->AsStr(2, g->CurrentRow()).toUpper()); };
        n.insert = [=, this] {
            QStringList v{fCliente(), q(g, 1), tipo()};
            for (int c = 3; c <= 7; ++c)
                v << q(g, c);
            return QStringLiteral("insert into CadCliForEnder (cdCliFor, cdEnder, tpEnder, deEnder, deComplem, deBairro, "
                                  "cdCid, cdCep) values ( ")
                   + junta(v) + QStringLiteral(")");
        };
        n.update = [=, this] {
            return QStringLiteral("update CadCliForEnder set tpEnder = ") + tipo() + QStringLiteral(", deEnder = ")
                   + q(g, 3) + QStringLiteral(", deComplem = ") + q(g, 4) + QStringLiteral(", deBairro = ") + q(g, 5)
                   + QStringLiteral(", cdCid = ") + q(g, 6) + QStringLiteral(", cdCep = ") + q(g, 7)
                   + QStringLiteral(" where cdCliFor = ") + fCliente() + QStringLiteral(" and cdEnder = ") + q(g, 1);
        };
        n.depois = [g] { g->SetCellText(2, g->CurrentRow(), g->AsStr(2, g->CurrentRow()).toUpper()); };
        g->OnSalvar = [this, g, n](QObject *) { pSalvaLinha(g, n); };
        g->OnExcluir = [=, this](QObject *) {
            pExcluiLinha(g, QStringLiteral("delete from CadCliForEnder where cdCliFor = ") + fCliente()
                                + QStringLiteral(" and ") + QStringLiteral("cdEnder = ") + q(g, 1));
        };
        protege(g);
    }

    // ---- vehicles
    {
        TQorGrid *g = gdCadCliForVeic;
        g->OnAtualizaGrid = [this, g](QObject *) { pPreencheVeiculos(this, g, CdCliFor->Text()); };
        auto valida = [this, g, q](QChar t, int o, int i) {
            g->Erro = false;
            if (verifica(t, o, i, 3, true) && !requerido(this, g, 3, true))
                return;
            if (verifica(t, o, i, 18) && !g->AsStr(18, g->CurrentRow()).trimmed().isEmpty()) {
                const int r = fSQLSelectGrid(this, {QStringLiteral("cdUf"), QStringLiteral("nmUf")},
                                             QStringLiteral("CadUf"), QStringLiteral("cdUf= ") + q(g, 18), g,
                                             g->CurrentRow(), {18, 19});
                if (r != 0) {
                    qordialogs::warn(this, QStringLiteral("Estado nao cadastrado!"));
                    g->Erro = true;
                }
            }
        };
        g->OnValidaGrid = [valida](QObject *, QChar t, int o, int i) { valida(t, o, i); };
        TLinhaNumerada n;
        n.tabela = QStringLiteral("CadCliForVeic");
        n.campo = QStringLiteral("cdVeic");
        n.coluna = 1;
        n.largura = 4;
        n.valida = valida;
        n.insert = [=, this] {
            QStringList v{fCliente()};
            for (int c : {1, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 6, 2, 18})
                v << q(g, c);
            return QStringLiteral("insert into CadCliForVeic (cdCliFor, cdVeic, deCarreta, deCavalo, nuChassi, "
                                  "nmMotorista, nuFoneVeic,  deAno, deModelo, deMarca, deCor, deSerie, deBM, deObsVeic, "
                                  "deValvula, deMotor, NuRenavam, nuplaca, cduf) values ( ")
                   + junta(v) + QStringLiteral(")");
        };
        n.update = [=, this] {
            const struct
            {
                const char *campo;
                int coluna;
            } pares[] = {{"deCavalo", 4},   {"nuChassi", 5},   {"nmMotorista", 7}, {"nuFoneVeic", 8},
                         {"deAno", 9},      {"deModelo", 10},  {"deMarca", 11},    {"deCor", 12},
                         {"deSerie", 13},   {"deBM", 14},      {"deObsVeic", 15},  {"deValvula", 16},
                         {"deMotor", 17},   {"NuRenavam", 6},  {"nuPlaca", 2},     {"cdUf", 18}};
            QString s = QStringLiteral("update CadCliForVeic set deCarreta = ") + q(g, 3);
            for (const auto &p : pares)
                s += QStringLiteral(", ") + QString::fromLatin1(p.campo) + QStringLiteral(" = ") + q(g, p.coluna);
            return s + QStringLiteral(" where cdCliFor = ") + fCliente() + QStringLiteral(" and cdVeic = ") + q(g, 1);
        };
        g->OnSalvar = [this, g, n](QObject *) { pSalvaLinha(g, n); };
        g->OnExcluir = [=, this](QObject *) {
            pExcluiLinha(g, QString(), true, QStringLiteral("cadCliForVeic"),
                         QStringLiteral("cdCliFor = ") + fCliente() + QStringLiteral(" and ") + QStringLiteral("cdVeic = ")
                             + q(g, 1));
        };
        protege(g);
    }

    // ---- branches that show the partner (the partner is not saved first)
    {
        TQorGrid *g = GdCadCliForFil;
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGrid(this, g,
                          {QStringLiteral("Fil.CdFilial"), QStringLiteral("CadFil.NmFil"), QStringLiteral("Fil.IdMostrar")},
                          QStringLiteral("CadCliforFil Fil, CadFil"),
                          QStringLiteral("FIL.CDFILial = CADFIL.CDFIL and FIL.CdCliForFil = ") + fCliente()
                              + QStringLiteral(" ") + QStringLiteral("Order By 1 "));
        };
        auto valida = [this, g](QChar t, int o, int i) {
            g->Erro = false;
            if (!verifica(t, o, i, 1))
                return;
            const int linha = g->CurrentRow();
            const int r = fSQLSelectGrid(this, {QStringLiteral("NmFil")}, QStringLiteral("CadFil"),
                                         QStringLiteral("cdFil = ") + fAspas(g->AsStr(1, linha).trimmed()), g, linha, {2});
            if (r != 0) {
                pMensagem(this, nullptr, 1, 513);
                g->MoveTo(1, linha);
                g->Erro = true;
            }
        };
        g->OnValidaGrid = [valida](QObject *, QChar t, int o, int i) { valida(t, o, i); };
        g->OnSalvar = [this, g, valida](QObject *) {
            g->Erro = false;
            valida(u'R', 999, 999);
            if (g->Erro)
                return;
            const int linha = g->CurrentRow();
            const QString v = fAspas(fIIf(g->GetAsBln(3, linha), QStringLiteral("S"), QStringLiteral("N")));
            QString codigo;
            g->GetCellText(1, linha, codigo);
            const QString sql =
                g->Situacao == gsInc
                    ? QStringLiteral("insert into CadCliForFil (CdCliForFil, CdFilial, IdMostrar) values ( ") + fCliente()
                          + QStringLiteral(",") + fAspas(g->AsStr(1, linha)) + QStringLiteral(",") + v + QStringLiteral(")")
                    : QStringLiteral("Update CadCliForFil set IdMostrar = ") + v + QStringLiteral(" ")
                          + QStringLiteral("Where ") + QStringLiteral("CdCliForFil = ") + fCliente()
                          + QStringLiteral(" and ") + QStringLiteral("CdFilial = ") + fAspas(codigo);
            if (fSQLExecUnico(this, sql) != 0) {
                g->Erro = true; // the row stays pending
                return;
            }
            g->Situacao = gsAlt;
            g->Columns()->Items(0)->SetReadOnly(true);
        };
        g->OnExcluir = [this, g](QObject *) {
            pExcluiLinha(g, QStringLiteral("delete from CadCliForFil where CdCliForFil = ") + fCliente()
                                + QStringLiteral(" and ") + QStringLiteral("CdFilial = ")
                                + fAspas(g->AsStr(1, g->CurrentRow())));
        };
        g->OnRowEnter = [g](QObject *, int, int &) { g->Columns()->Items(0)->SetReadOnly(g->Situacao == gsAlt); };
        protege(g);
    }

    // ---- users reminded of the contract
    {
        TQorGrid *g = GdCadCliForUsua;
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGridSQL(this, g, {QStringLiteral("Usua.CdUsua"), QStringLiteral("adm.NmUsua")},
                             QStringLiteral("from CadCliForUsua Usua join AdmUsua Adm on (Adm.CdUsua = Usua .Cdusua ) "
                                            "where Usua.CdClifor = ")
                                 + fCliente() + QStringLiteral(" ") + QStringLiteral("order by 1"));
        };
        auto valida = [this, g](QChar t, int o, int i) {
            g->Erro = false;
            if (!verifica(t, o, i, 1))
                return;
            const int linha = g->CurrentRow();
            // user codes are stored in lower case while the grid upper-cases typing: the code is
            // found in any case and written back as the users' table holds it
            const int r = fSQLSelectGrid(this, {QStringLiteral("Adm.CdUsua"), QStringLiteral("Adm.NmUsua")},
                                         QStringLiteral("AdmUsua Adm"),
                                         QStringLiteral("upper(Adm.CdUsua) = ")
                                             + fAspas(g->AsStr(1, linha).trimmed().toUpper()),
                                         g, linha, {1, 2});
            if (r != 0) {
                pMensagem(this, nullptr, 1, 251);
                g->Erro = true;
            }
        };
        g->OnValidaGrid = [valida](QObject *, QChar t, int o, int i) { valida(t, o, i); };
        g->OnSalvar = [this, g, valida](QObject *) {
            g->Erro = false;
            valida(u'R', 999, 999);
            if (g->Erro || !fSalvaClienteAntes(g))
                return;
            QStringList l;
            if (g->Situacao == gsInc)
                l << QStringLiteral("insert into CadCliForUsua (CdClifor, CdUsua) values ( ") + fCliente()
                         + QStringLiteral(",") + fAspas(g->AsStr(1, g->CurrentRow())) + QStringLiteral(")");
            if (fSQLExec(this, l, true, true, true, true, false) != 0) {
                g->Erro = true;
                return;
            }
            g->Situacao = gsAlt;
        };
        g->OnExcluir = [this, g](QObject *) {
            const int r = fSQLExec(this,
                                   {QStringLiteral("Delete From CadCliForUsua Where CdClifor = ") + fCliente()
                                    + QStringLiteral(" and ") + QStringLiteral("CdUsua =  ")
                                    + fAspas(g->AsStr(1, g->CurrentRow()))},
                                   true, true, true, true, false);
            g->Erro = r != 0;
        };
        g->OnRowEnter = [g](QObject *, int, int &) { g->Columns()->Items(0)->SetReadOnly(g->Situacao == gsAlt); };
        protege(g);
        connect(IdMostrarUsuaAll, &QCheckBox::clicked, this, [this] { IdMostrarUsuaAllClick(IdMostrarUsuaAll); });
    }

    // ---- evaluations
    {
        TQorGrid *g = gdCadCliForAval;
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGridSQL(this, g,
                             {QStringLiteral("aval.cdAval"), QStringLiteral("aval.nmEmpresa"),
                              QStringLiteral("aval.nuFone"), QStringLiteral("aval.nmResp"),
                              QStringLiteral("aval.dtDesde"), QStringLiteral("aval.dePgto"),
                              QStringLiteral("aval.dtUltCmp"), QStringLiteral("aval.vlUltCmp"),
                              QStringLiteral("aval.dtMaiorCmp"), QStringLiteral("aval.vlMaiorCmp"),
                              QStringLiteral("aval.deConceito"), QStringLiteral("aval.cdcid"),
                              QStringLiteral("cadcid.nmcid"), QStringLiteral("cadCid.cduf")},
                             QStringLiteral("from cadcliforAval aval Left join cadcid on (aval.cdcid = cadcid.cdcid) "
                                            "where aval.cdclifor = ")
                                 + fCliente() + QStringLiteral(" ") + QStringLiteral("order by aval.cdclifor, aval.cdaval"));
        };
        auto valida = [this, g, q](QChar t, int o, int i) {
            g->Erro = false;
            if (verifica(t, o, i, 2, true) && !requerido(this, g, 2, true))
                return;
            if (verifica(t, o, i, 12) && !g->AsStr(12, g->CurrentRow()).trimmed().isEmpty()) {
                const int r = fSQLSelectGrid(this, {QStringLiteral("nmcid"), QStringLiteral("cduf")},
                                             QStringLiteral("CadCid"), QStringLiteral("cdCid = ") + q(g, 12), g,
                                             g->CurrentRow(), {13, 14});
                if (r != 0) {
                    pMensagem(this, nullptr, 3, 514);
                    g->Erro = true;
                }
            }
        };
        g->OnValidaGrid = [valida](QObject *, QChar t, int o, int i) { valida(t, o, i); };
        TLinhaNumerada n;
        n.tabela = QStringLiteral("CadCliForAval");
        n.campo = QStringLiteral("cdAval");
        n.coluna = 1;
        n.largura = 2;
        n.valida = valida;
        auto tipo = [](int c) { return (c == 5 || c == 7 || c == 9) ? 'D' : (c == 8 || c == 10) ? 'N' : 'T'; };
        n.insert = [=, this] {
            QStringList v{fCliente()};
            for (int c = 1; c <= 12; ++c)
                v << q(g, c, tipo(c));
            return QStringLiteral("insert into CadCliForAval (cdCliFor, cdAval, nmEmpresa, nuFone, nmResp, dtDesde, "
                                  "dePgto,  dtUltCmp, vlUltCmp, dtMaiorCmp, vlMaiorCmp, deConceito, cdcid) values ( ")
                   + junta(v) + QStringLiteral(")");
        };
        n.update = [=, this] {
            const char *const campos[] = {"nmEmpresa", "nuFone",     "nmResp",     "dtDesde",    "dePgto",
                                          "dtUltCmp",  "vlUltCmp",   "dtMaiorCmp", "vlMaiorCmp", "deConceito",
                                          "cdCid"};
            QString s = QStringLiteral("update CadCliForAval set ");
            for (int c = 2; c <= 12; ++c)
                s += (c > 2 ? QStringLiteral(", ") : QString()) + QString::fromLatin1(campos[c - 2])
                     + QStringLiteral(" = ") + q(g, c, tipo(c));
            return s + QStringLiteral(" where cdCliFor = ") + fCliente() + QStringLiteral(" and cdAval = ") + q(g, 1);
        };
        g->OnSalvar = [this, g, n](QObject *) { pSalvaLinha(g, n); };
        g->OnExcluir = [=, this](QObject *) {
            pExcluiLinha(g, QString(), true, QStringLiteral("cadCliForAval"),
                         QStringLiteral("cdCliFor = ") + fCliente() + QStringLiteral(" and ") + QStringLiteral("cdAval = ")
                             + q(g, 1));
        };
        protege(g);
    }

    // ---- bank accounts
    {
        TQorGrid *g = gdCadCliForContas;
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGrid(this, g,
                          {QStringLiteral("cdConta"), QStringLiteral("deNroBanco"), QStringLiteral("deConta"),
                           QStringLiteral("deAgencia"), QStringLiteral("deNroConta"), QStringLiteral("deObs")},
                          QStringLiteral("CadCliForContas"),
                          QStringLiteral("cdCliFor = ") + fCliente() + QStringLiteral(" ") + QStringLiteral("order by cdConta"));
        };
        auto valida = [this, g](QChar t, int o, int i) {
            g->Erro = false;
            if (verifica(t, o, i, 3, true))
                requerido(this, g, 3, false);
        };
        g->OnValidaGrid = [valida](QObject *, QChar t, int o, int i) { valida(t, o, i); };
        TLinhaNumerada n;
        n.tabela = QStringLiteral("CadCliForContas");
        n.campo = QStringLiteral("cdConta");
        n.coluna = 1;
        n.largura = 3;
        n.valida = valida;
        n.insert = [=, this] {
            QStringList v{fCliente()};
            for (int c = 1; c <= 6; ++c)
                v << q(g, c);
            return QStringLiteral("insert into CadCliForContas (cdCliFor, cdConta, deNroBanco, deConta, deAgencia, "
                                  "deNroConta, deObs) values ( ")
                   + junta(v) + QStringLiteral(")");
        };
        n.update = [=, this] {
            return QStringLiteral("update CadCliForContas set deNroBanco = ") + q(g, 2) + QStringLiteral(", deConta = ")
                   + q(g, 3) + QStringLiteral(", deAgencia = ") + q(g, 4) + QStringLiteral(", deNroConta = ") + q(g, 5)
                   + QStringLiteral(", deObs = ") + q(g, 6) + QStringLiteral(" where cdCliFor = ") + fCliente()
                   + QStringLiteral(" and cdConta = ") + q(g, 1);
        };
        g->OnSalvar = [this, g, n](QObject *) { pSalvaLinha(g, n); };
        g->OnExcluir = [=, this](QObject *) {
            pExcluiLinha(g, QStringLiteral("delete from CadCliForContas where cdCliFor = ") + fCliente()
                                + QStringLiteral(" and ") + QStringLiteral("cdConta = ") + q(g, 1));
        };
        protege(g);
    }

    // ---- meal items of the contract (keyed by the meal, no number)
    {
        TQorGrid *g = GdCadCliForContRef;
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGridSQL(this, g,
                             {QStringLiteral("CadCliforContRef.CdRefeicao"), QStringLiteral("CadRefeicao.DeRefeicao  "),
                              QStringLiteral("CadCliForContRef.QtRef"), QStringLiteral("CadCliForContRef.VlUnit"),
                              QStringLiteral("CadCliForContRef.VlMetaCusto")},
                             QStringLiteral("From CadCliForContRef Join CadRefeicao on (CadRefeicao.cdRefeicao = "
                                            "CadCliForContRef.CdRefeicao) Where CadCliForContRef.cdCliFor = ")
                                 + fCliente() + QStringLiteral(" ") + QStringLiteral("order by 1"));
        };
        auto valida = [this, g, q](QChar t, int o, int) {
            g->Erro = false;
            const int linha = g->CurrentRow();
            if (!(t == u'R' || (t == u'C' && o == 1 && !g->AsStr(1, linha).isEmpty())))
                return;
            const int r = fSQLSelectGrid(this, {QStringLiteral("CdRefeicao"), QStringLiteral("DeRefeicao")},
                                         QStringLiteral("CadRefeicao"), QStringLiteral("CdRefeicao = ") + q(g, 1), g,
                                         linha, {1, 2});
            if (r != 0) {
                pMensagem(this, g, 1, 576);
                g->MoveTo(1, linha);
                XollaMain->Erro = true;
                g->Erro = true;
            }
        };
        g->OnValidaGrid = [valida](QObject *, QChar t, int o, int i) { valida(t, o, i); };
        TLinhaNumerada n;
        n.valida = valida;
        n.insert = [=, this] {
            return QStringLiteral("insert into CadCliForContRef (cdCliFor, CdRefeicao, QtRef, VlUnit, VlMetaCusto) "
                                  "values ( ")
                   + junta({fCliente(), q(g, 1), q(g, 3, 'N'), q(g, 4, 'N'), q(g, 5, 'N')}) + QStringLiteral(")");
        };
        n.update = [=, this] {
            return QStringLiteral("update CadCliForContRef set CdRefeicao = ") + q(g, 1) + QStringLiteral(", QtRef = ")
                   + q(g, 3, 'N') + QStringLiteral(", vlUnit = ") + q(g, 4, 'N') + QStringLiteral(", VlMetaCusto = ")
                   + q(g, 5, 'N') + QStringLiteral(" where cdCliFor = ") + fCliente()
                   + QStringLiteral(" and CdRefeicao = ") + q(g, 1);
        };
        n.depois = [g] { g->Columns()->Items(0)->SetReadOnly(true); };
        g->OnSalvar = [this, g, n](QObject *) { pSalvaLinha(g, n); };
        g->OnExcluir = [=, this](QObject *) {
            pExcluiLinha(g, QStringLiteral("delete from CadCliForContRef where cdCliFor = ") + fCliente()
                                + QStringLiteral(" and ") + QStringLiteral("CdRefeicao = ") + q(g, 1));
        };
        g->OnRowEnter = [g](QObject *, int, int &) { g->Columns()->Items(0)->SetReadOnly(g->Situacao == gsAlt); };
        protege(g);
    }

    // ---- history
    {
        TQorGrid *g = GdCadCliforHistor;
        auto *deHist = campo<TQorMemo>(QStringLiteral("DeHist"));
        g->OnAtualizaGrid = [this, g](QObject *) {
            pPreencheGrid(this, g,
                          {QStringLiteral("DtHist"), QStringLiteral("HrHist"), QStringLiteral("nmContato"),
                           QStringLiteral("DeHist"), QStringLiteral("NuSeq")},
                          QStringLiteral("CadCliForHistor"),
                          QStringLiteral("cdCliFor = ") + fCliente() + QStringLiteral(" ") + QStringLiteral("order by nuSeq"));
        };
        auto valida = [this, g](QChar t, int o, int i) {
            g->Erro = false;
            if (!verifica(t, o, i, 2))
                return;
            const int linha = g->CurrentRow();
            const QString hora = g->AsStr(2, linha).trimmed();
            if (hora.isEmpty())
                return;
            const QString completa = fFormataHora(hora, QString());
            g->SetCellText(2, linha, completa);
            if (!fHoraValida(fFormataHora(completa, QStringLiteral("D")))) {
                pMensagem(this, nullptr, 3, 30);
                g->MoveTo(2, linha);
                g->Erro = true;
            }
        };
        g->OnValidaGrid = [valida](QObject *, QChar t, int o, int i) { valida(t, o, i); };
        TLinhaNumerada n;
        n.tabela = QStringLiteral("CadCliForHistor");
        n.campo = QStringLiteral("Nuseq");
        n.coluna = 5;
        n.largura = 4;
        n.valida = valida;
        n.insert = [=, this] {
            return QStringLiteral("insert into CadCliForHistor (cdCliFor, Nuseq, DtHist, HrHist, DeHist, nmContato) "
                                  "values ( ")
                   + junta({fCliente(), q(g, 5), q(g, 1, 'D'), q(g, 2), q(g, 4), q(g, 3)}) + QStringLiteral(")");
        };
        n.update = [=, this] {
            return QStringLiteral("update CadCliForHistor set DtHist = ") + q(g, 1, 'D') + QStringLiteral(", HrHist = ")
                   + q(g, 2) + QStringLiteral(", DeHist = ") + q(g, 4) + QStringLiteral(", nmContato = ") + q(g, 3)
                   + QStringLiteral(" where cdCliFor = ") + fCliente() + QStringLiteral(" and NuSeq = ") + q(g, 5);
        };
        g->OnSalvar = [this, g, n](QObject *) { pSalvaLinha(g, n); };
        g->OnExcluir = [=, this](QObject *) {
            pExcluiLinha(g, QStringLiteral("delete from CadCliForHistor where cdCliFor = ") + fCliente()
                                + QStringLiteral(" and ") + QStringLiteral("NuSeq = ") + q(g, 5));
        };
        g->OnRowEnter = [g, deHist](QObject *, int, int &novo) { deHist->setText(g->AsStr(4, novo)); };
        protege(g);
    }

    // ---- service contracts
    pDefineContratos();
    protege(gdContratoServ);

    auto *bGeraLista = campo<TQorBitBtn>(QStringLiteral("bGeraLista"));
    connect(bGeraLista, &QPushButton::clicked, this, [this, bGeraLista] { bGeraListaClick(bGeraLista); });
}

void TfCadCliFor::IdMostrarUsuaAllClick(QObject *)
{
    if (CdCliFor->Text().trimmed().isEmpty() || fBloqueiaRestrita(true))
        return;
    QStringList l{QStringLiteral("Delete From CadCliForUsua Where CdClifor = ") + fCliente()};
    const QorMatrix m = fGetMatrix(this, {QStringLiteral("Adm.CdUsua")}, QStringLiteral("From AdmUsua Adm"));
    for (const QStringList &linha : m)
        l << QStringLiteral("insert into CadCliForUsua (CdClifor, CdUsua) values ( ") + fCliente() + QStringLiteral(",")
                 + fAspas(linha.value(0)) + QStringLiteral(")");
    if (fSQLExec(this, l, true, true, true, true, false) != 0)
        GdCadCliForUsua->Erro = true;
    else
        GdCadCliForUsua->Atualiza(IdMostrarUsuaAll);
}

void TfCadCliFor::bGeraListaClick(QObject *)
{
    QString w;
    const bool cli = campo<TQorCheckBox>(QStringLiteral("idCliFiltro"))->isChecked();
    const bool forn = campo<TQorCheckBox>(QStringLiteral("idForFiltro"))->isChecked();
    if (cli || forn)
        w += QStringLiteral("(") + (cli ? QStringLiteral("(cadclifor.idcli = 'S') ") : QString())
             + (cli && forn ? QStringLiteral(" or ") : QString())
             + (forn ? QStringLiteral("(cadclifor.idfor = 'S') ") : QString()) + QStringLiteral(") and ");
    const QString nome = campo<TQorEdit>(QStringLiteral("nmCliForFiltro"))->text();
    if (!nome.trimmed().isEmpty())
        w += QStringLiteral(" UDF_COLLATEBR(upper(cadclifor.nmclifor)) like ") + QStringLiteral(" UDF_COLLATEBR(")
             + fAspas(u'%' + nome + u'%') + QStringLiteral(") and ");
    if (!cdCidFiltro->Text().trimmed().isEmpty())
        w += QStringLiteral(" cadcid.cdcid = ") + fAspas(cdCidFiltro->Text()) + QStringLiteral(" and ");
    const int ativo = campo<TQorRadioGroup>(QStringLiteral("idAtivo"))->ItemIndex();
    if (ativo == 1)
        w += QStringLiteral(" coalesce(cadCliFor.tpStatus, 'X') <> 'I' and ");
    else if (ativo == 2)
        w += QStringLiteral(" coalesce(cadCliFor.tpStatus, 'X') = 'I' and ");
    if (!cdSegmentoFiltro->Text().trimmed().isEmpty())
        w += QStringLiteral(" cadSegmento.cdSegmento = ") + fAspas(cdSegmentoFiltro->Text()) + QStringLiteral(" and ");
    w += QStringLiteral(" coalesce(cadclifor.deemail, '') <> '' ");
    const QorMatrix m = fGetMatrix(this, {QStringLiteral("cadclifor.nmCliFor"), QStringLiteral("cadclifor.deEmail")},
                                   QStringLiteral("from cadclifor left join cadcid on (cadcid.cdcid = cadclifor.cdcid) "
                                                  "left join cadSegmento on (cadSegmento.cdSegmento = "
                                                  "cadclifor.cdSegmento) where ")
                                       + w + QStringLiteral(" ") + QStringLiteral("order by cadclifor.nmclifor, cadclifor.cdclifor"));
    auto *memo = campo<TQorMemo>(QStringLiteral("mmEMails"));
    memo->clear();
    QStringList linhas;
    for (const QStringList &l : m)
        if (l.value(1).contains(u'@'))
            linhas << u'"' + l.value(0) + QStringLiteral("\" <") + l.value(1) + QStringLiteral(">, ");
    memo->setText(linhas.join(u'\n'));
}

void TfCadCliFor::pPesquisaGrade(TQorGrid *g)
{
    const int col = g->CurrentCol();
    const int linha = g->CurrentRow();
    if (g == gdCadCliForEnder && col == 6)
        pConsultaGrid(this, QStringLiteral("CnsCadCid"), g, 1, 6, linha);
    else if (g == gdCadCliForEnder && col == 7)
        pConsultaGridFiltro(this, QStringLiteral("CnsCadCep"), g, 1, 7, linha,
                            QStringLiteral("cdcid = ") + fAspas(g->AsStr(6, linha)) + QStringLiteral(" and "));
    else if (g == GdCadCliForContRef && col == 1)
        pConsultaGrid(this, QStringLiteral("CnsCadRefeicao"), g, 1, 1, linha);
    else if (g == GdCadCliForUsua && col == 1)
        pConsultaGrid(this, QStringLiteral("CnsAdmUsua"), g, 1, 1, linha);
    else if (g == gdContratoServ && col == 1)
        pConsultaGrid(this, QStringLiteral("CnsCadPro"), g, 1, 1, linha);
    else if (g == gdContratoServ && col == 14)
        pConsultaGrid(this, QStringLiteral("CnsCadPlano"), g, 2, 14, linha);
    else if (g == gdContratoServ && col == 15)
        pConsultaGrid(this, QStringLiteral("CnsCadCCusto"), g, 2, 15, linha);
    else if (g == gdCadCliForVeic && col == 18)
        pConsultaGrid(this, QStringLiteral("CnsCadUf"), g, 1, 18, linha);
    else if (g == gdCadCliForAval && col == 12)
        pConsultaGrid(this, QStringLiteral("CnsCadCid"), g, 1, 12, linha);
}
