#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "QorXolla.h"
#include "UQorCadastro.h"
#include "UQorGradeDetalhe.h"
#include "UQorLogin.h"
#include "UQorMsg.h"
#include "UQorUtils.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// A small registry over test tables: a record with a description, a referenced country
// and a note whose Tag lies above the checks' range, and a numbered detail grid.
class TfCadModelo : public TfQorCadastro
{
    Q_OBJECT
public:
    TQorComboEdit *cdTeste;
    TQorEdit *deTeste;
    TQorComboEdit *cdPais;
    TQorEdit *nmPais;
    TQorEdit *deObs;
    TQorGrid *gdItem;
    TQorGradeDetalhe *itens;
    int cargas = 0;

    explicit TfCadModelo(QWidget *parent = nullptr) : TfQorCadastro(parent)
    {
        auto *lay = new QVBoxLayout(this);
        cdTeste = new TQorComboEdit(this);
        cdTeste->setMaxLength(3);
        cdTeste->LPadZeros = true;
        deTeste = new TQorEdit(this);
        cdPais = new TQorComboEdit(this);
        cdPais->setMaxLength(3);
        cdPais->LPadZeros = true;
        nmPais = new TQorEdit(this);
        nmPais->setEnabled(false);
        deObs = new TQorEdit(this);
        gdItem = new TQorGrid(this);
        for (const char *t : {"Seq", "Item"})
            gdItem->Columns()->Add()->Title()->SetCaption(QString::fromLatin1(t));
        for (QWidget *w : {static_cast<QWidget *>(cdTeste), static_cast<QWidget *>(deTeste),
                           static_cast<QWidget *>(cdPais), static_cast<QWidget *>(nmPais),
                           static_cast<QWidget *>(deObs), static_cast<QWidget *>(gdItem)}) {
            lay->addWidget(w);
            pLigaControle(w);
        }
        Disparo = dsTag;
        cdTeste->Tag = 10;
        deTeste->Tag = 20;
        cdPais->Tag = 30;
        nmPais->Tag = 10030;
        deObs->Tag = 266; // 10 + 256: a byte-sized set would take it for the key

        Tabela = QStringLiteral("cadTeste");
        CampoChave = QStringLiteral("cdTeste");
        Chave = cdTeste;
        Numera = true;
        Carga.campos = {QStringLiteral("deTeste"), QStringLiteral("cdPais"), QStringLiteral("deObs")};
        Carga.controles = {deTeste, cdPais, deObs};
        Requeridos = {deTeste};
        TReferencia pais;
        pais.controle = cdPais;
        pais.campos = {QStringLiteral("nmPais")};
        pais.tabela = QStringLiteral("cadPais");
        pais.campoCodigo = QStringLiteral("cdPais");
        pais.destinos = {nmPais};
        pais.mensagem = 502;
        pAdicionaReferencia(pais);
        pAdicionaColuna(QStringLiteral("deTeste"), deTeste);
        pAdicionaColuna(QStringLiteral("cdPais"), cdPais);
        pAdicionaColuna(QStringLiteral("deObs"), deObs);
        TabelaNavegacao = QStringLiteral("CadTeste a");
        CampoNavegacao = QStringLiteral("a.cdTeste");

        itens = new TQorGradeDetalhe(this, gdItem);
        itens->Tabela = QStringLiteral("cadTesteIt");
        itens->CampoRegistro = QStringLiteral("cdTeste");
        itens->CampoChaveLinha = QStringLiteral("nuSeq");
        itens->ColunaChaveLinha = 1;
        itens->NumeraLinha = true;
        itens->TravaChaveLinha = false;
        gdItem->Columns()->Items(0)->SetReadOnly(true);
        itens->CamposCarga = {QStringLiteral("nuSeq"), QStringLiteral("deItem")};
        itens->Ordem = QStringLiteral("nuSeq");
        itens->pAdicionaColuna(2, QStringLiteral("deItem"));
        itens->pAdicionaVerificacao(2, [this](QChar, int, int) {
            if (!gdItem->AsStr(2, gdItem->CurrentRow()).trimmed().isEmpty())
                return true;
            pMensagem(this, nullptr, 3, 1);
            return false;
        });
        ControlesLimpar = {cdTeste, deTeste, cdPais, nmPais, deObs, gdItem};
    }

protected:
    void pAposCarregar(int r) override
    {
        ++cargas;
        TfQorCadastro::pAposCarregar(r);
    }
};

// The same record with its description deep in nested pages: the second page of a page
// control that lies on the second page of the screen's, at the foot of a page that scrolls.
class TfCadAbasModelo : public TfQorCadastro
{
    Q_OBJECT
public:
    TQorComboEdit *cdTeste;
    TQorEdit *deObs;
    TQorEdit *deTeste;
    QTabWidget *externas;
    QTabWidget *internas;
    QScrollArea *rolagem;

    explicit TfCadAbasModelo(QWidget *parent = nullptr) : TfQorCadastro(parent)
    {
        auto *lay = new QVBoxLayout(this);
        cdTeste = new TQorComboEdit(this);
        cdTeste->setMaxLength(3);
        cdTeste->LPadZeros = true;
        lay->addWidget(cdTeste);
        externas = new QTabWidget(this);
        lay->addWidget(externas);
        auto *a = new QWidget;
        deObs = new TQorEdit(a);
        (new QVBoxLayout(a))->addWidget(deObs);
        externas->addTab(a, QStringLiteral("A"));
        internas = new QTabWidget;
        externas->addTab(internas, QStringLiteral("B"));
        internas->addTab(new QWidget, QStringLiteral("B1"));
        rolagem = new QScrollArea;
        rolagem->setWidgetResizable(true);
        auto *longa = new QWidget;
        auto *v = new QVBoxLayout(longa);
        v->addSpacing(2000);
        deTeste = new TQorEdit(longa);
        v->addWidget(deTeste);
        rolagem->setWidget(longa);
        internas->addTab(rolagem, QStringLiteral("B2"));
        for (QTabWidget *t : {externas, internas})
            t->tabBar()->setFocusPolicy(Qt::NoFocus); // Tab goes from the key into the page
        cdTeste->setObjectName(QStringLiteral("cdTeste"));
        deObs->setObjectName(QStringLiteral("deObs"));
        deTeste->setObjectName(QStringLiteral("deTeste"));
        setTabOrder(cdTeste, deObs);
        setTabOrder(deObs, deTeste);
        for (QWidget *w : {static_cast<QWidget *>(cdTeste), static_cast<QWidget *>(deObs), static_cast<QWidget *>(deTeste)})
            pLigaControle(w);
        Tabela = QStringLiteral("cadTeste");
        CampoChave = QStringLiteral("cdTeste");
        Chave = cdTeste;
        Carga.campos = {QStringLiteral("deTeste"), QStringLiteral("deObs")};
        Carga.controles = {deTeste, deObs};
        Requeridos = {deTeste};
        pAdicionaColuna(QStringLiteral("deTeste"), deTeste);
        pAdicionaColuna(QStringLiteral("deObs"), deObs);
    }
};

namespace {

QWidget *focused()
{
    return QApplication::focusWidget();
}

void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(focused(), k, m);
}

void type(const QString &text)
{
    qortest::typeText(focused(), text);
}

} // namespace

class TestCadastro : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    std::unique_ptr<qortest::MessageCatcher> m_msg;
    std::unique_ptr<TfCadModelo> m_f;

    fb::Attachment &db() { return m_db->db(); }
    QString value(const QString &sql) { return qortest::scalar(db(), sql).trimmed(); }
    TfCadModelo &f() { return *m_f; }

    void open()
    {
        m_f = std::make_unique<TfCadModelo>();
        m_f->resize(500, 400);
        m_f->show();
        QApplication::setActiveWindow(m_f.get());
        QVERIFY(QTest::qWaitForWindowActive(m_f.get()));
        m_f->cdTeste->setFocus();
        QApplication::processEvents();
        m_msg->clear();
    }

    // Types a key and leaves it with Tab.
    void loadKey(const QString &code)
    {
        f().cdTeste->setFocus();
        f().cdTeste->selectAll();
        type(code);
        key(Qt::Key_Tab);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        qortest::exec(db(), QStringLiteral("create table cadTeste (cdTeste varchar(3) not null primary key, "
                                           "deTeste varchar(50), cdPais varchar(3), deObs varchar(50), "
                                           "cdUsuaInc varchar(3), cdUsuaAlt varchar(3))"));
        qortest::exec(db(), QStringLiteral("create table cadTesteIt (cdTeste varchar(3) not null, nuSeq varchar(2) not "
                                           "null, deItem varchar(50), cdUsuaInc varchar(3), cdUsuaAlt varchar(3), "
                                           "primary key (cdTeste, nuSeq))"));
        qortest::exec(db(), QStringLiteral("create exception e_recusa 'registro em uso'"));
        qortest::exec(db(), QStringLiteral("create trigger t_recusa for cadTeste before delete as begin "
                                           "if (old.cdTeste = '002') then exception e_recusa; end"));
        qortest::exec(db(), QStringLiteral("create trigger t_recusa_item for cadTesteIt before insert as begin "
                                           "if (new.deItem = 'B') then exception e_recusa; end"));
        qortest::exec(db(), QStringLiteral("insert into SYSTELA (cdTela, deTela, cdObj) values ('TST0001', "
                                           "'Teste', 'CADMODELO')"));
        qortest::exec(db(), QStringLiteral("insert into ADMACESSO (cdGrpUsua, cdTela, idAcessar, idSalvar, idExcluir) "
                                           "values ('01', 'TST0001', 'S', 'S', 'S')"));
        qortest::exec(db(), QStringLiteral("insert into cadPais (cdPais, nmPais) values ('001', 'BRASIL')"));
        pDefineUsuario(QStringLiteral("adm"));
    }
    void cleanupTestCase()
    {
        m_f.reset();
        m_db.reset();
        qortest::clearLogin();
    }
    void init()
    {
        qortest::exec(db(), QStringLiteral("delete from cadTesteIt"));
        qortest::exec(db(), QStringLiteral("delete from cadTeste where cdTeste <> '002'"));
        qortest::exec(db(), QStringLiteral("update or insert into cadTeste (cdTeste, deTeste) values ('002', 'USADO') "
                                           "matching (cdTeste)"));
        qortest::exec(db(), QStringLiteral("update ADMACESSO set idSalvar = 'S', idExcluir = 'S' where cdTela = 'TST0001'"));
        m_msg = std::make_unique<qortest::MessageCatcher>(QorAnswer::Yes);
        open();
    }
    void cleanup()
    {
        m_f.reset();
        m_msg.reset();
    }

    void tagMembershipCoversOneByte()
    {
        QVERIFY(TfQorCadastro::fNoConjunto(10, {1, 10}));
        QVERIFY(TfQorCadastro::fNoConjunto(255, {255}));
        QVERIFY(!TfQorCadastro::fNoConjunto(266, {266, 10}));
        QVERIFY(!TfQorCadastro::fNoConjunto(-1, {-1}));
        QCOMPARE(TfQorCadastro::fTag(f().XollaMain), 1);
        QCOMPARE(TfQorCadastro::fTag(f().nmPais), 10030);
        QCOMPARE(TfQorCadastro::fTag(f().gdItem), 0);
    }

    void keyIsPaddedAndLoaded()
    {
        loadKey(QStringLiteral("2"));
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("002"));
        QCOMPARE(f().XollaMain->Situacao, stAlt);
        QCOMPARE(f().deTeste->text(), QStringLiteral("USADO"));
        loadKey(QStringLiteral("7"));
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("007"));
        QCOMPARE(f().XollaMain->Situacao, stInc);
        QCOMPARE(f().deTeste->text(), QString());
    }

    void saveInStNilDoesNothing()
    {
        key(Qt::Key_F2);
        key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(f().XollaMain->Situacao, stNil);
        QVERIFY(m_msg->requests.isEmpty());
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste")), QStringLiteral("1"));
    }

    void newCodeReplacesTypedOne()
    {
        loadKey(QStringLiteral("50"));
        QCOMPARE(f().XollaMain->Situacao, stInc);
        type(QStringLiteral("NOVO"));
        key(Qt::Key_Tab);
        key(Qt::Key_F2);
        QCOMPARE(m_msg->texts().value(0), QStringLiteral("Confirma inclusão/alteração do registro?"));
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '003'")), QStringLiteral("NOVO"));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste where cdTeste = '050'")), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("select cdUsuaInc from cadTeste where cdTeste = '003'")), QStringLiteral("adm"));
        // the grid-less life would clear here; this screen has a grid and stays on the record
        QCOMPARE(f().XollaMain->Situacao, stAlt);
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("003"));
    }

    void requiredAndReferenceOnSave()
    {
        loadKey(QString());
        QCOMPARE(f().XollaMain->Situacao, stInc);
        // leaving the description blank runs no required check: only the save does
        key(Qt::Key_Tab);
        QVERIFY(m_msg->requests.isEmpty());
        f().deTeste->setText(QStringLiteral("  X  "));
        f().cdPais->SetTextWhole(QStringLiteral("999"));
        f().XollaMain->Salvar(f().XollaMain);
        QCOMPARE(f().deTeste->text(), QStringLiteral("X"));
        QCOMPARE(m_msg->texts().last(), QStringLiteral("Código de país não cadastrado"));
        QCOMPARE(m_msg->requests.last().kind, QorMessageRequest::Information);
        QVERIFY(f().XollaMain->Erro);
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste")), QStringLiteral("1"));
        f().deTeste->setText(QString());
        m_msg->clear();
        f().XollaMain->Salvar(f().XollaMain);
        // the focus going back to the description also leaves the country, which is checked again
        QCOMPARE(m_msg->texts().value(1), QStringLiteral("Campo requerido"));
    }

    // A save refused for a required field on a nested page: both pages turned to it, the page
    // scrolled to it, the focus on it; nothing saved.
    void requiredFieldOnANestedPage()
    {
        qortest::exec(db(), QStringLiteral("update or insert into SYSTELA (cdTela, deTela, cdObj) values ('TST0002', "
                                           "'Teste abas', 'CADABASMODELO') matching (cdTela)"));
        qortest::exec(db(), QStringLiteral("update or insert into ADMACESSO (cdGrpUsua, cdTela, idAcessar, idSalvar, "
                                           "idExcluir) values ('01', 'TST0002', 'S', 'S', 'S') matching (cdGrpUsua, cdTela)"));
        TfCadAbasModelo abas;
        abas.resize(400, 300);
        abas.show();
        QApplication::setActiveWindow(&abas);
        QVERIFY(QTest::qWaitForWindowActive(&abas));
        abas.cdTeste->setFocus();
        QTRY_COMPARE(focused(), abas.cdTeste);
        m_msg->clear();
        type(QStringLiteral("7"));
        key(Qt::Key_Tab);
        QTRY_COMPARE(focused(), abas.deObs);
        key(Qt::Key_F2);
        QTRY_COMPARE(m_msg->texts().value(1), QStringLiteral("Campo requerido")); // after the save's question
        QTRY_COMPARE(focused(), abas.deTeste);
        QCOMPARE(abas.externas->currentIndex(), 1);
        QCOMPARE(abas.internas->currentIndex(), 1);
        QVERIFY(abas.deTeste->isVisible());
        QTRY_VERIFY(!abas.deTeste->visibleRegion().isEmpty()); // scrolled into sight
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste where cdTeste = '007'")), QStringLiteral("0"));
        // typed there, the save goes through
        type(QStringLiteral("SETE"));
        key(Qt::Key_F2);
        QTRY_COMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '007'")), QStringLiteral("SETE"));
    }

    void referenceOnItsExit()
    {
        loadKey(QStringLiteral("2"));
        f().cdPais->setFocus();
        type(QStringLiteral("1"));
        key(Qt::Key_Tab);
        QCOMPARE(f().nmPais->text(), QStringLiteral("BRASIL"));
        f().cdPais->setFocus();
        f().cdPais->selectAll();
        type(QStringLiteral("9"));
        key(Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(m_msg->texts(), QStringList{QStringLiteral("Código de país não cadastrado")});
        QCOMPARE(focused(), f().cdPais);
    }

    void tagAbove255RunsNoBlock()
    {
        loadKey(QStringLiteral("2"));
        const int cargas = f().cargas;
        f().cdPais->SetTextWhole(QStringLiteral("999"));
        f().deObs->setFocus();
        type(QStringLiteral("OBS"));
        key(Qt::Key_Tab);
        QCOMPARE(f().cargas, cargas);
        QVERIFY(m_msg->requests.isEmpty());
    }

    void clearRunsTheExitOnceInStLim()
    {
        loadKey(QStringLiteral("2"));
        f().cdPais->setFocus();
        f().cdPais->SetTextWhole(QStringLiteral("999"));
        key(Qt::Key_F5);
        QVERIFY(m_msg->requests.isEmpty()); // the country's exit ran in stLim and checked nothing
        QCOMPARE(f().XollaMain->Situacao, stNil);
        QCOMPARE(f().cdTeste->Text(), QString());
        QCOMPARE(focused(), f().cdTeste);
    }

    void navigationComparesIntegers()
    {
        for (const char *c : {"009", "010", "001"})
            qortest::exec(db(), QStringLiteral("insert into cadTeste (cdTeste, deTeste) values ('%1', 'T%1')")
                                    .arg(QLatin1String(c)));
        loadKey(QStringLiteral("9"));
        f().cdTeste->setFocus();
        key(Qt::Key_F8);
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("010"));
        QCOMPARE(f().deTeste->text(), QStringLiteral("T010"));
        QCOMPARE(f().XollaMain->Situacao, stAlt);
    }

    void noRightsWriteNothing()
    {
        qortest::exec(db(), QStringLiteral("update ADMACESSO set idSalvar = 'N', idExcluir = 'N' where cdTela = 'TST0001'"));
        loadKey(QStringLiteral("2"));
        f().deTeste->setText(QStringLiteral("MUDADO"));
        key(Qt::Key_F2);
        QCOMPARE(m_msg->texts().last(), QStringLiteral("Usuário sem permissões para inclusão/alteração"));
        key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(m_msg->texts().last(), QStringLiteral("Usuário sem permissões para exclusão"));
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '002'")), QStringLiteral("USADO"));
        QCOMPARE(f().XollaMain->Situacao, stAlt);
        QCOMPARE(f().deTeste->text(), QStringLiteral("MUDADO"));
    }

    void refusedDeleteKeepsTheRecord()
    {
        loadKey(QStringLiteral("2"));
        key(Qt::Key_F2, Qt::ShiftModifier);
        QVERIFY(m_msg->texts().last().startsWith(QStringLiteral("Ocorreu o seguinte erro na execução: ")));
        QCOMPARE(f().XollaMain->Situacao, stAlt);
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("002"));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste where cdTeste = '002'")), QStringLiteral("1"));
    }

    void deleteClears()
    {
        qortest::exec(db(), QStringLiteral("insert into cadTeste (cdTeste, deTeste) values ('005', 'X')"));
        loadKey(QStringLiteral("5"));
        key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste where cdTeste = '005'")), QStringLiteral("0"));
        QCOMPARE(f().XollaMain->Situacao, stNil);
        QCOMPARE(f().cdTeste->Text(), QString());
    }

    void rowSaveCreatesTheRecordFirst()
    {
        loadKey(QStringLiteral("40"));
        type(QStringLiteral("COM ITENS"));
        f().gdItem->setFocus();
        QApplication::processEvents();
        f().gdItem->GoToCol(2);
        type(QStringLiteral("PRIMEIRO"));
        key(Qt::Key_F2);
        QCOMPARE(m_msg->requests.size(), 0); // neither the record's question nor the row's
        QCOMPARE(value(QStringLiteral("select deTeste from cadTeste where cdTeste = '003'")), QStringLiteral("COM ITENS"));
        QCOMPARE(value(QStringLiteral("select deItem from cadTesteIt where cdTeste = '003' and nuSeq = '01'")),
                 QStringLiteral("PRIMEIRO"));
        QCOMPARE(f().gdItem->AsStr(1, 1), QStringLiteral("01"));
        QCOMPARE(f().gdItem->Situacao, gsAlt);
        QCOMPARE(f().cdTeste->Text(), QStringLiteral("003"));
        QCOMPARE(f().XollaMain->Situacao, stAlt);
    }

    void failedRowKeepsCursorAndMarks()
    {
        loadKey(QStringLiteral("2"));
        f().gdItem->setFocus();
        QApplication::processEvents();
        f().gdItem->GoToCol(2);
        type(QStringLiteral("A"));
        key(Qt::Key_F2);
        QCOMPARE(value(QStringLiteral("select count(*) from cadTesteIt")), QStringLiteral("1"));
        // a second row whose save the database refuses
        key(Qt::Key_Down);
        QCOMPARE(f().gdItem->CurrentRow(), 2);
        f().gdItem->GoToCol(2);
        type(QStringLiteral("B"));
        key(Qt::Key_Up);
        QVERIFY(m_msg->texts().last().startsWith(QStringLiteral("Ocorreu o seguinte erro na execução: ")));
        QCOMPARE(f().gdItem->CurrentRow(), 2);
        QVERIFY(f().gdItem->IsModifiedRow(2));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTesteIt")), QStringLiteral("1"));
    }

    void blankItemIsRefused()
    {
        loadKey(QStringLiteral("2"));
        f().gdItem->setFocus();
        QApplication::processEvents();
        f().gdItem->GoToCol(2);
        type(QStringLiteral(" "));
        key(Qt::Key_F2);
        QCOMPARE(m_msg->texts().last(), QStringLiteral("Campo requerido"));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTesteIt")), QStringLiteral("0"));
    }

    void rowSaveWithoutRecordWritesNothing()
    {
        f().gdItem->setFocus();
        QApplication::processEvents();
        f().gdItem->GoToCol(2);
        type(QStringLiteral("SOLTO"));
        key(Qt::Key_F2);
        QCOMPARE(value(QStringLiteral("select count(*) from cadTesteIt")), QStringLiteral("0"));
        QCOMPARE(value(QStringLiteral("select count(*) from cadTeste")), QStringLiteral("1"));
        QVERIFY(f().gdItem->IsModifiedRow(1));
    }

    void rowDeleteRefusedKeepsRow()
    {
        qortest::exec(db(), QStringLiteral("insert into cadTesteIt (cdTeste, nuSeq, deItem) values ('002', '01', 'A')"));
        loadKey(QStringLiteral("2"));
        QCOMPARE(f().gdItem->AsStr(2, 1), QStringLiteral("A"));
        qortest::exec(db(), QStringLiteral("update ADMACESSO set idExcluir = 'N' where cdTela = 'TST0001'"));
        f().gdItem->setFocus();
        QApplication::processEvents();
        key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(m_msg->texts().last(), QStringLiteral("Usuário sem permissões para exclusão"));
        QCOMPARE(f().gdItem->AsStr(2, 1), QStringLiteral("A"));
        qortest::exec(db(), QStringLiteral("update ADMACESSO set idExcluir = 'S' where cdTela = 'TST0001'"));
        f().deObs->setFocus();
        f().gdItem->setFocus();
        QApplication::processEvents();
        key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(value(QStringLiteral("select count(*) from cadTesteIt")), QStringLiteral("0"));
        QVERIFY(f().gdItem->AsStr(2, 1).isEmpty());
    }
};

QOR_DB_TEST(TestCadastro)
#include "tst_cadastro.moc"
