/*
 * Lets report templates call a fixed set of program functions. pRegistraFuncoesQorvane puts each
 * name in the registry with a callback that leads back to FRRelUserFunction, which picks the
 * branch by name. The branch checks the argument count, converts the loosely typed values with the
 * helpers above it and calls the real routine. A failed conversion throws report::Error, which
 * leaves the engine's run and is shown by pRelatorioFR.
 */
#include "UQorRelFuncoes.h"

#include "Currency.h"
#include "UQorExtensoUtils.h"
#include "UQorUtils.h"

#include <QFileInfo>

namespace {

const QString kCategoria = QStringLiteral("Funções Qorvane");

// Tries the exact types first and text last: a Currency passes unchanged, integers convert without
// going through text, and whatever remains must parse as a number once trimmed.
Currency comoNumero(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Currency::fromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // a binary fraction is taken to the nearest 1/10000 first, so 0.29 stays 0,29
        return Currency::fromRaw(qint64(std::llround(v.toDouble() * Currency::Scale)));
    default:
        break;
    }
    if (const auto c = Currency::parse(v.toString().trimmed()))
        return *c;
    throw report::Error(QStringLiteral("'%1' não é um valor numérico válido").arg(v.toString()));
}

// Whole numbers, as integers or as text such as " 12 ", are read directly. A double, or text with
// decimals, goes through comoNumero and is brought to zero decimals before the range check.
int comoInteiro(const QVariant &v)
{
    bool ok = false;
    const qint64 i = v.toString().trimmed().toLongLong(&ok);
    if (ok && v.metaType().id() != QMetaType::Double)
        return int(i);
    const qint64 r = comoNumero(v).toScaled(0);
    if (r < INT_MIN || r > INT_MAX)
        throw report::Error(QStringLiteral("'%1' não é um valor inteiro válido").arg(v.toString()));
    return int(r);
}

// QVariant turns a custom type into text only through a registered converter, so a Currency has to
// write itself here.
QString comoTexto(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toString(4);
    return v.toString();
}

// Must run before a branch indexes Params, since reading past the end of the list is undefined.
// Extra arguments are ignored.
void exigeArgumentos(const QVariantList &p, int n, const char *nome)
{
    if (p.size() < n)
        throw report::Error(QStringLiteral("Parâmetros insuficientes para %1").arg(QLatin1String(nome)));
}

// Only the first character counts, so "0X" pads with 0; an empty text pads with spaces.
QChar primeiroCaractere(const QVariant &v)
{
    const QString s = comoTexto(v);
    return s.isEmpty() ? QLatin1Char(' ') : s.at(0);
}

} // namespace

QVariant FRRelUserFunction(const QString &MethodName, const QVariantList &Params)
{
    const QString nome = MethodName.toUpper();
    if (nome == QLatin1String("FILEEXISTS")) {
        exigeArgumentos(Params, 1, "FileExists");
        const QString arquivo = comoTexto(Params[0]);
        // A folder of that name answers False, because only a file counts.
        return !arquivo.isEmpty() && QFileInfo(arquivo).isFile();
    }
    if (nome == QLatin1String("REMOVERACENTOS")) {
        exigeArgumentos(Params, 1, "RemoverAcentos");
        return RemoverAcentos(comoTexto(Params[0]));
    }
    if (nome == QLatin1String("FMOD")) {
        exigeArgumentos(Params, 2, "fMod");
        const int a = comoInteiro(Params[0]), b = comoInteiro(Params[1]);
        // An integer remainder by zero is undefined in C++, so the report is stopped with a
        // message before the call.
        if (b == 0)
            throw report::Error(QStringLiteral("Divisão por zero"));
        return fMod(a, b);
    }
    if (nome == QLatin1String("REPLACESTR")) {
        exigeArgumentos(Params, 3, "ReplaceStr");
        const QString procura = comoTexto(Params[1]);
        QString s = comoTexto(Params[0]);
        // QString::replace with an empty search text would insert the replacement around every
        // character, "ab" with "-" becoming "-a-b-"; the text is returned unchanged instead.
        if (procura.isEmpty())
            return s;
        return s.replace(procura, comoTexto(Params[2]), Qt::CaseSensitive);
    }
    if (nome == QLatin1String("EXTENSO")) {
        exigeArgumentos(Params, 1, "Extenso");
        return Extenso(comoNumero(Params[0]));
    }
    if (nome == QLatin1String("QUANTIDADEEXTENSO")) {
        exigeArgumentos(Params, 2, "QuantidadeExtenso");
        return QuantidadeExtenso(comoNumero(Params[0]), comoTexto(Params[1]));
    }
    if (nome == QLatin1String("SEMACELERADOR")) {
        exigeArgumentos(Params, 1, "SemAcelerador");
        return fSemAcelerador(comoTexto(Params[0]));
    }
    if (nome == QLatin1String("FLPAD")) {
        exigeArgumentos(Params, 3, "fLPad");
        return fLPad(comoTexto(Params[0]), primeiroCaractere(Params[1]), comoInteiro(Params[2]));
    }
    if (nome == QLatin1String("FRPAD")) {
        exigeArgumentos(Params, 3, "fRPad");
        return fRPad(comoTexto(Params[0]), primeiroCaractere(Params[1]), comoInteiro(Params[2]));
    }
    return QVariant();
}

void pRegistraFuncoesQorvane(report::FunctionRegistry &registry)
{
    struct Def
    {
        const char *nome;
        const char *assinatura;
        const char *descricao;
    };
    // Each name, once upper-cased, must equal one tested in FRRelUserFunction; a row without its
    // branch would register normally but answer an empty value.
    static const Def defs[] = {
        {"FileExists", "function FileExists(const FileName: string): Boolean", "Retorna True se o Arquivo existir"},
        {"RemoverAcentos", "function RemoverAcentos(S: String): String", "Remove Acentos do texto"},
        {"fMod", "Function fMod(cDiv, cDividendo: integer): integer", "Retorna o Resto da Divisão"},
        {"ReplaceStr", "function ReplaceStr(const S, Srch, Replace: string): string", "Substitui o Texto"},
        {"Extenso", "function Extenso(Numero: extended): string", "Número por extenso"},
        {"QuantidadeExtenso", "function QuantidadeExtenso( Numero : extended ; DeUnMed: String)", "Quantidade por extenso"},
        {"fLPad", "Function fLPad(sTexto: String; cChar: Char; iLength: Integer): String", "Preenche caracteres à esquerda"},
        {"fRPad", "Function fRPad(sTexto: String; cChar: Char; iLength: Integer): String", "Preenche caracteres à direita"},
        {"SemAcelerador", "function SemAcelerador(S: String): String",
         "Texto de menu sem as marcas de atalho (&)"},
    };
    for (const Def &d : defs) {
        const QString nome = QString::fromUtf8(d.nome);
        // The callback holds its own copy of the name, as it is called after this loop has ended.
        registry.add({nome, kCategoria, QString::fromUtf8(d.assinatura), QString::fromUtf8(d.descricao),
                      [nome](const QVariantList &p) { return FRRelUserFunction(nome, p); }});
    }
}
