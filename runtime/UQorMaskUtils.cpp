/*
 * Works on hierarchical codes whose levels are separated by points, against a mask of which only
 * the number and width of the levels count. fCompletaMascara pads a code to those widths and
 * fValidaMascara tests them. fProximoNivelLivre reads the highest code in use at a level, adds one
 * and pads the result; fPrimeiroSubnivel and fProximaMascaraProduto build on it.
 */
#include "UQorMaskUtils.h"

#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QStringList>

namespace {

const QString kPonto = QStringLiteral(".");

// A level as a whole number; a level that is none raises the conversion error.
qlonglong numeroNivel(const QString &nivel)
{
    // An empty text fails the conversion too, so fProximoNivelLivre turns it into 0 before
    // calling.
    bool ok = false;
    const qlonglong n = nivel.trimmed().toLongLong(&ok);
    if (!ok)
        throw QorConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(nivel));
    return n;
}

// Whether each level of the code that the mask also has is as wide as the mask's level.
bool niveisNaLargura(const QString &codigo, const QString &mascara)
{
    const QStringList niveis = codigo.split(u'.');
    const QStringList larguras = mascara.split(u'.');
    // Stops at the shorter of the two; a difference in the number of levels is left to the caller.
    for (int i = 0; i < niveis.size() && i < larguras.size(); ++i)
        if (niveis.at(i).size() != larguras.at(i).size())
            return false;
    return true;
}

} // namespace

int fQtdNiveis(const QString &Codigo)
{
    if (Codigo.trimmed().isEmpty())
        return 0;
    // Points are counted, so an empty level counts as well: "01." has two.
    return int(Codigo.count(u'.')) + 1;
}

QString fMascaraPai(const QString &Codigo)
{
    const qsizetype p = Codigo.lastIndexOf(u'.');
    // A code of one level comes back whole: "01.02.003" gives "01.02", but "01" gives "01".
    if (p < 0)
        return Codigo;
    return Codigo.left(p);
}

QString fUltimoNivel(const QString &Codigo)
{
    QString s = Codigo;
    // The text from the "-" on goes first, so that a point in a description is not taken for a
    // level: "01.02-A.B" gives "02".
    const qsizetype traco = s.indexOf(u'-');
    if (traco >= 0)
        s = s.left(traco);
    const qsizetype p = s.lastIndexOf(u'.');
    if (p < 0)
        return QString();
    return s.mid(p + 1);
}

QString fCodigoDoTexto(const QString &Texto)
{
    // "01.02 - Nome" gives "01.02". The qMax below matters for a "-" in first place, as left()
    // with a negative count returns the whole text.
    const qsizetype traco = Texto.indexOf(u'-');
    if (traco < 0)
        return QString();
    // the blank before the "-" ends the code
    return Texto.left(qMax<qsizetype>(0, traco - 1));
}

QString fCompletaMascara(const QString &Codigo, const QString &Mascara)
{
    if (Codigo.isEmpty())
        return QString();
    const QStringList niveis = Codigo.split(u'.');
    const QStringList larguras = Mascara.split(u'.');
    QStringList saida;
    // Levels beyond the mask's are dropped. With the mask "99.999", "1.5" becomes "01.005".
    for (int i = 0; i < niveis.size() && i < larguras.size(); ++i)
        saida << fLPad(niveis.at(i), u'0', int(larguras.at(i).size()));
    return saida.join(kPonto);
}

// With PermiteUltimoNivel the code may have as many levels as the mask; without it, it must have
// fewer. Under "99.99.999", "01.02" passes both ways and "01.02.003" only with it. Avisa decides
// only whether a refusal is also told to the user.
bool fValidaMascara(const QString &Mascara, const QString &Codigo, bool PermiteUltimoNivel, bool Avisa)
{
    QString mascara = Mascara.trimmed().toUpper();
    QString codigo = Codigo.trimmed().toUpper();
    const bool maisLongo = codigo.size() > mascara.size();
    const bool maisNiveis = fQtdNiveis(codigo) > fQtdNiveis(mascara);
    if (PermiteUltimoNivel) {
        if (maisLongo || maisNiveis) {
            if (Avisa)
                pMensagem(nullptr, nullptr, 3, 540);
            return false;
        }
    } else if (maisLongo || maisNiveis || fQtdNiveis(codigo) == fQtdNiveis(mascara)) {
        // the reason told is the fault met first from the left: a level of another width (a
        // name typed where the code goes is one) before a code that reaches the last level
        if (Avisa)
            pMensagemComplemento(nullptr, nullptr, 3, 540,
                                 niveisNaLargura(codigo, mascara)
                                     ? QStringLiteral(". A hierarquia não pode estar no último nível")
                                     : QStringLiteral(". Erro na quantidade de dígitos nos níveis da hierarquia"));
        return false;
    }
    // Takes one level off the front of both at each turn. The checks above leave the code no more
    // levels than the mask, so each has a width to be compared with.
    while (!codigo.isEmpty()) {
        const qsizetype pc = codigo.indexOf(u'.');
        const qsizetype pm = mascara.indexOf(u'.');
        const QString nivel = pc < 0 ? codigo : codigo.left(pc);
        const QString largura = pm < 0 ? mascara : mascara.left(pm);
        if (nivel.size() != largura.size()) {
            if (Avisa)
                pMensagemComplemento(nullptr, nullptr, 3, 540,
                                     QStringLiteral(". Erro na quantidade de dígitos nos níveis da hierarquia"));
            return false;
        }
        codigo = pc < 0 ? QString() : codigo.mid(pc + 1);
        mascara = pm < 0 ? QString() : mascara.mid(pm + 1);
    }
    return true;
}

QString fProximoNivelLivre(QWidget *Form, const QString &Codigo, const QString &Mascara, const QString &Tabela,
                           const QString &Coluna)
{
    // At the top level the value of Codigo plays no part: the result is one above the highest code
    // without a point, or 1 when there is none, padded to the mask's first level.
    if (!Codigo.contains(u'.')) {
        const QString maior = fSQLValor(Form, QStringLiteral("select coalesce(max(") + Coluna
                                                  + QStringLiteral("), '0') demasc from ") + Tabela + QStringLiteral(" ")
                                                  + QStringLiteral("where ") + Coluna
                                                  + QStringLiteral(" not like '%.%' "))
                                  .toString()
                                  .trimmed();
        const qlonglong n = maior.isEmpty() ? 0 : numeroNivel(maior);
        return fCompletaMascara(QString::number(n + 1), Mascara);
    }
    const QString completo = fCompletaMascara(Codigo, Mascara);
    const QString pai = fMascaraPai(completo);
    const QString ultimo = fUltimoNivel(completo);
    // One underscore for each digit finds the siblings of just this width and no deeper levels,
    // which is why the code is padded first. Under "99.99.999", "01.02.1" becomes "01.02.001" and
    // searches "01.02.___".
    const QString padrao = pai + kPonto + QString(ultimo.size(), u'_');
    const QString maior = fSQLValor(Form, QStringLiteral("select max(") + Coluna + QStringLiteral(") demasc from ") + Tabela
                                              + QStringLiteral(" ") + QStringLiteral("where ") + Coluna
                                              + QStringLiteral(" like ") + fAspas(padrao))
                              .toString();
    QString nivel = fUltimoNivel(maior).trimmed();
    // No sibling found leaves the level empty, and 0 makes the new code the first one. A highest
    // sibling "01.02.004" gives "01.02.005".
    if (nivel.isEmpty())
        nivel = QStringLiteral("0");
    return fCompletaMascara(pai + kPonto + QString::number(numeroNivel(nivel) + 1), Mascara);
}

QString fPrimeiroSubnivel(QWidget *Form, const QString &Codigo, const QString &Mascara, const QString &Tabela,
                          const QString &Coluna)
{
    // The ".1" only asks for one level more; the number itself comes from the highest child in the
    // table. When the mask has no level left, Codigo comes back unchanged after the message.
    if (fQtdNiveis(Codigo) < fQtdNiveis(Mascara))
        return fProximoNivelLivre(Form, Codigo + QStringLiteral(".1"), Mascara, Tabela, Coluna);
    pMensagemSimples(QStringLiteral("Não é possível gerar um subitem. Os níveis da máscara já estão completos"));
    return Codigo;
}

QString fIncrementaNivel(const QString &Codigo)
{
    // Works from the text alone, without asking the database whether the result is in use. Codigo
    // needs a point, since fUltimoNivel gives an empty text without one.
    const QString ultimo = fUltimoNivel(Codigo);
    return fMascaraPai(Codigo) + kPonto + fProximoCodigo(ultimo, int(ultimo.size()));
}

QString fProximaMascaraProduto(const QString &Codigo, const QString &Prefixo, const QString &Mascara)
{
    QString resultado;
    if (!Codigo.isEmpty()) {
        // Codigo gives only its last level, to be advanced at the same width; the levels above it
        // come from Prefixo.
        const qsizetype p = Codigo.lastIndexOf(u'.');
        const QString ultimo = p < 0 ? Codigo : Codigo.mid(p + 1);
        QString prefixo = Prefixo;
        // A blank after the final point would hide it from the test below, and a second point
        // would be added.
        while (!prefixo.isEmpty() && prefixo.back().isSpace())
            prefixo.chop(1);
        if (!prefixo.endsWith(u'.'))
            prefixo += kPonto;
        resultado = prefixo + fProximoCodigo(ultimo, int(ultimo.size()));
    } else {
        // A Prefixo ending in a point asks for the next code below it: the empty last level of
        // "01.02." is padded to the mask's width and then searched as "01.02.___".
        resultado = fProximoNivelLivre(nullptr, Prefixo, Mascara, QStringLiteral("CADPRO"), QStringLiteral("DeMasc"));
    }
    // fValidaMascara accepts a code with fewer levels than the mask, so the count is compared as
    // well: a product code has to fill every level. The check runs silently, which leaves the
    // message below as the only one.
    if (!fValidaMascara(Mascara, resultado, true, false) || fQtdNiveis(resultado) != fQtdNiveis(Mascara)) {
        pMensagemComplemento(nullptr, nullptr, 1, 526,
                             QStringLiteral("\r\nParâmetro de Hierarquia não Configurado Corretamente. Contate Suporte técnico."));
        // This text comes back in the place of a code, so callers have to test for it before they
        // use the result.
        return QStringLiteral("ERRO");
    }
    return resultado;
}
