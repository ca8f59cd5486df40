#pragma once
// Branch look-up: the branches with their companies; the caller may limit them with an
// extra where-text (then the branch's number within its company is returned when the
// system works with companies).

#include <QDialog>

class TQorBitBtn;
class TQorLookup;

class TfCnsSysFil : public QDialog
{
    Q_OBJECT
public:
    explicit TfCnsSysFil(QWidget *parent = nullptr);

    int iColRetorno = 1;
    QString sFiltroExtra;

    TQorLookup *SG = nullptr;
    TQorBitBtn *bOK = nullptr;
    TQorBitBtn *bCancela = nullptr;
    TQorBitBtn *bFind = nullptr;

    void AtlzSG();
    void bOKClick();
    void bCancelaClick();
    void bFindClick();

protected:
    bool event(QEvent *event) override;

private:
    bool m_usaEmpresa = false;
};

// Registers the look-up screens of this folder with the look-up launcher.
void pRegistraConsultas();
