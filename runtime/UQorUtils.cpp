/*
 * Turns what users type into dates, hours, amounts, document numbers and plates, and turns values
 * back into text for the screens and for SQL. The parsers share small scanners that advance one
 * position through the text and give nullopt on a mismatch; the public functions then check with
 * atEnd that nothing is left over and either throw QorConvertError or answer false. CPF and CNPJ
 * both run through validate with different weight tables, and both amount texts come from
 * amountText. Nothing is remembered between calls except constant tables and one compiled pattern.
 */
#include "UQorUtils.h"

#include "UQorMsg.h"

#include <QRegularExpression>
#include <optional>

// toStdString encodes as UTF-8, so the accented messages must be read back from what() as UTF-8.
QorConvertError::QorConvertError(const QString &message) : std::runtime_error(message.toStdString()) {}

QorDivByZeroError::QorDivByZeroError() : std::runtime_error("Divisão por zero") {}

namespace {

// Reads a run of digits (at most nine, so it fits an int) at pos.
std::optional<int> scanNumber(const QString &s, qsizetype &pos, int *digits = nullptr)
{
    qsizetype start = pos;
    int value = 0;
    // The code test beside isDigit keeps out digits of other scripts, whose codes minus '0' would
    // give a wrong value. A tenth digit is left unread, so a longer run fails at the caller's next
    // separator or end check.
    while (pos < s.size() && s.at(pos).isDigit() && s.at(pos).unicode() < 128 && pos - start < 9) {
        value = value * 10 + (s.at(pos).unicode() - '0');
        ++pos;
    }
    if (pos == start)
        return std::nullopt;
    if (digits)
        *digits = int(pos - start);
    return value;
}

void skipBlanks(const QString &s, qsizetype &pos)
{
    while (pos < s.size() && s.at(pos) == u' ')
        ++pos;
}

// Day/month[/year] as the screens type it; a missing year is this year, a two-digit
// year falls within fifty years of today.
std::optional<QDate> scanDate(const QString &s, qsizetype &pos)
{
    skipBlanks(s, pos);
    // pos moves forward even when the scan fails later, so a caller must not go on from it after a
    // nullopt.
    const auto d = scanNumber(s, pos);
    if (!d || pos >= s.size() || s.at(pos) != u'/')
        return std::nullopt;
    ++pos;
    const auto m = scanNumber(s, pos);
    if (!m)
        return std::nullopt;
    int y = QDate::currentDate().year();
    if (pos < s.size() && s.at(pos) == u'/') {
        ++pos;
        int digits = 0;
        const auto yy = scanNumber(s, pos, &digits);
        if (!yy)
            return std::nullopt;
        y = *yy;
        // The window starts fifty years back: with the current year 2025, base is 1975 and the
        // century added first is 1900. So "80" gives 1980, while "30" gives 1930, which is below
        // base and becomes 2030. A year typed with three or more digits is taken literally.
        if (digits <= 2) {
            const int base = QDate::currentDate().year() - 50;
            y += base / 100 * 100;
            if (y < base)
                y += 100;
        }
    }
    // Day and month were read as plain numbers; this check is what rejects 31/02 or a month 13.
    const QDate date(y, *m, *d);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Only the hour is required, so "14" reads as 14:00:00. Each separator that is present must be
// followed by a number, so "14:" fails.
std::optional<QTime> scanTime(const QString &s, qsizetype &pos)
{
    skipBlanks(s, pos);
    const auto h = scanNumber(s, pos);
    if (!h)
        return std::nullopt;
    int m = 0, sec = 0, ms = 0;
    if (pos < s.size() && s.at(pos) == u':') {
        ++pos;
        const auto mm = scanNumber(s, pos);
        if (!mm)
            return std::nullopt;
        m = *mm;
        if (pos < s.size() && s.at(pos) == u':') {
            ++pos;
            const auto ss = scanNumber(s, pos);
            if (!ss)
                return std::nullopt;
            sec = *ss;
            if (pos < s.size() && s.at(pos) == u'.') {
                ++pos;
                const auto z = scanNumber(s, pos);
                if (!z)
                    return std::nullopt;
                ms = *z;
            }
        }
    }
    if (*h > 23 || m > 59 || sec > 59 || ms > 999)
        return std::nullopt;
    return QTime(*h, m, sec, ms);
}

// pos is taken by value, so the caller's position stays where the scan stopped even though
// trailing blanks are skipped here. fTextoParaDataHora depends on that.
bool atEnd(const QString &s, qsizetype pos)
{
    skipBlanks(s, pos);
    return pos == s.size();
}

// The value of a weighted character: a digit its own; with letras (the CNPJ, whose first
// twelve places take an upper-case letter since July 2026) a letter its code minus 48 as
// well (A 17, B 18, ... Z 42).
int digitAt(const QString &texto, int i, bool letras = false)
{
    // The index must be inside the text: validate checks the length beforehand, and fFormataHora
    // asks only for texts of two or three characters.
    const QChar c = texto.at(i);
    const bool digito = c.unicode() >= '0' && c.unicode() <= '9';
    const bool letra = letras && c.unicode() >= 'A' && c.unicode() <= 'Z';
    if (!digito && !letra)
        throw QorConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(c));
    return c.unicode() - '0';
}

// Modulo-11 check digit over weighted digits; a result of 10 becomes 0.
int checkDigit(const QList<int> &digits, const QList<int> &weights)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits[i] * weights[i];
    // Multiplying by 10 before the remainder gives the check digit directly. For the CPF base
    // 111444777 the first sum is 162, and 1620 % 11 is 3.
    const int r = (sum * 10) % 11;
    return r == 10 ? 0 : r;
}

// A text that is too short gives false, but a character digitAt does not accept among the weighted
// places throws QorConvertError. Callers therefore have to remove the mask first and be ready for
// the exception.
bool validate(const QString &texto, int weighted, const QList<int> &w1, const QList<int> &w2, bool letras = false)
{
    if (texto.size() < weighted + 2)
        return false;
    QList<int> digits;
    for (int i = 0; i < weighted; ++i)
        digits.append(digitAt(texto, i, letras));
    const int first = checkDigit(digits, w1);
    // The second digit also covers the first, which is why w2 has one weight more than w1. For
    // 111444777 the appended 3 makes the second sum 204, and 2040 % 11 is 5, so the text must go
    // on with "35".
    digits.append(first);
    const int second = checkDigit(digits, w2);
    return texto.mid(weighted, 2) == QString::number(first) + QString::number(second);
}

// Amount text without trailing zeros; the screens and SQL differ only in the mark.
QString amountText(Currency valor, char16_t mark)
{
    const int64_t raw = valor.raw();
    const bool negative = raw < 0;
    // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive value does
    // not fit the signed type.
    uint64_t mag = negative ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    // The text is built from the right end backwards. The longest result, fifteen whole digits,
    // the mark, four decimals and a sign, takes 21 places.
    char16_t buf[32];
    int pos = 32;
    uint64_t frac = mag % uint64_t(Currency::Scale);
    mag /= uint64_t(Currency::Scale);
    if (frac) {
        // Four places match an amount stored in ten-thousandths. Raw 500 has its fraction cut to 5
        // with two places left, and the loop below writes both, giving "0,05" with its inner zero
        // kept.
        int places = 4;
        while (frac % 10 == 0) {
            frac /= 10;
            --places;
        }
        for (int i = 0; i < places; ++i) {
            buf[--pos] = char16_t(u'0' + frac % 10);
            frac /= 10;
        }
        buf[--pos] = mark;
    }
    // A do loop, so that an amount below one still gets its "0" before the mark.
    do {
        buf[--pos] = char16_t(u'0' + mag % 10);
        mag /= 10;
    } while (mag);
    if (negative)
        buf[--pos] = u'-';
    return QString(reinterpret_cast<const QChar *>(buf + pos), 32 - pos);
}

// Writes exactly two digits and moves the caller's pointer past them; v must lie between 0 and 99.
void put2(QChar *&out, int v)
{
    *out++ = QChar(u'0' + v / 10);
    *out++ = QChar(u'0' + v % 10);
}

void warn(const QString &text)
{
    QorMessageRequest r;
    r.kind = QorMessageRequest::Warning;
    r.caption = QStringLiteral("Aviso");
    r.text = text;
    qorShowMessage(r);
}

} // namespace

// ---- texts ----------------------------------------------------------------------

QString fSubstituiTexto(const QString &procura, const QString &texto, const QString &novo)
{
    // QString::replace finds an empty text between all characters, so without this return novo
    // would be inserted throughout.
    if (procura.isEmpty())
        return texto;
    QString r = texto;
    return r.replace(procura, novo, Qt::CaseSensitive);
}

// Pads up to tamanho but never cuts: a text already that long or longer comes back whole. fRPad
// follows the same rule on the other side.
QString fLPad(const QString &texto, QChar caractere, int tamanho)
{
    if (texto.size() >= tamanho)
        return texto;
    return QString(tamanho - texto.size(), caractere) + texto;
}

QString fRPad(const QString &texto, QChar caractere, int tamanho)
{
    if (texto.size() >= tamanho)
        return texto;
    return texto + QString(tamanho - texto.size(), caractere);
}

QString fRetiraCR(const QString &texto)
{
    QString r = texto;
    return r.remove(QChar(13));
}

bool fExisteTexto(const QString &texto, const QStringList &lista)
{
    return lista.contains(texto, Qt::CaseSensitive);
}

bool fExisteInteiro(int valor, const QList<int> &lista)
{
    return lista.contains(valor);
}

// The two lists are paired by position, and the walk stops at the end of the shorter one. The
// first of several equal keys wins; without a match the result is an empty text.
QString fValorCorrespondente(const QString &chave, const QStringList &chaves, const QStringList &valores)
{
    for (qsizetype i = 0; i < chaves.size() && i < valores.size(); ++i) {
        if (chaves.at(i) == chave)
            return valores.at(i);
    }
    return {};
}

int fContaOcorrencias(const QString &texto, const QString &procura)
{
    if (procura.isEmpty())
        return 0;
    int n = 0;
    qsizetype from = 0;
    while ((from = texto.indexOf(procura, from, Qt::CaseSensitive)) >= 0) {
        ++n;
        // Moving on by one character, not by the length of procura, counts overlapping matches:
        // "aa" occurs twice in "aaa".
        ++from;
    }
    return n;
}

// Each character found in the first table is replaced by the one at the same position in the
// second, so the length of the text does not change. Both tables must be edited together; the last
// eight signs, from the double quote on, become blanks.
QString RemoverAcentos(const QString &texto)
{
    static const QString from = QStringLiteral("áéíóúàèìòùãõâêîôûçüÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÃÕÇÜµ€§º\"°#|*$~´");
    static const QString to = QStringLiteral("aeiouaeiouaoaeioucuAEIOUAEIOUAEIOUAOCUAERR        ");
    Q_ASSERT(from.size() == to.size());
    QString r = texto;
    for (QChar &c : r) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to.at(i);
    }
    return r;
}

// Builds a complete SQL text literal, outer quotes included, so callers must not add their own:
// D'Avila becomes 'D''Avila'.
QString fAspas(const QString &texto)
{
    QString r = texto;
    r.replace(u'\'', QStringLiteral("''"));
    return u'\'' + r + u'\'';
}

// Replaces a doubled quote inside a literal by the mark %C39%, so that the quotes left over only
// open or close literals: 'D''Avila' becomes 'D%C39%Avila'. An empty literal '' stays as it is,
// because its first quote opens and its second closes.
QString fMarcaAspasDuplas(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    bool inside = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'') {
            if (inside && i + 1 < sql.size() && sql.at(i + 1) == u'\'') {
                out += QStringLiteral("%C39%");
                ++i;
                continue;
            }
            inside = !inside;
        }
        out += c;
    }
    return out;
}

int fMod(int a, int b)
{
    if (b == 0)
        throw QorDivByZeroError();
    if (b == -1)
        return 0; // INT_MIN % -1 overflows in C++
    // The result takes the sign of a: fMod(-7, 3) is -1.
    return a % b;
}

// ---- numbers --------------------------------------------------------------------

QString fVirgulaPonto(const QString &texto)
{
    QString r = texto;
    return r.replace(u',', u'.');
}

QString fPontoVirgula(const QString &texto)
{
    QString r = texto;
    return r.replace(u'.', u',');
}

QString fValorSQL(Currency valor)
{
    return amountText(valor, u'.');
}

QString fValorTexto(Currency valor)
{
    return amountText(valor, u',');
}

Currency fTextoParaValor(const QString &texto)
{
    const auto v = Currency::parse(texto);
    if (!v)
        throw QorConvertError(QStringLiteral("'%1' não é um valor válido").arg(texto));
    return *v;
}

// The width is a minimum: with largura 4, "0099" gives "0100" and "9999" gives the five-digit
// "10000". An empty code starts the sequence at 1, and a code that is not a whole number throws.
QString fProximoCodigo(const QString &codigo, int largura)
{
    const QString t = codigo.trimmed();
    if (t.isEmpty())
        return fLPad(QStringLiteral("1"), u'0', largura);
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok)
        throw QorConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(codigo));
    return fLPad(QString::number(n + 1), u'0', largura);
}

int fQtdLinhasMatriz(const QorMatrix &matriz)
{
    return int(matriz.size());
}

// ---- dates and hours ------------------------------------------------------------

QString fFormatoDataSQL()
{
    // This spelling is for the SQL side. In a Qt format "mm" means minutes, so fDataSQL uses its
    // own "MM/dd/yyyy" and this text must not be passed to QDate::toString.
    return QStringLiteral("mm/dd/yyyy");
}

// An untouched date mask, holding just slashes and blanks, counts as empty; any other text is
// returned unchanged and unchecked.
QString fLimpaDataVazia(const QString &texto)
{
    for (QChar c : texto) {
        if (c != u'/' && c != u' ')
            return texto;
    }
    return {};
}

// The value fTextoParaData gives for an empty date. It is a valid QDate, so isValid does not tell
// it from a typed one; compare with this function instead.
QDate fDataZero()
{
    return QDate(1899, 12, 30);
}

QDate fTextoParaData(const QString &texto)
{
    bool empty = true;
    for (QChar c : texto) {
        // Dashes and dots count as empty here, but scanDate accepts the slash alone as separator,
        // so "01-02-2024" goes on to the exception.
        if (c != u'/' && c != u'-' && c != u'.' && c != u' ') {
            empty = false;
            break;
        }
    }
    if (empty)
        return fDataZero();
    qsizetype pos = 0;
    const auto d = scanDate(texto, pos);
    if (!d || !atEnd(texto, pos))
        throw QorConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return *d;
}

QString fDataSQL(const QString &texto)
{
    // An empty date gives an empty text rather than date zero, which leaves the caller to decide
    // what goes into the statement. A filled one such as "5/3/2024" is read day first and comes
    // out as "03/05/2024".
    if (fLimpaDataVazia(texto).isEmpty())
        return {};
    qsizetype pos = 0;
    const auto d = scanDate(texto, pos);
    if (!d || !atEnd(texto, pos))
        throw QorConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return fDataSQL(*d);
}

QString fDataSQL(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

bool fHoraValida(const QString &texto)
{
    qsizetype pos = 0;
    return scanTime(texto, pos) && atEnd(texto, pos);
}

// Completes a short hour typed without a colon to four digits. A first digit above 2 cannot begin
// a two-digit hour, so "45" becomes "0450" and "930" becomes "0930", while "14" becomes "1400".
// Other lengths pass unchanged, and the result is not checked for being a real hour.
QString fFormataHora(const QString &texto, const QString &modo)
{
    auto firstDigit = [&texto] {
        return digitAt(texto, 0);
    };
    QString r = texto;
    switch (texto.size()) {
    case 1:
        r = u'0' + texto + QStringLiteral("00");
        break;
    case 2:
        r = firstDigit() > 2 ? u'0' + texto + u'0' : texto + QStringLiteral("00");
        break;
    case 3:
        r = firstDigit() > 2 ? u'0' + texto : texto + u'0';
        break;
    default:
        break;
    }
    // Only a four-character result gets the colon, so a text that already has one, such as
    // "09:30", is left alone.
    if (modo == QStringLiteral("D") && r.size() == 4)
        r = r.left(2) + u':' + r.mid(2, 2);
    return r;
}

// Written by hand: result sets carry many dates and the format parser is slow.
QString fDataTexto(const QDate &data)
{
    if (!data.isValid())
        return {};
    int y, m, d;
    data.getDate(&y, &m, &d);
    // put2 can write only two digits at a time, so years without exactly four digits take the
    // slower Qt formatting.
    if (y < 1000 || y > 9999)
        return data.toString(QStringLiteral("dd/MM/yyyy"));
    // The buffer starts uninitialized, so the writes below must fill exactly its ten places.
    QString s(10, Qt::Uninitialized);
    QChar *out = s.data();
    put2(out, d);
    *out++ = u'/';
    put2(out, m);
    *out++ = u'/';
    put2(out, y / 100);
    put2(out, y % 100);
    return s;
}

QString fHoraTexto(const QTime &hora)
{
    if (!hora.isValid())
        return {};
    QString s(8, Qt::Uninitialized);
    QChar *out = s.data();
    put2(out, hora.hour());
    *out++ = u':';
    put2(out, hora.minute());
    *out++ = u':';
    put2(out, hora.second());
    return s;
}

QString fDataHoraTexto(const QDateTime &dataHora)
{
    if (!dataHora.isValid())
        return {};
    return fDataTexto(dataHora.date()) + u' ' + fHoraTexto(dataHora.time());
}

// Accepts a date alone, taken as midnight, or a date, a blank and an hour. Unlike fTextoParaData,
// an empty text throws here.
QDateTime fTextoParaDataHora(const QString &texto)
{
    qsizetype pos = 0;
    const auto d = scanDate(texto, pos);
    if (d) {
        if (atEnd(texto, pos))
            return QDateTime(*d, QTime(0, 0));
        // atEnd was false, so a character certainly exists at pos. Requiring a blank there stops
        // an hour from being glued to the date.
        if (texto.at(pos) == u' ') {
            const auto t = scanTime(texto, pos);
            if (t && atEnd(texto, pos))
                return QDateTime(*d, *t);
        }
    }
    throw QorConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(texto));
}

// ---- documents ------------------------------------------------------------------

bool fValidaCPF(const QString &texto)
{
    return validate(texto, 9, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

// Letters are allowed in the first twelve places but must be upper case, since a lower-case one
// throws. For 12ABC34501DE the sums are 459 and 424, giving the check digits 3 and 5.
bool fValidaCNPJ(const QString &texto)
{
    return validate(texto, 12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, true);
}

// The mask is removed before validation because digitAt would throw on a dot. When the number
// fails, the text comes back exactly as received, with a warning if avisa is set; fFormataCNPJ
// works the same way.
QString fFormataCPF(const QString &cpf, bool avisa)
{
    QString d = cpf.trimmed();
    d.remove(u'.').remove(u'-');
    if (fValidaCPF(d))
        return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    if (avisa)
        warn(QStringLiteral("CPF inválido"));
    return cpf;
}

QString fFormataCNPJ(const QString &cnpj, bool avisa)
{
    QString d = cnpj.trimmed();
    d.remove(u'.').remove(u'-').remove(u'/');
    if (fValidaCNPJ(d))
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    if (avisa)
        warn(QStringLiteral("CNPJ inválido"));
    return cnpj;
}

QString fMascaraCEP(const QString &cep, const QString &operacao)
{
    const QString op = operacao.toUpper();
    if (op == QStringLiteral("TIRAR")) {
        QString r = cep;
        return r.remove(u'.').remove(u'-');
    }
    // Cuts by position, so it expects the eight bare digits: "01310100" becomes "01.310-100". A
    // text that already has its mask must go through TIRAR first. Any other operation returns cep
    // unchanged.
    if (op == QStringLiteral("COLOCAR"))
        return cep.mid(0, 2) + u'.' + cep.mid(2, 3) + u'-' + cep.mid(5, 3);
    return cep;
}

// A single & marks the shortcut letter and is dropped, while a doubled one stands for a real &:
// "&Salvar" becomes "Salvar" and "A && B" becomes "A & B".
QString fSemAcelerador(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != u'&') {
            r += texto.at(i);
        } else if (i + 1 < texto.size() && texto.at(i + 1) == u'&') {
            r += u'&';
            ++i;
        }
    }
    return r;
}

// ---- vehicle plates ---------------------------------------------------------------

QString fPlacaSemMascara(const QString &texto)
{
    QString r;
    for (const QChar c : texto) {
        if (c != u'-' && !c.isSpace())
            r += c.toUpper();
    }
    return r;
}

// Expects the bare upper-case form that fPlacaSemMascara returns, so "ABC-1234" fails here. The
// fifth place takes a digit or a letter, which covers both ABC1234 and ABC1D23.
bool fPlacaValida(const QString &placa)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Z]{3}[0-9][A-Z0-9][0-9]{2}$"));
    return forma.match(placa).hasMatch();
}

// Accepts a plate with or without its dash and in either case: "abc1d23" gives "ABC-1D23". One
// that does not match is returned as typed, so the user still sees the original entry.
QString fPlacaFormatada(const QString &placa)
{
    const QString guardada = fPlacaSemMascara(placa);
    return fPlacaValida(guardada) ? guardada.left(3) + u'-' + guardada.mid(3) : placa;
}

QString fMensagemPlacaInvalida(const QString &mostrada)
{
    return QStringLiteral("Placa incompleta ou inválida: \"%1\". Digite as três letras e os quatro caracteres da "
                          "placa (ABC-1234 ou ABC-1D23).")
        .arg(mostrada.trimmed());
}
