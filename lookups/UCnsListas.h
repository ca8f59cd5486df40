#pragma once
// The fixed look-up lists: filled once when created, no filters and no refresh.

#include "UCnsFrame.h"

class TfCnsCadUnMed : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsCadUnMed(QWidget *parent = nullptr);
};

class TfCnsCadPais : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsCadPais(QWidget *parent = nullptr);
};

class TfCnsCadUF : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsCadUF(QWidget *parent = nullptr);
};

// Every user, the support user too; the password column is never read.
class TfCnsAdmUsua : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsAdmUsua(QWidget *parent = nullptr);
};

class TfCnsAdmGrpUsua : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsAdmGrpUsua(QWidget *parent = nullptr);
};

class TfCnsSysGrpTela : public TfCnsListaBase
{
    Q_OBJECT
public:
    explicit TfCnsSysGrpTela(QWidget *parent = nullptr);
};
