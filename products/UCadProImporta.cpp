// The product text import: tinted-paint products (a base, up to five colorants and a
// colour per line) from a semicolon-separated file. Every statement of a run goes through
// one transaction of its own, committed at the end of the file or rolled back at the
// first error; a lock row in SYSPARAM keeps other users from saving products meanwhile.
//
// The look-ups of a line run in the run's own transaction, prepared once and run again
// with the key, and each key is asked of the database once per run: the answer (found or
// created) is kept for the later lines. Asked on another transaction, a look-up would walk
// every uncommitted index entry of the run under its key (a base's entries grow with each
// of its finished products), so each line would cost more than the one before. The
// writes of a run differ only in their values: each form is prepared once and re-run.

#include "UCadPro_p.h"

#include "FbClient.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorSqlText.h"
#include "QorXolla.h"
#include "UCadProClasse.h"
#include "UQorBuilders.h"
#include "UQorConexao.h"
#include "UQorDm.h"
#include "UQorLogPane.h"
#include "UQorLogin.h"
#include "UQorMaskUtils.h"
#include "UQorMsg.h"
#include "UQorRestricao.h"
#include "UQorSQL.h"
#include "UQorServicos.h"
#include "UQorUtils.h"
#include "USysProgress.h"

#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QPointer>
#include <QTreeWidget>
#include <memory>
#include <optional>

namespace {

const QString kLote = QStringLiteral("IMPORTANDO");
// The mark's holder, as its insert stores it: the attachment (vlParam2) and the database
// user (vlParam3) of the connection that took it.
const QString kDonoMarca = QStringLiteral("cast(current_connection as varchar(20)), current_user");

// Ends a run at once: the caller has already rolled back and shown the message.
struct Interrompe
{
};

// A line of the file, read field by field.
struct Linha
{
    QString resto;

    QString texto()
    {
        const qsizetype p = resto.indexOf(u';');
        QString t;
        if (p < 0) {
            t = resto;
            resto.clear();
        } else {
            t = resto.left(p);
            resto = resto.mid(p + 1);
        }
        return t.trimmed();
    }
    // A number with "." or "," as its decimal mark; throws on an empty or bad field.
    Currency numero()
    {
        const QString t = texto().replace(u'.', u',');
        return fTextoParaValor(t);
    }
};

struct Registro
{
    QString f[26];
    Currency qt[6];
    Currency preco, custo;
};

QString litrosTexto(Currency litros)
{
    QString t = litros.toString(4);
    if (t.contains(u',')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u','))
            t.chop(1);
    }
    return t;
}

QString corta(const QString &t)
{
    return t.trimmed().left(100);
}

QString nulo(const QString &v)
{
    return v.isNull() ? QStringLiteral("Null") : fAspas(v);
}

// A statement with its quoted constants taken out as parameters: the lines of a run
// write statements that differ only in their values, so they share one prepared
// statement, and the values still reach the database only as values.
struct Parametrizado
{
    QString sql;
    std::vector<fb::Param> valores;
};

Parametrizado parametriza(const QString &sql)
{
    Parametrizado r;
    r.sql.reserve(sql.size());
    const QStringView texto(sql);
    for (const qorsql::Token &t : qorsql::tokenize(texto)) {
        const QStringView pedaco = texto.mid(t.pos, t.len);
        if (t.type == qorsql::Token::Constant && t.len >= 2 && pedaco.endsWith(u'\'')) {
            r.sql += u'?';
            r.valores.emplace_back(pedaco.mid(1, t.len - 2).toString().replace(QLatin1String("''"), QLatin1String("'")));
        } else {
            r.sql += pedaco;
        }
    }
    return r;
}

} // namespace

struct TImportacao
{
    TImportacao(TfCadPro *tela, TfCadProPrivate *priv) : q(tela), d(priv) {}

    TfCadPro *q;
    TfCadProPrivate *d;
    // parameters
    QString unidadeBase = QStringLiteral("UN");
    bool altCusto = true, comparaCusto = true, alteraAcabado = false;
    QString tplAcabado, tplBase, tplCorante, cdEcf;
    QString hierAcabado, hierBase, hierCorante;
    QString estoqueVenda;
    // the run
    std::unique_ptr<fb::Transaction> tr;
    QPointer<TfSysProgress> progresso;
    QString ultimoComando;
    QString proximoCodigo;
    QString ultimaBase, ultimoCorante, ultimoAcabado;
    // the products of this run by key (base code, colorant code, base;colour key), and the
    // bases' fiscal data by base product
    QHash<QString, QString> bases, corantes, acabados;
    QHash<QString, QStringList> fiscais;
    // the products this run created, for their branch rows
    QStringList naFilial;
    // the look-ups, prepared on the run's transaction, and the run's writes by their text
    // without values
    std::unique_ptr<fb::Statement> stBase, stCorante, stAcabado, stFiscal, stCusto;
    QHash<QString, std::shared_ptr<fb::Statement>> escritas;
    QString ultimoProduto;
    int numeroLinha = 0;

    QString emLinha() const { return QStringLiteral("\r\nLinha: ") + QString::number(numeroLinha); }

    bool marca(QChar op)
    {
        QString sql;
        if (op == u'I') {
            const QString n = fSQLValor(q, QStringLiteral("Select Count(*) From sysParam Where cdParam = ") + fAspas(kLote))
                                  .toString()
                                  .trimmed();
            if (n.isEmpty() || n == QLatin1String("0"))
                sql = QStringLiteral("insert into sysParam (cdParam, vlParam1, vlParam2, vlParam3, deParam) values (")
                      + fAspas(kLote) + QStringLiteral(",") + fAspas(QStringLiteral("S")) + QStringLiteral(",")
                      + kDonoMarca + QStringLiteral(",")
                      + fAspas(QStringLiteral("PARAMETRO - IMPORTANDO PRODUTOS DE TXT EM EXECUÇÃO - IMPEDE DE OUTRO "
                                              "USUÁRIO SALVAR NO CADASTRO DE PRODUTOS."))
                      + QStringLiteral(")");
            else
                sql = QStringLiteral("Update SysParam Set VlParam1 = ") + fAspas(QStringLiteral("S")) + QStringLiteral(",")
                      + QStringLiteral("VlParam2 = cast(current_connection as varchar(20)), VlParam3 = current_user,")
                      + QStringLiteral("CdUsuaAlt = ") + fAspas(fUsuarioAtual()) + QStringLiteral(" ")
                      + QStringLiteral("Where Cdparam = ") + fAspas(kLote);
        } else {
            sql = QStringLiteral("DELETE FROM SYSPARAM WHERE CDPARAM = ") + fAspas(kLote);
        }
        if (fSQLExecUnico(q, sql) != 0) {
            if (fConexaoPerdida()) {
                // told by the notice; the mark is taken back once the server answers
                if (op != u'I')
                    pAoReconectar([sql] { fSQLExecUnico(nullptr, sql); });
                return false;
            }
            qordialogs::warn(q, QStringLiteral("Erro em Executar procedimento de Acesso ao Cadastro de Produtos. ")
                                    + (op == u'I' ? QStringLiteral("(INCLUSÃO)") : QStringLiteral("(EXCLUSÃO)"))
                                    + QStringLiteral("\r\nContate Suporte Técnico."));
            return false;
        }
        return true;
    }

    void preparaConsultas()
    {
        fb::Attachment &db = fConexaoPrincipal();
        // each where matches an index of CADPRO: CdBase, CdCorante, the base;colour
        // expression, the primary key; the key is cast so a code longer than the
        // column finds nothing instead of failing
        stBase = std::make_unique<fb::Statement>(
            db, *tr,
            QStringLiteral("Select Cdpro From CadPro p where Coalesce(P.CdColor,'') = '' and "
                           "p.CdBase = cast(? as varchar(8000))"));
        stCorante = std::make_unique<fb::Statement>(
            db, *tr, QStringLiteral("Select Cdpro From CadPro p where p.CdCorante = cast(? as varchar(8000))"));
        stAcabado = std::make_unique<fb::Statement>(
            db, *tr,
            QStringLiteral("Select Cdpro From CadPro p where (Coalesce(p.CdBase,'') || ';' || "
                           "Coalesce(p.CdColor,'')) = cast(? as varchar(8000))"));
        stFiscal = std::make_unique<fb::Statement>(
            db, *tr,
            QStringLiteral("Select CdClsFis, DeNuNcm, DeCst, CdCFOP From CadPro Where CdPro = cast(? as varchar(8000))"));
    }

    // The first row of a prepared look-up run with one key, its columns as text; empty
    // when none. An error here ends the run through its own error handling.
    static QStringList procura(fb::Statement &st, const QString &chave)
    {
        QStringList r;
        st.bind(0, fb::Param(chave));
        st.execute();
        if (st.fetch())
            for (int i = 0; i < st.columnCount(); ++i)
                r << fTextoCampo(st, i);
        st.close();
        return r;
    }

    static QString codigo(fb::Statement &st, const QString &chave)
    {
        return procura(st, chave).value(0).trimmed();
    }

    void liberaConsultas()
    {
        escritas.clear();
        stBase.reset();
        stCorante.reset();
        stAcabado.reset();
        stFiscal.reset();
        stCusto.reset();
    }

    void finaliza()
    {
        liberaConsultas();
        if (tr)
            tr->rollback();
        tr.reset();
        delete progresso;
        marca(u'D');
    }

    // The run cut short by a lost link (before its commit: nothing of it was saved; in its
    // commit: told as not confirmed, and settled when the server answers): told as every
    // save tells it, and the mark that blocks the products screen of the other computers
    // is taken back once the connection is made again.
    void interrompidaPelaQueda(const fb::Error &e, qint64 transacao, const QString &marcaGravacao)
    {
        liberaConsultas();
        if (tr)
            tr->rollback();
        tr.reset();
        delete progresso;
        pAdicionaLog(ultimoComando + emLinha());
        pTrataGravacaoInterrompida(e, transacao, marcaGravacao, q, false);
        const QString desmarca = QStringLiteral("DELETE FROM SYSPARAM WHERE CDPARAM = ") + fAspas(kLote);
        if (fConexaoPerdida())
            pAoReconectar([desmarca] { fSQLExecUnico(nullptr, desmarca); });
        else
            fSQLExecUnico(nullptr, desmarca);
    }

    // Runs one statement in the run's transaction; on error the run ends.
    void executa(const QString &comando)
    {
        const QString sql = comando.trimmed();
        if (sql.isEmpty())
            return;
        const QString texto = qorsql::rewriteConstants(sql);
        ultimoComando = texto;
        try {
            const Parametrizado p = parametriza(texto);
            std::shared_ptr<fb::Statement> &st = escritas[p.sql];
            if (!st)
                st = std::make_shared<fb::Statement>(fConexaoPrincipal(), *tr, p.sql);
            st->bind(p.valores);
            st->execute();
        } catch (const fb::Error &e) {
            if (e.isConnectionLost()) {
                interrompidaPelaQueda(e, -1, QString());
                throw Interrompe{};
            }
            finaliza();
            pAdicionaLog(texto);
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na Importação de Dados: ") + QStringLiteral("\r\n")
                             + e.message() + emLinha() + QStringLiteral("\r\n")
                             + (fModoDepuracao() ? texto : QString()));
            throw Interrompe{};
        }
    }

    // The current cost as fCustoProduto tells it, read in the run's own transaction (as
    // the other look-ups of a line) so that a cost this run has written already counts:
    // the same product twice at the same cost adjusts it once. A failed read is told and
    // counts as no cost, as there.
    Currency custoAtual(const QString &produto)
    {
        try {
            if (!stCusto)
                stCusto = std::make_unique<fb::Statement>(
                    fConexaoPrincipal(), *tr,
                    QStringLiteral("SELECT Coalesce(RVLCSTPRO,0) rVlCstPro FROM FTCUSTOPRO(?, ?, ?, ?, 'X', 'N')"));
            fb::Statement &st = *stCusto;
            st.bind({fUsuarioAtual(), fFilialAtual(), estoqueVenda, produto});
            st.execute();
            Currency c;
            if (st.fetch() && !st.isNull(0))
                c = st.toCurrency(0);
            st.close();
            return c;
        } catch (const fb::Error &e) {
            if (e.isConnectionLost())
                throw; // the run ends on it
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na consulta: ") + e.message());
            return Currency();
        }
    }

    // The code of the next product the run creates. One past the code's width ends the run
    // before its insert: the run is one transaction, so nothing of the file is kept.
    QString proximoProduto()
    {
        const QString proximo = fProximoCodigo(proximoCodigo, TCadProClasse::kLarguraCdPro);
        if (!TCadProClasse::fCdProCabe(proximo)) {
            finaliza();
            qordialogs::warn(q, TCadProClasse::fCdProNaoCabe(proximo) + emLinha()
                                 + QStringLiteral("\r\nA importação parou nesta linha e foi desfeita: nenhuma linha do "
                                                  "arquivo foi gravada."));
            throw Interrompe{};
        }
        proximoCodigo = proximo;
        return proximoCodigo;
    }

    // A product this run creates is shown in the branch where it was imported, as a product
    // saved on the screen is: with the branch filter on, one without the row cannot be
    // opened or found there. The rows are written at the end of the file, a few hundred
    // products a statement, not one statement more for every line.
    void mostraNaFilial(const QString &produto) { naFilial << produto; }

    void gravaFiliais()
    {
        constexpr qsizetype kPorComando = 500;
        for (qsizetype i = 0; i < naFilial.size(); i += kPorComando) {
            QStringList codigos;
            for (const QString &c : naFilial.mid(i, kPorComando))
                codigos << fAspas(c);
            executa(QStringLiteral("insert into CadProFil (cdProduto, CdFilial, IdMostrar) select cdPro, ")
                    + fAspas(fFilialAtual()) + QStringLiteral(", ") + fAspas(QStringLiteral("S"))
                    + QStringLiteral(" from CadPro where cdPro in (") + codigos.join(QStringLiteral(",")) + u')');
        }
        naFilial.clear();
    }

    QString hierarquia(QString &ultima, const QString &prefixo)
    {
        const QString h = fProximaMascaraProduto(ultima, prefixo, d->MaskDef->text());
        if (h == QLatin1String("ERRO")) {
            finaliza();
            throw Interrompe{};
        }
        ultima = h;
        return h;
    }

    static QString insertSimples(const QString &cd, const QString &de, const QString &masc, const QString &ref,
                                 const QString &unidade, QChar classe, const QString &cdBase, const QString &cdCorante,
                                 const QString &deBase, const QString &litros)
    {
        const QStringList v{fAspas(cd),
                            fAspas(de),
                            fAspas(de),
                            fAspas(masc),
                            fAspas(ref),
                            fAspas(QStringLiteral("P")),
                            fAspas(QStringLiteral("P")),
                            fAspas(unidade),
                            fAspas(QStringLiteral("U")),
                            fAspas(QString(classe)),
                            fAspas(QStringLiteral("1")),
                            fAspas(QStringLiteral("S")),
                            fAspas(QStringLiteral("S")),
                            fAspas(QStringLiteral("N")),
                            fAspas(de),
                            fAspas(QStringLiteral("0")),
                            nulo(cdBase),
                            QStringLiteral("Null"),
                            nulo(cdCorante),
                            nulo(deBase),
                            QStringLiteral("Null"),
                            nulo(litros),
                            fAspas(QStringLiteral("IMPORTADO_TXT"))};
        return QStringLiteral("Insert Into CadPro(CdPro, DePro, deProNF, DeMasc, CdProRef, TpPro, IdServPro, CdUnMed, "
                              "IdSexo, TpClassPro, QtBase,idMovEst, IdAtivo, IdDestIpi, DeProLong, VlVenda, CdBase, "
                              "CdColor, CdCorante, DeBase, DeColor, DeLitros, CdSysLog) Values( ")
               + v.join(QStringLiteral(",")) + QStringLiteral(")");
    }

    void linha(const QString &texto)
    {
        Linha l{texto};
        Registro r;
        try {
            for (int i = 1; i <= 25; ++i) {
                if (i >= 12 && i <= 16)
                    r.qt[i - 11] = l.numero();
                else if (i == 19)
                    (void)l.numero();
                else if (i == 20)
                    r.preco = l.numero();
                else if (i == 22)
                    r.custo = l.numero();
                else
                    r.f[i] = l.texto();
            }
        } catch (const QorConvertError &) {
            finaliza();
            qordialogs::warn(q, QStringLiteral("Arquivo Incorreto!") + emLinha());
            throw Interrompe{};
        }
        const Currency fator = Currency::fromRaw(3080); // 0.308
        for (int i = 1; i <= 5; ++i)
            r.qt[i] = r.qt[i] * fator;
        // the package field: an error here is the run's (rolled back and told with the statement)
        Currency ml;
        if (!r.f[5].isEmpty())
            ml = fTextoParaValor(QString(r.f[5]).replace(u'.', u','));
        const Currency litros = ml / Currency::fromInt(1000);
        const QString litrosTxt = r.f[5].isEmpty() ? QStringLiteral("0") : litrosTexto(litros);
        if (r.f[25].isEmpty()) {
            finaliza();
            qordialogs::warn(q, QStringLiteral("Código de Base não Encontrado no Arquivo de Texto.") + emLinha());
            throw Interrompe{};
        }
        // a line without a colour code would take its base for the finished product
        if (r.f[2].isEmpty()) {
            finaliza();
            qordialogs::warn(q, QStringLiteral("Arquivo Incorreto!") + emLinha());
            throw Interrompe{};
        }
        auto troca = [&](QString t) {
            t.replace(QLatin1String("[BASE]"), r.f[4]);
            t.replace(QLatin1String("[DESC]"), r.f[6]);
            t.replace(QLatin1String("[EMB]"), litrosTxt);
            return corta(t);
        };

        // base
        QString base = bases.value(r.f[25]);
        if (base.isEmpty())
            base = codigo(*stBase, r.f[25]);
        if (base.isEmpty()) {
            const QString masc = hierarquia(ultimaBase, hierBase);
            base = proximoProduto();
            executa(insertSimples(base, troca(tplBase), masc, r.f[25], unidadeBase, u'B', r.f[25], QString(), r.f[4],
                                  litrosTxt));
            mostraNaFilial(base);
        }
        // the import never changes a base, so its fiscal data hold for the whole run
        auto f = fiscais.constFind(base);
        if (f == fiscais.cend())
            f = fiscais.insert(base, procura(*stFiscal, base));
        const QStringList fiscal = *f;
        bases.insert(r.f[25], base);

        // colorants
        QString comp[6];
        for (int i = 1; i <= 5; ++i) {
            const QString cod = r.f[6 + i];
            if (cod.isEmpty())
                continue;
            QString pro = corantes.value(cod);
            if (pro.isEmpty())
                pro = codigo(*stCorante, cod);
            if (pro.isEmpty()) {
                QString de = tplCorante;
                de.replace(QLatin1String("[CORANTE]"), cod);
                const QString masc = hierarquia(ultimoCorante, hierCorante);
                pro = proximoProduto();
                executa(insertSimples(pro, corta(de), masc, cod, QStringLiteral("LT"), u'Y', QString(), cod, QString(),
                                      QString()));
                mostraNaFilial(pro);
            }
            comp[i] = pro;
            corantes.insert(cod, pro);
        }

        // finished product
        const QString chave = r.f[25] + QStringLiteral(";") + r.f[2];
        QString acabado = acabados.value(chave);
        if (acabado.isEmpty())
            acabado = codigo(*stAcabado, chave);
        QString de = tplAcabado;
        if (!r.f[24].isEmpty()) {
            de.replace(QLatin1String("[COR]"), r.f[24]);
            // the optional part between "<" and ">" goes; a template without it loses nothing
            for (;;) {
                const qsizetype a = de.indexOf(u'<');
                const qsizetype b = a < 0 ? -1 : de.indexOf(u'>', a);
                if (a < 0 || b < 0)
                    break;
                de.remove(a, b - a + 1);
            }
            de.replace(QLatin1String("[COD]"), QString());
        } else {
            de.remove(u'<');
            de.remove(u'>');
            de.replace(QLatin1String("[COD]"), r.f[2]);
            de.replace(QLatin1String("[COR]"), QString());
        }
        de = troca(de);
        const QString preco = fValorSQL(r.preco);
        if (acabado.isEmpty()) {
            const QString masc = hierarquia(ultimoAcabado, hierAcabado);
            acabado = proximoProduto();
            const QStringList v{fAspas(acabado),
                                fAspas(de),
                                fAspas(de),
                                fAspas(masc),
                                fAspas(r.f[25] + QStringLiteral("-") + r.f[2]),
                                fAspas(QStringLiteral("P")),
                                fAspas(QStringLiteral("P")),
                                fAspas(QStringLiteral("UN")),
                                fAspas(QStringLiteral("U")),
                                fAspas(QStringLiteral("A")),
                                fAspas(QStringLiteral("1")),
                                fAspas(QStringLiteral("S")),
                                fAspas(QStringLiteral("S")),
                                fAspas(QStringLiteral("N")),
                                fAspas(de),
                                fAspas(preco),
                                fAspas(r.f[25]),
                                fAspas(r.f[2]),
                                QStringLiteral("Null"),
                                fAspas(r.f[4]),
                                fAspas(r.f[6]),
                                fAspas(litrosTxt),
                                fAspas(fiscal.value(0)),
                                fAspas(fiscal.value(1)),
                                fAspas(fiscal.value(2)),
                                fAspas(fiscal.value(3)),
                                fAspas(cdEcf),
                                fAspas(QStringLiteral("IMPORTADO_TXT"))};
            executa(QStringLiteral("Insert Into CadPro(CdPro, DePro, deProNF, DeMasc, CdproRef, TpPro, IdServPro, "
                                   "CdUnMed, IdSexo, TpClassPro, QtBase,idMovEst, IdAtivo, IdDestIpi, DeProLong, VlVenda, "
                                   "CdBase, CdColor, CdCorante, DeBase, DeColor, DeLitros, CdClsFis, DeNuNcm, DeCst, "
                                   "CdCfop, CdEcf, CdSysLog) Values( ")
                    + v.join(QStringLiteral(",")) + QStringLiteral(")"));
            mostraNaFilial(acabado);
        } else {
            executa(QStringLiteral("Update CadPro Set VlVenda = ") + fAspas(preco) + QStringLiteral(",")
                    + QStringLiteral("DeBase = ") + fAspas(r.f[4]) + QStringLiteral(",") + QStringLiteral("DeColor = ")
                    + fAspas(r.f[6]) + QStringLiteral(",") + QStringLiteral("DeLitros = ") + fAspas(litrosTxt)
                    + QStringLiteral(",") + QStringLiteral("CdEcf = ") + QStringLiteral("Coalesce(CdEcf, ") + fAspas(cdEcf)
                    + QStringLiteral(")") + QStringLiteral(" ")
                    + (alteraAcabado ? QStringLiteral(",CdClsFis = ") + fAspas(fiscal.value(0)) + QStringLiteral(",")
                                           + QStringLiteral("DeNuNcm  = ") + fAspas(fiscal.value(1))
                                           + QStringLiteral(",") + QStringLiteral("DeCst    = ")
                                           + fAspas(fiscal.value(2)) + QStringLiteral(",")
                                           + QStringLiteral("CdCfop   = ") + fAspas(fiscal.value(3))
                                           + QStringLiteral(" ")
                                     : QStringLiteral(" "))
                    + QStringLiteral("Where CdPro = ") + fAspas(acabado));
        }

        // cost adjustment
        if (altCusto && r.custo > Currency()) {
            bool grava = true;
            if (comparaCusto)
                grava = custoAtual(acabado) != r.custo;
            if (grava)
                executa(QStringLiteral("insert into EstMov (cdFil, cdEst, tpMov, deMov, dtMov, cdCliFor, cdPro, "
                                       "deNuSerie, qtPro, vlPro, vlVenda, idOrig, cdOrig, CdOrig2, idAltCst, dtIncReg) "
                                       "values ( ")
                        + fAspas(fFilialAtual()) + QStringLiteral(",") + fAspas(estoqueVenda) + QStringLiteral(",")
                        + fAspas(QStringLiteral("E")) + QStringLiteral(",")
                        + fAspas(QStringLiteral("AJUSTE CUSTO - PRODUTO ACABADO: ") + acabado
                                 + QStringLiteral(" (IMPORTADO DE TXT)"))
                        + QStringLiteral(",") + QStringLiteral("Current_Date,") + QStringLiteral("Null,")
                        + fAspas(acabado) + QStringLiteral(",") + QStringLiteral("NULL,") + fAspas(QStringLiteral("0"))
                        + QStringLiteral(", ") + fAspas(fValorSQL(r.custo)) + QStringLiteral(", ") + fAspas(preco)
                        + QStringLiteral(", ") + fAspas(QStringLiteral("IM")) + QStringLiteral(", ")
                        + QStringLiteral("NULL") + QStringLiteral(", ") + QStringLiteral("NULL") + QStringLiteral(", ")
                        + fAspas(QStringLiteral("S")) + QStringLiteral(", Current_TimeStamp)"));
        }

        // composition
        executa(QStringLiteral("Delete From CadComp Where Cdpro = ") + fAspas(acabado));
        executa(QStringLiteral("insert into cadcomp (cdPro, nuSeq, cdComp, qtComp) values ( ") + fAspas(acabado)
                + QStringLiteral(",") + fAspas(QStringLiteral("01")) + QStringLiteral(",") + fAspas(base)
                + QStringLiteral(",")
                + fAspas(unidadeBase == QLatin1String("UN") ? QStringLiteral("1") : fValorSQL(litros))
                + QStringLiteral(")"));
        for (int i = 1; i <= 5; ++i) {
            if (comp[i].trimmed().isEmpty())
                continue;
            executa(QStringLiteral("insert into cadcomp (cdPro, nuSeq, cdComp, qtComp) values ( ") + fAspas(acabado)
                    + QStringLiteral(",") + fAspas(fLPad(QString::number(i + 1), u'0', 2)) + QStringLiteral(",")
                    + fAspas(comp[i].trimmed()) + QStringLiteral(",") + fAspas(fValorSQL(r.qt[i]))
                    + QStringLiteral(")"));
        }
        acabados.insert(chave, acabado);
        ultimoProduto = acabado;
        if (progresso)
            progresso->pAvanca();
    }

    // Steps before the file: the hierarchy codes and the parameters.
    bool prepara()
    {
        TCadProConfig &c = d->cfg;
        hierAcabado = c.param(QStringLiteral("IDIMPORTPRO_DEMASC")).trimmed();
        hierBase = c.param(QStringLiteral("IDIMPORTPRO_DEMASC2")).trimmed();
        hierCorante = c.param(QStringLiteral("IDIMPORTPRO_DEMASC3")).trimmed();
        const QString contate = QStringLiteral(" Contate suporte técnico.");
        if (hierBase.isEmpty()) {
            qordialogs::warn(q, QStringLiteral("Paramêtros de Hierarquia do Produto Base está vazio.") + contate);
            return false;
        }
        if (hierAcabado.isEmpty()) {
            qordialogs::warn(q, QStringLiteral("Paramêtros de Hierarquia do Produto acabado está vazio.") + contate);
            return false;
        }
        if (hierCorante.isEmpty()) {
            qordialogs::warn(q, QStringLiteral("Paramêtros de Hierarquia da Composição está vazio.") + contate);
            return false;
        }
        if (hierBase == hierAcabado || hierCorante == hierAcabado) {
            qordialogs::warn(q, QStringLiteral("Paramêtros de Hierarquia estão Vazios ou incorretos.") + contate);
            return false;
        }
        for (auto *h : {&hierAcabado, &hierBase, &hierCorante})
            if (!h->endsWith(u'.'))
                *h += u'.';
        c.params.insert(QStringLiteral("IDIMPORTPRO_DEMASC"), hierAcabado);
        c.params.insert(QStringLiteral("IDIMPORTPRO_DEMASC2"), hierBase);
        c.params.insert(QStringLiteral("IDIMPORTPRO_DEMASC3"), hierCorante);

        const QStringList p =
            fGetMatrix(q,
                       {QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = "
                                       "'IDIMPORTPROPV_COMPEMUNID'),'UN')IDIMPORTPROPV_COMPEMUNID "),
                        QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = "
                                       "'IDIMPORTPRO_ALTCUSTO'),'S')IDIMPORTPRO_ALTCUSTO "),
                        QStringLiteral("coalesce((select vlparam2 from sysparam where cdparam = "
                                       "'IDIMPORTPRO_ALTCUSTO'),'S')IDIMPORTPRO_ALTCUSTO "),
                        QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = "
                                       "'IDIMPORTPRO_DESCRICAO'), '[COR]<COR >[COD]: BASE [BASE] - [DESC] - "
                                       "[EMB]L')IDIMPORTPRO_DESCRICAO "),
                        QStringLiteral("coalesce((select vlparam2 from sysparam where cdparam = "
                                       "'IDIMPORTPRO_DESCRICAO'), 'BASE [BASE] - [DESC] - [EMB]L')IDIMPORTPRO_DESCRICAO "),
                        QStringLiteral("coalesce((select vlparam3 from sysparam where cdparam = "
                                       "'IDIMPORTPRO_DESCRICAO'), 'CORANTE [CORANTE]')IDIMPORTPRO_DESCRICAO "),
                        QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = "
                                       "'IDIMPORTPRO_CDECFPADRAO'), 'FF') IDIMPORTPRO_CDECFPADRAO "),
                        QStringLiteral("coalesce((select vlparam2 from sysparam where cdparam = "
                                       "'IDIMPORTPRO_ALTERAACAB'), 'N') IDIMPORTPRO_UPDATEACAB ")},
                       QStringLiteral("from rdb$database"))
                .value(0);
        if (fConexaoPrincipalPerdida())
            return false; // the read met the lost link, and the notice told it
        unidadeBase = p.value(0);
        altCusto = p.value(1) == QLatin1String("S");
        comparaCusto = p.value(2) == QLatin1String("S");
        tplAcabado = p.value(3);
        tplBase = p.value(4);
        tplCorante = p.value(5);
        cdEcf = p.value(6);
        alteraAcabado = p.value(7) == QLatin1String("S");
        if (altCusto) {
            estoqueVenda = fSQLValor(q, QStringLiteral("select cdEstVnd from admconfig where cdfil = ")
                                            + fAspas(fFilialAtual()))
                               .toString()
                               .trimmed();
            if (estoqueVenda.isEmpty())
                qordialogs::inform(q, QStringLiteral("Estoque de vendas não configurado corretamente"));
        }
        return true;
    }

    static QString decodifica(const QByteArray &b)
    {
        QString t = QString::fromUtf8(b);
        if (t.contains(QChar::ReplacementCharacter))
            t = QString::fromLatin1(b);
        return t;
    }

    static bool pula(const QString &l)
    {
        return l.trimmed().isEmpty() || l.left(2).trimmed() == QLatin1String("//")
               || l.left(8).trimmed() == QLatin1String("RECORDID");
    }

    // The run over one file, once the parameters are read. False when it ended without a commit.
    bool importa(const QString &arquivo)
    {
        if (!marca(u'I'))
            return false;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            marca(u'D');
            qordialogs::error(q, QStringLiteral("Não foi possível abrir o arquivo: ") + arquivo);
            return false;
        }
        const QList<QByteArray> linhas = f.readAll().split('\n');
        f.close();
        int total = int(linhas.size());
        if (total > 0 && linhas.last().isEmpty())
            --total;
        proximoCodigo = fSQLValor(q, QStringLiteral("select max(CdPro) CdPro from cadPro")).toString().trimmed();
        // the numbering near its end: said before the file is read (each new product of the
        // file takes a code; past the last one the run stops and is undone)
        if (const QString aviso = TCadProClasse::fAvisoCdProRestantes(proximoCodigo); !aviso.isEmpty())
            qordialogs::warn(q, aviso);
        if (total > 5) {
            progresso = new TfSysProgress(q);
            progresso->pInicia(q, 0, total, 0, QStringLiteral("Importando Produtos."));
        }
        bool ok = false;
        qint64 numeroTransacao = -1; // once the commit is sent
        QString marcaGravacao; // likewise
        try {
            try {
                numeroLinha = 0;
                naFilial.clear();
                tr = std::make_unique<fb::Transaction>(fConexaoPrincipal());
                preparaConsultas();
                for (const QByteArray &b : linhas) {
                    ++numeroLinha;
                    QString l = decodifica(b);
                    l.remove(u'\r');
                    l = l.toUpper();
                    if (pula(l))
                        continue;
                    linha(l);
                }
                gravaFiliais();
                liberaConsultas();
                const QString m = fMarcaGravacao(fConexaoPrincipal(), *tr);
                const qint64 n = tr->id();
                marcaGravacao = m;
                numeroTransacao = n;
                tr->commit();
                pGravacaoConfirmada(marcaGravacao);
                tr.reset();
                delete progresso;
                ok = true;
            } catch (const Interrompe &) {
                throw;
            } catch (const std::exception &e) {
                QString msg = QString::fromUtf8(e.what());
                if (const auto *fe = dynamic_cast<const fb::Error *>(&e)) {
                    if (fe->isConnectionLost()) {
                        interrompidaPelaQueda(*fe, numeroTransacao, marcaGravacao);
                        return false;
                    }
                    msg = fe->message();
                }
                liberaConsultas();
                if (tr)
                    tr->rollback();
                tr.reset();
                pAdicionaLog(ultimoComando);
                delete progresso;
                pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na execução: ") + msg + emLinha()
                                 + QStringLiteral("\r\n") + ultimoComando);
            }
            const bool liberado = marca(u'D');
            if (ok && liberado)
                pMensagem(q, nullptr, 3, 5);
            // and what the run left of it
            if (ok)
                if (const QString aviso = TCadProClasse::fAvisoCdProRestantes(proximoCodigo); !aviso.isEmpty())
                    qordialogs::warn(q, aviso);
        } catch (const Interrompe &) {
            return false;
        }
        // the last product handled comes up on the screen
        q->XollaMain->Limpar(q);
        d->cdPro->setText(ultimoProduto);
        const QString masc =
            fSQLValor(q, QStringLiteral("select demasc from cadPro where cdpro = ") + fAspas(ultimoProduto)).toString();
        if (!ultimoProduto.isEmpty())
            q->ValidaCampos(d->cdPro);
        if (d->cbAtualiza_TV->isChecked()) {
            d->deMasc_TV->setText(masc.section(u'.', 0, 0));
            q->AtlzTreeView();
            if (QTreeWidgetItem *no = d->FindItem(masc))
                d->TV->setCurrentItem(no);
        }
        return ok;
    }
};

void TfCadPro::bImportarClick()
{
    for (;;) {
        const int r = fMensagemBotoes(
            QStringLiteral("Deseja Importar os Produtos de um Arquivo de TXT? \r\n\r\nObs: Isso poderá demorar. Nenhum "
                           "usuário deverá alterar o cadastro de Produtos enquanto esse procedimento não finalizar "
                           "(isso Inclui o botão \"Importar Txt\" no Pedido de Venda)."),
            mtConfirmation, mbYes | mbNo | mbIgnore, 0, -1, -1, QString(), {QStringLiteral("IGNORE")},
            {QStringLiteral("Atenção")});
        if (r == mrNo)
            return;
        if (r == mrYes)
            break;
    }
    TImportacao imp{this, d.get()};
    if (!imp.prepara())
        return;
    const QString arquivo = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                         QStringLiteral("Arquivos texto (*.txt);;Todos (*)"));
    if (arquivo.isEmpty())
        return;
    imp.importa(arquivo);
}

bool TfCadPro::fImportaArquivo(const QString &arquivo)
{
    TImportacao imp{this, d.get()};
    return imp.prepara() && imp.importa(arquivo);
}

bool fImportacaoEmCurso(QWidget *tela)
{
    QString dono;
    try {
        fb::Attachment &db = fConexaoPrincipal();
        // the monitoring tables are read as they were at the first look of a transaction:
        // a transaction of its own sees the connections of now
        fb::Transaction tr(db, fb::Access::ReadOnly);
        fb::Statement st(db, tr,
                         QStringLiteral("select p.vlParam1, p.vlParam2, p.vlParam3, current_user, "
                                        "(select count(*) from mon$attachments a "
                                        "where cast(a.mon$attachment_id as varchar(20)) = trim(p.vlParam2)) "
                                        "from SysParam p where p.cdParam = ?"));
        st.bind({kLote});
        st.execute();
        if (!st.fetch())
            return false;
        if (st.text(0).trimmed() != QLatin1String("S"))
            return false;
        dono = st.text(1).trimmed();
        const bool mesmoUsuario = st.text(2).trimmed().compare(st.text(3).trimmed(), Qt::CaseInsensitive) == 0;
        const bool vivo = st.toInt64(4) > 0;
        st.close();
        tr.commit();
        if (dono.isEmpty() || !mesmoUsuario || vivo)
            return true;
    } catch (const fb::Error &e) {
        // a lost link is told by the save that follows
        if (!e.isConnectionLost())
            pMensagemSimples(QStringLiteral("Ocorreu o seguinte erro na consulta: ") + e.message());
        return false;
    }
    // left by a program that ended without taking it back: taken away now, unless another
    // import took the mark meanwhile
    fSQLExecUnico(tela, QStringLiteral("delete from SysParam where cdParam = ") + fAspas(kLote)
                            + QStringLiteral(" and vlParam2 = ") + fAspas(dono));
    return false;
}
