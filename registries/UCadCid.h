#pragma once
// The cities (CADCID) with their postal codes (CADCEP) in a grid below. A postal code is
// stored as its eight digits, shown as 99.999-999, and belongs to one city only.

#include "UQorCadastro.h"

#include <QPointer>

class TQorComboEdit;
class TQorEdit;
class TQorGrid;
class TQorGradeDetalhe;

class TfCadCid : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfCadCid(QWidget *parent = nullptr);

    TQorComboEdit *CdCid;
    TQorEdit *nmCid;
    TQorComboEdit *cdUF;
    TQorEdit *nmUF;
    TQorEdit *cdCidTOM;
    TQorGrid *gdCadCep;
    TQorGradeDetalhe *Ceps;

    // A city named elsewhere (partners, their addresses, employees, the branch configuration)
    // is refused, in words naming where; else a city with postal codes asks message 4 and
    // deletes both in one transaction.
    void XollaMainExcluir(QObject *sender) override;

protected:
    // Leaving the TOM code into the grid saves the city without its question.
    void pAposValidar(QObject *sender) override;

private:
    bool verificaCep(QChar idType);
    bool verificaLogradouro();
    bool cepLivre(int linha);
    bool cepSemUso(int linha);
};

// The open instance (empty while none is open).
inline QPointer<TfCadCid> fCadCid;
