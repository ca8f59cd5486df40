#pragma once
// Edit masks written the way the screens write them ("99.999\-999;1;_", "LLL-0000;1;_",
// "!99/99/9999;1; "): the pattern, whether the fixed characters stay in the text, and the
// character shown in empty positions. Turned into the line edit's input mask here.

#include <QList>
#include <QString>

class QorEditMask
{
public:
    QorEditMask() = default;
    static QorEditMask parse(const QString &mask);

    bool isEmpty() const { return m_mask.isEmpty(); }
    QString mask() const { return m_mask; }
    QString inputMask() const { return m_inputMask; }
    bool savesLiterals() const { return m_saveLiterals; }
    QChar blank() const { return m_blank; }

    // The text as the mask reports it, from the displayed text: with the fixed characters
    // when the mask keeps them, empty positions as blanks.
    QString text(const QString &display) const;
    // Only what was typed into the free positions: no fixed characters, no empty positions.
    QString unmasked(const QString &display) const;
    // The first position still empty (where typing goes on); -1 when every one is filled.
    int firstFree(const QString &display) const;

    // Whether a character may stand in displayed position pos (never in a fixed one).
    bool fits(int pos, QChar c) const;
    // Whether a character typed with the caret at pos lands there. Fixed characters under
    // the caret are stepped over (typing the fixed character itself steps over it, and typing
    // the one the caret has just stepped over changes nothing), and the
    // character must fit the free position that follows: it is never carried on to a later
    // position it would fit, as the line edit's own mask does ("1234abc" in a plate must not
    // become "ABC-1234"). A caret after the mask takes nothing anyway (true).
    bool landsWhereTyped(const QString &display, int pos, QChar c) const;
    // What a free position asks for, for the hint of a refused character; empty when any
    // character fits.
    QString positionHint(int pos) const;
    // The hint of a character refused with the caret at pos: that of the first free
    // position from there (fixed characters under the caret are stepped over as typing does).
    QString refusalHint(const QString &display, int pos) const;
    // The text without the mask's fixed characters (a plate "BRA-2E19" as "BRA2E19"): how a
    // value shown through the mask is compared with what is searched.
    QString withoutLiterals(const QString &text) const;
    // A stored value as the mask shows it: one that fills every free position exactly (with
    // or without the fixed characters) gets them put in ("ABC1234" shows "ABC-1234"); any
    // other text is shown as it is.
    QString laidIn(const QString &value) const;

private:
    QString m_mask;
    QString m_inputMask;
    bool m_saveLiterals = true;
    QChar m_blank = u'_';
    QList<bool> m_literal; // per displayed position
    QList<QChar> m_chars;  // per displayed position: the line edit's mask character, or the fixed one
};
