#pragma once
// The three weighing reports: label weighings, truck weighings (receiving or shipping) and
// timed weighings. Each screen only collects filters, turns them into the two condition
// texts of its template's queries and the header texts, and hands them to the report
// runner; the timed one also exports its weighings to a text file.

#include "Currency.h"

#include <QDateTime>
#include <QPair>
#include <QStringList>
#include <QWidget>

class QPushButton;
class TQorComboEdit;
class TQorDateEdit;
class TQorEdit;
class TQorLabel;
class TQorRadioGroup;
class TQorXolla;

// The filters of a weighing report, dates already "mm/dd/yyyy" (empty: no limit).
struct QorFiltroRelPesagem
{
    QString modo; // truck report: 'R' receiving or 'E' shipping; empty on the others
    QString dtIni, dtFim;           // weighing date (the entry on the truck report)
    QString dtSaidaIni, dtSaidaFim; // exit date (truck report)
    QString cdCliFor, cdTrans, deMasc, cdPro;
};

// The condition texts of the template's two queries: the first over the aliases p and
// pro, the second over p2 and pro2 (the truck report starts both with the mode of p).
// Every value goes in as a quoted constant.
QPair<QString, QString> fCondicoesRelPesagem(const QorFiltroRelPesagem &filtro);

// Header texts: "PERÍODO: 01/03/2013 ATÉ INDEFINIDO" and the like.
QString fMemoIntervalo(const QString &prefixo, const QString &inicio, const QString &fim);
QString fMemoCodigo(const QString &prefixo, const QString &codigo, const QString &nome, const QString &todos);

// One line of the timed weighings' text file, ending with CR LF: date and time, the
// description filled to 100, the unit to 3, the quantity "0.000" right-aligned in 12
// (nothing is cut).
QString fLinhaArquivoPesagem(const QDateTime &momento, const QString &dePro, const QString &cdUnMed, Currency quantidade);

class TfRelPrdPesagem : public QWidget
{
    Q_OBJECT
public:
    enum class Tipo { Etiqueta, Transporte, Timer };

    TQorXolla *XollaMain = nullptr;
    TQorDateEdit *dtIni = nullptr; // the period (the entry range on the truck report)
    TQorDateEdit *dtFim = nullptr;
    TQorDateEdit *dtEntradaIni = nullptr;
    TQorDateEdit *dtEntradaFim = nullptr;
    TQorDateEdit *dtSaidaIni = nullptr;
    TQorDateEdit *dtSaidaFim = nullptr;
    TQorComboEdit *cdCliFor = nullptr;
    TQorEdit *nmCliFor = nullptr;
    TQorComboEdit *cdTrans = nullptr;
    TQorEdit *nmTrans = nullptr;
    TQorComboEdit *deMasc = nullptr;
    TQorEdit *deMascGrp = nullptr;
    TQorComboEdit *cdPro = nullptr;
    TQorEdit *dePro = nullptr;
    TQorLabel *lbEntrada = nullptr;
    TQorLabel *lbSaida = nullptr;
    TQorRadioGroup *rgTpRel = nullptr;
    TQorRadioGroup *rgTpTela = nullptr;
    QPushButton *bVisualizar = nullptr;
    QPushButton *bImprimir = nullptr;
    QPushButton *bGerarArquivo = nullptr;

    Tipo tipo() const { return m_tipo; }

    void ValidaCampos(QObject *sender);
    void XollaMainLimpar(QObject *sender);
    void XollaMainPesquisar(QObject *sender);
    void GerarRelatorio(QObject *sender);

    // The filters as typed; throws EConvertError for a date edit whose text is no date.
    QorFiltroRelPesagem fFiltro() const;
    // The template this screen runs now.
    QString fNomeRelatorio() const;
    // The header memos, names and texts, in the order they are handed over.
    QStringList fMemoNomes() const;
    QStringList fMemoTextos() const;
    // Writes the weighings of the first condition text to the file (replacing it); false
    // with the system's reason when the file cannot be written.
    bool fGravaArquivo(const QString &condicao, const QString &arquivo, QString *erro) const;

protected:
    TfRelPrdPesagem(Tipo tipo, QWidget *parent);

private:
    void montaTela();
    QString memoData(const TQorDateEdit *e) const;
    void geraArquivo();
    bool validaCodigo(TQorComboEdit *codigo, TQorEdit *nome, const QString &tabela, const QString &coluna,
                      const QString &campoNome, const QString &extra, int mensagem);

    Tipo m_tipo;
};

class TfRelPrdPesagemEtiq : public TfRelPrdPesagem
{
    Q_OBJECT
public:
    explicit TfRelPrdPesagemEtiq(QWidget *parent = nullptr);
};

class TfRelPrdPesagemTransp : public TfRelPrdPesagem
{
    Q_OBJECT
public:
    explicit TfRelPrdPesagemTransp(QWidget *parent = nullptr);
    // Nothing happens when the kind of weighings changes; it counts when the report runs.
    void rgTpTelaClick() {}
};

class TfRelPrdPesagemTimer : public TfRelPrdPesagem
{
    Q_OBJECT
public:
    explicit TfRelPrdPesagemTimer(QWidget *parent = nullptr);
};
