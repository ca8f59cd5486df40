// The partner screen with another computer on the same server database: a new partner's
// number taken by the other computer while this one saves is never a duplicate-key error.

#include "CadastroTestSupport.h"
#include "QorTestServidor.h"

#include "UCadCliFor.h"
#include "UQorDefBD.h"

using qortest::CadastroFixture;

class TestCadCliForServidor : public QObject
{
    Q_OBJECT
private slots:
    void newPartnerNumberTakenMeanwhile()
    {
        CadastroFixture fx;
        pDefineFilial(QStringLiteral("01"));
        fx.exec(QStringLiteral("insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, idTran) "
                               "values ('000007', 'SETE', 'S', 'N', 'N')"));
        QTemporaryDir home;
        QString err;
        QVERIFY2(fGravaDefBD(home.filePath(QStringLiteral("DefBD.qor")),
                             {fx.base.database().path(), qortest::dbUser(), qortest::dbPassword(), {}}, &err),
                 qPrintable(err));
        qortest::Computador outro(home.path());
        QCOMPARE(outro.resposta(), QStringLiteral("CONNECTED"));

        auto *f = fx.open<TfCadCliFor>();
        CadastroFixture::fill(f->CdCliFor, QStringLiteral("55"));
        QCOMPARE(fx.state(), stInc);
        CadastroFixture::fill(f->NmCliFor, QStringLiteral("PRIMEIRO"));
        f->idCli->setChecked(true);
        // the other computer saves partner 000008, the next number, and commits only once
        // this one's save of the same number is seen waiting for it on the server
        QCOMPARE(outro.pede(QStringLiteral("holdcommit PRIMEIRO insert into CADCLIFOR (cdCliFor, nmCliFor, idCli, idFor, "
                                           "idTran) values ('000008', 'OUTRO', 'N', 'S', 'N')")),
                 QStringLiteral("HELD"));
        f->NmCliFor->setFocus();
        QApplication::processEvents();
        CadastroFixture::key(Qt::Key_F2);
        QApplication::processEvents();
        QCOMPARE(outro.resposta(), QStringLiteral("COMMITTED"));
        QVERIFY2(fx.msg.texts() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(fx.msg.texts().join(u'|')));
        QCOMPARE(f->CdCliFor->Text(), QStringLiteral("000009"));
        QCOMPARE(fx.state(), stAlt);
        QCOMPARE(fx.value(QStringLiteral("select list(cdCliFor || '=' || nmCliFor, ',') from "
                                         "(select cdCliFor, nmCliFor from cadCliFor order by cdCliFor)")),
                 QStringLiteral("000007=SETE,000008=OUTRO,000009=PRIMEIRO"));
        QCOMPARE(fx.value(QStringLiteral("select CdFilial from CadCliForFil where CdCliForFil = '000009'")),
                 QStringLiteral("01"));
        QCOMPARE(fx.value(QStringLiteral("select count(*) from SYSLOG where nmTabela = 'CADCLIFOR'")), QStringLiteral("1"));
    }
};
QOR_SERVER_TEST(TestCadCliForServidor)

#include "tst_cadclifor_servidor.moc"
