#include "WeightParser.h"

#include "SettingsKey.h"
#include "UQorMsg.h"

namespace weightparser {

QString trimBlank(const QString &text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= ' ')
        ++b;
    while (e > b && text.at(e - 1).unicode() <= ' ')
        --e;
    return text.mid(b, e - b);
}

std::optional<Currency> toCurrency(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    __int128 units = 0;   // in 1/10000
    int places = -1;      // decimals seen after the comma; -1 before it
    int digits = 0;
    int firstDropped = -1; // first digit beyond the fourth decimal
    bool droppedRest = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u',') {
            if (places >= 0)
                return std::nullopt;
            places = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int d = c.unicode() - '0';
        ++digits;
        if (places < 0) {
            units = units * 10 + d;
            if (units > __int128(INT64_MAX) / Currency::Scale)
                return std::nullopt;
        } else if (places < 4) {
            ++places;
            units = units * 10 + d;
        } else if (firstDropped < 0) {
            firstDropped = d;
        } else if (d != 0) {
            droppedRest = true;
        }
    }
    if (digits == 0)
        return std::nullopt;
    for (int p = std::max(places, 0); p < 4; ++p)
        units *= 10;
    if (firstDropped > 5 || (firstDropped == 5 && (droppedRest || (units & 1))))
        ++units;
    if (units > INT64_MAX)
        return std::nullopt;
    return Currency::fromRaw(negative ? -int64_t(units) : int64_t(units));
}

int toIntDef(const QString &text, int def)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : def;
}

bool fixoConfere(QChar mascara, QChar leitura, qsizetype posicao, bool sinal)
{
    return mascara == u'*' || leitura == mascara || (sinal && posicao == 0 && leitura == u'L');
}

bool cabecaConfere(const QString &texto, qsizetype at, const QString &cabeca, const QString &modelo)
{
    if (at < 0 || at + cabeca.size() > texto.size())
        return false;
    const bool sinal = modelo == QLatin1String("EL06");
    for (qsizetype k = 0; k < cabeca.size(); ++k)
        if (!fixoConfere(cabeca.at(k), texto.at(at + k), k, sinal))
            return false;
    return true;
}

} // namespace weightparser

using namespace weightparser;

namespace {

bool isDigitAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSeparator(QChar c)
{
    return c == u',' || c == u'.';
}

bool ehEl06(const QString &modelo)
{
    return modelo == QLatin1String("EL06");
}

// The weight field of a reading laid over its mask, place by place: "0" is a place of the
// weight (a digit, a blank, a sign or a separator; whether they make a number is judged
// afterwards), "," the decimal separator, "*" any character, and any other character
// stands for itself and must stand in the reading where it stands in the mask. A "," takes
// a place only when the reading carries a separator (a comma or a point) among the places
// of the weight, and that separator must be there; a scale that writes none has no such
// place in its readings. A reading that does not fit (a character out of its place, a
// place missing) is no reading: a frame one blank longer than its mask would otherwise be
// read a digit off. What the reading holds after the mask's last place (a unit, a status,
// the tare, a check byte, line ends) is not looked at: scales send all that after the
// weight, but for a weight that runs on past its last place: a field padded with blanks
// in front holds a weight written to the right of it, so a digit right after its last
// place is a digit of the weight, and the frame is one place longer than its mask (the
// answer ` 01250` for `00000` would read 125 for 1250). A field of digits from its first
// place followed by more digits is the weight and the tare after it, as continuous frames
// send them. With `sinal`, a first character "L" fits whatever the mask holds there (the
// sign letter of the EL06). Nothing when the reading does not fit.
std::optional<QString> campoDoPeso(const QString &leitura, const QString &mascara, bool sinal)
{
    // Where the weight's places lie when every "," takes a place: the reading's characters
    // stand then at the mask's own positions.
    qsizetype primeiro = -1;
    qsizetype ultimo = -1;
    for (qsizetype m = 0; m < mascara.size(); ++m) {
        if (mascara.at(m) == u'0' || mascara.at(m) == u',') {
            if (primeiro < 0)
                primeiro = m;
            ultimo = m;
        }
    }
    bool comSeparador = false;
    for (qsizetype i = std::max<qsizetype>(primeiro, 0); primeiro >= 0 && i <= ultimo && i < leitura.size(); ++i)
        comSeparador = comSeparador || isSeparator(leitura.at(i));

    QString campo;
    qsizetype aposCampo = 0; // the reading's character after the weight's last place
    qsizetype i = 0;
    for (qsizetype m = 0; m < mascara.size(); ++m) {
        const QChar c = mascara.at(m);
        if (c == u',' && !comSeparador)
            continue;
        if (i >= leitura.size())
            return std::nullopt;
        const QChar r = leitura.at(i++);
        if (c == u'0') {
            if (!isDigitAscii(r) && r != u' ' && r != u'-' && r != u'+' && !isSeparator(r))
                return std::nullopt;
            campo += r;
            aposCampo = i;
        } else if (c == u',') {
            if (!isSeparator(r))
                return std::nullopt;
            campo += r;
            aposCampo = i;
        } else if (!weightparser::fixoConfere(c, r, i - 1, sinal)) {
            return std::nullopt;
        }
    }
    if (campo.startsWith(u' ') && aposCampo < leitura.size() && isDigitAscii(leitura.at(aposCampo)))
        return std::nullopt;
    return campo;
}

} // namespace

bool fConvertePeso(Currency &Peso, const QString &Leitura, const QString &Mascara, bool MostraErro, int Decimais,
                   const QString &Modelo)
{
    Peso = Currency();
    QString mascara = Mascara;
    int decimais = Decimais;
    QString modelo = Modelo;
    if (isBlank(Mascara)) {
        mascara.clear();
        decimais = 0;
        modelo.clear();
        const auto key = scalesettings::openKey();
        if (key->exists()) {
            modelo = key->readString(QStringLiteral("MODELO"));
            mascara = key->readString(QStringLiteral("MASCARA"));
            decimais = toIntDef(key->readString(QStringLiteral("DECIMAIS")), 0);
        }
    }

    std::optional<Currency> peso;
    if (isBlank(mascara)) {
        // No mask: the number stands after a three-character prefix and ends at a blank.
        QString s = trimBlank(Leitura.mid(3));
        const qsizetype blank = s.indexOf(u' ');
        s = blank < 0 ? QString() : trimBlank(s.left(blank + 1));
        peso = toCurrency(s);
    } else {
        const bool negativo = ehEl06(modelo) && Leitura.startsWith(u'L');
        if (std::optional<QString> campo = campoDoPeso(Leitura, mascara, negativo)) {
            QString s = trimBlank(*campo);
            s.replace(u'.', u',');
            if (!s.contains(u',') && decimais > 0)
                s.insert(std::max<qsizetype>(s.size() - decimais, 0), u',');
            peso = toCurrency(s);
            if (peso && negativo)
                peso = -*peso;
        }
    }

    if (!peso) {
        if (MostraErro)
            pMensagemSimples(QStringLiteral("Erro ao Converter Peso"));
        return false;
    }
    Peso = *peso;
    return true;
}
