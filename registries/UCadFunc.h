#pragma once
// The employees, salespeople and other people who work for the company (CADFUNC), with
// six detail tables on the pages: employment periods, training, vacations, leaves, salary
// history and events. The screen stays on the employee after a save, so rows can follow.
//
// The employee's own password is kept only as a salted hash: a new employee gets the
// default password's hash (SYSPARAM), "Mudar senha" checks the current one and stores the
// hash of the new one; the screen never reads the hash into a control.

#include "UQorCadastro.h"

#include <QPointer>

class QLabel;
class QTabWidget;
class TQorCheckBox;
class TQorComboBox;
class TQorComboEdit;
class TQorDateEdit;
class TQorEdit;
class TQorGrid;
class TQorGradeDetalhe;
class TQorMemo;
class TQorNumericEdit;
class TQorButton;

class TfCadFunc : public TfQorCadastro
{
    Q_OBJECT
public:
    explicit TfCadFunc(QWidget *parent = nullptr);

    // head
    TQorComboEdit *CdFunc;
    TQorEdit *NmFunc;
    TQorDateEdit *DtNascmto;
    TQorEdit *vlIdade;
    TQorComboBox *TpSexo;
    TQorComboBox *TpEstCivil;
    TQorMemo *deObs;
    TQorComboBox *TpFunc;
    TQorEdit *nmEmpresa;
    TQorEdit *nmConjuge;
    TQorNumericEdit *qtFilhos;
    TQorEdit *tpSanguineo;
    TQorButton *bMudaSenha;

    QTabWidget *PC;
    // " Endereço / Contato "
    TQorEdit *DeEndereco;
    TQorEdit *deNroRua;
    TQorEdit *deComplem;
    TQorEdit *DeBairro;
    TQorComboEdit *CdCid;
    TQorEdit *NmCid;
    TQorEdit *cdUf;
    TQorComboEdit *CdCep;
    TQorEdit *NmLogra;
    TQorEdit *NuFone;
    TQorEdit *NuCelular;
    TQorEdit *DeEmail;
    // " Documentos "
    TQorComboBox *tpPessoa;
    TQorComboEdit *NuCpfCnpj;
    TQorButton *bValCpfCnpj;
    TQorEdit *NuRgIe;
    TQorEdit *nuCarteira;
    TQorEdit *nuPis;
    TQorDateEdit *dtVctoCnh;
    TQorDateEdit *DtAvisaVctoCnh;
    TQorEdit *DeCartPedagio;
    TQorEdit *deEscolar;
    TQorEdit *nuTitulo;
    TQorCheckBox *idReservista;
    TQorEdit *tpCNH;
    TQorEdit *nuCNH;
    // " Empresa "
    TQorComboEdit *CdRegiao;
    TQorEdit *DeRegiao;
    TQorComboEdit *cdCCusto;
    TQorEdit *deCCusto;
    TQorEdit *idCCusto;
    TQorComboEdit *cdFil;
    TQorEdit *nmFil;
    TQorNumericEdit *peComissao;
    TQorNumericEdit *peComUsados;
    TQorNumericEdit *peComInternet;
    TQorNumericEdit *vlComisKG;
    TQorEdit *deFormaPgto;
    TQorEdit *deTurno;
    TQorComboEdit *cdTurno;
    TQorEdit *DeTurnoCad;
    TQorMemo *deMsgPdrEmail;
    TQorComboEdit *deassinatura;
    TQorDateEdit *DtAdmissao;
    TQorDateEdit *DtDemissao;
    TQorGrid *gdRotativ;
    TQorEdit *deFuncao;
    TQorComboEdit *cdFuncao;
    TQorEdit *deFuncao_Cad;
    TQorComboBox *IdFuncao;
    TQorComboBox *idAtivo;
    // " Ausências "
    TQorGrid *gdTrein;
    TQorGrid *gdFerias;
    TQorGrid *gdAfast;
    // " Remuneração "
    TQorNumericEdit *vlSalario;
    TQorNumericEdit *vlBonus;
    TQorNumericEdit *vlExtra;
    TQorEdit *vlTotal;
    TQorGrid *gdSalario;
    // " Eventos "
    TQorGrid *GdEvento;
    // after the pages: reaching it moves to the next page
    TQorEdit *EnganaFoco;

    // labels the configuration renames or hides
    QLabel *lbPeComissao;
    QLabel *lbPeComUsados;
    QLabel *lbPeComInternet;
    QLabel *lbVlComisKG;
    QLabel *lbDeFormaPgto;
    QLabel *lbCdCCusto;
    QLabel *lbIdFuncao;

    TQorGradeDetalhe *Rotativ;
    TQorGradeDetalhe *Trein;
    TQorGradeDetalhe *Ferias;
    TQorGradeDetalhe *Afast;
    TQorGradeDetalhe *Salario;
    TQorGradeDetalhe *Evento;

    void ValidaCampos(QObject *sender) override;
    void XollaMainExcluir(QObject *sender) override;
    void XollaMainPesquisar(QObject *sender) override;
    void XollaMainRelatorio(QObject *sender) override;

    void bMudaSenhaClick();
    void bValCpfCnpjClick();
    void tpPessoaChange();
    void deassinaturaButtonClick();

    // The length of a period as the grids show it ("1 a 4 m"): whole years and months of
    // the days between the dates.
    static QString fTempoPeriodo(qint64 dias);

    // Text of the message given when a row of another origin is changed or deleted.
    static QString fMsgOutraOrigem();

protected:
    int fGrava() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TReferencia m_refFil;
    TReferencia m_refCid;
    TReferencia m_refRegiao;
    TReferencia m_refTurno;
    TReferencia m_refFuncao;

    void montaTela();
    void montaGrades();
    void configura();
    void idadeTotal();
    void proximaPagina();
    QString cpfCnpj() const;
    bool verificaCCusto();
    bool verificaCep();
    bool verificaTurno();
    bool eventoDeOutraOrigem(int linha) const;
    void EventoRowEnter(int linha);
    void EventoSalvar();
    void EventoExcluir();
    bool EventoValida(QChar idType, int itemOut);
};

// The open instance (empty while none is open).
inline QPointer<TfCadFunc> fCadFunc;
