// The product screen's nine detail grids: their columns, loaders, row checks, saves and
// deletes, the composition's totals and colours, and where they follow the record.

#include "UCadPro_p.h"

#include "QorControls.h"
#include "QorDialogs.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorBuilders.h"
#include "UQorConsulta.h"
#include "UQorControles.h"
#include "UQorExec.h"
#include "UQorGridFill.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorSQL.h"
#include "UQorServicos.h"
#include "UQorUtils.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>
#include <cmath>

namespace {

// How a column is edited: plain text, number, check box or pick list. criaGrade turns each into
// the matching column setting, and text keeps the grid's own default.
enum TpCol { cTexto, cNumero, cMarca, cLista };

struct ColGrade
{
    const char *titulo;
    int largura;
    TpCol tipo;
    // Null leaves the column without a display mask.
    const char *mascara;
    // Width to which a code is shown with leading zeros; 0 switches this off. The composition's
    // product code uses 6, a branch code 2.
    int zeros;
    bool ro;
};

// Builds one grid from a column table and registers it under its name, which pesquisaGrade later
// compares to choose a lookup. The order of the table sets the column numbers: cells are addressed
// from 1 and Columns()->Items from 0, so cell column 15 is Items(14).
TQorGrid *criaGrade(TfCadProPrivate *d, const QString &nome, std::initializer_list<ColGrade> colunas)
{
    auto *g = new TQorGrid;
    d->registra(g, nome);
    for (const ColGrade &c : colunas) {
        TQorColumn *col = g->Columns()->Add();
        col->Title()->SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.largura);
        switch (c.tipo) {
        case cNumero: col->SetTypeColumn(tcNumber); break;
        case cMarca: col->SetTypeColumn(tcCheckBox); break;
        case cLista:
            col->SetKindColumn(kcLookupList);
            // These words are more than labels: gdCadCompSalvar stores their first letter, and
            // AtlzSG translates the letter back into the same words. A new entry needs a distinct
            // initial and a branch in that query.
            col->SetPickList({QStringLiteral("COMPOSIÇÃO"), QStringLiteral("EXTRAS"), QStringLiteral("TINTAS")});
            break;
        default: break;
        }
        if (c.mascara)
            col->SetDisplayMask(QLatin1String(c.mascara));
        if (c.zeros > 0) {
            col->SetShowLeftZeros(true);
            col->SetLeftZeros(c.zeros);
        }
        col->SetReadOnly(c.ro);
    }
    // One empty row is there from the start, so a first detail can be typed before anything is
    // loaded.
    g->SetRowCount(1);
    return g;
}

QVBoxLayout *colunaDe(QWidget *aba)
{
    // Gives null when the page has no layout or one that is not a QVBoxLayout. The callers use the
    // result directly, so each tab named in montaGrades must already have a vertical layout.
    return qobject_cast<QVBoxLayout *>(aba->layout());
}

QString sqlNum(TQorGrid *g, int col)
{
    // The current row's number as the grid writes it for SQL. It comes back as text, and the
    // statements quote it just like a code.
    QString t;
    g->GetAsFltSQL(col, g->CurrentRow(), t);
    return t;
}

QString cel(TQorGrid *g, int col)
{
    return g->AsStr(col, g->CurrentRow());
}

QString celTexto(TQorGrid *g, int col)
{
    QString t;
    g->GetCellText(col, g->CurrentRow(), t);
    return t;
}

QString lista(const QStringList &valores)
{
    // Builds the body of a VALUES list by quoting each entry and joining them with commas. The
    // entries carry no names, so their order must match the column list of the insert that uses
    // them.
    QStringList q;
    for (const QString &v : valores)
        q << fAspas(v);
    return q.join(QStringLiteral(","));
}

// The next sequence of a numbered detail, left-padded.
QString proximaSequencia(QWidget *form, const QString &sql, int largura)
{
    // The SQL asks for the highest sequence of one product, which is null when there are no rows
    // and arrives here as empty text, so numbering starts at 1. With width 2, no rows gives "01"
    // and a highest value of "07" gives "08".
    const QString v = fSQLValor(form, sql).toString().trimmed();
    if (v.isEmpty())
        return fLPad(QStringLiteral("1"), u'0', largura);
    return fLPad(QString::number(v.toLongLong() + 1), u'0', largura);
}

int exec(QWidget *form, const QString &sql)
{
    // Runs a single statement by wrapping it in the list that fSQLExec takes. The result is
    // compared with QorExecOk, like that of fSQLExecUnico.
    return fSQLExec(form, {sql}, true, true, true, true, false);
}

QString custoSQL(const TCadProConfig &cfg, const QString &produto)
{
    // Builds a subquery for one product's cost, seen by the current user, branch and sale stock.
    // The product goes in unquoted because it is an SQL expression: callers pass a column such as
    // cadComp.cdComp, so the cost follows each row of the outer query. A literal code would have
    // to be quoted by the caller.
    return QStringLiteral("(select rvlCstPro  from ftcustopro(") + fAspas(fUsuarioAtual()) + QStringLiteral(", ")
           + fAspas(fFilialAtual()) + QStringLiteral(", ") + fAspas(cfg.estoqueVenda) + QStringLiteral(", ") + produto
           + QStringLiteral(", ") + fAspas(QStringLiteral("X")) + QStringLiteral(", ") + fAspas(QStringLiteral("N"))
           + QStringLiteral("))");
}

QString estoqueSQL(const TCadProConfig &cfg, const QString &produto)
{
    // The balance is summed from the movements: type S counts negative and type E positive, within
    // the current branch and sale stock. Entries of 10 and 5 with an exit of 4 give 11. Other
    // types produce null, which the sum ignores. The product is an SQL expression here as well, so
    // ValidaGrid quotes its literal code before passing it.
    return QStringLiteral("(select sum( ( case     when EstMov.TpMov = 'S' then (EstMov.QtPro *(-1))     when "
                          "EstMov.TpMov = 'E' then (EstMov.QtPro) end) )from EstMov where EstMov.Cdpro = ")
           + produto + QStringLiteral(" and ") + QStringLiteral("EstMov.CDFIL = ") + fAspas(fFilialAtual())
           + QStringLiteral(" and ") + QStringLiteral("EstMov.CDEST = ") + fAspas(cfg.estoqueVenda)
           + QStringLiteral(")");
}

} // namespace

QList<TQorGrid *> TfCadProPrivate::grades() const
{
    // The list that shared work runs over: montaGrades uses it for the prompts and the link to
    // XollaMain, pAtualizaGrades for clearing. A grid left out would keep the previous product's
    // rows when the record changes. It is usable only after montaGrades has created the grids.
    return {gdCadComp, gdCadProFases, GdCadProFil, GdCadProRef, GdCadProFilhos,
            GdCadProFunc, gdInfNutricional, gdEstMin, gdCadProClass};
}

QChar TfCadProPrivate::modeloComposicao() const
{
    // Only the first character of the parameter counts, and an empty parameter gives a null QChar.
    // ValidaGrid compares it with B, which selects the composition rules based on weight and
    // yield.
    const QString m = cfg.param(QStringLiteral("IDPRDFRIGMODELO"));
    return m.isEmpty() ? QChar() : m.at(0);
}

bool TfCadProPrivate::umaBase() const
{
    return cfg.paramLigado(QStringLiteral("IDPROCOMP_APENASUMABASE"));
}

void TfCadProPrivate::montaGrades()
{
    // The column order is a contract. AtlzSG lists its fields in this order, and the row check,
    // the save and the totals address cells by these numbers: 2 code, 5 quantity, 6 cost, 7 total,
    // 8 type, 14 sequence, 15 active flag. Moving a column means changing all of them.
    gdCadComp = criaGrade(this, QStringLiteral("gdCadComp"),
                          {{"Refer.", 70, cTexto, nullptr, 0, true},
                           {"Código", 60, cTexto, nullptr, 6, false},
                           {"Descrição ", 220, cTexto, nullptr, 0, true},
                           {"Un.", 35, cTexto, nullptr, 0, true},
                           {"Qtde", 80, cNumero, "0.000000", 0, false},
                           {"Custo", 80, cNumero, ",0.0000", 0, true},
                           {"Total", 90, cNumero, ",0.000000", 0, true},
                           {"Tipo", 95, cLista, nullptr, 0, false},
                           {"Apara", 45, cMarca, nullptr, 0, false},
                           {"Qt. Estoque", 85, cNumero, "0.000000", 0, true},
                           {"Volume", 60, cNumero, ",0.00", 0, false},
                           {"Peso (kg)", 60, cNumero, ",0.00", 0, false},
                           {"% Rend.", 60, cNumero, ",0.00", 0, false},
                           {"Seq.", 35, cTexto, nullptr, 0, true},
                           {"Ativo?", 45, cTexto, nullptr, 0, true}});
    // Index 14 counts from 0, so this centres "Ativo?", which the other methods call column 15.
    gdCadComp->Columns()->Items(14)->SetAlignmentHorizontalDefault(taCenter);
    // The sequence column is one pixel wide but must stay, since the update and the delete of a
    // phase find their row by the value it holds.
    gdCadProFases = criaGrade(this, QStringLiteral("gdCadProFases"),
                              {{"Seq.", 1, cTexto, nullptr, 0, true},
                               {"Cód.", 50, cTexto, nullptr, 4, false},
                               {"Descrição da Fase", 260, cTexto, nullptr, 0, true},
                               {"UPHH", 80, cNumero, ",0.00", 0, false}});
    GdCadProFil = criaGrade(this, QStringLiteral("GdCadProFil"),
                            {{"Filial", 50, cTexto, nullptr, 2, false},
                             {"Nome da Filial", 260, cTexto, nullptr, 0, true},
                             {"Mostrar", 60, cMarca, nullptr, 0, false}});
    GdCadProRef = criaGrade(this, QStringLiteral("GdCadProRef"),
                            {{"Cód Ref.", 60, cTexto, nullptr, 6, false},
                             {"Descrição da Refeição", 240, cTexto, nullptr, 0, true},
                             {"Qtde Ref.", 80, cNumero, ",0.00", 0, false},
                             {"Vlr Unit.", 80, cNumero, ",0.00", 0, false}});
    GdCadProFilhos = criaGrade(this, QStringLiteral("GdCadProFilhos"),
                               {{"Cód", 60, cTexto, nullptr, 6, false},
                                {"Descrição do Produto", 280, cTexto, nullptr, 0, true},
                                {"Tipo", 90, cTexto, nullptr, 0, true}});
    GdCadProFunc = criaGrade(this, QStringLiteral("GdCadProFunc"),
                             {{"Código", 60, cTexto, nullptr, 4, false},
                              {"Vendedor", 260, cTexto, nullptr, 0, true},
                              {"Comissão(%)", 90, cNumero, ",0.00", 0, false}});
    gdInfNutricional = criaGrade(this, QStringLiteral("gdInfNutricional"),
                                 {{"Cód", 60, cTexto, nullptr, 6, false},
                                  {"Composição", 220, cTexto, nullptr, 0, true},
                                  {"Un.", 40, cTexto, nullptr, 0, true},
                                  {"Quantidade", 80, cNumero, "0.0", 0, false},
                                  {"VD", 60, cTexto, nullptr, 0, false},
                                  {"NuSeq", 40, cTexto, nullptr, 0, true}});
    gdInfNutricional->Columns()->Items(4)->SetAlignmentHorizontalDefault(taRightJustify);
    // Hidden from the operator but still filled: column 6 holds the sequence by which a saved
    // nutrition row is updated or deleted.
    gdInfNutricional->Columns()->Items(5)->SetVisible(false);
    gdEstMin = criaGrade(this, QStringLiteral("gdEstMin"),
                         {{"Filial", 45, cTexto, nullptr, 2, false},
                          {"Estoque", 55, cNumero, nullptr, 2, false},
                          {"Vl. Minimo", 80, cNumero, ",0.00", 0, false}});
    gdEstMin->setFixedSize(220, 110);
    // The code column is read-only because gdCadProClassSalvar numbers new rows itself.
    gdCadProClass = criaGrade(this, QStringLiteral("gdCadProClass"),
                              {{"Código", 50, cTexto, nullptr, 3, true},
                               {"Descrição", 220, cTexto, nullptr, 0, false},
                               {"Peso Inicial (KG)", 100, cNumero, ",0.00", 0, false},
                               {"Peso Final (KG)", 100, cNumero, ",0.00", 0, false},
                               {"% De Desconto", 90, cNumero, ",0.00", 0, false}});

    // the grids on their tabs
    const struct
    {
        TQorGrid *grade;
        const char *aba;
    } lugares[] = {{gdCadComp, "tsComp"},      {gdCadProFases, "tsCCusto"},    {GdCadProFil, "tsFil"},
                   {GdCadProRef, "tsRef"},     {GdCadProFilhos, "tsFilhos"},   {GdCadProFunc, "TsCadFunc"},
                   {gdCadProClass, "tsClassificacao"}};
    for (const auto &l : lugares) {
        QVBoxLayout *c = colunaDe(aba(QLatin1String(l.aba)));
        // Goes in just before the layout's last item, with stretch 10 so that the grid takes most
        // of the free height. For an empty layout the index is -1, which Qt treats as an append.
        c->insertWidget(c->count() - 1, l.grade, 10);
    }
    {
        QVBoxLayout *c = colunaDe(aba(QStringLiteral("tsInfNutri")));
        c->insertWidget(c->count() - 1, gdInfNutricional, 10);
        // the minimum stock per branch stands on the right of "Geral", beside the profit,
        // markup, commission and sex rows (as tall as the grid together), which are short
        // enough for it to keep the page as narrow as its widest row; the status, minimum
        // stock and location rows run above it, the rest under it
        constexpr int kPrimeira = 3;
        constexpr int kLinhas = 4;
        QVBoxLayout *g = colunaDe(aba(QStringLiteral("tsGeral")));
        auto *topo = new QHBoxLayout;
        auto *esquerda = new QVBoxLayout;
        esquerda->setContentsMargins(0, 0, 0, 0);
        // Each takeAt shortens the layout, so the same index 3 yields the next row every time. On
        // a page with ten rows this moves the rows that stood at 3, 4, 5 and 6; a shorter page
        // ends the loop early.
        for (int i = 0; i < kLinhas && g->count() > kPrimeira; ++i) {
            QLayoutItem *it = g->takeAt(kPrimeira);
            if (QLayout *l = it->layout()) {
                // Qt refuses to add a layout that still has a parent, so the row is detached
                // before it joins the left column.
                l->setParent(nullptr);
                esquerda->addLayout(l);
            } else {
                delete it;
            }
        }
        esquerda->addStretch(1);
        topo->addLayout(esquerda);
        topo->addWidget(gdEstMin, 0, Qt::AlignTop);
        topo->addStretch(1);
        // The combined block returns to the place the four rows came from. The minimum keeps the
        // index inside the layout when the page has fewer than three rows.
        g->insertLayout(std::min(kPrimeira, int(g->count())), topo);
    }
    // the composition's totals under its grid
    {
        QVBoxLayout *c = colunaDe(aba(QStringLiteral("tsComp")));
        auto *linha = new QHBoxLayout;
        for (const auto &t : {std::pair{"vlTotIns", "Total de Insumos:"}, std::pair{"vlTotExt", "Total de Extras:"},
                              std::pair{"CstRef", "Custo por Refeição:"}}) {
            auto *l = new TQorLabel(QString::fromUtf8(t.second), aba(QStringLiteral("tsComp")));
            l->setObjectName(QStringLiteral("lb") + QLatin1String(t.first));
            auto *e = new TQorNumericEdit(aba(QStringLiteral("tsComp")));
            e->setDecimalPlaces(4);
            e->setDisplayFormat(QStringLiteral(",0.0000"));
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setColor(clBtnFace());
            e->setFixedWidth(110);
            // CalcTotaisCompos finds these fields by the names registered here, so a name changed
            // in this table must change there too.
            registra(e, QLatin1String(t.first));
            l->setBuddy(e);
            linha->addWidget(l);
            linha->addWidget(e);
        }
        linha->addStretch(1);
        c->insertLayout(c->count() - 1, linha);
    }
    // the head of the stock family over its grid
    {
        QWidget *ts = aba(QStringLiteral("tsFilhos"));
        QVBoxLayout *c = colunaDe(ts);
        auto *t1 = new QLabel(QStringLiteral("A Grade abaixo indica os Produtos \"Filhos\" "), ts);
        auto *t2 = new QLabel(QStringLiteral("que serão representados no estoque pelo Produto Pai"), ts);
        auto *linha = new QHBoxLayout;
        auto *l = new TQorLabel(QStringLiteral("Produto Pai:"), ts);
        l->setObjectName(QStringLiteral("lbcdProPai"));
        auto *cd = new TQorEdit(ts);
        auto *de = new TQorEdit(ts);
        // The head of the family is display only: GdCadProFilhosAtualizaGrid fills both fields,
        // and they take neither typing nor focus.
        for (TQorEdit *e : {cd, de}) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setColor(clBtnFace());
        }
        cd->setFixedWidth(70);
        de->setFixedWidth(300);
        registra(cd, QStringLiteral("cdProPai"));
        registra(de, QStringLiteral("deProPai"));
        linha->addWidget(l);
        linha->addWidget(cd);
        linha->addWidget(de);
        linha->addStretch(1);
        // The grid is already on the page, so inserting at 0, 1 and 2 pushes it below the two
        // lines of text and the head row.
        c->insertWidget(0, t1);
        c->insertWidget(1, t2);
        c->insertLayout(2, linha);
    }

    for (TQorGrid *g : grades()) {
        g->XollaMain = q->XollaMain;
        g->PerguntaSalvar = QStringLiteral("Salvar registro selecionado na tabela?");
        g->PerguntaExcluir = QStringLiteral("Excluir registro selecionado na tabela?");
        g->PerguntaCancelar = QStringLiteral("Cancelar alterações no registro selecionado na tabela?");
    }

    // The handlers capture the form by pointer and forward to its methods. All nine grids get a
    // load, a save and a delete; the classification grid has no row check, so its save goes
    // straight to saving the product.
    TfCadPro *f = q;
    gdCadComp->OnAtualizaGrid = [f](QObject *s) { f->AtlzSG(s); };
    gdCadComp->OnValidaGrid = [f](QObject *s, QChar t, int o, int i) { f->ValidaGrid(s, t, o, i); };
    gdCadComp->OnSalvar = [f](QObject *s) { f->gdCadCompSalvar(s); };
    gdCadComp->OnExcluir = [f](QObject *s) { f->gdCadCompExcluir(s); };
    gdCadComp->OnBeforeDrawCell = [this](QObject *, int col, int row, QBrush &brush, QFont &font, QColor &cor) {
        // Column 15 holds the component's active flag, filled by AtlzSG on load and by ValidaGrid
        // when a code is typed. An inactive component gets a red background, and the early return
        // leaves the font and text colour as the grid passed them.
        if (gdCadComp->AsStr(15, row).trimmed() == QLatin1String("N")) {
            brush = QBrush(QColor(0xF5, 0xA0, 0x9C));
            return;
        }
        cor = QPalette().color(QPalette::WindowText);
        // The column number is checked against the range first, because Items counts from 0 and a
        // cell outside the data columns has no entry. Read-only columns then take their own font
        // and colour over the default set above.
        if (TQorColumn *c = col >= 1 && col <= gdCadComp->Columns()->Count() ? gdCadComp->Columns()->Items(col - 1)
                                                                              : nullptr;
            c && c->ReadOnly()) {
            font = c->ReadOnlyFont();
            cor = c->ReadOnlyFontColor();
        }
    };
    gdCadProFases->OnAtualizaGrid = [f](QObject *s) { f->gdCadProFasesAtualizaGrid(s); };
    gdCadProFases->OnValidaGrid = [f](QObject *s, QChar t, int o, int i) { f->gdCadProFasesValidaGrid(s, t, o, i); };
    gdCadProFases->OnSalvar = [f](QObject *s) { f->gdCadProFasesSalvar(s); };
    gdCadProFases->OnExcluir = [f](QObject *s) { f->gdCadProFasesExcluir(s); };
    GdCadProFil->OnAtualizaGrid = [f](QObject *s) { f->GdCadProFilAtualizaGrid(s); };
    GdCadProFil->OnValidaGrid = [f](QObject *s, QChar t, int o, int i) { f->GdCadProFilValidaGrid(s, t, o, i); };
    GdCadProFil->OnSalvar = [f](QObject *s) { f->GdCadProFilSalvar(s); };
    GdCadProFil->OnExcluir = [f](QObject *s) { f->GdCadProFilExcluir(s); };
    GdCadProRef->OnAtualizaGrid = [f](QObject *s) { f->GdCadProRefAtualizaGrid(s); };
    GdCadProRef->OnValidaGrid = [f](QObject *s, QChar t, int o, int i) { f->GdCadProRefValidaGrid(s, t, o, i); };
    GdCadProRef->OnSalvar = [f](QObject *s) { f->GdCadProRefSalvar(s); };
    GdCadProRef->OnExcluir = [f](QObject *s) { f->GdCadProRefExcluir(s); };
    GdCadProFilhos->OnAtualizaGrid = [f](QObject *s) { f->GdCadProFilhosAtualizaGrid(s); };
    GdCadProFilhos->OnValidaGrid = [f](QObject *s, QChar t, int o, int i) {
        f->GdCadProFilhosValidaGrid(s, t, o, i);
    };
    GdCadProFilhos->OnSalvar = [f](QObject *s) { f->GdCadProFilhosSalvar(s); };
    GdCadProFilhos->OnExcluir = [f](QObject *s) { f->GdCadProFilhosExcluir(s); };
    GdCadProFunc->OnAtualizaGrid = [f](QObject *s) { f->GdCadProFuncAtualizaGrid(s); };
    GdCadProFunc->OnValidaGrid = [f](QObject *s, QChar t, int o, int i) { f->GdCadProFuncValidaGrid(s, t, o, i); };
    GdCadProFunc->OnSalvar = [f](QObject *s) { f->GdCadProFuncSalvar(s); };
    GdCadProFunc->OnExcluir = [f](QObject *s) { f->GdCadProFuncExcluir(s); };
    gdInfNutricional->OnAtualizaGrid = [f](QObject *s) { f->gdInfNutricionalAtualizaGrid(s); };
    gdInfNutricional->OnValidaGrid = [f](QObject *s, QChar t, int o, int i) {
        f->gdInfNutricionalValidaGrid(s, t, o, i);
    };
    gdInfNutricional->OnSalvar = [f](QObject *s) { f->gdInfNutricionalSalvar(s); };
    gdInfNutricional->OnExcluir = [f](QObject *s) { f->gdInfNutricionalExcluir(s); };
    gdEstMin->OnAtualizaGrid = [f](QObject *s) { f->gdEstMinAtualizaGrid(s); };
    gdEstMin->OnValidaGrid = [f](QObject *s, QChar t, int o, int i) { f->gdEstMinValidaGrid(s, t, o, i); };
    gdEstMin->OnSalvar = [f](QObject *s) { f->gdEstMinSalvar(s); };
    gdEstMin->OnExcluir = [f](QObject *s) { f->gdEstMinExcluir(s); };
    gdCadProClass->OnAtualizaGrid = [f](QObject *s) { f->gdCadProClassAtualizaGrid(s); };
    gdCadProClass->OnSalvar = [f](QObject *s) { f->gdCadProClassSalvar(s); };
    gdCadProClass->OnExcluir = [f](QObject *s) { f->gdCadProClassExcluir(s); };

    // key columns locked on saved rows (and in the child state for the family grid)
    auto trava = [](TQorGrid *g, QList<int> colunas, std::function<bool()> extra = {}) {
        // Read-only is a property of the whole column, not of a cell, so it is set again on each
        // row entered: locked on a saved row, open on a new one. The optional test can lock the
        // columns on new rows too. Column numbers are given from 1 and reduced for Items.
        g->OnRowEnter = [g, colunas, extra](QObject *, int, int &) {
            const bool ro = g->Situacao == gsAlt || (extra && extra());
            for (int c : colunas)
                g->Columns()->Items(c - 1)->SetReadOnly(ro);
        };
    };
    // These grids find a saved row by the very code shown in the locked columns. If it could be
    // edited, the update's where clause would look for the new code and miss the stored row.
    // Composition, phases, nutrition and classification use a sequence number instead and need no
    // lock.
    trava(GdCadProFil, {1});
    trava(GdCadProRef, {1});
    trava(GdCadProFunc, {1});
    trava(gdEstMin, {1, 2});
    trava(GdCadProFilhos, {1}, [this] { return estadoFilho; });

    // the base quantity's exit also recomputes the composition totals
    auto *qtBase = q->campo<TQorNumericEdit>(QStringLiteral("qtBase"));
    // The handler already on the field is kept and runs first. Replacing it outright would lose
    // whatever the field did on exit before the grids were built.
    auto anterior = qtBase->OnExit;
    qtBase->OnExit = [f, anterior](QObject *s) {
        if (anterior)
            anterior(s);
        f->CalcTotaisCompos();
    };
}

// ---------------------------------------------------------------------------
// Following the record

void TfCadPro::pAtualizaGrades(QObject *sender, bool encontrado)
{
    // Everything is emptied first, found or not, so no row of the previous product can stay on
    // screen. The gsInc state makes the first row typed afterwards an insert.
    for (TQorGrid *g : d->grades()) {
        g->Clear();
        g->SetRowCount(1);
        g->Situacao = gsInc;
    }
    // Cleared here because the family loader sets it only when a product is found. Left on from a
    // child product, it would keep the family grid's code column locked and its deletes refused.
    d->estadoFilho = false;
    atribui(QStringLiteral("cdProPai"), QString());
    atribui(QStringLiteral("deProPai"), QString());
    if (encontrado) {
        AtlzSG(sender);
        for (TQorGrid *g : {d->gdCadProFases, d->GdCadProFil, d->GdCadProRef, d->GdCadProFilhos, d->GdCadProFunc})
            g->Atualiza(sender);
        gdInfNutricionalAtualizaGrid(sender);
        gdEstMinAtualizaGrid(sender);
        gdCadProClassAtualizaGrid(sender);
    }
    // Runs outside the condition so that the totals also go back to zero when no product was
    // found.
    CalcTotaisCompos();
}

void TfCadPro::pAtualizaAposSalvar(QObject *sender, const QString &hierarquia)
{
    // The tree is rebuilt only when its check box is on. The saved product's node is then looked
    // up by its hierarchy text, and if none is found the selection is left as it is.
    if (d->cbAtualiza_TV->isChecked()) {
        AtlzTreeView();
        if (QTreeWidgetItem *no = d->FindItem(hierarquia))
            d->TV->setCurrentItem(no);
    }
    // a save asked for by a grid row leaves that grid's pending row alone
    if (!qobject_cast<TQorGrid *>(sender))
        d->GdCadProFil->Atualiza(sender);
}

// Saves the product before one of its rows is written, so the row has a product to belong to. The
// saves for branches, meals, family, commission, nutrition, minimum stock and classification call
// it after their own checks, and read the product code only afterwards. On false the grid's Erro
// is set and the caller must write nothing.
bool TfCadProPrivate::salvaRegistroAntes(TQorGrid *g)
{
    TQorXolla *x = q->XollaMain;
    // a row needs its product: with no record on screen nothing is written
    if (x->Situacao != stInc && x->Situacao != stAlt) {
        g->Erro = true;
        return false;
    }
    // The confirmation question is switched off for this nested save and put back before the
    // result is examined, so the setting is restored on failure as well as success. Erro is
    // cleared beforehand so that an old failure is not taken for a new one.
    const bool confirma = x->ConfirmarSalvar;
    x->ConfirmarSalvar = false;
    x->Erro = false;
    // The grid is passed as the sender, the mark by which pAtualizaAposSalvar recognises a save
    // started from a row.
    x->Salvar(g);
    x->ConfirmarSalvar = confirma;
    if (x->Erro) {
        g->Erro = true;
        return false;
    }
    return true;
}

// A write of a row: a refused one keeps the row pending.
static void resultado(TQorGrid *g, int r)
{
    // After a successful write the row becomes a saved one, so saving it again runs an update
    // instead of a second insert. On failure the state is left alone, and a new row is tried again
    // as an insert.
    if (r != QorExecOk)
        g->Erro = true;
    else
        g->Situacao = gsAlt;
}

// Opens the lookup that suits the grid and the current column; in other cells nothing happens. The
// filters narrow the choice to what the row checks accept: only cost centres of type P for phases,
// and only stocks of the branch already typed in column 1 for the minimum stock. Each filter ends
// in "and" because it is a leading fragment of a longer condition.
void TfCadProPrivate::pesquisaGrade(TQorGrid *g)
{
    const int col = g->CurrentCol();
    const int lin = g->CurrentRow();
    const QString nome = g->objectName();
    if (nome == QLatin1String("gdCadComp") && col == 2)
        pConsultaGrid(q, QStringLiteral("CnsCadPro"), g, 1, col, lin);
    else if (nome == QLatin1String("gdCadProFases") && col == 2)
        pConsultaGridFiltro(q, QStringLiteral("CnsCadCCusto"), g, 2, col, lin,
                            QStringLiteral("CadCCusto.tpCCusto = 'P' and "));
    else if ((nome == QLatin1String("GdCadProFil") || nome == QLatin1String("gdEstMin")) && col == 1)
        pConsultaGrid(q, QStringLiteral("CnsSysFil"), g, 1, col, lin);
    else if (nome == QLatin1String("gdEstMin") && col == 2)
        pConsultaGridFiltro(q, QStringLiteral("CnsCadEst"), g, 2, col, lin,
                            QStringLiteral("cdfil = ") + fAspas(g->AsStr(1, lin)) + QStringLiteral(" and"));
    else if (nome == QLatin1String("GdCadProRef") && col == 1)
        pConsultaGrid(q, QStringLiteral("CnsCadRefeicao"), g, 1, col, lin);
    else if (nome == QLatin1String("GdCadProFilhos") && col == 1)
        pConsultaGrid(q, QStringLiteral("CnsCadPro"), g, 1, col, lin);
    else if (nome == QLatin1String("GdCadProFunc") && col == 1)
        pConsultaGrid(q, QStringLiteral("CnsCadFunc"), g, 1, col, lin);
    else if (nome == QLatin1String("gdInfNutricional") && col == 1)
        pConsultaGrid(q, QStringLiteral("CNSCADCOMPOSICAONUTRICIONAL"), g, 1, col, lin);
}

// ---------------------------------------------------------------------------
// Composition

void TfCadPro::AtlzSG(QObject *)
{
    TQorGrid *g = d->gdCadComp;
    const TCadProConfig &cfg = d->cfg;
    // The cost is queried only when the soles switch is on or the user holds the product
    // registration right. Otherwise a constant 0 takes its place, which keeps the later fields in
    // their columns and makes the line totals zero.
    const QString custo = (cfg.solados() || cfg.cadastroProdutos)
                              ? custoSQL(cfg, QStringLiteral("cadComp.cdComp")) + QStringLiteral(" vlCusto")
                              : QStringLiteral("(0) vlCusto");
    // Same pattern for the stock balance, governed by switch 12: a constant 0 holds the column
    // when the switch is off.
    const QString estoque = cfg.posicao(12) ? estoqueSQL(cfg, QStringLiteral("CadComp.CdComp")) + QStringLiteral(" QtEst")
                                            : QStringLiteral("(0) qtEst");
    // Fifteen fields for fifteen columns, in the grid's order. The seventh is a placeholder 0,
    // because CalcTotaisCompos computes quantity times cost once the rows are in.
    const QStringList campos{
        QStringLiteral("cadPro.cdProRef"),
        QStringLiteral("cadComp.cdComp"),
        QStringLiteral("cadPro.DePro"),
        QStringLiteral("cadPro.cdUnMed"),
        QStringLiteral("cadComp.QtComp"),
        custo,
        QStringLiteral("(0) vlTotCusto"),
        QStringLiteral("(case when cadcomp.tpcomp = 'C' then 'COMPOSIÇÃO'       when cadcomp.tpcomp = 'E' then "
                       "'EXTRAS'       when cadcomp.tpcomp = 'T' then 'TINTAS'  end)"),
        QStringLiteral("cadComp.idApara"),
        estoque,
        QStringLiteral("cadComp.QtVol"),
        QStringLiteral("cadComp.QtPeso"),
        QStringLiteral("cadComp.peRendimento"),
        QStringLiteral("cadComp.nuSeq "),
        QStringLiteral("CadPro.IdAtivo"),
    };
    pPreencheGridSQL(this, g, campos,
                     QStringLiteral("from CADCOMP join CADPRO on (cadpro.cdpro = CADCOMP.CdComp) where CADCOMP.CdPro = ")
                         + fAspas(d->cdPro->Text()) + QStringLiteral(" ")
                         + QStringLiteral("order by cadComp.cdComp, cadComp.nuSeq"));
    // Must follow the fill, since the totals are added up from the grid's cells and not from the
    // database.
    CalcTotaisCompos();
}

// Serves two moments: C when a cell is left, with itemOut as its column, and R when the whole row
// is checked before a save. Leaving the code cell only looks up the product and fills its
// description; the rules on quantity, duplicates and base products wait for R. A refusal sets
// Erro, which gdCadCompSalvar reads.
void TfCadPro::ValidaGrid(QObject *, QChar idType, int itemOut, int)
{
    TQorGrid *g = d->gdCadComp;
    g->Erro = false;
    const int r = g->CurrentRow();
    const bool modeloB = d->modeloComposicao() == u'B';
    if (idType == u'R' || (idType == u'C' && itemOut == 2)) {
        const QString cd = g->AsStr(2, r).trimmed();
        // Products of type G are kept out, so such a code is refused just like one that does not
        // exist.
        const QString cauda =
            QStringLiteral("from cadPro where cadPro.tpPro <> 'G' and cadpro.cdPro = ") + fAspas(cd);
        int res;
        // In model B only the description and the active flag are filled. Otherwise the reference,
        // description, unit, cost, balance and active flag go to columns 1, 3, 4, 6, 10 and 15, in
        // the order of the fields, and the totals are recomputed because the cost may have
        // changed.
        if (modeloB) {
            res = fSQLSelectGridTexto(this, {QStringLiteral("cadpro.depro"), QStringLiteral("CadPro.IdAtivo")}, cauda, g,
                                      r, {3, 15});
        } else {
            res = fSQLSelectGridTexto(this,
                                      {QStringLiteral("cadpro.cdproref"), QStringLiteral("cadpro.depro"),
                                       QStringLiteral("cadpro.cdunmed"),
                                       custoSQL(d->cfg, QStringLiteral("cadpro.cdpro")) + QStringLiteral(" vlCusto "),
                                       estoqueSQL(d->cfg, fAspas(cd)) + QStringLiteral(" QtEst "),
                                       QStringLiteral("CadPro.IdAtivo")},
                                      cauda, g, r, {1, 3, 4, 6, 10, 15});
            CalcTotaisCompos();
        }
        if (res != kSQLOk) {
            pMensagem(this, nullptr, 3, 515);
            g->GoToCol(2);
            g->Erro = true;
            return;
        }
    }
    if (idType != u'R')
        return;
    // Model B is exempt from the quantity rule, as its rows can be described by weight or yield
    // instead.
    if (!modeloB && g->GetAsFlt(5, r) == 0) {
        pMensagem(this, nullptr, 3, 8);
        g->Erro = true;
        return;
    }
    // In model B a row may state a weight or a yield, but not both. Weight 2.5 with yield 0
    // passes; weight 2.5 with yield 80 is refused and the cursor goes to the weight.
    if (modeloB && g->GetAsFlt(12, r) != 0 && g->GetAsFlt(13, r) != 0) {
        qordialogs::warn(this, QStringLiteral("Composição com \"Peso\" e com \"% Rendimento\" preenchidos com valores "
                                              "diferentes de \"0,00\"."));
        g->GoToCol(12);
        g->Erro = true;
        return;
    }
    const QString comp = g->AsStr(2, r);
    // Looks for duplicates in the rows on screen and skips the row being checked, which would
    // otherwise always match itself.
    for (int i = 1; i <= g->RowCount(); ++i) {
        if (i != r && g->AsStr(2, i) == comp) {
            qordialogs::warn(this, QStringLiteral("Este produto já está lançado na composição"));
            g->Erro = true;
            return;
        }
    }
    if (comp == d->cdPro->Text()) {
        qordialogs::warn(this, QStringLiteral("Um produto não pode usar ele mesmo em sua composição"));
        g->Erro = true;
        return;
    }
    if (d->umaBase()) {
        // A product without a class counts as A, so only those explicitly marked B come under the
        // single-base rule.
        const QString classe =
            fSQLValor(this, QStringLiteral("Select Coalesce(Pro.TpClassPro,'A') TpClassPro From CadPro Pro Where "
                                           "Pro.CdPro = ")
                                + fAspas(comp))
                .toString()
                .trimmed();
        if (classe == QLatin1String("B")) {
            // Counts the base products already stored for this product, leaving out the one being
            // checked so that its own saved row can be saved again. With 000010 stored as base,
            // adding base 000020 counts 1 and is refused, while saving 000010 again counts 0 and
            // passes.
            const int n =
                fSQLValor(this, QStringLiteral("Select Count(*) From CadComp Comp Join CadPro ProComp on (ProComp.cdpro = "
                                               "comp.cdcomp) Where Comp.cdpro = ")
                                    + fAspas(d->cdPro->Text()) + QStringLiteral(" and ")
                                    + QStringLiteral("ProComp.TpClassPro = 'B' and ")
                                    + QStringLiteral("ProComp.CdPro <> ") + fAspas(comp))
                    .toString()
                    .toInt();
            if (n > 0) {
                qordialogs::warn(this, QStringLiteral("É permitido apenas um produto de Classificação \"Base\" na sua "
                                                      "composição.\r\n\r\nApós o \"OK\", se desejar Clique em F5 para "
                                                      "limpar a linha da Coluna."));
                g->Erro = true;
            }
        }
    }
}

void TfCadPro::gdCadCompSalvar(QObject *)
{
    TQorGrid *g = d->gdCadComp;
    g->Erro = false;
    // The row is checked again here even if its cells were checked on leaving. R ignores the
    // column arguments, so 999 is only a filler.
    ValidaGrid(g, u'R', 999, 999);
    if (g->Erro)
        return;
    const QString codigo = d->cdPro->Text();
    // The first letter of the pick-list text is the stored code: "EXTRAS" becomes E and "TINTAS"
    // becomes T. A row with no type chosen is stored as C, composition.
    QString tipo = cel(g, 8).trimmed().left(1);
    if (tipo.isEmpty())
        tipo = QStringLiteral("C");
    const QString apara = g->GetAsBln(9, g->CurrentRow()) ? QStringLiteral("S") : QStringLiteral("N");
    QString sql;
    if (g->Situacao == gsInc) {
        const QString seq = proximaSequencia(
            this, QStringLiteral("select max(nuSeq) nuSeq from CadComp where cdPro = ") + fAspas(codigo), 2);
        // Written into the cell before the insert because the values are read back from the grid.
        // The same cell later identifies the row for its update or delete.
        g->SetCellText(14, g->CurrentRow(), seq);
        sql = QStringLiteral("insert into cadcomp (cdPro, nuSeq, cdComp, qtComp, tpcomp, idApara, qtVol, qtPeso, "
                             "peRendimento) values ( ")
              + lista({codigo, cel(g, 14), cel(g, 2), sqlNum(g, 5), tipo, apara, sqlNum(g, 11), sqlNum(g, 12),
                       sqlNum(g, 13)})
              + QStringLiteral(")");
    } else {
        // The row is found by product and sequence, so the component code itself may be changed on
        // a saved row.
        sql = QStringLiteral("update cadcomp set cdComp = ") + fAspas(cel(g, 2)) + QStringLiteral(", ")
              + QStringLiteral("qtComp = ") + fAspas(sqlNum(g, 5)) + QStringLiteral(", ") + QStringLiteral("tpComp = ")
              + fAspas(tipo) + QStringLiteral(", ") + QStringLiteral("idApara = ") + fAspas(apara)
              + QStringLiteral(", ") + QStringLiteral("qtVol = ") + fAspas(sqlNum(g, 11)) + QStringLiteral(", ")
              + QStringLiteral("qtPeso = ") + fAspas(sqlNum(g, 12)) + QStringLiteral(", ")
              + QStringLiteral("peRendimento = ") + fAspas(sqlNum(g, 13)) + QStringLiteral("  ")
              + QStringLiteral("where ") + QStringLiteral("cdpro = ") + fAspas(codigo) + QStringLiteral(" and ")
              + QStringLiteral("nuSeq = ") + fAspas(celTexto(g, 14));
    }
    resultado(g, fSQLExecUnico(this, sql));
}

void TfCadPro::gdCadCompExcluir(QObject *)
{
    TQorGrid *g = d->gdCadComp;
    g->Erro = fSQLExecUnico(this, QStringLiteral("delete from cadcomp where cdPro = ") + fAspas(d->cdPro->Text())
                                      + QStringLiteral(" and ") + QStringLiteral("nuSeq = ") + fAspas(cel(g, 14)))
             != QorExecOk;
    // Queued so that it runs after the grid has finished the delete. During this handler the row
    // is still in the grid, as its sequence was just read from there, and a direct call would
    // count it once more.
    if (!g->Erro)
        QMetaObject::invokeMethod(this, [this] { CalcTotaisCompos(); }, Qt::QueuedConnection);
}

// Recomputes each line total and the three fields below the grid from the cells alone. Quantity
// 2.5 at cost 3.10 gives "7,750000" in column 7 and adds 7.75 to the total of its type. It is
// called after a load, a code lookup, a delete and a change of the base quantity.
void TfCadPro::CalcTotaisCompos()
{
    TQorGrid *g = d->gdCadComp;
    auto *ins = campo<TQorNumericEdit>(QStringLiteral("vlTotIns"));
    auto *ext = campo<TQorNumericEdit>(QStringLiteral("vlTotExt"));
    auto *ref = campo<TQorNumericEdit>(QStringLiteral("CstRef"));
    // Cleared first because the cost per meal is set only under a condition further down; without
    // this it would keep the value of an earlier calculation.
    pLimpaCampos(this, {ins, ext, ref}, nullptr);
    double totIns = 0, totExt = 0, total = 0;
    for (int r = 1; r <= g->RowCount(); ++r) {
        if (g->IsBlankRow(r))
            continue;
        const double p = g->GetAsFlt(5, r) * g->GetAsFlt(6, r);
        // Column 7 is text on screen, so the point of the C++ number is replaced by the decimal
        // comma. Six decimals match the column's mask.
        g->SetCellText(7, r, QString::number(p, 'f', 6).replace(u'.', u','));
        // a currency sum: scaled by 10000, rounded half to even at every step
        total = std::nearbyint(total + p * 10000.0);
        // Only C and E have a total field of their own. Paints and rows without a type still count
        // in the overall sum, which feeds the cost per meal.
        const QString tipo = g->AsStr(8, r).left(1);
        if (tipo == QLatin1String("C"))
            totIns += p;
        else if (tipo == QLatin1String("E"))
            totExt += p;
    }
    // fromRaw takes ten-thousandths, so 7.75 is passed as 77500. These two sums stay in floating
    // point and are rounded only once, here.
    ins->setValue(Currency::fromRaw(std::llround(totIns * 10000.0)));
    ext->setValue(Currency::fromRaw(std::llround(totExt * 10000.0)));
    const double base = campo<TQorNumericEdit>(QStringLiteral("qtBase"))->Value().toDouble();
    // Needs switch 22 and a base quantity above zero, which also rules out a division by zero. The
    // sum is already in ten-thousandths: 77500 over a base of 10 gives 7750, shown as 0.7750.
    if (d->cfg.posicao(22) && base > 0)
        ref->setValue(Currency::fromRaw(std::llround(total / base)));
    g->viewport()->update();
}

// ---------------------------------------------------------------------------
// Phases

void TfCadPro::gdCadProFasesAtualizaGrid(QObject *)
{
    // The join brings in the cost centre's description, so a phase whose cost centre no longer
    // exists does not appear in the grid.
    pPreencheGrid(this, d->gdCadProFases,
                  {QStringLiteral("CadProFases.nuSeq"), QStringLiteral("CadProFases.cdCCusto"),
                   QStringLiteral("CadCCusto.deCCusto"), QStringLiteral("CadProFases.qtPass")},
                  QStringLiteral("CadProFases, CadCCusto"),
                  QStringLiteral("CadProFases.cdCCusto = CadCCusto.cdCCusto and CadProFases.CdPro = ")
                      + fAspas(d->cdPro->Text()) + QStringLiteral(" ")
                      + QStringLiteral("order by CadProFases.cdCCusto, CadProFases.nuSeq"));
}

void TfCadPro::gdCadProFasesValidaGrid(QObject *, QChar idType, int itemOut, int)
{
    TQorGrid *g = d->gdCadProFases;
    g->Erro = false;
    if (idType == u'R' || (idType == u'C' && itemOut == 2)) {
        // The centre must exist and be of type P, the same limit the lookup applies. A match also
        // writes its description into column 3.
        if (fSQLSelectGrid(this, {QStringLiteral("deCCusto")}, QStringLiteral("CadCCusto"),
                           QStringLiteral("cdCCusto = ") + fAspas(cel(g, 2).trimmed()) + QStringLiteral(" and ")
                               + QStringLiteral("tpCCusto = ") + fAspas(QStringLiteral("P")),
                           g, g->CurrentRow(), {3})
            != kSQLOk) {
            qordialogs::warn(this, QStringLiteral("Centro de custo não cadastrado ou inválido (Auxiliar)"));
            g->GoToCol(2);
            g->Erro = true;
            return;
        }
    }
    // Checked only for the whole row, so an empty quantity does not block moving between cells.
    // Zero and negative values are both refused.
    if (idType == u'R' && !(g->GetAsFlt(4, g->CurrentRow()) > 0)) {
        qordialogs::warn(this, QStringLiteral("Valor precisa ser maior que zero"));
        g->Erro = true;
    }
}

void TfCadPro::gdCadProFasesSalvar(QObject *)
{
    TQorGrid *g = d->gdCadProFases;
    g->Erro = false;
    gdCadProFasesValidaGrid(g, u'R', 999, 999);
    if (g->Erro)
        return;
    const QString codigo = d->cdPro->Text();
    QString sql;
    if (g->Situacao == gsInc) {
        // Phases are numbered with three digits within their product: the first is "001", and the
        // one after "009" is "010". The cell must be filled before the insert reads it.
        g->SetCellText(1, g->CurrentRow(),
                       proximaSequencia(this,
                                        QStringLiteral("select max(nuSeq) nuSeq from cadProFases where cdPro = ")
                                            + fAspas(codigo),
                                        3));
        sql = QStringLiteral("insert into CadProFases (cdPro, nuSeq, cdCCusto, qtPass) values ( ")
              + lista({codigo, cel(g, 1), cel(g, 2), sqlNum(g, 4)}) + QStringLiteral(")");
    } else {
        // Product and sequence identify the row, which leaves the cost centre free to change.
        sql = QStringLiteral("update CadProFases set cdCCusto = ") + fAspas(cel(g, 2)) + QStringLiteral(", ")
              + QStringLiteral("qtPass = ") + fAspas(sqlNum(g, 4)) + QStringLiteral(" ") + QStringLiteral("where ")
              + QStringLiteral("cdpro = ") + fAspas(codigo) + QStringLiteral(" and ") + QStringLiteral("nuSeq = ")
              + fAspas(cel(g, 1));
    }
    resultado(g, fSQLExecUnico(this, sql));
}

void TfCadPro::gdCadProFasesExcluir(QObject *)
{
    TQorGrid *g = d->gdCadProFases;
    g->Erro = fSQLExecUnico(this, QStringLiteral("delete from CadProFases where cdPro = ") + fAspas(d->cdPro->Text())
                                      + QStringLiteral(" and ") + QStringLiteral("nuSeq = ") + fAspas(cel(g, 1)))
             != QorExecOk;
}

// ---------------------------------------------------------------------------
// Branches

void TfCadPro::GdCadProFilAtualizaGrid(QObject *)
{
    // This table names its keys CDPRODUTO and CDFILIAL, unlike the cdPro and cdFil of the other
    // detail tables, so statements cannot be copied between them unchanged.
    pPreencheGrid(this, d->GdCadProFil,
                  {QStringLiteral("CadProFil.CdFILIAL"), QStringLiteral("CadFil.NmFil"),
                   QStringLiteral("CadProFil.IdMostrar")},
                  QStringLiteral("CadProFil, CadFil"),
                  QStringLiteral("CADPROFIL.CDFILIAL = CADFIL.CDFIL and CADPROFIL.CDPRODUTO = ")
                      + fAspas(d->cdPro->Text()) + QStringLiteral(" ") + QStringLiteral("Order By 1 "));
}

void TfCadPro::GdCadProFilValidaGrid(QObject *, QChar idType, int itemOut, int)
{
    TQorGrid *g = d->GdCadProFil;
    g->Erro = false;
    if (idType == u'R' || (idType == u'C' && itemOut == 1)) {
        // The lookup both proves that the branch exists and fills its name into column 2.
        if (fSQLSelectGrid(this, {QStringLiteral("NmFil")}, QStringLiteral("CadFil"),
                           QStringLiteral("cdFil = ") + fAspas(cel(g, 1).trimmed()), g, g->CurrentRow(), {2})
            != kSQLOk) {
            pMensagem(this, nullptr, 1, 513);
            g->GoToCol(1);
            g->Erro = true;
        }
    }
}

void TfCadPro::GdCadProFilSalvar(QObject *)
{
    TQorGrid *g = d->GdCadProFil;
    g->Erro = false;
    GdCadProFilValidaGrid(g, u'R', 999, 999);
    // The order matters: the row is checked first, so an invalid branch does not cause the product
    // to be saved, and the product is stored before the row that refers to it.
    if (g->Erro || !d->salvaRegistroAntes(g))
        return;
    const QString codigo = d->cdPro->Text();
    // The check box is stored as S or N. On a saved row it is the only value the update writes,
    // since the branch is part of the key.
    const QString mostra = g->GetAsBln(3, g->CurrentRow()) ? QStringLiteral("S") : QStringLiteral("N");
    QString sql;
    if (g->Situacao == gsInc)
        sql = QStringLiteral("insert into CadProFil (cdPRODUTO, CdFILIAL, IdMostrar) values ( ")
              + lista({codigo, cel(g, 1), mostra}) + QStringLiteral(")");
    else
        sql = QStringLiteral("Update CadProFil set IdMostrar = ") + fAspas(mostra) + QStringLiteral(" ")
              + QStringLiteral("Where ") + QStringLiteral("cdPRODUTO = ") + fAspas(codigo) + QStringLiteral(" and ")
              + QStringLiteral("CDFILIAL = ") + fAspas(cel(g, 1));
    resultado(g, fSQLExecUnico(this, sql));
}

void TfCadPro::GdCadProFilExcluir(QObject *)
{
    TQorGrid *g = d->GdCadProFil;
    g->Erro = fSQLExecUnico(this, QStringLiteral("delete from CadProFil where CDPRODUTO = ") + fAspas(d->cdPro->Text())
                                      + QStringLiteral(" and ") + QStringLiteral("CDFILIAL = ") + fAspas(cel(g, 1)))
             != QorExecOk;
}

// ---------------------------------------------------------------------------
// Meals

void TfCadPro::GdCadProRefAtualizaGrid(QObject *)
{
    pPreencheGridSQL(this, d->GdCadProRef,
                     {QStringLiteral("CadProRefeicao.CdRefeicao"), QStringLiteral("CadRefeicao.DeRefeicao  "),
                      QStringLiteral("CadProRefeicao.QtRef"), QStringLiteral("CadProRefeicao.VlUnit")},
                     QStringLiteral("From CadProRefeicao Join CadRefeicao on (CadRefeicao.cdRefeicao = "
                                    "CadProRefeicao.CdRefeicao) Where CadProRefeicao.cdPro = ")
                         + fAspas(d->cdPro->Text()) + QStringLiteral(" ") + QStringLiteral("order by 1"));
}

void TfCadPro::GdCadProRefValidaGrid(QObject *, QChar idType, int itemOut, int)
{
    TQorGrid *g = d->GdCadProRef;
    g->Erro = false;
    // Leaving the code cell empty is accepted so the operator can move on, but the row check has
    // no such exception, and an empty code fails the lookup there.
    if (idType == u'R' || (idType == u'C' && itemOut == 1 && !cel(g, 1).isEmpty())) {
        if (fSQLSelectGrid(this, {QStringLiteral("DeRefeicao")}, QStringLiteral("CadRefeicao"),
                           QStringLiteral("CdRefeicao = ") + fAspas(cel(g, 1)), g, g->CurrentRow(), {2})
            != kSQLOk) {
            pMensagem(this, g, 1, 576);
            g->GoToCol(1);
            g->Erro = true;
            // A refused meal also marks the main record's control as failed. salvaRegistroAntes
            // clears that mark before its next attempt.
            XollaMain->Erro = true;
        }
    }
}

void TfCadPro::GdCadProRefSalvar(QObject *)
{
    TQorGrid *g = d->GdCadProRef;
    g->Erro = false;
    GdCadProRefValidaGrid(g, u'R', 999, 999);
    if (g->Erro || !d->salvaRegistroAntes(g))
        return;
    const QString codigo = d->cdPro->Text();
    QString sql;
    // The update names the meal both as a new value and in the where clause, read from the same
    // cell. That works because the code is locked on saved rows, so in effect only the quantity
    // and unit price change.
    if (g->Situacao == gsInc)
        sql = QStringLiteral("insert into CadProRefeicao (CdPro, CdRefeicao, QtRef, VlUnit) values ( ")
              + lista({codigo, cel(g, 1), sqlNum(g, 3), sqlNum(g, 4)}) + QStringLiteral(")");
    else
        sql = QStringLiteral("update CadProRefeicao set CdRefeicao = ") + fAspas(cel(g, 1)) + QStringLiteral(", ")
              + QStringLiteral("QtRef = ") + fAspas(sqlNum(g, 3)) + QStringLiteral(", ") + QStringLiteral("vlUnit = ")
              + fAspas(sqlNum(g, 4)) + QStringLiteral(" ") + QStringLiteral("where ") + QStringLiteral("CdPro = ")
              + fAspas(codigo) + QStringLiteral(" and ") + QStringLiteral("CdRefeicao = ") + fAspas(cel(g, 1));
    resultado(g, fSQLExecUnico(this, sql));
}

void TfCadPro::GdCadProRefExcluir(QObject *)
{
    TQorGrid *g = d->GdCadProRef;
    g->Erro = fSQLExecUnico(this, QStringLiteral("delete from CadProRefeicao where CdPro = ") + fAspas(d->cdPro->Text())
                                      + QStringLiteral(" and ") + QStringLiteral("CdRefeicao = ") + fAspas(cel(g, 1)))
             != QorExecOk;
}

// ---------------------------------------------------------------------------
// Stock children

void TfCadPro::GdCadProFilhosAtualizaGrid(QObject *)
{
    TQorGrid *g = d->GdCadProFilhos;
    const QString codigo = d->cdPro->Text();
    // Finds the family the product belongs to by looking for it as a member. A product found in no
    // family is treated as its own head, so the grid can be used to start one.
    QString cabeca = fSQLValor(this, QStringLiteral("Select coalesce(p.CdProPai,'') From CadProFilhos p Where "
                                                    "p.CdproFilho = ")
                                         + fAspas(codigo))
                         .toString()
                         .trimmed();
    if (cabeca.isEmpty())
        cabeca = codigo;
    atribui(QStringLiteral("cdProPai"), cabeca);
    atribui(QStringLiteral("deProPai"),
            fSQLValor(this, QStringLiteral("Select (p.DePro) From CadPro p Where p.Cdpro = ") + fAspas(cabeca))
                .toString());
    // Lists the whole family of the head, whichever member is on screen. The descending sort on
    // the type text puts "P - PAI" above "F - FILHO", and within a type the rows go by code.
    pPreencheGridSQL(this, g,
                     {QStringLiteral("ProFilho.CdProFilho"), QStringLiteral("Pro.Depro"),
                      QStringLiteral("(Case When ProFilho.IdTipo = 'P' then 'P - PAI' else 'F - FILHO' end) idTipo ")},
                     QStringLiteral("from CadProFilhos ProFilho join CadPro Pro on (Pro.CdPro = ProFilho.CdproFilho ) "
                                    "where ProFilho.CdProPai = ")
                         + fAspas(cabeca) + QStringLiteral(" ") + QStringLiteral("order by 3 desc, 1"));
    // A product is in the child state when its head is another product and the family has rows.
    // With 000200 stored under 000100, opening 000200 sets it and locks the code column; opening
    // 000100 leaves it off, and members can be added or removed.
    d->estadoFilho = !(cabeca == codigo || g->IsBlankRow(1));
    g->Columns()->Items(0)->SetReadOnly(d->estadoFilho);
    g->Columns()->Items(0)->SetVisible(true);
}

void TfCadPro::GdCadProFilhosValidaGrid(QObject *, QChar idType, int itemOut, int)
{
    TQorGrid *g = d->GdCadProFilhos;
    g->Erro = false;
    if (!(idType == u'R' || (idType == u'C' && itemOut == 1)))
        return;
    const int r = g->CurrentRow();
    // The type is emptied before the lookup, so a code that is refused does not keep the type of
    // the one typed before it.
    g->SetCellText(3, r, QString());
    const QString cd = cel(g, 1);
    if (fSQLSelectGrid(this, {QStringLiteral("Pro.DePro")}, QStringLiteral("CadPro Pro"),
                       QStringLiteral("Pro.CdPro = ") + fAspas(cd) + QStringLiteral(" and ")
                           + QStringLiteral("Pro.TpPro <> 'G' "),
                       g, r, {2})
        != kSQLOk) {
        pMensagem(this, nullptr, 1, 504);
        g->Erro = true;
        return;
    }
    // The type is not typed but derived: the code equal to the head is the parent, any other is a
    // child.
    if (!cd.isEmpty())
        g->SetCellText(3, r, cd == valor(QStringLiteral("cdProPai")) ? QStringLiteral("P - PAI")
                                                                     : QStringLiteral("F - FILHO"));
    // A saved member is itself in CadProFilhos, so the searches below would find it and report it
    // as a duplicate.
    if (g->Situacao == gsAlt)
        return;
    auto avisa = [this, g](const QString &cabeca) {
        qordialogs::warn(this, QStringLiteral("Produto já cadastrado como Produto Filho ou Pai.\r\nVerifique o Produto: ")
                                   + fAspas(cabeca));
        g->Erro = true;
    };
    // First search: is the code already a member of some family? This also catches a parent stored
    // as a member of its own family.
    QString cabeca =
        fSQLValor(this, QStringLiteral("Select c.CdproPai From CadProFilhos c Where c.CdProFilho = ") + fAspas(cd))
            .toString()
            .trimmed();
    if (!cabeca.isEmpty()) {
        avisa(cabeca);
        return;
    }
    // Second search: does the code head a family, even without a member row of its own? The
    // product on screen is exempt, because its own parent row may be added after its children.
    if (cd != d->cdPro->Text()) {
        cabeca = fSQLValor(this, QStringLiteral("Select c.CdproPai From CadProFilhos c Where c.CdProPai = ") + fAspas(cd))
                     .toString()
                     .trimmed();
        if (!cabeca.isEmpty())
            avisa(cabeca);
    }
}

void TfCadPro::GdCadProFilhosSalvar(QObject *)
{
    TQorGrid *g = d->GdCadProFilhos;
    g->Erro = false;
    GdCadProFilhosValidaGrid(g, u'R', 999, 999);
    if (g->Erro || !d->salvaRegistroAntes(g))
        return;
    // The main record has been saved by this point, so returning here only skips the member row.
    if (g->Situacao != gsInc)
        return; // a saved member has nothing to write: its code is locked
    const QString codigo = d->cdPro->Text();
    const QString cd = cel(g, 1);
    // The product on screen is written as the parent of every row. Its own code gets type P and
    // any other F, so for product 000100 a row with 000100 is the parent and one with 000200 a
    // child.
    resultado(g, exec(this, QStringLiteral("insert into CadProFilhos (CdProFilho , CdProPai, IdTipo) values ( ")
                                + lista({cd, codigo, cd == codigo ? QStringLiteral("P") : QStringLiteral("F")})
                                + QStringLiteral(")")));
}

void TfCadPro::GdCadProFilhosExcluir(QObject *)
{
    TQorGrid *g = d->GdCadProFilhos;
    // A family is changed only from its head. The refused delete names that head to the operator,
    // and the check of the product code is queued so that it runs after the grid has finished with
    // the refusal.
    if (d->estadoFilho) {
        qordialogs::warn(this, QStringLiteral("Item não pode ser excluído por que é um produto \"Filho\".\r\nPara "
                                              "alteração verifique o Produto: ")
                                   + fAspas(valor(QStringLiteral("cdProPai"))));
        g->Erro = true;
        QMetaObject::invokeMethod(this, [this] { ValidaCampos(d->cdPro); }, Qt::QueuedConnection);
        return;
    }
    // The member's code alone is enough as a key, since the row check refuses a product that
    // already belongs to a family.
    g->Erro = fSQLExecUnico(this, QStringLiteral("delete from CadProFilhos where CDPROFILHO = ") + fAspas(cel(g, 1)))
             != QorExecOk;
}

// ---------------------------------------------------------------------------
// Commission

void TfCadPro::GdCadProFuncAtualizaGrid(QObject *)
{
    // The join supplies the seller's name, while only the code and the percentage belong to the
    // detail table.
    pPreencheGridSQL(this, d->GdCadProFunc,
                     {QStringLiteral("ProFunc.CdFunc"), QStringLiteral("Func.nmFunc"), QStringLiteral("ProFunc.PeComis")},
                     QStringLiteral("from CadProFunc ProFunc join CadFunc Func on (ProFunc.CdFunc = Func.CdFunc ) where "
                                    "ProFunc.CdPro = ")
                         + fAspas(d->cdPro->Text()) + QStringLiteral(" ") + QStringLiteral("order by 1"));
}

void TfCadPro::GdCadProFuncValidaGrid(QObject *, QChar idType, int itemOut, int)
{
    TQorGrid *g = d->GdCadProFunc;
    g->Erro = false;
    if (idType == u'R' || (idType == u'C' && itemOut == 1)) {
        // Writes the name into column 2 when the code is found; otherwise the row is refused
        // before the product is saved.
        if (fSQLSelectGrid(this, {QStringLiteral("Func.NmFunc")}, QStringLiteral("CadFunc Func"),
                           QStringLiteral("Func.CdFunc = ") + fAspas(cel(g, 1)), g, g->CurrentRow(), {2})
            != kSQLOk) {
            pMensagem(this, nullptr, 1, 512);
            g->Erro = true;
        }
    }
}

void TfCadPro::GdCadProFuncSalvar(QObject *)
{
    TQorGrid *g = d->GdCadProFunc;
    g->Erro = false;
    GdCadProFuncValidaGrid(g, u'R', 999, 999);
    if (g->Erro || !d->salvaRegistroAntes(g))
        return;
    const QString codigo = d->cdPro->Text();
    // On a saved row only the percentage is written. Product and seller form the key, and the
    // seller's column is locked there.
    QString sql;
    if (g->Situacao == gsInc)
        sql = QStringLiteral("insert into CadProFunc (CdPro, CdFunc, PeComis) values ( ")
              + lista({codigo, cel(g, 1), sqlNum(g, 3)}) + QStringLiteral(")");
    else
        sql = QStringLiteral("update CadProFunc set PeComis = ") + fAspas(sqlNum(g, 3)) + QStringLiteral(" ")
              + QStringLiteral("where ") + QStringLiteral("CdPro = ") + fAspas(codigo) + QStringLiteral(" and ")
              + QStringLiteral("CdFunc = ") + fAspas(cel(g, 1));
    resultado(g, exec(this, sql));
}

void TfCadPro::GdCadProFuncExcluir(QObject *)
{
    TQorGrid *g = d->GdCadProFunc;
    g->Erro = exec(this, QStringLiteral("Delete From CadProFunc Where CdPro = ") + fAspas(d->cdPro->Text())
                             + QStringLiteral(" and ") + QStringLiteral("CdFunc =  ") + fAspas(cel(g, 1)))
             != QorExecOk;
}

// ---------------------------------------------------------------------------
// Nutrition

void TfCadPro::gdInfNutricionalAtualizaGrid(QObject *)
{
    // The sixth field feeds the hidden sequence column. Without it the rows would still display,
    // but they could be neither updated nor deleted. The sequence also sets the display order, so
    // rows appear as they were entered.
    pPreencheGridSQL(this, d->gdInfNutricional,
                     {QStringLiteral("Tab.cdcompos"), QStringLiteral("Comp.decompos"), QStringLiteral("Comp.cdunmed"),
                      QStringLiteral("Tab.qtcompos"), QStringLiteral("Tab.vd"), QStringLiteral("Tab.nuseq")},
                     QStringLiteral("from CADPROTABNUTR Tab join CADCOMPNUTR Comp on (Tab.cdcompos = Comp.cdcompos ) "
                                    "where Tab.CdPro = ")
                         + fAspas(d->cdPro->Text()) + QStringLiteral(" ") + QStringLiteral("order by Tab.nuseq"));
}

void TfCadPro::gdInfNutricionalValidaGrid(QObject *, QChar idType, int itemOut, int)
{
    TQorGrid *g = d->gdInfNutricional;
    g->Erro = false;
    if (idType == u'R' || (idType == u'C' && itemOut == 1)) {
        // Two fields go to columns 2 and 3: the component's description and its unit, which the
        // operator cannot type.
        if (fSQLSelectGrid(this, {QStringLiteral("decompos"), QStringLiteral("cdUnMed")}, QStringLiteral("CADCOMPNUTR "),
                           QStringLiteral("cdcompos = ") + fAspas(cel(g, 1)), g, g->CurrentRow(), {2, 3})
            != kSQLOk) {
            pMensagem(this, nullptr, 1, 585);
            g->Erro = true;
        }
    }
}

void TfCadPro::gdInfNutricionalSalvar(QObject *)
{
    TQorGrid *g = d->gdInfNutricional;
    g->Erro = false;
    gdInfNutricionalValidaGrid(g, u'R', 999, 999);
    if (g->Erro || !d->salvaRegistroAntes(g))
        return;
    const QString codigo = d->cdPro->Text();
    QString sql;
    if (g->Situacao == gsInc) {
        // The next number is worked out from the product's highest one and stored in the hidden
        // cell, which both the insert below and any later update read.
        g->SetCellText(6, g->CurrentRow(),
                       fProximoCodigo(fSQLValor(this, QStringLiteral("select max(nuSeq) nuSeq from CADPROTABNUTR where "
                                                                     "cdPro = ")
                                                          + fAspas(codigo))
                                          .toString(),
                                      4));
        sql = QStringLiteral("insert into CADPROTABNUTR (cdpro, nuseq, CdCompos, qtcompos, vd) values ( ")
              + lista({codigo, cel(g, 6), cel(g, 1), sqlNum(g, 4), cel(g, 5)}) + QStringLiteral(")");
    } else {
        // Since the sequence identifies the row, the nutritional component may be replaced on a
        // saved row.
        sql = QStringLiteral("update CADPROTABNUTR set cdcompos = ") + fAspas(cel(g, 1)) + QStringLiteral(", ")
              + QStringLiteral("qtcompos = ") + fAspas(sqlNum(g, 4)) + QStringLiteral(", ") + QStringLiteral("vd = ")
              + fAspas(cel(g, 5)) + QStringLiteral("  ") + QStringLiteral("where ") + QStringLiteral("CdPro = ")
              + fAspas(codigo) + QStringLiteral(" and ") + QStringLiteral("NuSeq = ") + fAspas(cel(g, 6));
    }
    resultado(g, exec(this, sql));
}

void TfCadPro::gdInfNutricionalExcluir(QObject *)
{
    TQorGrid *g = d->gdInfNutricional;
    g->Erro = fSQLExecUnico(this, QStringLiteral("delete from CADPROTABNUTR where CdPro = ") + fAspas(d->cdPro->Text())
                                      + QStringLiteral(" and ") + QStringLiteral("Nuseq = ") + fAspas(cel(g, 6)))
             != QorExecOk;
}

// ---------------------------------------------------------------------------
// Minimum stock

void TfCadPro::gdEstMinAtualizaGrid(QObject *)
{
    // A row is identified by product, branch and stock together, so one product can have several
    // minimums in the same branch.
    pPreencheGrid(this, d->gdEstMin,
                  {QStringLiteral("CadProEstMin.cdFil"), QStringLiteral("CadProEstMin.cdEst"),
                   QStringLiteral("CadProEstMin.qtMin")},
                  QStringLiteral("CadProEstMin"),
                  QStringLiteral("CadProEstMin.cdPro = ") + fAspas(d->cdPro->Text()) + QStringLiteral(" ")
                      + QStringLiteral("order by CadProEstMin.cdfil, cadProEstMin.cdEst"));
}

void TfCadPro::gdEstMinValidaGrid(QObject *, QChar idType, int itemOut, int)
{
    TQorGrid *g = d->gdEstMin;
    g->Erro = false;
    const int r = g->CurrentRow();
    // The branch is checked before the stock because the stock lookup depends on it. The code
    // found is written back into the cell it came from.
    if (idType == u'R' || (idType == u'C' && itemOut == 1)) {
        if (fSQLSelectGrid(this, {QStringLiteral("cdFil")}, QStringLiteral("CadFil"),
                           QStringLiteral(" cdFil= ") + fAspas(cel(g, 1)), g, r, {1})
            != kSQLOk) {
            pMensagem(this, nullptr, 1, 513);
            g->Erro = true;
            return;
        }
    }
    if (idType == u'R' || (idType == u'C' && itemOut == 2)) {
        // A stock code is valid only within its branch: stock 01 existing in branch 02 does not
        // make it valid for branch 03.
        if (fSQLSelectGrid(this, {QStringLiteral("cdEst")}, QStringLiteral("CadEst"),
                           QStringLiteral(" cdFil= ") + fAspas(cel(g, 1)) + QStringLiteral(" and ")
                               + QStringLiteral(" cdEst= ") + fAspas(cel(g, 2)),
                           g, r, {2})
            != kSQLOk) {
            pMensagem(this, nullptr, 1, 559);
            g->Erro = true;
        }
    }
}

void TfCadPro::gdEstMinSalvar(QObject *)
{
    TQorGrid *g = d->gdEstMin;
    g->Erro = false;
    gdEstMinValidaGrid(g, u'R', 999, 999);
    if (g->Erro || !d->salvaRegistroAntes(g))
        return;
    const QString codigo = d->cdPro->Text();
    QString sql;
    // Only the minimum can change on a saved row. Branch and stock are part of the key, and both
    // of their columns are locked.
    if (g->Situacao == gsInc)
        sql = QStringLiteral("insert into CadProEstMin (cdpro,cdFil, cdEst, qtMin) values ( ")
              + lista({codigo, cel(g, 1), cel(g, 2), sqlNum(g, 3)}) + QStringLiteral(")");
    else
        sql = QStringLiteral("update CadProEstMin set qtMin = ") + fAspas(sqlNum(g, 3)) + QStringLiteral("  ")
              + QStringLiteral("where ") + QStringLiteral("CdPro = ") + fAspas(codigo) + QStringLiteral(" and ")
              + QStringLiteral("CdFil = ") + fAspas(cel(g, 1)) + QStringLiteral(" and ") + QStringLiteral("CdEst = ")
              + fAspas(cel(g, 2));
    resultado(g, exec(this, sql));
}

void TfCadPro::gdEstMinExcluir(QObject *)
{
    TQorGrid *g = d->gdEstMin;
    // All three key parts are needed; without the stock, every minimum of the branch would be
    // deleted.
    g->Erro = fSQLExecUnico(this, QStringLiteral("delete from CadProEstMin where cdPro = ") + fAspas(d->cdPro->Text())
                                      + QStringLiteral(" and ") + QStringLiteral("cdFil = ") + fAspas(cel(g, 1))
                                      + QStringLiteral(" and ") + QStringLiteral("cdEst = ") + fAspas(cel(g, 2)))
             != QorExecOk;
}

// ---------------------------------------------------------------------------
// Classification

void TfCadPro::gdCadProClassAtualizaGrid(QObject *)
{
    // The descriptions belong to the table itself, so no join is needed. The sequence doubles as
    // the visible code in column 1.
    pPreencheGridSQL(this, d->gdCadProClass,
                     {QStringLiteral("CLASS.NUSEQ"), QStringLiteral("CLASS.DECLASS"), QStringLiteral("CLASS.QTPESOINI"),
                      QStringLiteral("CLASS.QTPESOFIM"), QStringLiteral("CLASS.PEDESC")},
                     QStringLiteral("FROM CADPROCLASS CLASS where CLASS.CDPRO = ") + fAspas(d->cdPro->Text())
                         + QStringLiteral(" ") + QStringLiteral("ORDER BY CLASS.NUSEQ"));
}

void TfCadPro::gdCadProClassSalvar(QObject *)
{
    TQorGrid *g = d->gdCadProClass;
    // No row check comes before this, so the description, weights and discount are written as
    // typed. The product is still saved first, and a failure there stops the row.
    if (!d->salvaRegistroAntes(g))
        return;
    const QString codigo = d->cdPro->Text();
    QString sql;
    if (g->Situacao == gsInc) {
        // A new class is numbered within its product and the number is placed in the read-only
        // code cell, from which the insert takes it.
        g->SetCellText(1, g->CurrentRow(),
                       fProximoCodigo(fSQLValor(this, QStringLiteral("SELECT MAX(NUSEQ) NUSEQ FROM CADPROCLASS WHERE "
                                                                     "CDPRO = ")
                                                          + fAspas(codigo))
                                          .toString(),
                                      3));
        sql = QStringLiteral("INSERT INTO CADPROCLASS (CDPRO,     NUSEQ,     DECLASS, QTPESOINI, QTPESOFIM, PEDESC ) "
                             "VALUES ( ")
              + lista({codigo, cel(g, 1), cel(g, 2), sqlNum(g, 3), sqlNum(g, 4), sqlNum(g, 5)}) + QStringLiteral(")");
    } else {
        // Everything except the product and the sequence may change, as those two alone locate the
        // row.
        sql = QStringLiteral("UPDATE CADPROCLASS SET DECLASS = ") + fAspas(cel(g, 2)) + QStringLiteral(", ")
              + QStringLiteral("QTPESOINI = ") + fAspas(sqlNum(g, 3)) + QStringLiteral(", ")
              + QStringLiteral("QTPESOFIM = ") + fAspas(sqlNum(g, 4)) + QStringLiteral(", ")
              + QStringLiteral("PEDESC = ") + fAspas(sqlNum(g, 5)) + QStringLiteral("  ") + QStringLiteral("WHERE ")
              + QStringLiteral("CDPRO = ") + fAspas(codigo) + QStringLiteral(" AND ") + QStringLiteral("NUSEQ = ")
              + fAspas(cel(g, 1));
    }
    resultado(g, exec(this, sql));
}

void TfCadPro::gdCadProClassExcluir(QObject *)
{
    TQorGrid *g = d->gdCadProClass;
    g->Erro = fSQLExecUnico(this, QStringLiteral("DELETE FROM CADPROCLASS WHERE CDPRO = ") + fAspas(d->cdPro->Text())
                                      + QStringLiteral(" AND ") + QStringLiteral("NUSEQ = ") + fAspas(cel(g, 1)))
             != QorExecOk;
}
