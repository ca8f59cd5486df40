#pragma once
// The product value object: one CADPRO row as texts, one per column. It reads products
// with the descriptions of their coded columns, writes one back as a new product (the
// insert of 140 columns) and copies a product's nine detail tables to another product.
// Created for one operation and freed afterwards.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

using sArrayReturn = QStringList;

class TCadProClasse
{
public:
    explicit TCadProClasse(QWidget *owner);
    ~TCadProClasse();
    TCadProClasse(const TCadProClasse &) = delete;
    TCadProClasse &operator=(const TCadProClasse &) = delete;

    // The columns the insert writes, in its order.
    static const QStringList &colunasInsert();

    // A column's text (letter case of the name aside); empty when never set.
    QString campo(const QString &coluna) const;
    // The setter of a column (also of the description and stamp fields the read fills).
    void setCampo(const QString &coluna, const QString &valor);
    QString CdPro() const { return campo(QStringLiteral("CdPro")); }
    void setCdPro(const QString &v) { setCampo(QStringLiteral("CdPro"), v); }
    QString deMasc() const { return campo(QStringLiteral("deMasc")); }
    void setdeMasc(const QString &v) { setCampo(QStringLiteral("deMasc"), v); }

    bool codigoManual() const { return m_codManual; }

    // The width of the product code (CADPRO.CDPRO).
    static constexpr int kLarguraCdPro = 6;
    // Whether a product code fits the column.
    static bool fCdProCabe(const QString &codigo) { return codigo.trimmed().size() <= kLarguraCdPro; }
    // That the numbering has run past the column's width, in words ("O código de produto ...").
    static QString fCdProNaoCabe(const QString &codigo);
    // What an operator reads then on the screen: that, and that nothing was saved.
    static QString fMensagemCdProNaoCabe(const QString &codigo);
    // Below this many product codes left to the automatic numbering, the screen and the import
    // say how many remain.
    static constexpr int kAvisoCdProRestantes = 10000;
    // How many codes the automatic numbering has left after `ultimo` (the last code taken), in
    // words ("Restam 9.997 códigos de produto..."), when fewer than kAvisoCdProRestantes; empty
    // otherwise (or when `ultimo` is no number).
    static QString fAvisoCdProRestantes(const QString &ultimo);

    QString fProximoCdPro() const;
    // Reads the products into the object's rows; false (after "Erro encontrado: ") on error.
    bool fMontaSelect(const QStringList &codigos);
    // Fills every field from the row of the code; false (every field empty) when none.
    bool pCarregaCampos(const QString &codigo);
    // The insert statement into sql; false (sql untouched, the reason shown) when manual codes
    // leave no code or the code does not fit the column.
    bool fInsereProduto(QString &sql);
    // Appends the nine statements that copy the source's detail rows to this CdPro.
    void fCopiaDetalhes(const QString &origem, sArrayReturn &lista) const;
    // deMasc becomes the next free code on its level.
    void fProximaMascara();

private:
    QWidget *m_owner;
    bool m_codManual = false;
    QHash<QString, QString> m_campos; // by lower-case column
    QList<QHash<QString, QString>> m_linhas;
};
