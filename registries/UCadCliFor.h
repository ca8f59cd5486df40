#pragma once
// The client and supplier registry (CADCLIFOR): one business partner with its tax identity,
// main address, contacts, commercial defaults and contract dates on a top band and tabs,
// and ten detail grids on further tabs. What the screen shows is decided when it is created
// (system parameters, configuration flags, the user's special rights) and by the screen's
// parameter text ("TELA_RESUMIDA" gives the small client form).
//
// Every field is a named component; campo() finds one by its name.

#include "UQorCadastro.h"
#include "UQorGradeDetalhe.h"

#include <QHash>
#include <functional>
#include <QPointer>

class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;
class TQorBitBtn;
class TQorCheckBox;
class TQorComboBox;
class TQorComboEdit;
class TQorDateEdit;
class TQorEdit;
class TQorGrid;
class TQorMemo;
class TQorNumericEdit;
class TQorRadioGroup;

class TfCadCliFor : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfCadCliFor(QWidget *parent = nullptr);
    ~TfCadCliFor() override;

    // A component by its name, letter case aside; none when absent.
    QWidget *campo(const QString &nome) const;
    template <class T>
    T *campo(const QString &nome) const
    {
        return qobject_cast<T *>(campo(nome));
    }
    // A tab of PC by its component name ("tsGeral").
    QWidget *aba(const QString &nome) const { return campo(nome); }
    bool fAbaVisivel(const QString &nome) const;

    // The fields the handlers use by name.
    QTabWidget *PC = nullptr;
    TQorComboEdit *CdCliFor = nullptr;
    TQorEdit *NmCliFor = nullptr;
    QLabel *lbNmCliFor = nullptr;
    QLabel *lbCodigoManual = nullptr;
    TQorCheckBox *idCli = nullptr;
    TQorCheckBox *idFor = nullptr;
    TQorCheckBox *idTran = nullptr;
    TQorEdit *tpStatus = nullptr;
    TQorComboBox *TpPessoa = nullptr;
    TQorComboEdit *NuCpfCnpj = nullptr;
    TQorCheckBox *idEstrangeiro = nullptr;
    TQorComboEdit *cdSegmento = nullptr;
    TQorComboEdit *cdFunc = nullptr;
    TQorComboEdit *cdRepresentante = nullptr;
    TQorComboEdit *CdCid = nullptr;
    TQorComboEdit *CdCep = nullptr;
    TQorComboEdit *cdPrazo = nullptr;
    TQorComboEdit *CdDoc = nullptr;
    TQorComboEdit *cdDocCobranca = nullptr;
    TQorComboEdit *CdRegiao = nullptr;
    TQorComboEdit *CdPreco = nullptr;
    TQorComboEdit *nuPlaca = nullptr;
    TQorComboEdit *cdUfPlaca = nullptr;
    TQorComboEdit *nuSeqRegiao = nullptr;
    TQorComboEdit *cdCidFiltro = nullptr;
    TQorComboEdit *cdSegmentoFiltro = nullptr;
    TQorComboBox *IdAprovado = nullptr;
    TQorMemo *DeObs = nullptr;
    TQorEdit *EnganaFoco = nullptr;
    TQorBitBtn *bSalvar = nullptr;
    TQorCheckBox *idSomaIR = nullptr;
    TQorCheckBox *IdMostrarUsuaAll = nullptr;

    // The ten detail grids, in the order a load refreshes them.
    TQorGrid *gdCadCliForEnder = nullptr;
    TQorGrid *gdCadCliForCont = nullptr;
    TQorGrid *gdCadCliForContas = nullptr;
    TQorGrid *gdCadCliForAval = nullptr;
    TQorGrid *gdCadCliForVeic = nullptr;
    TQorGrid *GdCadCliForContRef = nullptr;
    TQorGrid *GdCadCliforHistor = nullptr;
    TQorGrid *GdCadCliForFil = nullptr;
    TQorGrid *GdCadCliForUsua = nullptr;
    TQorGrid *gdContratoServ = nullptr;
    QList<TQorGrid *> Grades10() const;

    // State read at creation.
    bool bTelaResumida = false;
    bool bCpfCnpjObrigatorio = false;   // SYSCONFIG.IDCLIFOR_CPFCNPJ
    bool bAcessoCadastro = false;       // special right "CADASTRO CLI/FOR/TRAN"
    bool bCodigoManual = false;         // SYSPARAM IDCADCLIFOR_CODIGO_MANUAL

    // ---- handlers -----------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void pAjustaTela(QObject *sender, const QString &parametro);
    void pTelaResum(QObject *sender);
    // Places the condensed form's controls by their text and the page's place in the form.
    void pPosicionaResumida();
    void FormataMascara(QObject *sender);
    void ChecksClick(QObject *sender);
    void pSugerirCdFunc();

    void ValidaCampos(QObject *sender) override;
    void XollaMainSalvar(QObject *sender) override;
    int fProcuraRegistro() override;
    bool pRetomaCarga() override;
    void XollaMainExcluir(QObject *sender) override;
    void XollaMainLimpar(QObject *sender) override;
    void XollaMainPesquisar(QObject *sender) override;
    void XollaMainPrimeiro(QObject *sender) override;
    void XollaMainAnterior(QObject *sender) override;
    void XollaMainPosterior(QObject *sender) override;
    void XollaMainUltimo(QObject *sender) override;
    void XollaMainRelatorio(QObject *sender) override;

    // The insert (two statements) or the update of the partner on the screen; empty
    // outside stInc/stAlt, and when a new partner's code (computed here) could not be read.
    QStringList fMontaGravacao();
    // A restricted screen writes nothing: shows the warning (unless quiet) and answers true.
    bool fBloqueiaRestrita(bool mostra);

    // ---- detail grids -------------------------------------------------------------
    void IdMostrarUsuaAllClick(QObject *sender);
    void bGeraListaClick(QObject *sender);
    void pCalculaTotais();
    void bIntegraClick(QObject *sender);
    void bDesfazerClick(QObject *sender);

    // A detail grid of the partner: rows under the partner's code with their own key; a
    // numbered key (largura > 0) takes max + 1 within the partner. The grid's checks, added
    // per column, run before the partner is saved; colunas are the written columns in order.
    struct TColunaDetalhe
    {
        int coluna;
        const char *campo;
        TQorGradeDetalhe::TpValor tipo = TQorGradeDetalhe::tvTexto;
    };
    TQorGradeDetalhe *pDetalhe(TQorGrid *grid, const QString &tabela, const QString &chave, int coluna, int largura,
                               std::initializer_list<TColunaDetalhe> colunas = {});
    static void pAdicionaColunas(TQorGradeDetalhe *d, std::initializer_list<TColunaDetalhe> colunas);
    QString fCliente() const;
    // A cell of the current row quoted for SQL ('D' a date, 'N' a number, else text).
    QString fCelula(TQorGrid *grid, int coluna, char tipo = 'T') const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QHash<QString, QWidget *> m_campos;
    bool m_mostrado = false;
    bool m_resumida = false; // the condensed layout is in place
    bool m_validando = false;
    void criaTela();
    void criaGrades();
    void pDefineGrades();
    void pDefineContratos();
    QWidget *registra(QWidget *w, const QString &nome);
    void navegaCliFor(QChar direcao);
    bool falha(QObject *sender, QWidget *foco, int tipo, int numero, QWidget *pagina = nullptr);
    bool confere(QObject *sender, QWidget *controle, const QStringList &campos, const QString &tabela,
                 const QString &coluna, const QList<QWidget *> &destinos, int tipo, int numero, QWidget *pagina,
                 QWidget *focoMensagem);
    // A field's value as the statements write it (quoted; the unmasked digits of the tax
    // number and postal code; the empty-string marker for no person type).
    QString fValorSQL(const QString &nome) const;
    // F4 in a grid: the look-up of its current column.
    void pPesquisaGrade(TQorGrid *grid);
    void carrega();
    // The load's tables, joins and filters, from "from" on.
    QString fRestoCarga() const;
    void padroesResumida();
    QString valor(QWidget *w) const;
};

// The open instance (empty while none is open).
inline QPointer<TfCadCliFor> fCadCliFor;
