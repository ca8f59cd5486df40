#pragma once
// One-character switches of the system configuration read as one text, character i (from
// 0) for column i. Each column is read alone: a switch never set (NULL or empty) counts as
// off ('N') instead of making the whole text NULL and switching every other one off.

#include <QString>
#include <QStringList>

class QWidget;

// The select of the switches, named cdX.
QString fSQLTextoChaves(const QStringList &colunas);
// The switches' text as the select gives it (empty on an error, which has been shown).
QString fSQLChaves(QWidget *form, const QStringList &colunas);
