#pragma once
// The types of products and registries (CADTIPO): code and a description unique without
// regard to case.

#include "UQorCadastro.h"

#include <QPointer>

class TQorComboEdit;
class TQorEdit;

class TfCadTipo : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfCadTipo(QWidget *parent = nullptr);

    TQorComboEdit *cdTipo;
    TQorEdit *deTipo;

    void XollaMainPesquisar(QObject *sender) override;
    void XollaMainPrimeiro(QObject *sender) override;
    void XollaMainAnterior(QObject *sender) override;
    void XollaMainPosterior(QObject *sender) override;
    void XollaMainUltimo(QObject *sender) override;

protected:
    // The description must not belong to another type (every exit and the save).
    bool pAntesCarregar(QObject *sender) override;

private:
    // The key is being filled by a look-up or a move to another record.
    bool m_trocaRegistro = false;
    template <class F>
    void trocaRegistro(F &&f);
};

// The open instance (empty while none is open).
inline QPointer<TfCadTipo> fCadTipo;
