#pragma once
// The about box: the maker's contacts (per-computer settings, empty until filled in),
// clickable web and e-mail addresses, and the program's version from the system
// parameters.

#include <QDialog>

class QLabel;
class QPushButton;

// Settings (organisation "Qorvane", application "Qorvane") holding the maker's contacts.
inline constexpr const char *kQorSobreNomeKey = "Sobre/Nome";
inline constexpr const char *kQorSobreCidadeKey = "Sobre/Cidade";
inline constexpr const char *kQorSobreFoneKey = "Sobre/Fone";
inline constexpr const char *kQorSobreSiteKey = "Sobre/Site";
inline constexpr const char *kQorSobreEmail1Key = "Sobre/Email1";
inline constexpr const char *kQorSobreEmail2Key = "Sobre/Email2";

class TfQorAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfQorAbout(QWidget *parent = nullptr);

    QLabel *lbNome = nullptr;
    QLabel *lbCidade = nullptr;
    QLabel *lbFone = nullptr;
    QLabel *lbSite = nullptr;
    QLabel *lbEmail1 = nullptr;
    QLabel *lbEmail2 = nullptr;
    QLabel *lbVersao = nullptr;
    QPushButton *bOK = nullptr;

    // The link a label opens ("https://...", "mailto:..."); empty when it has none.
    static QString fLink(const QLabel *label);
};
