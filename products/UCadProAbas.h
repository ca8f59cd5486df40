#pragma once
// The product screen's page strip, read whole: with every switch on its pages are many, and a
// strip that scrolls showed some of them only behind its arrows, one cut short ("C…").

class QTabWidget;

// Keeps every caption of the strip in sight as the screen's width allows: the tabs' own
// spacing first, then a smaller type down to a floor that still reads; only a strip that does
// not fit even so keeps its arrows. No caption is ever cut short.
void pAbasInteiras(QTabWidget *abas);
