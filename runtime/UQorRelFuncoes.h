#pragma once
// The program's own functions that report templates may call, category "Funções Qorvane":
// amounts and quantities in words, padding, accent removal, a remainder, text
// replacement, a file test and a menu text without its accelerator marks. Templates can call nothing else of the program.

#include "ReportCore.h"

#include <QVariant>

// Registers the nine functions with their signatures and descriptions.
void pRegistraFuncoesQorvane(report::FunctionRegistry &registry);

// Answers a template's call; MethodName is compared upper-cased, any other name gives an
// empty value. A bad argument (a non-number where a number is due) or a zero divisor
// throws report::Error, which fails the report run.
QVariant FRRelUserFunction(const QString &MethodName, const QVariantList &Params);
