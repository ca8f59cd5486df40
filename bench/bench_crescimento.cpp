// The partner and product look-ups' searches on a registry grown one save at a time
// (10,000, 100,000 and 1,000,000 partners and products by default), each on the road the
// look-up takes without its word tables ("before") and on its road now, the two alternating
// in one run, the road that goes first swapping every round.
//
// - The fixture: partners and products as a company's registry gathers them (names of a
//   few very common surnames and first names and a long tail of rare ones, about a third
//   typed without accents, companies with their suffixes; products of a few very common
//   kinds with materials, sizes and brands), saved one at a time, each in its own
//   transaction through the tables' triggers (the word rows included) with what a save
//   through the screens writes beside it (the row of the branch and an audit row per
//   statement), the codes in the order of the saves and the names in no order at all; between
//   the saves, about one row in eight edited (a name or description typed again, its word
//   rows removed and added again), some soon after their save and some long after, and a share
//   deleted (of a million, 999,000 partners and 989,000 products left); some descriptions hold
//   words of one or two characters standing alone (a group's number, a size). Built once into the
//   given folder (grown-v7-<rows>.fdb) and reused by later runs; the new indexes are added to
//   an older fixture at start, as the program does.
// - A search: the look-up's statement as its refresh builds it (the looks it takes to
//   choose its road inside the time), opened on the connection's kept read transaction, its
//   first page of 100 rows read and painted in a plain table view on screen. Before the
//   timing, the whole result of each road, every column of every row, is compared with a
//   plain scan (the folded LIKE over the whole table, sorted after the read).
// - New code (products, partners): the highest code read for the next one. Before:
//   max() reading the table (the plan without the descending index); now: max() as the
//   screens ask it. Printed beside the raw insert of one row, and the new code plus the
//   insert against the insert alone.
//
// Usage: bench_crescimento <fixture folder> [rounds] [rows ...]   (defaults 5; 10000 100000 1000000;
// rounds 0 only grows the fixtures)
// With QOR_BENCH_SQL set, each search's statement now and its plan go to the error output;
// with QOR_BENCH_SO_TEMPOS set, the results are not compared (the times only); with
// QOR_BENCH_SO_AGORA set, the road before is neither compared nor timed (printed as 0); with
// QOR_BENCH_BUSCAS set, only the searches whose step holds one of its texts (split at |); with
// QOR_BENCH_PASSOS set, one more search of the road now after the timing, each call into the
// client library printed with the time since the one before it and its statement's beginning;
// with QOR_BENCH_SEM_CURTAS set, the products' word table as the version before left it (see
// medeTamanho: on a copy of the fixture).

#include "BenchSupport.h"
#include "DatabaseCreator.h"
#include "FbObserver.h"
#include "QorControls.h"
#include "QorDialogs.h"
#include "QorQueryDataSet.h"
#include "UCnsCadCliFor.h"
#include "UCnsCadPro.h"
#include "UCnsCadProSQL.h"
#include "UQorLogin.h"

#include <ibase.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdio>
#include <random>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <tuple>

namespace {

using bench::median;

// Codes have six digits: the largest fixture stops short of the last ones so that a new
// code still fits.
int codigos(int rows) { return std::min(rows, 999000); }

// Names as a registry gathers them: the rank of a name drawn with a weight falling as 1/rank
// (the first few very common, a long tail of rare ones), the tail made of syllables.
class Nomes
{
public:
    explicit Nomes(quint32 semente) : m_g(semente) {}

    double u() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_g); }
    bool chance(double p) { return u() < p; }
    int ate(int n) { return int(m_g() % quint32(n)); }
    // a rank in [0, n), weight 1/(rank + 1)
    int zipf(int n) { return std::min(n - 1, int(std::exp(u() * std::log(double(n) + 1.0))) - 1); }
    // a rank in [0, n), weight 1/(rank + 1)^s: with s above 1 the head takes more (a real
    // registry's SILVA is in one name of six, where 1/rank over 20,000 surnames gives one in 11)
    int zipf(int n, double s)
    {
        const double a = 1.0 - s;
        const double r = std::pow(1.0 - u() * (1.0 - std::pow(double(n) + 1.0, a)), 1.0 / a);
        return std::clamp(int(r) - 1, 0, n - 1);
    }
    // a word of the list's head, or beyond it one of `cauda` made of syllables; `s` the
    // weight's exponent (1: 1/rank)
    QString palavra(const QStringList &cabeca, int cauda, const char *const *s1, int n1, const char *const *s2, int n2,
                    const char *const *s3, int n3, double s = 1.0)
    {
        const int r = s == 1.0 ? zipf(int(cabeca.size()) + cauda) : zipf(int(cabeca.size()) + cauda, s);
        if (r < cabeca.size())
            return cabeca.at(r);
        int k = r - int(cabeca.size());
        QString w = QString::fromUtf8(s1[k % n1]);
        k /= n1;
        w += QString::fromUtf8(s2[k % n2]);
        k /= n2;
        if (k % 3 == 1)
            w += QString::fromUtf8(s2[(k / 3) % n2]);
        w += QString::fromUtf8(s3[(k / 3 / n2) % n3]);
        return w;
    }
    static QString semAcento(const QString &s)
    {
        QString d = s.normalized(QString::NormalizationForm_D);
        d.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036f}]")));
        return d;
    }

private:
    std::mt19937 m_g;
};

const char *const kS1[] = {"BAR", "CAR", "MEN", "VAS", "TEI", "FON", "GUI", "MOR", "PAS", "SAL", "BEL", "COR", "FRA",
                           "GAL", "LOU", "MAR", "NOR", "QUEI", "RAM", "TAV", "BOR", "DUR", "ES", "IR", "VAL"};
const char *const kS2[] = {"RO", "TA", "DI", "LE", "NA", "VE", "CHI", "LA", "GUE", "MI", "SO", "TO", "RI", "BE", "ZE", "CU"};
const char *const kS3[] = {"DO", "RA", "NHO", "LHO", "SA", "RES", "TOS", "NES", "LIS", "RIM", "GAS", "ZIO", "VAL",
                           "DES", "NI", "ÃO", "ÉS", "INA"};

// A common word with a rare one, the rare one a word of the tail the fixture of a million rows
// holds a few tens of times (MENROTADO: 49 names; MENRORODO: 84 descriptions).
const char kRaroParceiro[] = "SILVA MENROTADO";
const char kRaroProduto[] = "PARAFUSO MENRORODO";

// The exponent of the names' weights (see Nomes::zipf).
constexpr double kPesoNomes = 1.16;

QStringList lista(const char *texto) { return QString::fromUtf8(texto).split(u' ', Qt::SkipEmptyParts); }

struct Parceiro
{
    QString nome, fantasia, documento;
    QChar pessoa;
    QString status;
};

// A person (first names, a particle now and then, one or two surnames) or a company (an
// activity and a surname or a place, a company suffix), typed without accents on about a
// third of the rows.
Parceiro parceiro(Nomes &n)
{
    static const QStringList sobrenomes = lista(
        "SILVA SANTOS OLIVEIRA SOUZA RODRIGUES FERREIRA ALVES PEREIRA LIMA GOMES COSTA RIBEIRO MARTINS CARVALHO "
        "ALMEIDA LOPES SOUSA FERNANDES VIEIRA BARBOSA ROCHA DIAS NASCIMENTO ANDRADE MOREIRA NUNES MARQUES MACHADO "
        "MENDES FREITAS CARDOSO RAMOS GONÇALVES SANTANA TEIXEIRA ARAÚJO CAVALCANTI MELO MONTEIRO CORREIA PINTO "
        "MOURA CAMPOS BATISTA BEZERRA JESUS AZEVEDO SILVEIRA PEIXOTO BRANDÃO CONCEIÇÃO MAGALHÃES LEMOS GUIMARÃES "
        "D'ÁVILA FALCÃO SILVESTRE ASSUNÇÃO LACERDA PRADO BRAGA");
    static const QStringList nomes = lista(
        "JOSÉ MARIA JOÃO ANA ANTÔNIO FRANCISCO CARLOS PAULO PEDRO LUCAS LUIZ MARCOS LUÍS GABRIEL RAFAEL FRANCISCA "
        "DANIEL MARCELO BRUNO EDUARDO FELIPE RAIMUNDO RODRIGO ANTÔNIA ADRIANA JULIANA MÁRCIA FERNANDA PATRÍCIA ALINE "
        "SANDRA CAMILA AMANDA BRUNA JÉSSICA LETÍCIA JÚLIA LUCIANA VANESSA MARIANA SEBASTIÃO FÁBIO ANDRÉ SÉRGIO "
        "VINÍCIUS MATHEUS GUILHERME LEANDRO TIAGO JOSEFA SILVANA SILVANO SÍLVIO SÍLVIA JOSIANE JOSUÉ CONCEIÇÃO HELENA "
        "RENATA JÚLIO");
    static const QStringList particulas = lista("DA DOS DE DAS");
    static const QStringList atividades = lista(
        "COMÉRCIO MERCADO TRANSPORTES DISTRIBUIDORA AGROPECUÁRIA MATERIAIS SUPERMERCADO PADARIA AUTO INDÚSTRIA "
        "CONSTRUTORA FARMÁCIA CEREALISTA ATACADO LATICÍNIOS FRIGORÍFICO MADEIREIRA OFICINA POSTO PAPELARIA");
    static const QStringList complementos =
        QString::fromUtf8("DE MADEIRAS|DE ALIMENTOS|E SERVIÇOS|DE CEREAIS|PEÇAS|DE CONSTRUÇÃO|E TRANSPORTES|DE PAPEL")
            .split(u'|');
    static const QStringList lugares = lista("SÃO_JOSÉ BOA_VISTA SANTA_RITA NOVA_ERA SÃO_JOÃO BELA_VISTA "
                                             "PORTO_ALEGRE SANTO_ANTÔNIO TRÊS_IRMÃOS ESTRELA");
    static const QStringList sufixos = lista("LTDA LTDA LTDA LTDA ME ME EIRELI S/A EPP S.A.");
    // what a company's full name says it deals in, and its suffixes there
    static const QStringList ramos = QString::fromUtf8(
        "DE MATERIAIS DE CONSTRUÇÃO|DE PEÇAS E ACESSÓRIOS PARA VEÍCULOS|DE PRODUTOS ALIMENTÍCIOS|DE CEREAIS E GRÃOS|"
        "DE FERRAGENS E FERRAMENTAS|E REPRESENTAÇÕES COMERCIAIS|DE MÁQUINAS E EQUIPAMENTOS AGRÍCOLAS|"
        "DE EMBALAGENS PLÁSTICAS|DE MADEIRAS E DERIVADOS|DE PRODUTOS DE LIMPEZA|DE CARNES E DERIVADOS|"
        "E TRANSPORTES RODOVIÁRIOS DE CARGAS")
                                          .split(u'|');
    static const QStringList sufixosLongos = QStringLiteral("LTDA|LTDA ME|ME|EIRELI ME|LTDA EPP|S/A").split(u'|');
    // the weights of a registry grown from common Brazilian names: SILVA in one name of six,
    // JOSÉ and MARIA each in about one of ten
    auto sobrenome = [&] { return n.palavra(sobrenomes, 20000, kS1, 25, kS2, 16, kS3, 18, kPesoNomes); };
    auto nome = [&] { return n.palavra(nomes, 3000, kS2, 16, kS1, 25, kS3, 18, kPesoNomes); };
    Parceiro p;
    // a name of seven to twelve words, as a few in a hundred are: a company's full name
    // (activity, what it deals in, who, suffixes: "COMÉRCIO DE MATERIAIS DE CONSTRUÇÃO SILVA &
    // SANTOS LTDA ME") or a person named whole, particles and all
    const double longo = n.u();
    if (longo < 0.012) {
        p.pessoa = u'F';
        p.nome = nome() + u' ' + nome() + u' ' + particulas.at(n.zipf(4)) + u' ' + sobrenome() + u' '
                 + particulas.at(n.zipf(4)) + u' ' + sobrenome() + u' ' + sobrenome();
        if (n.chance(0.5))
            p.nome += u' ' + particulas.at(n.zipf(4)) + u' ' + sobrenome();
        if (n.chance(0.2))
            p.nome += n.chance(0.5) ? QStringLiteral(" FILHO") : QStringLiteral(" NETO");
    } else if (longo < 0.03) {
        p.pessoa = u'J';
        const QString atividade = atividades.at(n.zipf(int(atividades.size())));
        const QString quem = n.chance(0.5) ? sobrenome() + QStringLiteral(" & ") + sobrenome()
                                           : nome() + u' ' + particulas.at(n.zipf(4)) + u' ' + sobrenome();
        p.nome = atividade + u' ' + ramos.at(n.zipf(int(ramos.size()))) + u' ' + quem + u' '
                 + sufixosLongos.at(n.ate(int(sufixosLongos.size())));
        if (n.chance(0.8))
            p.fantasia = atividade + u' ' + quem.section(u' ', -1);
    } else if (n.chance(0.65 / 0.97)) {
        p.pessoa = u'F';
        p.nome = nome();
        if (n.chance(0.3))
            p.nome += u' ' + nome();
        if (n.chance(0.3))
            p.nome += u' ' + particulas.at(n.zipf(4));
        p.nome += u' ' + sobrenome();
        if (n.chance(0.55))
            p.nome += u' ' + sobrenome();
        if (n.chance(0.2))
            p.fantasia = p.nome.section(u' ', 0, 0) + u' ' + p.nome.section(u' ', -1);
    } else {
        p.pessoa = u'J';
        const QString atividade = atividades.at(n.zipf(int(atividades.size())));
        QString quem;
        const double q = n.u();
        if (q < 0.5)
            quem = sobrenome();
        else if (q < 0.65)
            quem = sobrenome() + QStringLiteral(" & ") + sobrenome();
        else if (q < 0.85)
            quem = QString(lugares.at(n.zipf(int(lugares.size())))).replace(u'_', u' ');
        else
            quem = nome() + u' ' + sobrenome();
        p.nome = atividade;
        if (n.chance(0.3))
            p.nome += u' ' + complementos.at(n.ate(int(complementos.size())));
        p.nome += u' ' + quem;
        if (n.chance(0.9))
            p.nome += u' ' + sufixos.at(n.ate(int(sufixos.size())));
        if (n.chance(0.8))
            p.fantasia = (n.chance(0.5) ? atividade : QStringLiteral("CASA")) + u' ' + quem.section(u' ', -1);
    }
    if (n.chance(0.35)) {
        p.nome = Nomes::semAcento(p.nome);
        p.fantasia = Nomes::semAcento(p.fantasia);
    }
    const int digitos = p.pessoa == u'F' ? 11 : 14;
    for (int i = 0; i < digitos; ++i)
        p.documento += QChar(u'0' + n.ate(10));
    const double s = n.u();
    p.status = s < 0.03 ? QStringLiteral("I") : s < 0.05 ? QStringLiteral("C") : s < 0.06 ? QStringLiteral("B") : QString();
    return p.nome.size() > 100 ? (p.nome.truncate(100), p) : p;
}

struct Produto
{
    QString descricao, mascara;
};

// A kind of product (a few very common), a material or finish or two, a size written as
// stores write it ("40X30X20", "3/8", "500ML", "10MM"), now and then a brand.
Produto produto(Nomes &n)
{
    static const QStringList tipos = lista(
        "PARAFUSO CAIXA SACO FITA TUBO PORCA ARRUELA CHAPA BARRA TAMPA FRASCO ETIQUETA BOBINA CONEXÃO LUVA BUCHA "
        "PREGO REBITE MOLA PINO CABO FIO ABRAÇADEIRA DOBRADIÇA CADEADO TORNEIRA REGISTRO JOELHO ADAPTADOR "
        "LIXA BROCA DISCO SERRA MARTELO ALICATE CHAVE TRENA NÍVEL TINTA VERNIZ MASSA SELADOR PINCEL ROLO "
        "CIMENTO ARGAMASSA AREIA TELHA TIJOLO BLOCO VIGA CALHA RUFO MANTA LONA CORDA CORRENTE GANCHO SUPORTE "
        "PRATELEIRA BANDEJA POTE COPO PRATO TALHER GUARDANAPO SACOLA FILME PAPEL PAPELÃO ENVELOPE PASTA");
    static const QStringList materiais = lista(
        "AÇO INOX PLÁSTICO PAPELÃO ZINCADO GALVANIZADO ALUMÍNIO LATÃO COBRE NYLON BORRACHA MADEIRA PVC ONDULADO "
        "KRAFT BRANCO PRETO AZUL TRANSPARENTE SEXTAVADO PHILLIPS FENDA CROMADO POLIDO FOSCO ACRÍLICO "
        "REFORÇADO LISO DUPLO SIMPLES");
    static const QStringList marcas = lista("TRAMONTINA VONDER GERDAU TIGRE AMANCO SUVINIL CORAL 3M BOSCH STANLEY");
    static const QStringList usos = QString::fromUtf8(
        "PARA MADEIRA|USO GERAL|PARA CONCRETO E ALVENARIA|PARA PAREDES INTERNAS E EXTERNAS|USO PROFISSIONAL|"
        "PARA ÁREAS ÚMIDAS|LINHA INDUSTRIAL PESADA|PARA ALIMENTOS|RESISTENTE AO CALOR|ACABAMENTO PREMIUM")
                                          .split(u'|');
    static const QStringList embalagens = QString::fromUtf8(
        "EMBALAGEM COM 100 UNIDADES|PACOTE COM 50 UNIDADES|KIT COM 10 PEÇAS|EMBALAGEM ECONÔMICA|"
        "CARTELA COM 12 UNIDADES|FARDO COM 24 UNIDADES")
                                              .split(u'|');
    Produto p;
    const int t = n.zipf(int(tipos.size()));
    p.descricao = tipos.at(t);
    p.descricao += u' ' + materiais.at(n.zipf(int(materiais.size())));
    if (n.chance(0.4))
        p.descricao += u' ' + materiais.at(n.zipf(int(materiais.size())));
    const int medidas[] = {2, 3, 4, 5, 6, 8, 10, 12, 15, 16, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 100, 120, 150, 200};
    auto medida = [&] { return QString::number(medidas[n.zipf(24)] * (n.chance(0.1) ? 10 : 1)); };
    const double f = n.u();
    if (f < 0.35)
        p.descricao += u' ' + medida() + u'X' + medida() + (n.chance(0.5) ? u'X' + medida() : QString());
    else if (f < 0.5)
        p.descricao += u' ' + QString::number(1 + n.ate(7)) + u'/' + QString::number(8 << n.ate(2));
    else if (f < 0.65)
        p.descricao += u' ' + medida() + QStringLiteral("MM");
    else if (f < 0.8)
        p.descricao += u' ' + medida() + (n.chance(0.5) ? QStringLiteral("ML") : QStringLiteral("KG"));
    else
        p.descricao += u' ' + medida() + QStringLiteral("UN");
    if (n.chance(0.3))
        p.descricao += u' ' + marcas.at(n.zipf(int(marcas.size())));
    if (n.chance(0.3))
        p.descricao += u' ' + n.palavra({}, 5000, kS1, 25, kS2, 16, kS3, 18); // a model or a line
    // a catalogue reference on one product in eight (REF.0153: "01" in some hundreds of them)
    if (n.chance(0.125))
        p.descricao += QStringLiteral(" REF.%1").arg(n.ate(10000), 4, 10, QLatin1Char('0'));
    // a description of seven words and more, as a few in a hundred are: its use and its pack
    // ("PARAFUSO SEXTAVADO AÇO INOX 3/8 PARA MADEIRA EMBALAGEM COM 100 UNIDADES"); the words of
    // the use and the pack are no kind's, so two kinds still never meet
    if (n.chance(0.035)) {
        p.descricao += u' ' + usos.at(n.zipf(int(usos.size())));
        if (n.chance(0.7))
            p.descricao += u' ' + embalagens.at(n.zipf(int(embalagens.size())));
    }
    // words of one or two characters standing alone, as stores type them: a group's number
    // ("01"..."09"), a size or a thickness ("25", "16"), a volume ("2L"), a line ("II"); drawn
    // apart, so that every other draw of the fixture stays as it was
    {
        static Nomes curtas(61);
        static const char *const soltas[] = {"1", "2", "10", "12", "15", "16", "20", "25", "50"};
        if (curtas.chance(0.03))
            p.descricao += QStringLiteral(" 0%1").arg(1 + curtas.ate(9));
        if (curtas.chance(0.04))
            p.descricao += u' ' + QLatin1String(soltas[curtas.zipf(int(std::size(soltas)))]);
        if (curtas.chance(0.004))
            p.descricao += QStringLiteral(" 2L");
        if (curtas.chance(0.004))
            p.descricao += QStringLiteral(" II");
    }
    if (n.chance(0.35))
        p.descricao = Nomes::semAcento(p.descricao);
    // the hierarchy is the store's departments, not the kinds: each kind sold in three of the
    // forty groups (a screw in hardware, carpentry and the car parts), each group holding kinds
    // of every frequency, so a kind's rows lie spread through the list's order as a company's
    // products do (grouped by kind, the first rows of the list were all of the commonest kinds)
    p.mascara = QStringLiteral("1.%1").arg((t * 17 + 13 * n.ate(3) + 7) % 40 + 1, 2, 10, QLatin1Char('0'));
    if (p.descricao.size() > 100)
        p.descricao.truncate(100);
    return p;
}

// Forced writes of the file on or off (the engine keeps the setting in its header): off while
// the fixture grows, so that its hundreds of thousands of commits do not each wait for the disk.
void escritaForcada(const QString &path, bool ligada)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    const QByteArray u = "SYSDBA", s = "bench";
    dpb.append(char(isc_dpb_user_name)).append(char(u.size())).append(u);
    dpb.append(char(isc_dpb_password)).append(char(s.size())).append(s);
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(ligada ? 1 : 0));
    ISC_STATUS_ARRAY st;
    isc_db_handle h = 0;
    const QByteArray p = path.toLocal8Bit();
    if (isc_attach_database(st, short(p.size()), p.constData(), &h, short(dpb.size()), dpb.constData()))
        std::fprintf(stderr, "forced writes not changed\n");
    else
        isc_detach_database(st, &h);
}

// The rows as a registry gets them: one partner or product saved at a time, each in its own
// transaction through the table's triggers (word rows included), with the branch's row and
// the audit rows (in the main database, as where no log database is set up) a save through
// the screens writes, the codes in the order of the saves and the names in no order at all.
// Between the saves, rows are edited and deleted as a company does it: a name or description
// typed again (its word rows removed and added again, the row's record versions), some soon
// after their save and some long after, and a share of the rows deleted with their branch
// rows (their index entries and word rows gone through the engine's garbage collection). The
// rows and the edits are made here, put in tables of their own in one go, and then saved one
// by one inside the engine (an autonomous transaction a save), a block at a time, by four
// connections at once. Of a million: 999,500 saves of each, 500 partners and 10,500 products
// deleted (999,000 and 989,000 left), about one row in eight edited.
struct Crescimento
{
    int saves, parceirosExcluidos, produtosExcluidos;
};
Crescimento crescimento(int rows)
{
    return {codigos(rows) + rows / 2000, rows / 2000, rows / 2000 + rows / 100};
}

void cresce(fb::Attachment &db, const QString &path, int rows)
{
    const Crescimento g = crescimento(rows);
    const int saves = g.saves;
    const int bloco = 10000, conexoes = 4;
    db.executeImmediate(QStringLiteral(
        "create table GROW_CLIFOR (nuSeq integer not null primary key, nmCliFor varchar(100), nmFantasia "
        "varchar(100), tpPessoa char(1), nuCpfCnpj varchar(14), tpStatus char(1))"));
    db.executeImmediate(QStringLiteral(
        "create table GROW_PRO (nuSeq integer not null primary key, dePro varchar(100), deMasc varchar(20))"));
    // the edits and deletions, each done after the save of step nuSeq: idTab C a partner, P a
    // product; tpOp A an edit (the new name and trade name, or description), E a deletion
    db.executeImmediate(QStringLiteral(
        "create table GROW_OPS (nuSeq integer not null, nuOrd integer not null, idTab char(1), tpOp char(1), "
        "cd varchar(6), nm varchar(100), fa varchar(100), de varchar(100), primary key (nuSeq, nuOrd))"));
    Nomes n(58);
    {
        fb::Transaction tr(db);
        fb::Statement a(db, tr, QStringLiteral("insert into GROW_CLIFOR values (?, ?, ?, ?, ?, ?)"));
        fb::Statement b(db, tr, QStringLiteral("insert into GROW_PRO values (?, ?, ?)"));
        for (int i = 1; i <= saves; ++i) {
            const Parceiro p = parceiro(n);
            a.bind({i, p.nome, p.fantasia.isEmpty() ? fb::Param() : fb::Param(p.fantasia), QString(p.pessoa),
                    p.documento, p.status.isEmpty() ? fb::Param() : fb::Param(p.status)});
            a.execute();
            const Produto q = produto(n);
            b.bind({i, q.descricao, q.mascara});
            b.execute();
        }
        // When a row is edited or deleted: soon after its save (in its own block of saves,
        // which one connection saves in order) or long after (four blocks on at least: a
        // connection starts a block once every block four before it is done). -1: no step.
        const auto quando = [&](int alvo) {
            const int fimBloco = std::min(saves, ((alvo - 1) / bloco + 1) * bloco);
            const int tarde = ((alvo - 1) / bloco + 4) * bloco + 1;
            const bool logo = n.chance(0.5);
            if ((logo || tarde > saves) && fimBloco > alvo)
                return alvo + 1 + n.ate(fimBloco - alvo);
            if (tarde <= saves)
                return tarde + n.ate(saves - tarde + 1);
            return -1;
        };
        struct Op
        {
            int passo;
            QChar tabela, tipo;
            int alvo;
            QString nm, fa, de;
        };
        std::vector<Op> ops;
        for (const auto &[tabela, quantas] : {std::pair{u'C', g.parceirosExcluidos}, std::pair{u'P', g.produtosExcluidos}}) {
            std::vector<char> excluida(size_t(saves) + 1, 0);
            for (int k = 0; k < quantas;) {
                const int alvo = 1 + n.ate(saves);
                const int passo = excluida[size_t(alvo)] ? -1 : quando(alvo);
                if (passo < 0)
                    continue;
                excluida[size_t(alvo)] = 1;
                ops.push_back({passo, QChar(tabela), u'E', alvo, {}, {}, {}});
                ++k;
            }
        }
        // one row in eight edited, a few of them twice or more (the target drawn again)
        for (const QChar tabela : {QChar(u'C'), QChar(u'P')})
            for (int k = 0; k < saves / 8; ++k) {
                const int alvo = 1 + n.ate(saves);
                const int passo = quando(alvo);
                if (passo < 0)
                    continue;
                Op o{passo, tabela, u'A', alvo, {}, {}, {}};
                if (tabela == u'C') {
                    const Parceiro p = parceiro(n);
                    o.nm = p.nome;
                    o.fa = p.fantasia;
                } else {
                    o.de = produto(n).descricao;
                }
                ops.push_back(o);
            }
        std::stable_sort(ops.begin(), ops.end(), [](const Op &x, const Op &y) { return x.passo < y.passo; });
        fb::Statement c(db, tr, QStringLiteral("insert into GROW_OPS values (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (size_t i = 0; i < ops.size(); ++i) {
            const Op &o = ops[i];
            const auto texto = [](const QString &t) { return t.isEmpty() ? fb::Param() : fb::Param(t); };
            c.bind({o.passo, int(i), QString(o.tabela), QString(o.tipo),
                    QStringLiteral("%1").arg(o.alvo, 6, 10, QLatin1Char('0')), texto(o.nm), texto(o.fa), texto(o.de)});
            c.execute();
        }
        tr.commit();
        std::printf("  %d saves of each, %zu edits and deletions between them\n", saves, ops.size());
    }
    // four connections saving at once, as the terminals of a company do, each a block of
    // rows at a time
    // The audit rows' text, as the screens write it: the whole insert, every column the screen
    // saves (the partner screen's 70, most of them empty on a new row), its values quoted.
    const QString textoParceiro = QStringLiteral(
        "q'{insert into cadclifor (cdclifor, nmclifor, nmfantasia, dtcad, idCli, idFor, idTran, cdSegmento, "
        "cdFunc, nuDiasCaren, tppessoa, nucpfcnpj, nurgie, dtNasc, idVlrVenda, deobs, deEndereco, deNroRua, "
        "deComplem, deBairro, cdCid, cdCep, deContato, nuFone, nuFoneCom, nuFax, nuCelular, deEmail, tpEstCiv, "
        "idSexo, idMail, peIcmsVnd, peIcmsCmp, peINSS, deTpPgto, dePrazo, deDesc, deData, deRespFin, deObsVnd, "
        "cdprazo, idostrel, nuplaca, cdufplaca, idProtesta, CdDoc, PeDescFin, IdAprovado, idEtiqueta, CdRegiao, "
        "dtContrato, dtValContrato, TpNivel, TpCli, TpRegimeTrib, NuDiasValAvisaContrato, nuSeqRegiao, idReplicar, "
        "deObsImp, CdPreco, PeDescVnd, tpEnvio, cdDocCobranca, idConsolida, deEmailCobranca, deEmailFin, "
        "deEmailComerc, idIndenizacao, idEstrangeiro, cdrepresentante, idSomaIR, cdUsuaInc ) values ('}' || :cd "
        "|| q'{','}' || replace(:nm, '''', '''''') || q'{','}' || coalesce(replace(:fa, '''', ''''''), '') || "
        "q'{',current_date,'S','}' || iif(mod(:s, 7) = 0, 'S', 'N') || q'{','N',NULL,NULL,NULL,'}' || :pe || "
        "q'{','}' || :doc || q'{',NULL,NULL,'N',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,"
        "'O','M','N',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'N',NULL,NULL,'N',NULL,NULL,'S','N',NULL,"
        "NULL,NULL,NULL,NULL,NULL,NULL,NULL,'S',NULL,NULL,NULL,NULL,NULL,'N',NULL,NULL,NULL,'N','N',NULL,'N',"
        "'ADM')}'");
    // the product screen's insert, the columns of a new product typed with its description,
    // department, unit and price
    const QString textoProduto = QStringLiteral(
        "q'{insert into cadpro (cdpro, tppro, demasc, depro, cdunmed, vlvenda, idativo, idservpro, dtcad, "
        "cdGrupo, cdProRef, cdBarra, qtPesoLiq, qtPesoBru, vlCusto, vlLucro, vlComissao, peIcms, peIpi, cdNcm, "
        "cdCest, deObs, idBalanca, idEtiqueta, cdUsuaInc) values ('}' || :cd || q'{','P','}' || :ma || q'{','}' "
        "|| replace(:de, '''', '''''') || q'{','UN',}' || (10 + mod(:s, 500)) || q'{,'S','P',current_date,NULL,"
        "NULL,NULL,0,0,0,0,0,0,0,NULL,NULL,NULL,'N','N','ADM')}'");
    QElapsedTimer t;
    t.start();
    std::atomic<int> proximo{0}, feitas{0};
    // the blocks done, for the edits of rows saved long before: a block starts once every
    // block four before it is done (the lowest block under way never waits)
    std::mutex mFeitos;
    std::condition_variable cvFeitos;
    std::vector<char> feitos(size_t((saves + bloco - 1) / bloco), 0);
    int prefixo = 0; // the blocks done from the first on
    std::vector<std::thread> caixas;
    for (int k = 0; k < conexoes; ++k)
        caixas.emplace_back([&] {
          try {
            fb::Attachment c;
            c.attach(path, QStringLiteral("SYSDBA"), QStringLiteral("bench"));
            for (int de; (de = proximo.fetch_add(bloco) + 1) <= saves;) {
                const int numero = (de - 1) / bloco;
                {
                    std::unique_lock<std::mutex> l(mFeitos);
                    cvFeitos.wait(l, [&] { return prefixo >= numero - 3; });
                }
                c.executeImmediate(QStringLiteral(
                    "execute block as declare s integer; declare nm varchar(100); declare fa varchar(100); "
                    "declare pe char(1); declare doc varchar(14); declare st char(1); declare de varchar(100); "
                    "declare ma varchar(20); declare cd varchar(6); declare tb char(1); declare op char(1); "
                    "declare ocd varchar(6); declare onm varchar(100); declare ofa varchar(100); "
                    "declare ode varchar(100); begin "
                    "for select c.nuSeq, c.nmCliFor, c.nmFantasia, c.tpPessoa, c.nuCpfCnpj, c.tpStatus, p.dePro, "
                    "p.deMasc from GROW_CLIFOR c join GROW_PRO p on p.nuSeq = c.nuSeq where c.nuSeq between %1 and "
                    "%2 order by c.nuSeq into s, nm, fa, pe, doc, st, de, ma do begin "
                    "cd = lpad(:s, 6, '0'); "
                    // a partner's save: the row, its branch row, an audit row for each
                    "in autonomous transaction do begin "
                    "insert into CADCLIFOR (cdCliFor, nmCliFor, nmFantasia, dtCad, idCli, idFor, idTran, tpPessoa, "
                    "nuCpfCnpj, tpStatus, idReplicar, cdUsuaInc) values (:cd, :nm, :fa, current_date, 'S', "
                    "iif(mod(:s, 7) = 0, 'S', 'N'), 'N', :pe, :doc, :st, 'S', 'ADM'); "
                    "insert into CADCLIFORFIL (CdCliForFil, CdFilial, IdMostrar, cdUsuaInc) "
                    "values (:cd, '01', 'S', 'ADM'); "
                    "insert into SYSLOG (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) values "
                    "(current_timestamp, 'I', %3, 'CAD1600', 'CADCLIFOR', 'S', 'ADM'); "
                    "insert into SYSLOG (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) values "
                    "(current_timestamp, 'I', q'{insert into CadCliForFil (CdCliForFil,CdFilial, IdMostrar, "
                    "cdUsuaInc) values ( '}' || :cd || q'{','01','S', 'ADM')}', 'CAD1600', 'CADCLIFORFIL', 'S', "
                    "'ADM'); "
                    "end "
                    // a product's save: the same
                    "in autonomous transaction do begin "
                    "insert into CADPRO (cdPro, tpPro, deMasc, dePro, cdUnMed, vlVenda, idAtivo, idServPro, DtCad, "
                    "cdUsuaInc) values (:cd, 'P', :ma, :de, 'UN', 10 + mod(:s, 500), 'S', 'P', current_date, "
                    "'ADM'); "
                    "insert into CADPROFIL (cdProduto, CdFilial, IdMostrar, cdUsuaInc) "
                    "values (:cd, '01', 'S', 'ADM'); "
                    "insert into SYSLOG (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) values "
                    "(current_timestamp, 'I', %4, 'PRD1100', 'CADPRO', 'S', 'ADM'); "
                    "insert into SYSLOG (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) values "
                    "(current_timestamp, 'I', q'{insert into CadProFil (cdProduto, CdFilial, IdMostrar, "
                    "cdUsuaInc) values ( '}' || :cd || q'{','01','S', 'ADM')}', 'PRD1100', 'CADPROFIL', 'S', "
                    "'ADM'); "
                    "end "
                    // the edits and deletions due after this save, each a save of its own
                    "for select idTab, tpOp, cd, nm, fa, de from GROW_OPS where nuSeq = :s order by nuOrd "
                    "into tb, op, ocd, onm, ofa, ode do "
                    "in autonomous transaction do begin "
                    "if (tb = 'C' and op = 'A') then begin "
                    "update CADCLIFOR set nmCliFor = :onm, nmFantasia = :ofa, cdUsuaAlt = 'ADM' where cdCliFor = :ocd; "
                    "insert into SYSLOG (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) values "
                    "(current_timestamp, 'A', q'{update cadclifor set nmclifor = '}' || replace(:onm, '''', '''''') "
                    "|| q'{', nmfantasia = '}' || coalesce(replace(:ofa, '''', ''''''), '') || q'{', cdUsuaAlt = "
                    "'ADM' where cdclifor = '}' || :ocd || q'{'}', 'CAD1600', 'CADCLIFOR', 'S', 'ADM'); "
                    "end else if (tb = 'C') then begin "
                    "delete from CADCLIFORFIL where CdCliForFil = :ocd; "
                    "delete from CADCLIFOR where cdCliFor = :ocd; "
                    "insert into SYSLOG (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) values "
                    "(current_timestamp, 'E', q'{delete from cadclifor where cdclifor = '}' || :ocd || q'{'}', "
                    "'CAD1600', 'CADCLIFOR', 'S', 'ADM'); "
                    "end else if (op = 'A') then begin "
                    "update CADPRO set dePro = :ode, cdUsuaAlt = 'ADM', dtAltReg = current_timestamp "
                    "where cdPro = :ocd; "
                    "insert into SYSLOG (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) values "
                    "(current_timestamp, 'A', q'{update cadpro set depro = '}' || replace(:ode, '''', '''''') "
                    "|| q'{', cdUsuaAlt = 'ADM' where cdpro = '}' || :ocd || q'{'}', 'PRD1100', 'CADPRO', 'S', "
                    "'ADM'); "
                    "end else begin "
                    "delete from CADPROFIL where cdProduto = :ocd; "
                    "delete from CADPRO where cdPro = :ocd; "
                    "insert into SYSLOG (dtLog, idLog, deLog, cdTela, nmTabela, idSystem, cdUsuaInc) values "
                    "(current_timestamp, 'E', q'{delete from cadpro where cdpro = '}' || :ocd || q'{'}', "
                    "'PRD1100', 'CADPRO', 'S', 'ADM'); "
                    "end end "
                    "end end")
                                        .arg(de)
                                        .arg(std::min(saves, de + bloco - 1))
                                        .arg(textoParceiro, textoProduto));
                {
                    std::lock_guard<std::mutex> l(mFeitos);
                    feitos[size_t(numero)] = 1;
                    while (prefixo < int(feitos.size()) && feitos[size_t(prefixo)])
                        ++prefixo;
                }
                cvFeitos.notify_all();
                const int n = feitas += std::min(saves, de + bloco - 1) - de + 1;
                std::printf("  %d of %d saved (%.0f s)\n", n, saves, double(t.elapsed()) / 1000.0);
                std::fflush(stdout);
            }
            c.detach();
          } catch (const fb::Error &e) {
            std::fprintf(stderr, "saves stopped: %s\n", qPrintable(e.message()));
            std::exit(1);
          }
        });
    for (std::thread &c : caixas)
        c.join();
    db.executeImmediate(QStringLiteral("drop table GROW_CLIFOR"));
    db.executeImmediate(QStringLiteral("drop table GROW_PRO"));
    db.executeImmediate(QStringLiteral("drop table GROW_OPS"));
    // what is left, against what the growth was to leave
    for (const auto &[tabela, esperadas] : {std::pair{"CADCLIFOR", saves - g.parceirosExcluidos},
                                            std::pair{"CADPRO", saves - g.produtosExcluidos}}) {
        fb::Statement st(db, db.readTransaction(), QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela)));
        st.execute();
        st.fetch();
        const int n = st.text(0).toInt();
        st.close();
        std::printf("  %s: %d rows%s\n", tabela, n, n == esperadas ? "" : " (NOT the rows the growth was to leave)");
    }
}

// The fixture of `rows` partners and products in `folder`, made when missing.
bool fixture(const QString &path, int rows)
{
    if (QFile::exists(path))
        return true;
    const QString parcial = path + QStringLiteral(".part");
    QFile::remove(parcial);
    if (!bench::createProgramDatabase(parcial))
        return false;
    escritaForcada(parcial, false);
    {
        fb::Attachment db;
        db.attach(parcial, QStringLiteral("SYSDBA"), QStringLiteral("bench"));
        QElapsedTimer t;
        t.start();
        db.executeImmediate(QStringLiteral("update sysconfig set IDCNSCLIFORPORSEMELHANCA = 'S'"));
        cresce(db, parcial, rows);
        db.detach();
        std::printf("fixture of %d rows grown in %.1f s\n", rows, double(t.elapsed()) / 1000.0);
    }
    escritaForcada(parcial, true);
    return QFile::rename(parcial, path);
}

// The plain scans the look-ups' results are compared with, written apart from the look-ups'
// own filters: every row of the table read, each searched text looked for in the folded value
// by position (case and accents off by UDF_COLLATEBR), the order sorted after the read; the
// codes only. Inactive partners are left out, as the look-up leaves them.
QString varreParceiros(const QString &condicao, const QString &ordem = QStringLiteral("nmCliFor, cdCliFor"))
{
    return QStringLiteral("select cdCliFor from CADCLIFOR where coalesce(tpStatus, 'X') <> 'I' and ") + condicao
           + QStringLiteral(" order by ") + ordem;
}
QString varreProdutos(const QString &condicao, const QString &ordem = QStringLiteral("deMasc, dePro, cdPro"))
{
    return QStringLiteral("select cdPro from CADPRO where ") + condicao + QStringLiteral(" order by ") + ordem;
}
// every text in the folded column
QString dobradoContem(const QString &coluna, const QStringList &textos)
{
    QStringList c;
    for (const QString &t : textos)
        c << QStringLiteral("position(UDF_COLLATEBR('%1') in UDF_COLLATEBR(%2)) > 0")
                 .arg(QString(t).replace(u'\'', QLatin1String("''")), coluna);
    return c.isEmpty() ? QStringLiteral("1 = 1") : c.join(QStringLiteral(" and "));
}

struct Linha
{
    QString passo;
    int linhas;
    double ms[3]; // before, now, now on a look-up just opened (-1: not timed)
};
std::vector<Linha> g_tabela;

void imprime(const QString &passo, int rows, const bench::Alternated &t, int lidasAntes, int lidasAgora,
             const std::vector<qint64> &primeiras = {})
{
    const double a = double(median(t.first)) / 1e6, n = double(median(t.second)) / 1e6;
    const double p = primeiras.empty() ? -1.0 : double(median(primeiras)) / 1e6;
    std::printf("%-46s %9d rows: before %10.1f ms  now %9.1f ms  (%5.1fx)  rows painted %d / %d", qPrintable(passo),
                rows, a, n, a / n, lidasAntes, lidasAgora);
    if (p >= 0)
        std::printf("  first search %9.1f ms (%4.2fx now)", p, p / n);
    std::printf("\n");
    std::fflush(stdout);
    if (lidasAntes != lidasAgora)
        std::fprintf(stderr, "  the two roads painted different lists\n");
    g_tabela.push_back({passo, rows, {a, n, p}});
}

// Every row of a statement's result, every column as text.
std::vector<QStringList> resultado(fb::Attachment &db, const QString &sql)
{
    std::vector<QStringList> r;
    fb::Statement st(db, db.readTransaction(), sql);
    st.execute();
    while (st.fetch()) {
        QStringList l;
        for (int i = 0; i < st.columnCount(); ++i)
            l << st.text(i);
        r.push_back(l);
    }
    st.close();
    return r;
}

// The sort box's first key set to the item holding `chave` (empty: none).
void ordena(QWidget *f, const QString &prefixo, const QString &chave)
{
    auto *c = f->findChild<QComboBox *>(prefixo + QStringLiteral("1"));
    if (!c)
        return;
    c->setCurrentIndex(chave.isEmpty() ? -1 : c->findText(chave, Qt::MatchContains));
}

void medeTamanho(const QString &pasta, int rows, int rounds)
{
    const QString path = QDir(pasta).filePath(QStringLiteral("grown-v7-%1.fdb").arg(rows));
    if (!fixture(path, rows) || rounds == 0)
        return; // rounds 0: the fixtures grown, nothing measured
    bench::DataModule dm(path);
    fb::Attachment &db = dm.db();
    // (QOR_BENCH_SEM_CURTAS: the fixture as the version before left it, its start's checks not made)
    if (!qEnvironmentVariableIsSet("QOR_BENCH_SEM_CURTAS")) {
        QElapsedTimer e;
        e.start();
        const QStringList linhas = fCriaIndicesFaltantes(db);
        for (const QString &l : linhas)
            std::printf("%s\n", qPrintable(l));
        if (!linhas.isEmpty())
            std::printf("  (the start's checks and what they made: %.1f s)\n", double(e.elapsed()) / 1000.0);
    }
    // QOR_BENCH_SEM_CURTAS set: the products' word table as the version before left it, its
    // trigger writing no rows of words of one or two characters and none there (the look-up then
    // leaves a piece lying in such a word to the list, as it did): to be run on a copy of the
    // fixture, in turn with a run on the fixture as the start leaves it (a later run without it
    // on the same copy writes the rows again at start, timed above)
    if (qEnvironmentVariableIsSet("QOR_BENCH_SEM_CURTAS")) {
        db.executeImmediate(QStringLiteral(
            "CREATE OR ALTER TRIGGER CADPRO_PALAVRAS FOR CADPRO ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 10\n"
            "AS\n"
            "DECLARE P VARCHAR(100);\n"
            "BEGIN\n"
            "  IF (UPDATING) THEN\n"
            "    IF (NEW.cdPro IS NOT DISTINCT FROM OLD.cdPro AND NEW.dePro IS NOT DISTINCT FROM OLD.dePro\n"
            "        AND NEW.deMasc IS NOT DISTINCT FROM OLD.deMasc) THEN\n"
            "      EXIT;\n"
            "  IF (NOT INSERTING) THEN\n"
            "  BEGIN\n"
            "    FOR SELECT DEPALAVRA FROM FTPALAVRAS(OLD.dePro) INTO :P DO\n"
            "      DELETE FROM CADPROPALAVRA WHERE dePalavra = :P AND deMasc IS NOT DISTINCT FROM OLD.deMasc\n"
            "        AND dePro IS NOT DISTINCT FROM OLD.dePro AND cdPro = OLD.cdPro;\n"
            "    DELETE FROM CADPROCONJUNTO WHERE cdPro = OLD.cdPro;\n"
            "  END\n"
            "  IF (NOT DELETING) THEN\n"
            "  BEGIN\n"
            "    FOR SELECT DEPALAVRA FROM FTPALAVRAS(NEW.dePro) INTO :P DO\n"
            "    BEGIN\n"
            "      IF (CHAR_LENGTH(P) > 2) THEN\n"
            "        INSERT INTO CADPROPALAVRA (cdPro, dePalavra, deMasc, dePro) VALUES (NEW.cdPro, :P, NEW.deMasc, NEW.dePro);\n"
            "      EXECUTE PROCEDURE CADPROVOCABULO_ADD(:P);\n"
            "    END\n"
            "    INSERT INTO CADPROCONJUNTO (cdPro, dePalavra1, dePalavra2, dePalavra3, dePalavra4, dePalavra5, dePalavra6, idMais)\n"
            "      SELECT NEW.cdPro, P1, P2, P3, P4, P5, P6, MAIS FROM FTCONJUNTO(NEW.dePro);\n"
            "  END\n"
            "END"));
        db.executeImmediate(QStringLiteral("delete from CADPROPALAVRA where char_length(dePalavra) < 3"));
        db.endReadTransaction();
        std::printf("  the products' word table as the version before left it: no rows of short words\n");
    }
    bench::RawView raw;
    const int pagina = 100;

    // One search on both roads: before, the look-up's statement with the word tables left
    // out (`semPalavras`), today's road otherwise; now, the look-up's statement. Each road
    // builds its statement (the looks it takes to choose inside the time) and paints the
    // first page. Before the timing, the whole result of each road is read and compared
    // with a plain scan (the folded LIKE over the whole table, sorted after the read): the
    // same rows, every column, in the same order.
    // `abre`: a look-up of the same search just opened (made outside the time), whose first
    // statement the call it returns builds: timed too, in turn with the two roads, as the
    // first search of a look-up opened anew, and its rows compared as the others.
    auto compara = [&](const QString &passo, const std::function<QString()> &monta, const std::function<void(bool)> &semPalavras,
                       const QString &varredura, const std::function<QString(QString)> &comoAntes = {},
                       const std::function<std::function<QString()>()> &abre = {}) {
        // QOR_BENCH_BUSCAS set: only the searches whose step holds one of its texts (split at |)
        if (qEnvironmentVariableIsSet("QOR_BENCH_BUSCAS")) {
            const QStringList so = qEnvironmentVariable("QOR_BENCH_BUSCAS").split(u'|');
            if (std::none_of(so.cbegin(), so.cend(), [&](const QString &b) { return passo.contains(b); }))
                return;
        }
        // the statement of the road before
        const auto montaAntes = [&] {
            semPalavras(true);
            const QString sql = monta();
            return comoAntes ? comoAntes(sql) : sql;
        };
        const QString sqlAntes = montaAntes();
        semPalavras(false);
        const QString sqlAgora = monta();
        if (qEnvironmentVariableIsSet("QOR_BENCH_SQL")) {
            fb::Statement st(db, db.readTransaction(), sqlAgora);
            std::fprintf(stderr, "%s\n%s\n", qPrintable(sqlAgora), qPrintable(st.plan()));
        }
        // QOR_BENCH_SO_TEMPOS set: the times only (a later run over a fixture whose rows an
        // earlier run compared)
        const bool compara = !qEnvironmentVariableIsSet("QOR_BENCH_SO_TEMPOS");
        const std::vector<QStringList> plano = compara ? resultado(db, varredura) : std::vector<QStringList>{};
        // the codes of the look-up's rows (its first column), in its order
        const auto codigos = [&](const QString &sql) {
            std::vector<QStringList> r = resultado(db, sql);
            for (QStringList &l : r)
                l = QStringList{l.value(0)};
            return r;
        };
        // QOR_BENCH_SO_AGORA set: the road before neither compared nor timed (its whole-table
        // reads are most of a run's time at a million rows)
        const bool soAgora = qEnvironmentVariableIsSet("QOR_BENCH_SO_AGORA");
        const bool igualAntes = !compara || soAgora || codigos(sqlAntes) == plano;
        const bool igualAgora = !compara || codigos(sqlAgora) == plano;
        // (the first search's statement on a look-up just opened: the same rows)
        const bool igualPrimeira = !compara || !abre || codigos(abre()()) == plano;
        int la = 0, ln = 0, lp = 0;
        auto road = [&](bool sem, int *lidas) {
            QElapsedTimer e;
            e.start();
            semPalavras(sem);
            const QString sql = sem ? montaAntes() : monta();
            const qint64 escolha = e.nsecsElapsed();
            return escolha + bench::rawFirstPagePainted(db, sql, pagina, raw, lidas);
        };
        // each round a look-up opened anew (untimed) before the roads, the three (before, now, the
        // first search of the look-up just opened) timed in an order that turns every round; a
        // first round that only warms the caches
        std::vector<qint64> primeiras;
        bench::Alternated t;
        for (int r = 0; r < 1 + rounds; ++r) {
            std::function<QString()> nova = abre ? abre() : std::function<QString()>{};
            qint64 ns[3] = {0, 0, 0};
            for (int k = 0; k < 3; ++k) {
                const int qual = (r + k) % 3;
                if (qual == 0 && !soAgora)
                    ns[0] = road(true, &la);
                else if (qual == 1)
                    ns[1] = road(false, &ln);
                else if (qual == 2 && nova) {
                    QElapsedTimer e;
                    e.start();
                    const QString sql = nova();
                    const qint64 escolha = e.nsecsElapsed();
                    ns[2] = escolha + bench::rawFirstPagePainted(db, sql, pagina, raw, &lp);
                }
            }
            if (r == 0)
                continue;
            t.first.push_back(ns[0]);
            t.second.push_back(ns[1]);
            if (nova)
                primeiras.push_back(ns[2]);
        }
        if (soAgora)
            la = ln;
        // QOR_BENCH_PASSOS set: where one more search of the road now spends its time (and one
        // more first search of a look-up just opened)
        const auto passos = [&](const char *qual, const std::function<QString()> &montaAgora) {
            // (the calls kept as they come, printed after: a run of fetches of one statement on one line)
            struct Chamada
            {
                qint64 ns;
                const char *call;
                QString sql;
                int vezes;
            };
            std::vector<Chamada> chamadas;
            QElapsedTimer e;
            e.start();
            qint64 ultimo = 0;
            fb::setCallObserver([&](const char *call, const QString &sql) {
                const qint64 agora = e.nsecsElapsed();
                if (!chamadas.empty() && qstrcmp(chamadas.back().call, call) == 0 && chamadas.back().sql == sql) {
                    chamadas.back().ns += agora - ultimo;
                    ++chamadas.back().vezes;
                } else {
                    chamadas.push_back({agora - ultimo, call, sql, 1});
                }
                ultimo = agora;
            });
            int l = 0;
            semPalavras(false);
            const QString sql = montaAgora();
            const qint64 escolha = e.nsecsElapsed();
            const qint64 pagina1 = bench::rawFirstPagePainted(db, sql, pagina, raw, &l);
            fb::setCallObserver(nullptr);
            for (const Chamada &c : chamadas)
                std::printf("      %8.2f ms  %-8s x%-4d %s\n", double(c.ns) / 1e6, c.call, c.vezes,
                            qPrintable(QString(c.sql)
                                           .replace(QRegularExpression(QStringLiteral("'[^']{60,}'")), QStringLiteral("'...'"))
                                           .left(300)));
            std::printf("    steps of %s: choosing %.1f ms, the first page %.1f ms\n", qual, double(escolha) / 1e6,
                        double(pagina1) / 1e6);
        };
        if (qEnvironmentVariableIsSet("QOR_BENCH_PASSOS")) {
            passos("one more search", monta);
            if (abre)
                passos("one more first search", abre());
        }
        semPalavras(false);
        imprime(passo, rows, t, la, ln, primeiras);
        if (abre && lp != ln)
            std::fprintf(stderr, "  the first search painted another list\n");
        // (a comparison that did not run says so)
        if (compara)
            std::printf("    %zu rows; the same rows in the same order as the plain scan: before %s, now %s%s\n", plano.size(),
                        soAgora ? "not compared" : igualAntes ? "yes" : "NO", igualAgora ? "yes" : "NO",
                        !abre ? "" : igualPrimeira ? ", first search yes" : ", first search NO");
        if (!igualAntes || !igualAgora || !igualPrimeira)
            std::fprintf(stderr, "  %s: rows differ from the plain scan\n", qPrintable(passo));
    };

    // partners
    {
        TfCnsCadCliFor f;
        auto monta = [&] { return f.fMontaSQL(); };
        auto sem = [&](bool s) { f.UsaPalavras = !s; };
        auto nome = [&](const char *prefixo, const char *b, const QString &ordem) {
            f.nmCliFor->setText(QString::fromUtf8(b));
            // a partner look-up just opened, sorted as `f`, the name typed
            const auto abre = [&f, &db, b]() -> std::function<QString()> {
                db.dropIdleStatements();
                auto g = std::make_shared<TfCnsCadCliFor>();
                if (auto *c = g->findChild<QComboBox *>(QStringLiteral("OrderCliFor1")))
                    if (auto *d = f.findChild<QComboBox *>(QStringLiteral("OrderCliFor1")))
                        c->setCurrentIndex(d->currentIndex());
                g->nmCliFor->setText(QString::fromUtf8(b));
                return [g] { return g->fMontaSQL(); };
            };
            compara(QStringLiteral("partner %1\"%2\"").arg(QLatin1String(prefixo), QString::fromUtf8(b)), monta, sem,
                    varreParceiros(dobradoContem(QStringLiteral("nmCliFor"),
                                                 QString::fromUtf8(b).split(u' ', Qt::SkipEmptyParts)),
                                   ordem),
                    {}, abre);
        };
        // a word, its accent, a piece inside words, pieces common to several words, a person's
        // whole name, three common words, a common word with a rare one, rare ones
        for (const char *b : {"SILVA", "JOSE", "JOSÉ", "josé", "ÇÃO", "JOSE SILVA", "JOSE DA SILVA", "MARIA JOSE",
                              "MARIA JOSE DA SILVA", "MARIA JOSE SILVA SANTOS", "MARIA SILVA SANTOS", "SILVA  SANTOS",
                              "ARAUJO LTDA", kRaroParceiro, "12345", "XYZZY",
                              // more whole names of two to five common words
                              "ANA MARIA", "JOAO SILVA", "PEDRO SANTOS", "JOSE CARLOS", "ANTONIO SANTOS OLIVEIRA",
                              "FRANCISCO PEREIRA LIMA", "MARIA JOSE SANTOS SILVA OLIVEIRA", "JOAO CARLOS PEREIRA",
                              "ANA SOUZA", "LUIZ FERREIRA", "PAULO RODRIGUES ALVES", "CARLOS GOMES", "ANA DA SILVA",
                              // words of companies' full names and of persons named whole
                              "COMERCIO DE MATERIAIS DE CONSTRUCAO", "PECAS ACESSORIOS VEICULOS LTDA",
                              "MATERIAIS CONSTRUCAO SILVA", "TRANSPORTES CARGAS LTDA ME", "MARIA JOSE DOS SANTOS FILHO",
                              // a company's full name of ten words typed whole
                              "COMERCIO DE MATERIAIS DE CONSTRUCAO SILVA & SANTOS LTDA ME"})
            nome("", b, QStringLiteral("nmCliFor, cdCliFor"));
        ordena(&f, QStringLiteral("OrderCliFor"), QStringLiteral("CADCLIFOR.CDCLIFOR"));
        for (const char *b : {"SILVA", "JOSÉ", "JOSE SILVA", "ARAUJO LTDA", "MARIA JOSE DA SILVA"})
            nome("by code ", b, QStringLiteral("cdCliFor"));
        ordena(&f, QStringLiteral("OrderCliFor"), QString());
        f.nmCliFor->clear();
        for (const char *b : {"4821", "12345678", "987", "55555", "0001", "31415926"}) {
            f.nuCpfCnpj->setText(QString::fromLatin1(b));
            compara(QStringLiteral("partner document \"%1\"").arg(QLatin1String(b)), monta, sem,
                    varreParceiros(QStringLiteral("position('%1' in nuCpfCnpj) > 0").arg(QLatin1String(b))));
        }
        f.nuCpfCnpj->clear();
    }
    // partners with the similarity switch off (a new database's default)
    {
        db.executeImmediate(QStringLiteral("update sysconfig set IDCNSCLIFORPORSEMELHANCA = 'N'"));
        TfCnsCadCliFor f;
        db.executeImmediate(QStringLiteral("update sysconfig set IDCNSCLIFORPORSEMELHANCA = 'S'"));
        auto monta = [&] { return f.fMontaSQL(); };
        auto sem = [&](bool s) { f.UsaPalavras = !s; };
        // the text as typed, blanks included, in the name upper-cased
        for (const char *b : {"JOSE SILVA", "DA SILVA", "JOSÉ", "SILVA", "MARIA JOSE DA SILVA", "XYZZY"}) {
            f.nmCliFor->setText(QString::fromUtf8(b));
            compara(QStringLiteral("partner, similarity off, \"%1\"").arg(QString::fromUtf8(b)), monta, sem,
                    varreParceiros(QStringLiteral("position(upper('%1') in upper(nmCliFor)) > 0").arg(QString::fromUtf8(b))));
        }
    }
    // products
    {
        TfCnsCadPro f;
        auto monta = [&] { return f.fMontaSQL(); };
        auto sem = [&](bool s) { f.UsaPalavras = !s; };
        // a product look-up just opened, sorted as `f`, the search typed: its first statement
        const auto abreProdutos = [&](const QString &texto) {
            return [&f, &db, texto]() -> std::function<QString()> {
                // (the statements the searches before kept, released: a look-up just opened has
                // the text typed into it read for the first time)
                db.dropIdleStatements();
                auto g = std::make_shared<TfCnsCadPro>();
                if (auto *c = g->findChild<QComboBox *>(QStringLiteral("OrderPro1")))
                    if (auto *d = f.findChild<QComboBox *>(QStringLiteral("OrderPro1")))
                        c->setCurrentIndex(d->currentIndex());
                g->dePro->setText(texto);
                return [g] { return g->fMontaSQL(); };
            };
        };
        auto descricao = [&](const char *prefixo, const char *b, const QString &ordem) {
            const QString texto = QString::fromUtf8(b);
            f.dePro->setText(texto);
            // a quoted phrase is one text, blanks included
            const QStringList textos =
                texto.startsWith(u'"') ? QStringList{QString(texto).remove(u'"')} : texto.split(u' ', Qt::SkipEmptyParts);
            compara(QStringLiteral("product %1%2").arg(QLatin1String(prefixo), texto), monta, sem,
                    varreProdutos(dobradoContem(QStringLiteral("dePro"), textos), ordem), {}, abreProdutos(texto));
        };
        // a word, two letters, a size's beginning, a material with its accent, common pieces,
        // two common words in no product, three common words, a common word with a rare one
        for (const char *b : {"PARAFUSO", "PARAFUSO ACO", "ACO", "AÇO", "SA", "40X", "CAIXA 40X", "\"CAIXA PAPELAO\"",
                              "PARAFUSO PAPELAO", "CAIXA PAPELAO KRAFT", kRaroProduto, "12345", "XYZZY",
                              // short pieces in hundreds of vocabulary words, two common words rarely together
                              "X8X", "01", "X15", "5X1", "0X3", "X12", "20X", "PREGO TINTA", "LUVA CIMENTO",
                              "FITA AREIA", "CAIXA X8X",
                              // two such pieces together; words of descriptions of seven words and more
                              "X8X 01", "20X X15", "X15 20X", "X2 X3", "PARAFUSO 01", "PARAFUSO PARA MADEIRA",
                              "TINTA PAREDES INTERNAS",
                              // pieces lying in words of one or two characters (a group's number, a
                              // size standing alone), alone and together; pieces each in thousands of
                              // words, together in few rows
                              "2L", "II", "25 50", "10 12 15", "0X 2L", "5X 6X", "5X4", "X4 X2 X3",
                              "EMBALAGEM UNIDADES PARAFUSO",
                              // a description of nine words typed whole
                              "PARAFUSO ACO 3/8 PARA MADEIRA EMBALAGEM COM 100 UNIDADES"})
            descricao("", b, QStringLiteral("deMasc, dePro, cdPro"));
        // with two other product lists open on X8X, a page read and their cursors open, each
        // holding its merge of X8X's words (the copies of the merge a connection runs at once are
        // bounded: the third list's merge no longer fits)
        {
            std::vector<std::unique_ptr<TfCnsCadPro>> abertas;
            for (int k = 0; k < 2; ++k) {
                auto o = std::make_unique<TfCnsCadPro>();
                o->dePro->setText(QStringLiteral("X8X"));
                o->bRefazLista->click();
                if (!o->SDS->Active())
                    std::fprintf(stderr, "  the other list on X8X did not open\n");
                abertas.push_back(std::move(o));
            }
            for (const char *b : {"X8X", "20X X15"})
                descricao("with two lists open on X8X, ", b, QStringLiteral("deMasc, dePro, cdPro"));
            for (auto &o : abertas)
                o->SDS->Close();
        }
        ordena(&f, QStringLiteral("OrderPro"), QStringLiteral("CÓDIGO"));
        for (const char *b : {"PARAFUSO", "\"CAIXA PAPELAO\"", "SA", "40X"})
            descricao("by code ", b, QStringLiteral("cdPro"));
        ordena(&f, QStringLiteral("OrderPro"), QString());
        f.dePro->clear();
        for (const char *c : {"01234", "123", "99"}) {
            f.cdPro->setText(QString::fromLatin1(c));
            compara(QStringLiteral("product code \"%1\"").arg(QLatin1String(c)), monta, sem,
                    varreProdutos(QStringLiteral("position('%1' in cdPro) > 0").arg(QLatin1String(c))),
                    [c](QString sql) { return sql.remove(cnscadpro::PecaCodigo(QString::fromLatin1(c))); });
        }
        f.cdPro->clear();
    }
    // new codes
    for (const auto &[tabela, coluna, insere] :
         {std::tuple{"CadPro", "CdPro",
                     "insert into CADPRO (cdPro, tpPro, deMasc, dePro, cdUnMed, idAtivo, idServPro) values ('%1', 'P', "
                     "'1.01', 'PRODUTO NOVO', 'KG', 'S', 'P')"},
          std::tuple{"CadCliFor", "CdCliFor",
                     "insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) values ('%1', 'PARCEIRO NOVO', "
                     "'S', 'N', 'N')"}}) {
        const QString agora = QStringLiteral("select max(%1) from %2").arg(QLatin1String(coluna), QLatin1String(tabela));
        const QString velho =
            QStringLiteral("select max(%1 || '') from %2").arg(QLatin1String(coluna), QLatin1String(tabela));
        auto maximo = [&](const QString &sql) {
            fb::Statement st(db, db.readTransaction(), sql);
            st.execute();
            st.fetch();
            const QString v = st.text(0);
            st.close();
            return v;
        };
        const bench::Alternated t = bench::alternateTimed(1, rounds, [&] { maximo(velho); }, [&] { maximo(agora); });
        imprime(QStringLiteral("new code, max() of %1").arg(QLatin1String(tabela)), rows, t, 1, 1);
        // one row inserted and taken out again, as a save writes it
        std::vector<qint64> insercoes;
        for (int r = 0; r < rounds; ++r) {
            const QString codigo = QStringLiteral("%1").arg(maximo(agora).toInt() + 1, 6, 10, QLatin1Char('0'));
            fb::Transaction tr(db);
            QElapsedTimer e;
            e.start();
            fb::Statement st(db, tr, QString::fromLatin1(insere).arg(codigo));
            st.execute();
            tr.commit();
            insercoes.push_back(e.nsecsElapsed());
            db.executeImmediate(QStringLiteral("delete from %1 where %2 = '%3'")
                                    .arg(QLatin1String(tabela), QLatin1String(coluna), codigo));
        }
        const double ins = double(median(insercoes)) / 1e6;
        const double a = double(median(t.first)) / 1e6, n = double(median(t.second)) / 1e6;
        std::printf("  raw insert %.2f ms; new code + insert against the insert: before %.1fx, now %.2fx\n", ins,
                    (a + ins) / ins, (n + ins) / ins);
    }
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_crescimento <fixture folder> [rounds] [rows ...]\n");
        return 2;
    }
    const QString pasta = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(pasta);
    const int rounds = bench::intArg(argc, argv, 2, 5);
    std::vector<int> tamanhos;
    for (int i = 3; i < argc; ++i)
        tamanhos.push_back(QByteArray(argv[i]).toInt());
    if (tamanhos.empty())
        tamanhos = {10000, 100000, 1000000};

    QTemporaryDir motor;
    if (!bench::startEngine(motor))
        return 1;
    pDefineUsuario(QStringLiteral("adm"));
    pDefineFilial(QStringLiteral("01"));
    qorSetMessagePresenter([](const QorMessageRequest &) { return QorAnswer::Ok; });
    for (int rows : tamanhos)
        medeTamanho(pasta, rows, rounds);

    // the growth table, medians in ms
    std::printf("\n| step | rows | before (ms) | now (ms) | first search (ms) |\n|---|---:|---:|---:|---:|\n");
    for (const Linha &l : g_tabela)
        std::printf("| %s | %d | %.1f | %.1f | %s |\n", qPrintable(l.passo), l.linhas, l.ms[0], l.ms[1],
                    l.ms[2] < 0 ? "" : qPrintable(QString::number(l.ms[2], 'f', 1)));
    return 0;
}
