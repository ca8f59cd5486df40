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

private:
    QString m_mask;
    QString m_inputMask;
    bool m_saveLiterals = true;
    QChar m_blank = u'_';
    QList<bool> m_literal; // per displayed position
};
