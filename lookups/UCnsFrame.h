#pragma once
// What every look-up screen shares. The launcher (UQorConsulta.h) creates a screen without
// an owner, then sets iColRetorno, sFiltroExtra and bDoCadastro, then shows it modally: so
// a constructor must not use those three fields; FormShow and FormActivate may.
//
// Two kinds: A, a list (TQorLookup SG) filled from a select of named fields; B, a display
// grid over a query of the screen's own (AtlzSG builds the whole select).
//
// OK (button, Enter or a double click in the list) writes the value of column iColRetorno
// of the current row into sRetornoConsulta and closes with OK; Cancel (button, Esc, the
// close box) closes without a choice. The launcher frees the screen afterwards.

#include "UCnsFiltro.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>

class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class QorQueryDataSet;
class TQorBitBtn;
class TQorCheckBox;
class TQorComboBox;
class TQorDisplayGrid;
class TQorLookup;
class TQorXolla;
class QorAberturaTela;
class QorComplementoAviso;

class TfCnsBase : public QDialog
{
    Q_OBJECT
public:
    // nomeForm: the form's name ("fCnsCadCep"); the layout name is that without its first letter.
    TfCnsBase(const QString &nomeForm, const QString &titulo, QWidget *parent = nullptr);
    ~TfCnsBase() override;

    int iColRetorno = 1;
    QString sFiltroExtra;
    bool bDoCadastro = false;

    TQorBitBtn *bOK = nullptr;
    TQorBitBtn *bCancela = nullptr;
    TQorBitBtn *bFind = nullptr;
    TQorBitBtn *bRefazLista = nullptr; // screens with a refresh
    QGroupBox *gbFiltros = nullptr;    // screens with filters
    QGroupBox *GroupBox1 = nullptr;    // screens with sort combos
    TQorXolla *XollaMain = nullptr;    // screens with F4/F5

    // "CnsCadCep" for the form "fCnsCadCep".
    QString NomeLayout() const;

    virtual void AtlzSG() {}
    // The refresh the operator asks for ("Atualizar lista", Ctrl+A in the list): AtlzSG, and
    // a list it read without a row is told as a search of the list that found nothing.
    void AtualizaPedida();
    virtual void bOKClick() = 0;
    virtual void bCancelaClick();
    virtual void bFindClick() = 0;

    // The switch IDCNS_FOCA_FILTRO of SYSCONFIG.
    static bool fFocaFiltro(QWidget *form);
    // coalesce((select vlparam1 from sysparam where cdparam = 'CODE'),'N') is 'S'.
    static bool fParametroLigado(QWidget *form, const QString &codigo);

    // The opening's one read, made by the look-up's constructor: the values `proprias` (each an
    // expression of one value, a subselect in parentheses, of at most 1,000 characters) with
    // all its opening reads besides, in one request (on a server one round trip): the user's
    // stored window and filters (SYSLKPCFG, under `nomeConsulta`) and stored rows of the grid
    // `nomeGrade` (SYSGRIDS), the layouts' two switches, the user's limit and the branch
    // switches. What it read is taken by the opening's later steps in place of their own
    // reads. The values of `proprias` in their order; empty when the read could not be made
    // (in debug mode, which shows every statement, it is not made): each step then reads
    // for itself.
    QStringList LeAbertura(const QString &nomeConsulta, const QString &nomeGrade, const QStringList &proprias);

protected:
    // Once, when the screen is first shown (before its first activation).
    virtual void FormShow() {}
    // When the screen is shown and whenever it becomes active again after another window.
    virtual void FormActivate() {}
    // Once, when the screen closes by any way (save the layout here).
    virtual void FormClose() {}

    // Building blocks of the form; each is created once, in the order the screen needs.
    QGroupBox *CriaFiltros(const QString &titulo = QStringLiteral(" Filtros "));
    // A row of the filter group: its label and the controls after it.
    void AdicionaFiltro(const QString &rotulo, const QList<QWidget *> &controles);
    TQorBitBtn *CriaRefazLista();
    TQorXolla *CriaXolla();
    // The sort group with n combos of the given items and their "Desc." boxes.
    QGroupBox *CriaOrdenacao(const QString &prefixoCombo, const QString &prefixoDesc, int n, const QStringList &itens);
    // Puts the filters, the list and the buttons in place.
    void Monta(QWidget *lista, int largura, int altura, bool maximizavel = false, bool redimensionavel = false);

    // The chosen keys of the sort combos (the key of an item by `chave`).
    QList<TQorChaveOrdem> ChavesOrdem(const std::function<QString(const QString &item)> &chave) const;

    QList<TQorComboBox *> m_combosOrdem;
    QList<TQorCheckBox *> m_descOrdem;
    // Set by a fill of the list that read its rows (a select that failed, or a refresh that
    // stopped before it, leaves it unset: nothing is told of the list then).
    bool m_listaLida = false;
    // Whether the list holds no row.
    virtual bool ListaVazia() = 0;
    // The look-up's first showing is under way (its opening's reads): a list the lost link
    // keeps from being read is told once the opening is over, with the look-up's close.
    bool naAbertura() const { return m_naAbertura; }
    // The opening under way met the lost main link already (a read of it failed): its list is
    // not asked for, which would only wait on the link again.
    bool aberturaSemConexao() const;

    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QGridLayout *m_filtros = nullptr;
    QWidget *m_lista = nullptr;
    QPointer<QWidget> m_ultimoFiltro; // the text filter typed in last
    bool m_mostrado = false;
    bool m_naAbertura = false;
    // network notices given before the look-up was made: one given since, during its opening,
    // said already that its list was not read
    int m_avisosAntes = 0;
    int m_quedasAntes = 0; // lost links met before the look-up was made
    // closed as it opened, never shown: nothing of it (its layout) is kept, and the window and
    // field that had the keyboard get it back
    bool m_fechadoAoAbrir = false;
    QPointer<QWidget> m_ativaAntes;
    QPointer<QWidget> m_focoAntes;
    // From its making to the end of its first showing (its opening's reads, its list's among
    // them): a network notice given then says too that the list was not read.
    std::unique_ptr<QorComplementoAviso> m_semLista;
    bool m_inativo = false;
    bool m_fechado = false;
    // The look-up's opening (from its making to its first showing): each of its switches and
    // parameters read once in it.
    QString m_marcaAbertura; // what its answers are kept under, for the close
    std::unique_ptr<QorAberturaTela> m_abertura;
    // What the opening read for its later steps (the grid's stored rows), for the close to
    // compare the grid with, while the program has written no grid's rows since.
    QHash<QString, QList<QStringList>> m_leiturasAbertura;
    quint64 m_escritasGrade = 0;
};

// Kind A: a list screen.
class TfCnsListaBase : public TfCnsBase
{
    Q_OBJECT
public:
    TfCnsListaBase(const QString &nomeForm, const QString &titulo, const QStringList &titulos,
                   const QList<int> &larguras = {}, QWidget *parent = nullptr);

    TQorLookup *SG = nullptr;

    void bOKClick() override;
    void bFindClick() override;

protected:
    bool ListaVazia() override;
    // pPreencheLookup: the select of the fields from the table where the filter.
    void Preenche(const QStringList &campos, const QString &tabela, const QString &filtro);
    // pPreencheLookupSQL: the select of the fields and a free tail.
    void PreencheSQL(const QStringList &campos, const QString &complemento);
};

// A column of a kind B grid: its field, title and width in pixels (0: as the data set says).
// `inteira`: widened to its longest text read, past the bound of the others (a partner's name
// told apart by its end).
struct TQorColunaCns
{
    QString campo;
    QString titulo;
    int largura = 0;
    bool inteira = false;
};

// Kind B: a display grid over the screen's own query.
class TfCnsGradeBase : public TfCnsBase
{
    Q_OBJECT
public:
    TfCnsGradeBase(const QString &nomeForm, const QString &titulo, const QString &nomeGrade,
                   const QList<TQorColunaCns> &colunas, QWidget *parent = nullptr);

    TQorDisplayGrid *Grade = nullptr;
    QorQueryDataSet *SDS = nullptr;

    void bOKClick() override;
    void bFindClick() override;

    // How wide the program makes a column for what its rows hold (pixels); a column designed
    // wider keeps its width, a column shown whole (`inteira`) has no such bound.
    static constexpr int kLarguraMaximaAjustada = 480;

    // A field's display format (",0.00", "dd/mm/yyyy" ...), kept across refreshes.
    void DefineFormato(const QString &campo, const QString &formato);

protected:
    bool ListaVazia() override;
    // Whether the widths the operator drags are given to the next opening while the program
    // runs (off for a look-up that keeps its user's layout in the database).
    bool m_largurasNaSessao = true;
    // Closes the data set, sets the statement and opens it on the main connection. A failure
    // shows the server's message; the list stays empty and the screen open. True when open.
    bool AbreSQL(const QString &sql);

private:
    void aplicaColunas();
    // The designed columns widened to what the rows first..last read hold (never past
    // kLarguraMaximaAjustada, never narrower; the first thousand rows only), but for a width
    // the operator set.
    void ajustaAoConteudo(int primeira, int ultima);
    QList<TQorColunaCns> m_colunas;
    // Fields (upper case) whose column width the operator dragged: kept as they are.
    QSet<QString> m_largurasDoOperador;
    // The widths the operator dragged while the program runs, per look-up and grid (chaveDaSessao),
    // by field (upper case): an opening of the same look-up starts with them.
    static QHash<QString, QHash<QString, int>> &largurasDaSessao();
    QString chaveDaSessao() const;
    bool m_ajustandoColunas = false;
};
