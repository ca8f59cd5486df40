/*
 * Runs the region check TValida_CadRegiao against a real test database, once filling two edits and
 * once filling cells of a grid row. The database with its two regions is made once for the class,
 * while form and message catcher are new for each slot. Valida answers 0 when the value is blank
 * or found and -1 when it is not found. The signed-in region is shared state, so it is cleared
 * around the slots.
 */
#include "QorTest.h"
#include "QorTestDm.h"
#include "QorTestMessages.h"

#include "QorControls.h"
#include "QorGrid.h"
#include "UQorLogin.h"
#include "UQorSQL.h"
#include "UQorValidacaoClasse.h"

#include <QVBoxLayout>

// The region check as the employee look-up runs it on leaving its region field.
class TestValidaRegiao : public QObject
{
    Q_OBJECT
    std::unique_ptr<qortest::DataModuleDatabase> m_db;
    std::unique_ptr<qortest::MessageCatcher> m_msg;
    std::unique_ptr<QWidget> m_form;
    // Both edits are children of m_form and die with it, so the pointers hold only from init to
    // cleanup.
    TQorEdit *m_codigo = nullptr;
    TQorEdit *m_nome = nullptr;

    // Ties the code and description columns to the two edits, so Valida writes its result into
    // them, and passes the typed value separately.
    int valida(const QString &valor)
    {
        TValida_CadRegiao v(m_form.get());
        v.ColunaCodigo->Controle = m_codigo;
        v.ColunaDescricao->Controle = m_nome;
        v.Valor = valor;
        return v.Valida();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<qortest::DataModuleDatabase>();
        qortest::exec(m_db->db(), QStringLiteral("insert into cadRegiao (cdRegiao, deRegiao) values ('0003', 'NORTE')"));
        qortest::exec(m_db->db(), QStringLiteral("insert into cadRegiao (cdRegiao, deRegiao) values ('0004', 'SUL')"));
    }
    void cleanupTestCase()
    {
        m_db.reset();
        qortest::clearLogin();
    }
    void init()
    {
        m_msg = std::make_unique<qortest::MessageCatcher>();
        m_form = std::make_unique<QWidget>();
        auto *lay = new QVBoxLayout(m_form.get());
        lay->addWidget(m_codigo = new TQorEdit(m_form.get()));
        lay->addWidget(m_nome = new TQorEdit(m_form.get()));
        // An old name is put in first, so a slot can see that the check really clears or replaces
        // it.
        m_nome->setText(QStringLiteral("ANTIGO"));
        qortest::clearLogin();
    }
    void cleanup()
    {
        m_form.reset();
        m_msg.reset();
    }

    void blankRunsNoQuery()
    {
        // Leaves a known statement in the shared query; if it is still there after the check,
        // nothing was run.
        QCOMPARE(fSQLAbre(QStringLiteral("select 1 from rdb$database")), 0);
        QCOMPARE(valida(QStringLiteral("  ")), 0);
        QCOMPARE(fSQLQuery().sql(), QStringLiteral("select 1 from rdb$database"));
        QCOMPARE(m_nome->text(), QString());
        QVERIFY(m_msg->requests.isEmpty());
    }

    void found()
    {
        QCOMPARE(valida(QStringLiteral("0004")), 0);
        QCOMPARE(m_codigo->text(), QStringLiteral("0004"));
        QCOMPARE(m_nome->text(), QStringLiteral("SUL"));
        QVERIFY(m_msg->requests.isEmpty());
    }

    void notFound()
    {
        // Not found empties both fields, the code as well as the old name.
        QCOMPARE(valida(QStringLiteral("0009")), -1);
        QCOMPARE(m_nome->text(), QString());
        QCOMPARE(m_codigo->text(), QString());
        QCOMPARE(m_msg->texts(), QStringList{QStringLiteral("Região não Cadastrada")});
        QCOMPARE(m_msg->requests.last().kind, QorMessageRequest::Information);
    }

    void limitedUserFindsOnlyHisRegion()
    {
        // Region 0004 exists, but with the user limited to 0003 it is reported like one that does
        // not.
        pDefineRegiao(QStringLiteral("0003"));
        QCOMPARE(valida(QStringLiteral("0004")), -1);
        QCOMPARE(m_msg->texts(), QStringList{QStringLiteral("Região não Cadastrada")});
        m_msg->clear();
        QCOMPARE(valida(QStringLiteral("0003")), 0);
        QCOMPARE(m_nome->text(), QStringLiteral("NORTE"));
    }

    void gridTarget()
    {
        // the columns of one grid row instead of controls
        TQorGrid *grid = new TQorGrid(m_form.get());
        grid->Columns()->Add();
        grid->Columns()->Add();
        TValida_CadRegiao v(m_form.get());
        v.Grid = grid;
        v.LinhaGrid = 1;
        v.ColunaCodigo->ColunaGrid = 1;
        v.ColunaDescricao->ColunaGrid = 2;
        v.Valor = QStringLiteral("0003");
        QCOMPARE(v.Valida(), 0);
        // AsStr takes the column first and then the row, matching ColunaGrid 2 and LinhaGrid 1.
        QCOMPARE(grid->AsStr(2, 1), QStringLiteral("NORTE"));
    }
};
QOR_DB_TEST(TestValidaRegiao)

#include "tst_validacao.moc"
