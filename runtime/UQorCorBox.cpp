/*
 * Offers named colours in a combo box, with each item's colour kept in its data under kPapelCor. A
 * colour set by code or picked in the dialog goes through setCor, where indiceDe finds its item or
 * adds one. The optional dialog item must stay last, since its position is how it is recognised.
 */
#include "UQorCorBox.h"

#include "UQorServicos.h"

#include <QColorDialog>
#include <QPixmap>

namespace {

constexpr int kPapelCor = Qt::UserRole + 1;

QIcon amostra(const QColor &cor)
{
    QPixmap p(16, 12);
    p.fill(cor);
    return QIcon(p);
}

} // namespace

TQorCorBox::TQorCorBox(QWidget *parent, bool personalizada)
    : QComboBox(parent)
    , m_personalizada(personalizada)
{
    for (const QString &nome : fNomesCores()) {
        QColor c;
        fTextoParaCor(nome, c);
        // The two-letter prefix is dropped for display: "clGray" is shown as "Gray".
        addItem(amostra(c), nome.mid(2));
        setItemData(count() - 1, c, kPapelCor);
    }
    if (m_personalizada)
        addItem(QStringLiteral("Personalizada..."));
    connect(this, qOverload<int>(&QComboBox::activated), this, &TQorCorBox::escolhido);
}

QColor TQorCorBox::Cor() const
{
    return currentData(kPapelCor).value<QColor>();
}

int TQorCorBox::indiceDe(const QColor &cor)
{
    // With 10 items, the last being the dialog's, indexes 0 to 8 are searched and a new colour
    // goes in at 9, pushing the dialog's item to 10.
    const int fim = m_personalizada ? count() - 1 : count();
    for (int i = 0; i < fim; ++i)
        if (itemData(i, kPapelCor).value<QColor>().rgb() == cor.rgb())
            return i;
    // a colour outside the list gets an item of its own, before the dialog's item
    const int pos = m_personalizada ? count() - 1 : count();
    insertItem(pos, amostra(cor), fCorParaTexto(cor));
    setItemData(pos, cor, kPapelCor);
    return pos;
}

void TQorCorBox::setCor(const QColor &cor)
{
    m_ajustando = true;
    setCurrentIndex(indiceDe(cor));
    m_ultimo = currentIndex();
    m_ajustando = false;
}

QString TQorCorBox::CorTexto() const
{
    return fCorParaTexto(Cor());
}

bool TQorCorBox::setCorTexto(const QString &texto)
{
    QColor c;
    if (!fTextoParaCor(texto, c))
        return false;
    setCor(c);
    return true;
}

void TQorCorBox::escolhido(int indice)
{
    if (m_ajustando)
        return;
    if (m_personalizada && indice == count() - 1) {
        const QColor c = QColorDialog::getColor(itemData(m_ultimo, kPapelCor).value<QColor>(), this);
        if (!c.isValid()) {
            // The box already stands on the dialog's item, which holds no colour; cancelling goes
            // back to the last real one.
            setCurrentIndex(m_ultimo);
            return;
        }
        setCor(c);
    }
    // Read afresh because setCor may have moved the selection away from indice.
    m_ultimo = currentIndex();
    emit corAlterada();
}
