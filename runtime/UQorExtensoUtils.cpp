/*
 * Spells a positive amount in Portuguese words from its hundredths, laid out as a 17-digit field:
 * five groups of three digits, trillions down to units, then two digits of cents. Both public
 * functions go through porExtenso and differ in gender, group names and a final trim. porExtenso
 * first has palavrasGrupo word each group, then joins the groups with names and separators, and
 * last tidies the blanks this leaves.
 */
#include "UQorExtensoUtils.h"

#include <array>

namespace {

struct Palavra
{
    int valor;
    const char *masculino;
    const char *feminino;
};

// ascending: 1 to 20, the tens 30 to 90, the hundreds 100 to 900
const std::array<Palavra, 36> kPalavras = {{
    {1, "UM", "UMA"},           {2, "DOIS", "DUAS"},
    {3, "TRÊS", "TRÊS"},        {4, "QUATRO", "QUATRO"},
    {5, "CINCO", "CINCO"},      {6, "SEIS", "SEIS"},
    {7, "SETE", "SETE"},        {8, "OITO", "OITO"},
    {9, "NOVE", "NOVE"},        {10, "DEZ", "DEZ"},
    {11, "ONZE", "ONZE"},       {12, "DOZE", "DOZE"},
    {13, "TREZE", "TREZE"},     {14, "QUATORZE", "QUATORZE"},
    {15, "QUINZE", "QUINZE"},   {16, "DEZESSEIS", "DEZESSEIS"},
    {17, "DEZESSETE", "DEZESSETE"}, {18, "DEZOITO", "DEZOITO"},
    {19, "DEZENOVE", "DEZENOVE"}, {20, "VINTE", "VINTE"},
    {30, "TRINTA", "TRINTA"},   {40, "QUARENTA", "QUARENTA"},
    {50, "CINQUENTA", "CINQUENTA"}, {60, "SESSENTA", "SESSENTA"},
    {70, "SETENTA", "SETENTA"}, {80, "OITENTA", "OITENTA"},
    {90, "NOVENTA", "NOVENTA"}, {100, "CENTO", "CENTO"},
    {200, "DUZENTOS", "DUZENTAS"}, {300, "TREZENTOS", "TREZENTAS"},
    {400, "QUATROCENTOS", "QUATROCENTAS"}, {500, "QUINHENTOS", "QUINHENTAS"},
    {600, "SEISCENTOS", "SEISCENTAS"}, {700, "SETECENTOS", "SETECENTAS"},
    {800, "OITOCENTOS", "OITOCENTAS"}, {900, "NOVECENTOS", "NOVECENTAS"},
}};

struct NomeGrupo
{
    const char *singular;
    const char *plural;
};

const std::array<NomeGrupo, 6> kGruposValor = {{
    {"TRILHÃO", "TRILHÕES"}, {"BILHÃO", "BILHÕES"}, {"MILHÃO", "MILHÕES"},
    {"MIL", "MIL"}, {"REAL", "REAIS"}, {"CENTAVO", "CENTAVOS"},
}};

const std::array<NomeGrupo, 6> kGruposQuantidade = {{
    {"TRILHÃO", "TRILHÕES"}, {"BILHÃO", "BILHÕES"}, {"MILHÃO", "MILHÕES"},
    {"MIL", "MIL"}, {"", ""}, {"", ""},
}};

// Words of one group of three digits (1 to 999).
QString palavrasGrupo(int v, bool feminino)
{
    QString s;
    // Largest word first, each taken off the rest: 345 gives TREZENTOS and leaves 45, then
    // QUARENTA, then CINCO, joined as TREZENTOS E QUARENTA E CINCO.
    for (auto it = kPalavras.rbegin(); it != kPalavras.rend(); ++it) {
        if (v >= it->valor && v < 2 * it->valor) {
            s += QString::fromUtf8(feminino ? it->feminino : it->masculino) + QStringLiteral(" E ");
            v -= it->valor;
        }
    }
    s.chop(3);
    return s;
}

// Seventeen nines, the largest value the 17-digit field holds; one more digit would shift the
// groups.
constexpr int64_t kMaxCentesimos = 99999999999999999LL; // 999 999 999 999 999,99

QString porExtenso(Currency numero, bool feminino, const std::array<NomeGrupo, 6> &nomes)
{
    // counted in hundredths, truncated toward zero straight from the exact integer
    const int64_t r = numero.raw() / (Currency::Scale / 100);
    if (r <= 0 || r > kMaxCentesimos)
        return QString();
    // Leading zeros fix the positions: 1234,56 is 123456 hundredths and becomes 000 000 000 001
    // 234 56, so g = 4 holds 1 and g = 5 holds 234.
    const QString campo = QString::number(r).rightJustified(17, QLatin1Char('0'));
    const int64_t inteiro = r / 100;

    std::array<int, 7> valor{};
    std::array<QString, 7> palavras;
    std::array<bool, 7> presente{};
    std::array<bool, 7> plural{};
    for (int g = 1; g <= 6; ++g) {
        valor[g] = g < 6 ? campo.mid((g - 1) * 3, 3).toInt() : campo.mid(15, 2).toInt();
        if (valor[g] > 0) {
            palavras[g] = palavrasGrupo(valor[g], feminino);
            presente[g] = true;
            plural[g] = valor[g] > 1;
        }
    }
    // Counted before the units group is forced in below, so 2000 counts as one group, not two.
    int presentes = 0;
    for (int g = 1; g <= 5; ++g)
        presentes += presente[g] ? 1 : 0;
    // a whole thousand or million still names its unit group (REAIS)
    if (palavras[5].isEmpty() && inteiro > 0) {
        // A blank rather than empty text, so the joining loop does not skip the group and prints
        // just its name: 2000 gives DOIS MIL REAIS.
        palavras[5] = QStringLiteral(" ");
        presente[5] = true;
        plural[5] = true;
    }
    // The name follows the whole amount: 1001 has 1 in its units group yet reads REAIS.
    if (inteiro > 1)
        plural[5] = true;

    QVector<int> visitados;
    for (int g = 1; g <= 5; ++g)
        if (presente[g])
            visitados.append(g);
    visitados.append(6);

    QString texto;
    for (int i = 0; i < visitados.size(); ++i) {
        const int g = visitados[i];
        QString w = palavras[g];
        if (w.isEmpty())
            continue;
        if (w == QLatin1String("CENTO"))
            w = QStringLiteral("CEM");
        texto += w + QLatin1Char(' ')
                 + QString::fromUtf8(plural[g] ? nomes[g - 1].plural : nomes[g - 1].singular) + QLatin1Char(' ');
        if (g < 6 && i + 1 < visitados.size()) {
            const int n = visitados[i + 1];
            const QString &wn = palavras[n];
            if (!wn.isEmpty() && wn != QLatin1String(" ")) {
                // 1100 reads UM MIL E CEM, while 1234 reads UM MIL, DUZENTOS E TRINTA E QUATRO.
                if ((presentes == 2 || g == 4) && (valor[n] <= 100 || valor[n] % 100 == 0))
                    texto += QStringLiteral("E ");
                else
                    texto += QStringLiteral(", ");
            }
        }
        // A lone group of millions or above takes DE before the unit: UM MILHÃO DE REAIS.
        if (presentes == 1 && inteiro > 0 && g >= 1 && g <= 3)
            texto += QStringLiteral(" DE ");
        if (g == 5 && !palavras[6].isEmpty() && inteiro > 0) {
            // Drops the separator just added before the cents; "E " and ", " are both two
            // characters long, and this cut depends on it.
            texto.chop(2);
            texto += QStringLiteral(" E ");
        }
    }
    while (texto.contains(QLatin1String("  ")))
        texto.replace(QLatin1String("  "), QLatin1String(" "));
    texto.replace(QLatin1String(" ,"), QLatin1String(","));
    return texto;
}

} // namespace

QString Extenso(Currency Numero)
{
    return porExtenso(Numero, false, kGruposValor);
}

QString QuantidadeExtenso(Currency Numero, const QString &DeUnMed)
{
    // One final s is dropped before the ending is judged: "unidades" becomes "unidade" and counts
    // as feminine, an empty unit as masculine.
    QString unidade = DeUnMed.toLower();
    if (unidade.endsWith(QLatin1Char('s')))
        unidade.chop(1);
    const bool feminino = unidade.endsWith(QLatin1Char('a')) || unidade.endsWith(QLatin1Char('e'));
    return porExtenso(Numero, feminino, kGruposQuantidade).trimmed();
}
