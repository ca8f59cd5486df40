#pragma once
// Accent-aware character helpers shared by the controls and the grids.
// The data are single-byte Windows-1252, so the case rules work on those codes.

#include <QString>
#include <Qt>

// Letter case a control or grid column forces on what is typed.
enum TEditCharCase { ecNormal = 0, ecUpperCase = 1, ecLowerCase = 2 };

class QKeyEvent;

// Windows virtual-key code of a key event (letters and digits as their capitals,
// keypad digits 96-105, keypad operators 106-111, F1-F24 112-135, arrows 37-40 ...).
// A key event that carries only text (key 0) is coded from its first character.
int QorVirtualKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString &text = QString());
int QorVirtualKey(const QKeyEvent *event);

// True when the key starts typing: letters, digits, space, C-cedilla, the keypad and,
// as the rule has always counted them, F1-F11; never with Ctrl or Alt, never the arrows.
bool IsTypingKey(int virtualKey, Qt::KeyboardModifiers shift);
bool IsTypingKey(const QKeyEvent *event);

// Case of one Windows-1252 code; other codes are returned unchanged.
unsigned char UpCaseAccent(unsigned char code);
unsigned char LowCaseAccent(unsigned char code);
// The same on a character; characters outside the code page are returned unchanged.
QChar UpCaseAccent(QChar c);
QChar LowCaseAccent(QChar c);
QString UpCaseAccent(const QString &s);
QString LowCaseAccent(const QString &s);

// Upper-case, accent-free comparison key of a text (the grids sort and search on it).
QString RemoveAccents(const QString &s);

constexpr int MaxInt2(int a, int b) { return a > b ? a : b; }
constexpr int MinInt2(int a, int b) { return a < b ? a : b; }
