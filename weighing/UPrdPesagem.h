#pragma once
// What every weighing screen shares: the weighing number field, the integration folder
// with the weight file that other programs read, the delete of a weighing, and the frame
// of the screens themselves (TfPrdPesagem).

#include "Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <initializer_list>

class LiveWeight;
class QCloseEvent;
class QorControlLink;
class QorFieldLink;
class TQorBitBtn;
class TQorCheckBox;
class TQorComboEdit;
class TQorDateEdit;
class TQorEdit;
class TQorNumericEdit;
class TQorXolla;

// The fields every weighing screen builds alike.
template <class W>
W *fNomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}
// A registry code of 6 characters, zero-padded on exit (product, client, carrier).
TQorComboEdit *fCampoCodigoPesagem(QWidget *parent, const char *nome);
// The read-only name or description beside a code.
TQorEdit *fCampoDescricaoPesagem(QWidget *parent, const char *nome);
// A weight with its decimal places, right-aligned.
TQorNumericEdit *fCampoPesoPesagem(QWidget *parent, const char *nome, int casas);
// A weight the screen works out itself: read-only, greyed, never focused.
void pCampoPesoCalculado(TQorNumericEdit *campo);
// The live weight: read-only, large red digits (or the words of a silent scale).
void pCampoPesoAtual(TQorNumericEdit *campo);
// "mm/dd/yyyy" of a date edit, empty when it holds no date (or not a valid one).
QString fDataSQLCampo(const TQorDateEdit *campo);
// The select column giving the hour of a timestamp column as "hhnn" (for a masked hour field).
QString fSQLHoraPesagem(const QString &coluna, const QString &nome);

// The digits a typed weighing number can have (PRDPESAGEM.nuPesagem is an integer column).
constexpr int kDigitosNumeroPesagem = 9;
// The filter "nuPesagem = <number>" of a typed number, the number written as an integer
// constant (0 for an empty or broken text, which no weighing has).
QString fFiltroNumeroPesagem(const QString &numero, const QString &alias = QString());
// The same filter with the number bound ("?"): one statement for every number.
QString fFiltroNumeroPesagemLigado(const QString &alias = QString());

// The integration folder of the system configuration, ending with a separator: a relative
// one is in the data folder; created (one level, owner only) when it does not exist.
// Empty, after the warning "Diretório de integração está em branco", when none is
// configured. With `pastaRelatorios`, the report folder's text (DEPATHREL) read with it, in
// the same statement.
QString fDirIntegracao(QWidget *form, QString *pastaRelatorios = nullptr);

// The weight file's name in the integration folder (the name alone without one).
QString fArquivoPeso(const QString &dirIntegracao);
// One line with the weight rounded to the scale's decimals, decimal comma, no
// thousands separator, at least one integer digit, then CR LF.
QByteArray fTextoArquivoPeso(Currency peso, int decimais);
// Replaces the weight file: the line goes to a temporary file beside it, which is then
// renamed over the old one, so a reader sees the old weight or the new, never half of
// one. False (erro says why) when it could not be written.
bool fGravaArquivoPeso(const QString &dirIntegracao, Currency peso, int decimais, QString *erro = nullptr);
// As above, and on failure the warning "Não foi possível gravar o arquivo com o peso!".
bool pGravaArquivoPeso(QWidget *form, const QString &dirIntegracao, Currency peso, int decimais);

// The delete of a loaded weighing, after the controller's question: the supervisor
// unlock of the area "SYS", the delete by number with the rights check, then the
// controller's clear command. Without the password nothing is deleted and the user is
// told "Para excluir é preciso digitar a senha". True when the row was deleted.
bool pExcluiPesagem(QWidget *form, TQorXolla *xolla, const QString &numero);

// The frame of a weighing screen: the controller with its function keys, the weighing
// number, the scale with its live weight and the save button, and what the screens do
// alike with them (loading by number, the checks of a product, client or hour, writing
// a row, navigation, delete, the report screen). Each screen creates its own controls in
// its operator's order (the tab order) and supplies the columns it loads and writes, its
// checks, its clear and its look-ups.
class TfPrdPesagem : public QWidget
{
    Q_OBJECT
public:
    ~TfPrdPesagem() override;

    TQorXolla *XollaMain;
    TQorComboEdit *nuPesagem;
    TQorNumericEdit *vlPesoAtual = nullptr;
    TQorBitBtn *bSalvar = nullptr;
    TQorCheckBox *cbAtivar = nullptr;
    LiveWeight *balanca = nullptr;

    // Handlers of the controller.
    virtual void XollaMainSalvar(QObject *sender) = 0;
    virtual void XollaMainLimpar(QObject *sender) = 0;
    virtual void XollaMainExcluir(QObject *sender);
    void XollaMainPesquisar(QObject *sender);
    virtual void XollaMainNavega(QChar direcao);
    void XollaMainRelatorio(QObject *sender);
    // The exit of a field, or the whole screen before a save (sender XollaMain): the number
    // loads its weighing, any other field is checked; a failed check sets XollaMain->Erro.
    void ValidaCampos(QObject *sender);

protected:
    // The controller and the number field (digits only, at most `digitosNumero`) are
    // created here, first, as every screen has them first.
    TfPrdPesagem(QWidget *parent, const char *nome, const QString &titulo, const QString &telaRelatorio,
                 int digitosNumero = kDigitosNumeroPesagem);

    void closeEvent(QCloseEvent *event) override;

    // ---- creation ----
    // The scale, its live weight shown in vlPesoAtual (which must exist), or the scale shown
    // silent there; casas < 0 keeps the scale's own decimals. A save takes the scale's weight
    // through balanca->fPesoParaGravar(), never from the field.
    void pCriaBalanca(int casas = -1);
    // The controls that answer the function keys through the controller.
    void pLigaControles(std::initializer_list<QorControlLink *> controles);
    // The controller's handlers, the fields checked on exit, the fields whose button opens
    // their look-up, and the save button.
    void pLigaEventos(std::initializer_list<QorFieldLink *> saidas, std::initializer_list<TQorComboEdit *> botoes);
    // The look-up a field's F4 or button opens; the filter, when given, is asked for each time.
    void pConsultaCampo(QWidget *campo, const QString &consulta, std::function<QString()> filtro = {});

    // ---- what each screen supplies ----
    virtual void carregaPesagem() = 0;
    // The checks of a field's exit, or of all fields when salvar; false when one failed.
    virtual bool fCamposValidos(QObject *sender, bool salvar) = 0;
    // The screen ready for the next weighing after a save.
    virtual void pNovaPesagem();
    // The extra condition of the navigation (" and ..."), empty for all weighings.
    virtual QString fFiltroNavegacao() const { return QString(); }

    // ---- shared steps ----
    // Opens the weighing's select (campos, then origem: "from ... where ...", its one "?"
    // taking the typed weighing number `numero`, see fFiltroNumeroPesagemLigado) and puts its
    // columns into the controls in order; the columns past the controls come back in
    // `resto`. Found: stAlt; not found: stInc; an SQL error sets XollaMain->Erro. Returns
    // the SQL layer's result.
    int fLePesagem(const QStringList &campos, const QList<QWidget *> &controles, const QString &origem,
                   const QString &numero, QStringList *resto = nullptr);
    // A product code (not a group) giving its description and unit; with `tara`, its tare
    // too, but only into a zero tare (a typed one, or one an earlier product brought, stays).
    // Message 504 when there is none. An empty code, or a cleared screen, passes.
    bool fValidaProduto(TQorComboEdit *cdPro, TQorEdit *dePro, TQorEdit *cdUnMed, TQorNumericEdit *tara = nullptr);
    // A client or carrier code giving its name; `mensagem` when there is none.
    bool fValidaCliFor(TQorComboEdit *codigo, TQorEdit *nome, int mensagem);
    // A typed hour must be a valid one (message 30).
    bool fValidaHora(TQorComboEdit *hora);
    // Before a weighing's ticket or label: true when the number on the screen names a saved
    // weighing (condicao narrows it: " and ..."). An empty number tells the operator to type
    // one in "Número", an unknown one that it is not saved; the number takes the focus.
    bool fPesagemParaImprimir(const QString &condicao = QString());
    // Updates the loaded weighing (altera) or inserts a new one under the next number, the
    // columns `soInclusao` only written by the insert. The number field shows the new
    // number, or keeps its own when nothing was written. 0 when the row was written.
    int fGravaPesagem(bool altera, const QStringList &colunas, const QVariantList &valores,
                      const QStringList &soInclusao = {}, const QVariantList &valoresInclusao = {});
    // A truck's weighing (loaded with tpTela 'R' or 'E') is only changed on the truck
    // screen: true, after the warning, for one.
    bool fRecusaCaminhao(const QString &tpTela);

    // While set (a save no one started by hand, which must leave the operator's cursor and
    // screen where they are), the checks above name their field without giving it the focus.
    bool m_checaSemFoco = false;

private:
    struct Consulta {
        QWidget *campo;
        QString nome;
        std::function<QString()> filtro;
    };
    QList<Consulta> m_consultas;
    QString m_telaRelatorio;
};
