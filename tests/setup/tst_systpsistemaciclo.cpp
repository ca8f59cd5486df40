// A system type captured from the system configuration screen and applied on the system
// types screen gives back every configuration column, passwords excepted.

#include "../registries/CadastroTestSupport.h"

#include "USysConfig.h"
#include "USysConfigColunas.h"
#include "USysTpSistema.h"

#include <QListWidget>

using qortest::CadastroFixture;

namespace {

// A value other than the new database's for every column the configuration screen edits,
// within the column's length: switches on their last item, texts mixed case (a folder).
QString valorDe(CadastroFixture &fx, const TColunaSysConfig &c)
{
    const int tamanho = fx.value("select f.rdb$character_length from rdb$relation_fields r join rdb$fields f on "
                                 "f.rdb$field_name = r.rdb$field_source where r.rdb$relation_name = 'SYSCONFIG' and "
                                 "upper(r.rdb$field_name) = '" + c.nome().toUpper() + "'")
                            .toInt();
    switch (c.tipo) {
    case tsLetra: {
        // the item's code; a switch whose items do not fit its column keeps its value
        const QString codigo = c.listaItens().last().section(QStringLiteral(" - "), 0, 0).trimmed();
        return tamanho > 0 && codigo.size() > tamanho ? QString() : codigo;
    }
    case tsNumero:
        return QStringLiteral("7");
    case tsCodigo:
        return QStringLiteral("000007");
    case tsCor:
        return QStringLiteral("clNavy");
    case tsColunas:
        return fColunasConsTitPadrao().join(u';') + u';';
    default:
        break;
    }
    // line breaks, quotes and accents come back as they were captured
    if (c.tipo == tsLinhas)
        return QStringLiteral("CADCLIFOR - Clientes\nCADPRO - Produtos D'ÁGUA\n\n01 - Loja, 'Centro'");
    const QString texto = c.caso == 'A' ? QStringLiteral("/srv/Balança/it's\nnova") : QStringLiteral("/SRV/AÇÃO'S\nX");
    return tamanho > 0 ? texto.left(tamanho) : texto;
}

QMap<QString, QString> linha(CadastroFixture &fx)
{
    QMap<QString, QString> m;
    for (const TColunaSysConfig &c : fColunasSysConfig())
        m.insert(c.nome(), fx.value("select coalesce(cast(" + c.nome() + " as varchar(8000)), '<null>') from sysconfig"));
    return m;
}

} // namespace

class TestTpSistemaCiclo : public QObject
{
    Q_OBJECT
private slots:
    void captureThenApplyGivesEveryColumnBack()
    {
        CadastroFixture fx;
        qortest::addUser(fx.db(), {.cdUsua = "zdk", .nmUsua = "SUPORTE", .grupos = {"01"}});
        fx.exec("insert into SysTpSistema (CdTpSistema, DeTpSistema, IDSYSATUAL) values ('01', 'PADRAO', 'S')");
        pDefineUsuario("zdk");
        QStringList sets;
        for (const TColunaSysConfig &c : fColunasSysConfig()) {
            const QString v = valorDe(fx, c);
            if (!v.isNull())
                sets << c.nome() + " = '" + QString(v).replace('\'', "''") + "'";
        }
        fx.exec("update sysconfig set " + sets.join(", "));
        fx.exec("update sysconfig set cdSenhaCmp = 'hash-compras'");
        const QMap<QString, QString> antes = linha(fx);
        QCOMPARE(antes.value("IDCOMIS_SENHA"), QString("N"));
        QVERIFY(antes.value("NmTelasAEUsuario").contains("Clientes\nCADPRO"));
        const QString senhas = fx.value("select cdSenha || cdSenhaVnd || cdSenhaFin || cdSenhaCmp from sysconfig");

        // captured on the configuration screen: "Salvar no tipo" by keys, the question answered Yes
        {
            auto *f = new TfSysConfig;
            fx.form = f;
            f->show();
            QApplication::setActiveWindow(f);
            [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(f);
            QCOMPARE(f->CdTpSistema->Text(), QString("01"));
            fx.msg.clear();
            f->bTpSistema->setFocus();
            QTest::keyClick(f->bTpSistema, Qt::Key_Space);
            QCOMPARE(fx.msg.texts().last(), QString("Alterações Realizadas com Sucesso."));
        }

        // every screen column changed, then the type applied on the system types screen
        QStringList nulos;
        for (const TColunaSysConfig &c : fColunasSysConfig())
            nulos << c.nome() + " = NULL";
        fx.exec("update sysconfig set " + nulos.join(", "));
        delete fx.form.data();
        auto *t = new TfSysTpSistema;
        fx.form = t;
        t->resize(800, 640);
        t->show();
        QApplication::setActiveWindow(t);
        [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(t);
        t->CdTpSistema->setFocus();
        QApplication::processEvents();
        fx.msg.clear();
        CadastroFixture::type("01");
        CadastroFixture::key(Qt::Key_Tab);
        // the load checks the script: nothing refused
        QVERIFY2(fx.msg.texts().isEmpty(), qPrintable(fx.msg.texts().join('|')));
        QVERIFY(t->LinhasInvalidasSysConfig.isEmpty());
        t->bOK->setFocus();
        QTest::keyClick(t->bOK, Qt::Key_Space);
        QCOMPARE(fx.msg.texts(), QStringList{"Alterações Realizadas com Sucesso"});

        const QMap<QString, QString> depois = linha(fx);
        for (auto it = antes.constBegin(); it != antes.constEnd(); ++it)
            QVERIFY2(depois.value(it.key()) == it.value(),
                     qPrintable(it.key() + ": " + it.value() + " -> " + depois.value(it.key())));
        QCOMPARE(fx.value("select cdSenha || cdSenhaVnd || cdSenhaFin || cdSenhaCmp from sysconfig"), senhas);
        pDefineUsuario("adm");
    }
};

QOR_DB_TEST(TestTpSistemaCiclo)
#include "tst_systpsistemaciclo.moc"
