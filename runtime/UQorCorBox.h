#pragma once
// A colour box: a drop-down of the standard and extended colours, each with its swatch,
// optionally with a last item that opens the colour dialog for any other colour. It
// reads and writes colours as the configuration stores them (fCorParaTexto /
// fTextoParaCor): a standard name or "$" and eight hexadecimal digits.

#include <QColor>
#include <QComboBox>
#include <QStringList>

// The inverse of fTextoParaCor (UQorServicos.h): the name of a standard colour ("clGray"),
// else "$" and eight hexadecimal digits ($00BBGGRR).
QString fCorParaTexto(const QColor &cor);
// The standard and extended colours a colour box offers, by name, in order.
QStringList fNomesCores();

class TQorCorBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TQorCorBox(QWidget *parent = nullptr, bool personalizada = false);

    QColor Cor() const;
    void setCor(const QColor &cor);
    // The colour as text; setCorTexto with a text that reads as no colour keeps the
    // current colour and returns false.
    QString CorTexto() const;
    bool setCorTexto(const QString &texto);

signals:
    // The user chose a colour (not sent by setCor).
    void corAlterada();

private:
    int indiceDe(const QColor &cor);
    void escolhido(int indice);
    bool m_personalizada;
    int m_ultimo = 0;
    bool m_ajustando = false;
};
