// Per-user layouts of the look-up screens (SYSLKPCFG): written on close, read on activation.

#include "UQorConsulta.h"

#include "QorControls.h"
#include "UQorControles.h"
#include "UQorExec.h"
#include "UQorGravacaoFundo.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QListWidget>

#include <algorithm>

namespace {

// List boxes tagged 70 hold working data, not a choice of the user: never kept.
constexpr int kTagNaoSalvar = 70;
// Set on a list box once its items have been restored, so that a later restore in the
// same screen's life does not add them a second time.
constexpr const char *kListaRestaurada = "qorLkpCfgRestaurada";

// A check-list box: its items carry a tick (plain list items are checkable by default
// but have no tick state).
bool ehListaMarcavel(const QListWidget *l)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->data(Qt::CheckStateRole).isValid())
            return true;
    return false;
}

// A check-list item is known by its text up to the first blank (its code).
QString chaveItem(const QString &texto)
{
    const QString t = texto.trimmed();
    const qsizetype branco = t.indexOf(u' ');
    const QString chave = (branco < 0 ? t : t.left(branco)).trimmed();
    return chave.isEmpty() ? t : chave;
}

QString textoControle(const QWidget *w)
{
    if (auto *d = qobject_cast<const TQorDateEdit *>(w))
        return d->Date().isEmpty() ? QString() : d->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        // a masked field left empty keeps only the mask's literals (".-" of a postal code)
        const QString t = e->text();
        if (!e->inputMask().isEmpty() && std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            return QString();
        return t;
    }
    return QString();
}

// The values one component keeps, in item order; none for components that keep nothing.
QStringList valoresControle(QWidget *w)
{
    switch (fTipoComponente(w)) {
    case tkComboEdit:
    case tkEdit:
    case tkDateEdit:
    case tkNumericEdit: {
        const QString t = textoControle(w);
        return t.isEmpty() ? QStringList() : QStringList{t};
    }
    case tkComboBox:
        return {QString::number(static_cast<TQorComboBox *>(w)->currentIndex())};
    case tkCheckBox: {
        const QString v = static_cast<TQorCheckBox *>(w)->Value();
        return v.isEmpty() ? QStringList() : QStringList{v};
    }
    case tkRadioGroup:
        return {QString::number(static_cast<TQorRadioGroup *>(w)->ItemIndex())};
    default:
        break;
    }
    auto *lista = qobject_cast<QListWidget *>(w);
    if (!lista || w->property("Tag").toInt() == kTagNaoSalvar)
        return {};
    QStringList valores;
    const bool marcavel = ehListaMarcavel(lista);
    for (int i = 0; i < lista->count(); ++i) {
        const QListWidgetItem *item = lista->item(i);
        if (!marcavel)
            valores << item->text();
        else if (item->checkState() == Qt::Checked)
            valores << chaveItem(item->text());
    }
    return valores;
}

int inteiro(const QString &texto, bool &ok)
{
    return texto.trimmed().toInt(&ok);
}

void restauraControle(QWidget *w, const QString &valor)
{
    bool ok = false;
    switch (fTipoComponente(w)) {
    case tkComboEdit:
    case tkEdit:
    case tkNumericEdit:
        static_cast<QLineEdit *>(w)->setText(valor);
        return;
    case tkDateEdit:
        static_cast<TQorDateEdit *>(w)->setDate(valor);
        return;
    case tkComboBox: {
        auto *c = static_cast<TQorComboBox *>(w);
        const int i = inteiro(valor, ok);
        if (ok && i >= -1 && i < c->count())
            c->setCurrentIndex(i);
        return;
    }
    case tkCheckBox: {
        // ticked by "S" and also by the box's own checked value (what the save stored)
        auto *c = static_cast<TQorCheckBox *>(w);
        c->setChecked(valor == QLatin1String("S") || (!c->ValueChecked.isEmpty() && valor == c->ValueChecked));
        return;
    }
    case tkRadioGroup: {
        auto *r = static_cast<TQorRadioGroup *>(w);
        const int i = inteiro(valor, ok);
        if (ok && i >= -1 && i < r->Items().size())
            r->setItemIndex(i);
        return;
    }
    default:
        break;
    }
    auto *lista = qobject_cast<QListWidget *>(w);
    if (!lista)
        return;
    if (ehListaMarcavel(lista)) {
        const QString chave = valor.trimmed();
        for (int i = 0; i < lista->count(); ++i)
            if (chaveItem(lista->item(i)->text()) == chave)
                lista->item(i)->setCheckState(Qt::Checked);
    } else if (!lista->property(kListaRestaurada).toBool()) {
        lista->addItem(valor);
    }
}

QString nomeUpper(const QString &nomeConsulta)
{
    return nomeConsulta.toUpper();
}

QString chaveDaAbertura(const QString &nomeConsulta)
{
    return QStringLiteral("\x1e" "SYSLKPCFG\x1f") + fUsuarioAtual() + u'\x1f' + nomeUpper(nomeConsulta);
}

// The layout rows of a look-up as last read from or written to the database by this
// screen, one text per row (field, value, item, window), in order: a close that would
// write back the same rows writes nothing, which on a server spares a transaction and
// six requests on every close of a look-up left as it opened.
constexpr const char *kLayoutGravado = "qorLkpCfgGravado";

QString linhaLayout(const QString &campo, const QString &valor, const QString &item, const QString &janela)
{
    return campo + u'\x1f' + valor + u'\x1f' + item + u'\x1f' + janela;
}

} // namespace

void pSalvaLkpCfg(QWidget *form, const QString &nomeConsulta, bool salva)
{
    const QString usuario = fAspas(fUsuarioAtual());
    const QString nome = fAspas(nomeUpper(nomeConsulta));
    QStringList linhas; // the rows written, as the layout read gives them
    QStringList comandos{QStringLiteral("delete from SysLkpCfg where cdusua = ") + usuario + QStringLiteral(" and ")
                         + QStringLiteral("Upper(cdLkp)  = ") + nome};
    if (salva && form) {
        // the position of the window's inside, as the restore puts it back: the frame's
        // position moved the window up by its title bar at each opening
        const QString janela = QString::number(form->geometry().x()) + u',' + QString::number(form->geometry().y()) + u','
                               + QString::number(form->width()) + u',' + QString::number(form->height()) + u','
                               + fAspas(form->isMaximized() ? QStringLiteral("S") : QStringLiteral("N"));
        linhas << linhaLayout(QStringLiteral("NIL"), QString(), QString(), janela);
        comandos << QStringLiteral("insert into SysLkpCfg (CDUSUA, CDLKP, CDCAMPO, VLCAMPO, VLLEFT, VLTOP, VLWIDTH, "
                                   "VLHEIGHT, IDMAX) values (")
                        + usuario + u',' + nome + u',' + fAspas(QStringLiteral("NIL")) + u',' + fAspas(QString())
                        + u',' + janela + u')';
        for (QWidget *w : form->findChildren<QWidget *>()) {
            if (w->objectName().isEmpty())
                continue;
            const QStringList valores = valoresControle(w);
            for (int i = 0; i < valores.size(); ++i) {
                linhas << linhaLayout(w->objectName().toUpper(), valores.at(i), QString::number(i), janela);
                comandos << QStringLiteral("insert into SysLkpCfg (CDUSUA, CDLKP, CDCAMPO, VLCAMPO, NUITEM, VLLEFT, "
                                           "VLTOP, VLWIDTH, VLHEIGHT, IDMAX) values (")
                                + usuario + u',' + nome + u',' + fAspas(w->objectName().toUpper()) + u','
                                + fAspas(valores.at(i)) + u',' + QString::number(i) + u',' + janela + u')';
            }
        }
        linhas.sort();
        if (form->property(kLayoutGravado).toStringList() == linhas)
            return;
    }
    if (fGravaLayoutTela(form, comandos, false) && form)
        form->setProperty(kLayoutGravado, linhas);
}

void pGuardaLkpCfgDaAbertura(const QString &nomeConsulta, const QList<QStringList> &linhas)
{
    if (QHash<QString, QorMatrix> *memoria = fLeiturasDaAbertura())
        memoria->insert(chaveDaAbertura(nomeConsulta), linhas);
}

void pCarregaLkpCfg(QWidget *form, const QString &nomeConsulta)
{
    if (!form)
        return;
    // every look-up reads its layout as it opens: one statement, prepared once
    static const QString sql = QStringLiteral(
        "select CDCAMPO, VLCAMPO, Coalesce(VLLEFT, 0) VLLEFT, Coalesce(VLTOP, 0) VLTOP, Coalesce(VLWIDTH, 0) VLWIDTH, "
        "Coalesce(VLHEIGHT, 0) VLHEIGHT, IDMAX, NUITEM from SysLkpCfg where CDUSUA = cast(? as varchar(1000)) and "
        "UPPER(CDLKP) = cast(? as varchar(1000)) Order By CdCampo, NuItem");
    QorMatrix linhas;
    const QHash<QString, QorMatrix> *memoria = fLeiturasDaAbertura();
    if (const auto it = memoria ? memoria->constFind(chaveDaAbertura(nomeConsulta)) : QHash<QString, QorMatrix>::const_iterator();
        memoria && it != memoria->cend())
        linhas = it.value();
    else {
        // (a close's rows handed to the background written first)
        fLayoutsTelaGravados(60000);
        linhas = fGetMatrixPreparada(form, sql, {fUsuarioAtual(), nomeUpper(nomeConsulta)});
    }
    QStringList gravado;
    for (const QStringList &l : linhas) {
        const QString janela = l.value(2) + u',' + l.value(3) + u',' + l.value(4) + u',' + l.value(5) + u','
                               + fAspas(l.value(6));
        gravado << linhaLayout(l.value(0), l.value(1), l.value(7), janela);
    }
    gravado.sort();
    form->setProperty(kLayoutGravado, gravado);
    if (linhas.isEmpty())
        return;
    const QStringList &primeira = linhas.first();
    if (primeira.value(6) == QLatin1String("S")) {
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
    } else {
        // the stored size only where the screen can be resized at all
        const int largura = primeira.value(4).toInt(), altura = primeira.value(5).toInt();
        const QSize tamanho = largura > 0 && altura > 0 && form->minimumSize() != form->maximumSize()
                                  ? QSize(largura, altura)
                                  : form->size();
        form->setGeometry(QRect(QPoint(primeira.value(2).toInt(), primeira.value(3).toInt()), tamanho));
    }
    const QList<QWidget *> componentes = form->findChildren<QWidget *>();
    QList<QWidget *> listasRestauradas;
    for (const QStringList &linha : linhas) {
        const QString campo = linha.value(0), valor = linha.value(1);
        if (campo.isEmpty() || valor.isEmpty())
            continue;
        for (QWidget *w : componentes) {
            if (w->objectName().compare(campo, Qt::CaseInsensitive) != 0)
                continue;
            try {
                restauraControle(w, valor);
                if (qobject_cast<QListWidget *>(w))
                    listasRestauradas << w;
            } catch (...) {
                // a value that no longer fits the control is skipped
            }
        }
    }
    for (QWidget *w : listasRestauradas)
        w->setProperty(kListaRestaurada, true);
}
