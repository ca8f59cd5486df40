#include "UQorGridLayout.h"

#include "QorDialogs.h"
#include "QorDisplayGrid.h"
#include "QorGrid.h"
#include "UQorConexao.h"
#include "UQorExec.h"
#include "UQorGravacaoFundo.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorUtils.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>

namespace {

const QString kPopup = QStringLiteral("XPOPUPGRID");
// How long a read of a layout waits for the writes of it handed to the background (a link
// that does not answer meanwhile is told by the server wait).
constexpr int kEsperaLayouts = 60000;

// One view of the columns of either grid, in their current order.
struct Colunas
{
    TQorCustomGrid *g = nullptr;
    TQorCustomDBGrid *d = nullptr;

    explicit Colunas(QWidget *grid)
        : g(qobject_cast<TQorCustomGrid *>(grid))
        , d(qobject_cast<TQorCustomDBGrid *>(grid))
    {
    }
    bool valido() const { return g || d; }
    int quantas() const
    {
        if (g)
            return g->DataColCount();
        return d && d->model() ? d->model()->columnCount() : 0;
    }
    // logical index of the column at a position
    int logica(int pos) const { return d ? d->horizontalHeader()->logicalIndex(pos) : pos; }
    QString campo(int pos) const
    {
        if (g)
            return g->Columns()->Items(pos)->FieldName().toUpper();
        return d->DataSet() ? d->DataSet()->FieldName(logica(pos)).toUpper() : QString();
    }
    int largura(int pos) const { return g ? g->Columns()->Items(pos)->Width() : d->columnWidth(logica(pos)); }
    void defineLargura(int pos, int w)
    {
        if (g)
            g->Columns()->Items(pos)->SetWidth(w);
        else
            d->setColumnWidth(logica(pos), w);
    }
    bool visivel(int pos) const
    {
        return g ? g->Columns()->Items(pos)->Visible() : !d->isColumnHidden(logica(pos));
    }
    void defineVisivel(int pos, bool v)
    {
        if (g)
            g->Columns()->Items(pos)->SetVisible(v);
        else
            d->setColumnHidden(logica(pos), !v);
    }
    QString titulo(int pos) const
    {
        if (g)
            return g->Columns()->Items(pos)->Title()->Caption();
        return d->model()->headerData(logica(pos), Qt::Horizontal).toString();
    }
    void defineTitulo(int pos, const QString &t)
    {
        if (g)
            g->Columns()->Items(pos)->Title()->SetCaption(t);
        else if (d->DataSet())
            d->Model()->SetDisplayLabel(d->DataSet()->FieldName(logica(pos)), t);
    }
    void move(int de, int para)
    {
        if (de == para || para < 0 || para >= quantas())
            return;
        if (g)
            g->Columns()->Move(de, para);
        else
            d->horizontalHeader()->moveSection(de, para);
    }
    int colunaAtual() const
    {
        if (g)
            return g->CurrentCol();
        return d->currentIndex().isValid() ? d->horizontalHeader()->visualIndex(d->currentIndex().column()) + 1 : 0;
    }
    int posicaoDe(const QString &campoProcurado) const
    {
        for (int i = 0; i < quantas(); ++i)
            if (campo(i).compare(campoProcurado.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

QString codigoForm(const QWidget *form)
{
    return form ? form->objectName().mid(1).toUpper() : QString();
}

// The two switches of the layouts, read together: whether layouts are kept (on without its
// row) and whether the grid menu offers the development items (off without its row). Both
// in one statement, so that an opening reads them once between the restore and the menu.
struct ChavesLayout
{
    bool ligados = false;
    bool desenvolvimento = false;
};

// Where an opening keeps them when it read them itself (pGuardaChavesLayoutDaAbertura).
const QString kChavesDaAbertura = QStringLiteral("\x1e" "CHAVESLAYOUT");

ChavesLayout chavesLayout()
{
    if (const QHash<QString, QorMatrix> *memoria = fLeiturasDaAbertura()) {
        const auto it = memoria->constFind(kChavesDaAbertura);
        if (it != memoria->cend() && !it->isEmpty())
            return {it->first().value(0).trimmed() == QLatin1String("S"),
                    it->first().value(1).trimmed() == QLatin1String("S")};
    }
    static const QStringList campos = {
        QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = 'AJUSTARPROPRIEDADEDAGRID'),'S') "
                       "AJUSTARPROPRIEDADEDAGRID"),
        QStringLiteral("coalesce((select vlparam1 from sysparam where cdparam = 'IDSYSGRIDSDESENVOLVIMENTO'),'N') "
                       "IDSYSGRIDSDESENVOLVIMENTO")};
    const QorMatrix m = fGetMatrix(nullptr, campos, QStringLiteral("from rdb$database"));
    ChavesLayout c;
    if (!m.isEmpty()) {
        c.ligados = m.first().value(0).trimmed() == QLatin1String("S");
        c.desenvolvimento = m.first().value(1).trimmed() == QLatin1String("S");
    }
    return c;
}

bool layoutsLigados()
{
    return chavesLayout().ligados;
}

QString chave(const QString &form, const QString &grade)
{
    return QStringLiteral("CdForm = ") + fAspas(form) + QStringLiteral(" and ") + QStringLiteral("NmGrid = ")
           + fAspas(grade) + QStringLiteral(" and ") + QStringLiteral("CdUsua = ") + fAspas(fUsuarioAtual());
}

void aviso(const QString &texto)
{
    // a layout that could not reach the server: the lost link's notice told it
    if (fConexaoPerdida())
        return;
    qordialogs::warn(nullptr, texto);
}

QMenu *menuDaGrade(QWidget *grid)
{
    return grid ? grid->findChild<QMenu *>(kPopup, Qt::FindDirectChildrenOnly) : nullptr;
}

// The user's stored rows of a grid, all their columns (NmField, VlLarg, NuPosicaoColuna,
// DeColuna, IdVisivel, NuPosicaoOriginal), by their position, the ones without one last: one
// read in an opening serves its registration, its load and its menu (on a server each read
// is a round trip or two).
QString chaveLinhasDaGrade(const QString &cdForm, const QString &nmGrid)
{
    return cdForm + u'\x1f' + nmGrid + u'\x1f' + fUsuarioAtual();
}

QorMatrix linhasDaGrade(QWidget *form, const QString &cdForm, const QString &nmGrid)
{
    const QString chaveMemoria = chaveLinhasDaGrade(cdForm, nmGrid);
    QHash<QString, QorMatrix> *memoria = fLeiturasDaAbertura();
    if (memoria) {
        const auto it = memoria->constFind(chaveMemoria);
        if (it != memoria->cend())
            return it.value();
    }
    // (the rows handed to the background written first)
    fLayoutsTelaGravados(kEsperaLayouts);
    const QorMatrix m = fGetMatrixTabela(form,
                                         {QStringLiteral("NmField"), QStringLiteral("VlLarg"),
                                          QStringLiteral("NuPosicaoColuna"), QStringLiteral("DeColuna"),
                                          QStringLiteral("IdVisivel"), QStringLiteral("NuPosicaoOriginal")},
                                         QStringLiteral("SysGrids"),
                                         chave(cdForm, nmGrid) + QStringLiteral(" Order By NuPosicaoColuna NULLS LAST "));
    if (memoria)
        memoria->insert(chaveMemoria, m);
    return m;
}

quint64 &escritasGrade()
{
    static quint64 n = 0;
    return n;
}

// After the program wrote a grid's rows: the next step reads them again, unless `escritas`
// (the rows as the read would now give them) are kept for the opening in their place.
void esqueceLinhasDaGrade(const QString &cdForm, const QString &nmGrid, const QorMatrix *escritas = nullptr)
{
    ++escritasGrade();
    if (QHash<QString, QorMatrix> *memoria = fLeiturasDaAbertura()) {
        if (escritas)
            memoria->insert(chaveLinhasDaGrade(cdForm, nmGrid), *escritas);
        else
            memoria->remove(chaveLinhasDaGrade(cdForm, nmGrid));
    }
}

// A grid's rows written, with their audit rows as any save: on a server beside the screen
// (a look-up's first opening and its close need not wait for them), in the order handed
// over. False when a write in place failed.
bool gravaLinhasGrade(QWidget *form, const QStringList &comandos)
{
    return fGravaLayoutTela(form, comandos, true);
}

// A grid's stored row of one field, as written.
struct LinhaGravada
{
    QString nmField; // as stored (any case)
    QString vlLarg, nuPosicaoColuna, deColuna, idVisivel, nuPosicaoOriginal;
};

// The user's stored rows of a grid by field (upper case); `repetidos` tells when a field
// has more than one.
QHash<QString, LinhaGravada> linhasGravadas(const QorMatrix &m, bool *repetidos = nullptr)
{
    QHash<QString, LinhaGravada> linhas;
    bool repetido = false;
    for (const QStringList &l : m) {
        const QString campo = l.value(0).trimmed().toUpper();
        repetido = repetido || linhas.contains(campo);
        linhas.insert(campo, {l.value(0), l.value(1).trimmed(), l.value(2).trimmed(), l.value(3), l.value(4).trimmed(),
                              l.value(5).trimmed()});
    }
    if (repetidos)
        *repetidos = repetido;
    return linhas;
}

QHash<QString, LinhaGravada> linhasGravadas(QWidget *form, const QString &cdForm, const QString &nmGrid,
                                             bool *repetidos = nullptr)
{
    return linhasGravadas(linhasDaGrade(form, cdForm, nmGrid), repetidos);
}

} // namespace

quint64 fEscritasLayoutGrid()
{
    return escritasGrade();
}

void pGuardaChavesLayoutDaAbertura(const QString &ajustar, const QString &desenvolvimento)
{
    if (QHash<QString, QorMatrix> *memoria = fLeiturasDaAbertura())
        memoria->insert(kChavesDaAbertura, {{ajustar, desenvolvimento}});
}

void pGuardaLinhasGradeDaAbertura(QWidget *form, const QString &nmGrid, const QorMatrix &linhas)
{
    if (QHash<QString, QorMatrix> *memoria = fLeiturasDaAbertura())
        memoria->insert(chaveLinhasDaGrade(codigoForm(form), nmGrid.toUpper()), linhas);
}

QString fPropriedadeGrid(QWidget *grid, const QString &propriedade, int coluna)
{
    Colunas c(grid);
    if (!c.valido())
        return QString();
    const QString p = propriedade.toUpper();
    if (p == QLatin1String("NAME"))
        return grid->objectName().toUpper();
    if (p == QLatin1String("COLCOUNT"))
        return QString::number(c.quantas());
    if (p == QLatin1String("COL"))
        return QString::number(c.colunaAtual());
    if (p == QLatin1String("POPUP_EXISTE"))
        return menuDaGrade(grid) ? QStringLiteral("S") : QStringLiteral("N");
    if (coluna < 0 || coluna >= c.quantas())
        return QString();
    if (p == QLatin1String("FIELDNAME"))
        return c.campo(coluna);
    if (p == QLatin1String("WIDTH"))
        return QString::number(c.largura(coluna));
    if (p == QLatin1String("VISIBLE"))
        return c.visivel(coluna) ? QStringLiteral("S") : QStringLiteral("N");
    if (p == QLatin1String("INDEX"))
        return QString::number(coluna);
    if (p == QLatin1String("CAPTION"))
        return c.titulo(coluna);
    return QString();
}

void pAlteraPropriedadeGrid(QWidget *grid, const QString &propriedade, int coluna, const QString &valor)
{
    Colunas c(grid);
    if (!c.valido())
        return;
    const QString p = propriedade.toUpper();
    if (p == QLatin1String("POPUP_FREE")) {
        for (QObject *o : grid->children())
            if (o->objectName().compare(valor, Qt::CaseInsensitive) == 0) {
                delete o;
                break;
            }
        return;
    }
    if (coluna < 0 || coluna >= c.quantas())
        return;
    if (p == QLatin1String("WIDTH")) {
        bool ok = false;
        const int w = valor.trimmed().toInt(&ok);
        if (!ok)
            throw QorConvertError(QStringLiteral("'%1' is not a valid integer value").arg(valor));
        c.defineLargura(coluna, w);
    } else if (p == QLatin1String("VISIBLE")) {
        c.defineVisivel(coluna, valor == QLatin1String("S"));
    } else if (p == QLatin1String("INDEX")) {
        c.move(coluna, valor.trimmed().toInt());
    } else if (p == QLatin1String("CAPTION")) {
        c.defineTitulo(coluna, valor);
    }
}

int fIndiceColuna(QWidget *grid, const QString &campo)
{
    Colunas c(grid);
    if (!c.valido())
        return -1;
    const int pos = c.posicaoDe(campo);
    return pos < 0 ? -1 : pos + 1;
}

void pRegistraColunasGrid(QWidget *form, QWidget *grid)
{
    try {
        if (!layoutsLigados())
            return;
        Colunas c(grid);
        if (!c.valido())
            return;
        const QString cdForm = codigoForm(form), nmGrid = grid->objectName().toUpper();
        // a field already registered as it stands writes nothing
        // the rows as the grid's read gives them once these are written: those read, a field
        // hidden by the design marked so, then the new ones (without a position, last)
        QorMatrix escritas = linhasDaGrade(form, cdForm, nmGrid);
        const QHash<QString, LinhaGravada> gravadas = linhasGravadas(escritas);
        QStringList comandos;
        for (int j = 0; j < c.quantas(); ++j) {
            const QString campo = c.campo(j);
            if (campo.isEmpty())
                continue;
            const QString letra = c.visivel(j) ? QStringLiteral("S") : QStringLiteral("I");
            const auto gravada = gravadas.constFind(campo);
            if (letra == QLatin1String("I") && gravada != gravadas.cend() && gravada->idVisivel != letra) {
                comandos << QStringLiteral("Update SysGrids Set IdVisivel = ") + fAspas(letra) + QStringLiteral(" ")
                                + QStringLiteral("Where ") + chave(cdForm, nmGrid) + QStringLiteral(" and ")
                                + QStringLiteral("Udf_AnsiUpper(NmField) = ") + fAspas(campo);
                for (QStringList &l : escritas)
                    if (l.size() > 4 && l.value(0).toUpper() == campo)
                        l[4] = letra;
            }
            if (gravada == gravadas.cend()) {
                comandos << QStringLiteral("Insert Into SysGrids( CdForm, NmGrid, CdUsua, NmField, VlLarg, "
                                           "NuPosicaoOriginal, NuPosicaoColuna, DeColuna, IdVisivel) Values ( ")
                                + fAspas(cdForm) + u',' + fAspas(nmGrid) + u',' + fAspas(fUsuarioAtual()) + u','
                                + fAspas(campo) + u',' + QString::number(c.largura(j)) + u',' + QString::number(j)
                                + u',' + QStringLiteral("NULL, ") + fAspas(c.titulo(j).trimmed()) + u','
                                + fAspas(letra) + u')';
                escritas.append({campo, QString::number(c.largura(j)), QString(), c.titulo(j).trimmed(), letra,
                                 QString::number(j)});
            }
        }
        if (!comandos.isEmpty()) {
            if (gravaLinhasGrade(form, comandos)) {
                esqueceLinhasDaGrade(cdForm, nmGrid, &escritas);
            } else {
                esqueceLinhasDaGrade(cdForm, nmGrid);
                aviso(QStringLiteral("Erro ao Ajustar Disponibilidade das Colunas da Grid"));
            }
        }
    } catch (...) {
        aviso(QStringLiteral("Erro ao Ajustar Disponibilidade das Colunas da Grid"));
    }
}

void pCarregaLayoutGrid(QWidget *form, QWidget *grid, QChar modo)
{
    try {
        if (!layoutsLigados() || fPropriedadeGrid(grid, QStringLiteral("POPUP_EXISTE"), 0) == QLatin1String("S"))
            return;
        // A grid without its columns yet (a list before its first select) has nothing to
        // restore: the menu built now would offer the stored rows as they are (the columns
        // hidden by design among them) and block the restore once the columns exist.
        Colunas c(grid);
        if (!c.valido() || c.quantas() == 0)
            return;
        pRegistraColunasGrid(form, grid);
        const QString cdForm = codigoForm(form), nmGrid = grid->objectName().toUpper();
        // NmField, VlLarg, NuPosicaoColuna, IdVisivel (unset: visible), NuPosicaoOriginal
        QorMatrix linhas;
        for (const QStringList &l : linhasDaGrade(form, cdForm, nmGrid))
            linhas.append({l.value(0), l.value(1), l.value(2), l.value(4).isEmpty() ? QStringLiteral("S") : l.value(4),
                           l.value(5)});
        const bool visibilidade = modo == u'T' || modo == u'V';
        const bool posicao = modo == u'T' || modo == u'P';
        for (const QStringList &l : linhas) {
            const QString campo = l.value(0).trimmed();
            for (int pos = 0; pos < c.quantas(); ++pos) {
                if (c.campo(pos).compare(campo, Qt::CaseInsensitive) != 0)
                    continue;
                const int largura = l.value(1).toInt();
                if (largura > 0)
                    c.defineLargura(pos, largura);
                if (visibilidade)
                    c.defineVisivel(pos, l.value(3) == QLatin1String("S"));
                if (posicao) {
                    bool ok = false;
                    int destino = l.value(2).trimmed().toInt(&ok);
                    if (!ok)
                        destino = l.value(4).trimmed().toInt(&ok);
                    if (ok && destino >= 0)
                        c.move(pos, destino);
                }
                break;
            }
        }
        if (visibilidade && !linhas.isEmpty())
            pMontaPopupGrid(form, grid);
    } catch (...) {
        aviso(QStringLiteral("Erro ao Recuperar as Colunas da Grid"));
    }
}

void pMontaPopupGrid(QWidget *form, QWidget *grid)
{
    bool desenvolvimento = false;
    try {
        desenvolvimento = chavesLayout().desenvolvimento;
    } catch (...) {
        aviso(QStringLiteral("Erro ao incluir Popup."));
        return;
    }
    delete menuDaGrade(grid);
    auto *popup = new QMenu(grid);
    popup->setObjectName(kPopup);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::disconnect(grid, &QWidget::customContextMenuRequested, nullptr, nullptr);
    QPointer<QMenu> guarda(popup);
    QObject::connect(grid, &QWidget::customContextMenuRequested, popup, [grid, guarda](const QPoint &p) {
        if (guarda)
            guarda->popup(grid->mapToGlobal(p));
    });
    QMenu *colunas = popup->addMenu(QStringLiteral("Mostrar/Ocultar Colunas"));
    colunas->setObjectName(QStringLiteral("PMIt1"));
    QMenu *antes = nullptr, *depois = nullptr;
    if (desenvolvimento) {
        QMenu *dev = popup->addMenu(QStringLiteral("Desenvolvimento"));
        dev->setObjectName(QStringLiteral("PMItDesenvolvimento"));
        antes = dev->addMenu(QStringLiteral("Posicionamento Padrão - Antes de"));
        antes->setObjectName(QStringLiteral("PMItAntesDe"));
        depois = dev->addMenu(QStringLiteral("Posicionamento Padrão - Depois de"));
        depois->setObjectName(QStringLiteral("PMItDepoisDe"));
    }
    const QString cdForm = codigoForm(form), nmGrid = grid->objectName().toUpper();
    // NmField, DeColuna, IdVisivel of the rows marked visible or hidden by the user (not by the
    // screen's design, "I"), those without a position first
    QorMatrix linhas, semPosicao;
    for (const QStringList &l : linhasDaGrade(form, cdForm, nmGrid)) {
        const QString visivel = l.value(4);
        if (visivel.isEmpty() || visivel == QLatin1String("I"))
            continue;
        (l.value(2).trimmed().isEmpty() ? semPosicao : linhas).append({l.value(0), l.value(3), visivel});
    }
    linhas = semPosicao + linhas;
    const QString base = QStringLiteral("PMIt__") + cdForm + QStringLiteral("__") + nmGrid + QStringLiteral("__");
    for (const QStringList &l : linhas) {
        const QString campo = l.value(0).trimmed().toUpper();
        QAction *a = colunas->addAction(l.value(1));
        a->setObjectName(base + campo + QStringLiteral("__"));
        a->setCheckable(true);
        a->setChecked(l.value(2) == QLatin1String("S"));
        QObject::connect(a, &QAction::triggered, a, [a] { pClicaPopupGrid(a); });
        for (auto [menu, sufixo] : {std::pair{antes, "ANTESDE"}, std::pair{depois, "DEPOISDE"}}) {
            if (!menu)
                continue;
            QAction *dv = menu->addAction(l.value(1));
            dv->setObjectName(base + campo + QStringLiteral("__") + QLatin1String(sufixo) + QStringLiteral("__"));
            QObject::connect(dv, &QAction::triggered, dv, [dv] { pClicaPopupGrid(dv); });
        }
    }
}

void pClicaPopupGrid(QAction *item)
{
    try {
        const QStringList partes = item->objectName().toUpper().split(QStringLiteral("__"));
        if (partes.size() < 4)
            throw std::runtime_error("item");
        const QString cdForm = partes.at(1), nmGrid = partes.at(2), campo = partes.at(3);
        const QString lado = partes.size() > 4 ? partes.at(4) : QString();
        QObject *o = item->parent();
        QWidget *grid = nullptr;
        while (o && !grid) {
            if (qobject_cast<TQorCustomGrid *>(o) || qobject_cast<TQorCustomDBGrid *>(o))
                grid = static_cast<QWidget *>(o);
            o = o->parent();
        }
        if (!grid)
            throw std::runtime_error("grid");
        Colunas c(grid);
        if (lado.isEmpty()) {
            const int pos = c.posicaoDe(campo);
            if (pos >= 0)
                c.defineVisivel(pos, item->isChecked());
            return;
        }
        const int atual = std::max(0, c.colunaAtual() - 1);
        QorMessageRequest r;
        r.kind = QorMessageRequest::Information;
        r.caption = QStringLiteral("Para o Desenvolvimento Qorvane");
        r.text = QStringLiteral("--Script para ser rodado no cliente para definir posição padrão contendo uma coluna base ")
                 + u'\n' + QStringLiteral("EXECUTE PROCEDURE PDSYSGRIDSPOSICIONAMENTO(") + fAspas(cdForm) + u','
                 + fAspas(nmGrid) + u',' + fAspas(c.campo(atual)) + u',' + fAspas(lado) + u',' + fAspas(campo)
                 + u',' + QString::number(atual) + u',' + fAspas(c.titulo(atual)) + u')';
        qorShowMessage(r);
    } catch (...) {
        aviso(QStringLiteral("Erro Click do Popup"));
    }
}

void pSalvaLayoutGrid(QWidget *form, QWidget *grid, bool liberaPopup)
{
    try {
        if (!layoutsLigados())
            return;
        Colunas c(grid);
        if (!c.valido())
            return;
        const QString cdForm = codigoForm(form), nmGrid = grid->objectName().toUpper();
        // Only what changed is written, each audited: a layout as it was stored writes
        // nothing, a column made wider one row. A column hidden by the screen's own design
        // keeps its mark ("I"), which keeps it out of the menu.
        bool repetidos = false;
        QHash<QString, LinhaGravada> gravadas = linhasGravadas(form, cdForm, nmGrid, &repetidos);
        const QString onde = QStringLiteral("Where ") + chave(cdForm, nmGrid) + QStringLiteral(" and ");
        auto insere = [&](const QString &campo, int k, const QString &visivel) {
            return QStringLiteral("Insert Into SysGrids( CdForm, NmGrid, CdUsua, NmField, VlLarg, "
                                  "NuPosicaoColuna, DeColuna, IdVisivel) Values ( ")
                   + fAspas(cdForm) + u',' + fAspas(nmGrid) + u',' + fAspas(fUsuarioAtual()) + u',' + fAspas(campo)
                   + u',' + fAspas(QString::number(c.largura(k))) + u',' + fAspas(QString::number(k)) + u','
                   + fAspas(c.titulo(k)) + u',' + fAspas(visivel) + u')';
        };
        QStringList comandos;
        if (repetidos) {
            // a field stored twice (rows of an older program): the grid's rows written anew
            comandos << QStringLiteral("Delete From SysGrids ") + QStringLiteral("Where ") + chave(cdForm, nmGrid);
            gravadas.clear();
        }
        for (int k = 0; k < c.quantas(); ++k) {
            const QString campo = c.campo(k);
            if (campo.isEmpty())
                continue;
            const auto gravada = gravadas.constFind(campo);
            const bool existe = gravada != gravadas.cend();
            QString visivel = c.visivel(k) ? QStringLiteral("S") : QStringLiteral("N");
            if (visivel == QLatin1String("N") && existe && gravada->idVisivel == QLatin1String("I"))
                visivel = QStringLiteral("I");
            if (!existe) {
                comandos << insere(campo, k, visivel);
                continue;
            }
            const LinhaGravada linha = *gravada;
            gravadas.remove(campo);
            // a row as the first opening registered it stands at its design position
            const QString posicao = linha.nuPosicaoColuna.isEmpty() ? linha.nuPosicaoOriginal : linha.nuPosicaoColuna;
            if (linha.vlLarg == QString::number(c.largura(k)) && posicao == QString::number(k)
                && linha.deColuna == c.titulo(k) && linha.idVisivel == visivel)
                continue;
            comandos << QStringLiteral("Update SysGrids Set VlLarg = ") + QString::number(c.largura(k))
                            + QStringLiteral(", NuPosicaoColuna = ") + QString::number(k)
                            + QStringLiteral(", DeColuna = ") + fAspas(c.titulo(k))
                            + QStringLiteral(", IdVisivel = ") + fAspas(visivel) + u' ' + onde
                            + QStringLiteral("NmField = ") + fAspas(linha.nmField);
        }
        // the rows of fields the grid no longer has
        for (const LinhaGravada &linha : std::as_const(gravadas))
            comandos << QStringLiteral("Delete From SysGrids ") + onde + QStringLiteral("NmField = ")
                            + fAspas(linha.nmField);
        if (!comandos.isEmpty())
            esqueceLinhasDaGrade(cdForm, nmGrid);
        if (!comandos.isEmpty() && !gravaLinhasGrade(form, comandos)) {
            aviso(QStringLiteral("Erro ao Ajustar largura das Colunas da Grid"));
            return;
        }
        if (liberaPopup)
            pAlteraPropriedadeGrid(grid, QStringLiteral("POPUP_FREE"), 0, kPopup);
    } catch (...) {
        aviso(QStringLiteral("Erro ao Ajustar largura das Colunas da Grid"));
    }
}
