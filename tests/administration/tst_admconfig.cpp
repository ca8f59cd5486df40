// The per-branch configuration screen driven by keys on a template database copy.

#include "../registries/CadastroTestSupport.h"

#include "QorControls.h"
#include "QorTeclado.h"
#include "UAdmConfig.h"
#include "UAdmConfigColunas.h"
#include "UAdmConfigEmail.h"
#include "UQorCorBox.h"
#include "UQorRestricao.h"
#include "UQorServicos.h"
#include "USysEmp.h"

#include <QDialog>
#include <QTimer>

#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

using qortest::CadastroFixture;

namespace {

// Tests that open the screen do it through here, so they all work with the same window size.
TfAdmConfig *abre(CadastroFixture &fx)
{
    auto *f = fx.open<TfAdmConfig>();
    f->resize(900, 600);
    return f;
}

// Types a branch code into the key and leaves it.
void carrega(TfAdmConfig *f, const QString &filial)
{
    // Leaving the key is what loads the record. The code is padded, so 1 becomes 01, and the state
    // that follows tells the case: stAlt when the branch has an admconfig row, stInc when the
    // branch exists without one.
    CadastroFixture::fill(f->cdFil, filial);
}

// Labels are found by object name, "lb" plus the column name, such as lbpeDesc. A missing label
// gives an empty string, so the caller's comparison fails instead of a null pointer being read.
QString rotuloDe(TfAdmConfig *f, const QString &nome)
{
    auto *l = f->findChild<QLabel *>(QStringLiteral("lb") + nome);
    return l ? l->text() : QString();
}

// Picks an item by its first letter. Focus events are processed before the key is sent, so
// whatever the control does on entry is finished by then.
void escolhe(QWidget *combo, const QString &letra)
{
    combo->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(combo, letra);
}

// Returns the page's object name, such as tsCad, and not its tab text, which carries spaces and
// accents.
QString pagina(TfAdmConfig *f)
{
    return f->PC->currentWidget()->objectName();
}

// A minimal SMTP server on its own thread: accepts one message, or refuses the recipients.
class Responder : public QThread
{
public:
    // recusa changes only the answer to RCPT; the rest of the conversation is the same in both
    // modes.
    explicit Responder(bool recusa) : m_recusa(recusa) {}
    quint16 porta = 0;
    // comandos and dados are filled by the server thread without a lock. Read them only after
    // wait() has returned.
    QStringList comandos;
    QByteArray dados;

    // Listens in the caller's thread, so porta is known and a client may connect even before run()
    // gets to accept it. The server is then moved to the new thread, because sockets must be used
    // from the thread that owns them. The move has to come before start() and from the thread that
    // created the server. Returns false, with no thread started, when listening fails.
    bool inicia()
    {
        m_servidor = new QTcpServer;
        if (!m_servidor->listen(QHostAddress::LocalHost))
            return false;
        porta = m_servidor->serverPort();
        m_servidor->moveToThread(this);
        start();
        return true;
    }

protected:
    // Serves a single connection with blocking waits and no event loop. The 20-second limits end
    // the thread if the client never connects or stops talking.
    void run() override
    {
        if (!m_servidor->waitForNewConnection(20000))
            return;
        QTcpSocket *s = m_servidor->nextPendingConnection();
        // Adds the line end SMTP requires and waits for the bytes to leave, as no event loop runs
        // here to send them later.
        auto envia = [s](const QByteArray &l) {
            s->write(l + "\r\n");
            s->waitForBytesWritten(5000);
        };
        // In SMTP the server speaks first; a client waits for this 220 before it sends anything.
        envia("220 teste ESMTP");
        // TCP may split a line over several reads or join several lines in one, so unread bytes
        // stay here between reads.
        QByteArray buffer;
        bool emDados = false;
        while (s->state() == QAbstractSocket::ConnectedState) {
            // False means either a timeout or a closed connection, and both end the conversation.
            if (!s->waitForReadyRead(20000))
                break;
            buffer += s->readAll();
            // Handles every complete line or message already received and leaves only when more
            // bytes are needed. The break after QUIT leaves just this loop; the outer one then
            // ends because the socket is no longer connected.
            while (true) {
                if (emDados) {
                    // A line holding a single dot ends the message. Until it arrives the bytes are
                    // message text and must not be read as commands.
                    const int fim = buffer.indexOf("\r\n.\r\n");
                    if (fim < 0)
                        break;
                    dados = buffer.left(fim);
                    // Removes the text and the five bytes of its end mark. With
                    // "abc\r\n.\r\nQUIT\r\n", fim is 3, dados is "abc" and the 8 bytes removed
                    // leave "QUIT\r\n" for the command branch.
                    buffer.remove(0, fim + 5);
                    emDados = false;
                    envia("250 aceita");
                    continue;
                }
                const int nl = buffer.indexOf("\r\n");
                if (nl < 0)
                    break;
                const QByteArray linha = buffer.left(nl);
                buffer.remove(0, nl + 2);
                // Keeps the whole line in its original case, since the tests look for exact text
                // such as RCPT TO with its address.
                comandos << QString::fromUtf8(linha);
                // SMTP verbs ignore case and the ones handled here have four letters, so "MAIL
                // FROM:..." is matched as MAIL.
                const QByteArray cmd = linha.left(4).toUpper();
                if (cmd == "EHLO" || cmd == "HELO")
                    envia("250 teste");
                else if (cmd == "MAIL")
                    envia("250 ok");
                else if (cmd == "RCPT")
                    envia(m_recusa ? "550 recusado" : "250 ok");
                else if (cmd == "DATA") {
                    // 354 invites the message, and from here on the buffer is read as text until
                    // the closing dot.
                    envia("354 envie");
                    emDados = true;
                } else if (cmd == "QUIT") {
                    envia("221 tchau");
                    s->disconnectFromHost();
                    break;
                } else
                    envia("250 ok");
            }
        }
        // The socket is a child of the server, so it goes first; deleting the server first would
        // destroy it too and this pointer would be deleted twice. Both are deleted in the thread
        // that owns them.
        delete s;
        delete m_servidor;
    }

private:
    bool m_recusa;
    QTcpServer *m_servidor = nullptr;
};

} // namespace

class TestAdmConfig : public QObject
{
    Q_OBJECT
private slots:
    // Walks the column table and checks each column's control, label and page, so a column added
    // to the table without a matching control is caught here.
    void everyColumnHasItsControl()
    {
        CadastroFixture fx;
        TfAdmConfig *f = abre(fx);
        int n = 0;
        for (const TColunaAdmConfig &c : fColunasAdmConfig()) {
            QWidget *w = f->Campo(c.nome());
            QVERIFY2(w, qPrintable(c.nome()));
            ++n;
            // Stays null if a kind has no case in the switch, which makes the class comparison
            // fail for a kind added later.
            const char *classe = nullptr;
            switch (c.tipo) {
            // logo is stored as text but is edited in a combo edit, unlike the other text columns.
            case tcTexto: classe = c.nome() == QLatin1String("logo") ? "TQorComboEdit" : "TQorEdit"; break;
            case tcCor: classe = "TQorEdit"; break;
            case tcLinhas: classe = "TQorMemo"; break;
            case tcCodigo:
            case tcCnpj:
            case tcCpf:
            case tcCep: classe = "TQorComboEdit"; break;
            case tcSimNao:
            case tcLetra: classe = "TQorComboBox"; break;
            case tcCaixa: classe = "TQorCheckBox"; break;
            case tcDecimal:
            case tcInteiro: classe = "TQorNumericEdit"; break;
            }
            // Compares the exact class name, so a control of a derived or base class fails. The
            // casts below rely on it.
            QCOMPARE(w->metaObject()->className(), classe);
            // A check box carries its own caption. Other kinds have a separate label, which is
            // compared unless the column is a colour or has no page.
            if (c.tipo == tcCaixa)
                QCOMPARE(static_cast<QCheckBox *>(w)->text(), QString::fromUtf16(c.rotulo));
            else if (c.tipo != tcCor && c.pagina)
                QCOMPARE(rotuloDe(f, c.nome()), QString::fromUtf16(c.rotulo));
            if (c.tipo == tcSimNao)
                QCOMPARE(static_cast<QComboBox *>(w)->itemText(1), QStringLiteral("N - NÃO"));
            // Columns without a page, and those whose ordem is 1, are left out of the page check.
            if (c.pagina && c.ordem != 1)
                QCOMPARE(f->Pagina(c.nome())->objectName(), QString::fromUtf16(c.pagina));
        }
        // Fixes the size of the column table: adding or removing a column means changing this
        // number as well.
        QCOMPARE(n, 227);
        QStringList abas;
        for (int i = 0; i < f->PC->count(); ++i)
            abas << f->PC->tabText(i);
        QCOMPARE(abas.first(), QStringLiteral(" Filial "));
        QCOMPARE(abas.last(), QStringLiteral("Aparência"));
        // Counts hidden tabs too, hence 19 here against the 12 that visibilityByParameters expects
        // to see by default.
        QCOMPARE(abas.size(), 19);
        // the insert carries every column, the key first
        QVERIFY(f->fSQLInsert().startsWith(QStringLiteral("insert into AdmConfig (cdFil, nmFilialCfg, deAtuacaoCfg, ")));
        QVERIFY(f->fSQLInsert().contains(QStringLiteral("peCSLL, peCSR ) values (")));
    }

    void newDatabaseHasTheFirstBranchRow()
    {
        CadastroFixture fx;
        // The expected text is 9.99.999, X, T and clGray run together. In SQL a null operand makes
        // the whole concatenation null, so this also proves that all four columns are filled.
        QCOMPARE(fx.value(QStringLiteral("select deMasc || idIntegNFVnd || idIntegCmpPed || deCorFundoFil from admconfig "
                                         "where cdFil = '01'")),
                 QStringLiteral("9.99.999XTclGray"));
    }

    void roundTripByKind_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        // Typed with a decimal comma, stored with a point.
        QTest::newRow("decimal") << "peDesc" << "1234,56" << "1234.56";
        QTest::newRow("decimal 4") << "peImpRendaAdic" << "1,2345" << "1.2345";
        // The code is padded to four digits. It is also looked up, which is why the test inserts
        // city 0007 first.
        QTest::newRow("code") << "cdCidCfg" << "7" << "0007";
        // This row and the two after it show the three letter-case rules: stored in upper case,
        // stored in lower case, and kept as typed.
        QTest::newRow("text upper") << "nmFilialCfg" << "acme ltda" << "ACME LTDA";
        QTest::newRow("text lower") << "deEmailCfg" << "Fiscal@Acme.com" << "fiscal@acme.com";
        QTest::newRow("as typed") << "nfeserversmtp" << "Smtp.Acme.com" << "Smtp.Acme.com";
        QTest::newRow("cnpj") << "nuCnpjCfg" << "11222333000181" << "11222333000181";
        QTest::newRow("cnpj with letters, lower case") << "nuCnpjCfg" << "12abc34501de35" << "12ABC34501DE35";
        // Punctuation is dropped and the letters kept, so 18 typed characters become the 14
        // stored.
        QTest::newRow("accountant's cnpj with letters, punctuated") << "nuCnpjCtb" << "12.ABC.345/01DE-35"
                                                                    << "12ABC34501DE35";
        QTest::newRow("integer") << "nuDiasFrete" << "12" << "12";
        // folders and file names name what the file system has, letter case included
        QTest::newRow("certificate folder") << "nfecaminhocert" << "/srv/nfe/Certs" << "/srv/nfe/Certs";
        QTest::newRow("answers folder") << "nfecaminhoresp" << "/srv/nfe/respostas" << "/srv/nfe/respostas";
        QTest::newRow("logo file") << "logo" << "logo_Matriz.png" << "logo_Matriz.png";
    }
    void roundTripByKind()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        CadastroFixture fx;
        fx.exec(QStringLiteral("insert into cadCid (cdCid, nmCid, cdUF) values ('0007', 'CAMPINAS', 'SP')"));
        TfAdmConfig *f = abre(fx);
        carrega(f, QStringLiteral("1"));
        QCOMPARE(f->cdFil->Text(), QStringLiteral("01"));
        QCOMPARE(fx.state(), stAlt);
        QWidget *w = f->Campo(campo);
        // A control on a page that is not current cannot take the focus, so its page is turned to
        // before typing.
        f->PC->setCurrentWidget(f->Pagina(campo));
        CadastroFixture::fill(w, digitado);
        // Leaving the field with an accepted value must raise no message; the question checked
        // below comes from F2 alone.
        QVERIFY2(fx.msg.requests.isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        // A column name cannot be bound as a parameter, so it is joined into the query from the
        // test's own rows.
        QCOMPARE(fx.value(QStringLiteral("select ") + campo + QStringLiteral(" from admconfig where cdFil = '01'")), gravado);
        // A successful save closes the record, so the city check below has to load the branch
        // again.
        QCOMPARE(fx.state(), stNil);
        if (campo == QLatin1String("cdCidCfg")) {
            // the load brings the description of the code with the record
            carrega(f, QStringLiteral("01"));
            QCOMPARE(static_cast<TQorEdit *>(f->Campo(QStringLiteral("nmCidCfg")))->text(), QStringLiteral("CAMPINAS"));
            QCOMPARE(static_cast<TQorEdit *>(f->Campo(QStringLiteral("cdUFCfg")))->text(), QStringLiteral("SP"));
        }
    }

    // The branch's CNPJ with a wrong check: refused in words when the field is left and by F2
    // before its question ("Confirma inclusão/alteração do registro?" is not asked), the field
    // given back with its text selected, nothing written.
    void wrongCnpjRefused_data()
    {
        QTest::addColumn<QString>("digitado");
        // Both values differ from the accepted ones in roundTripByKind only in the last check
        // digit: 35 becomes 36 here, and 81 becomes 82 in the next row.
        QTest::newRow("letters") << "12ABC34501DE36";
        QTest::newRow("digits") << "11222333000182";
    }
    void wrongCnpjRefused()
    {
        QFETCH(QString, digitado);
        CadastroFixture fx;
        TfAdmConfig *f = abre(fx);
        carrega(f, QStringLiteral("1"));
        QCOMPARE(fx.state(), stAlt);
        auto *cnpj = static_cast<TQorComboEdit *>(f->Campo(QStringLiteral("nuCnpjCfg")));
        f->PC->setCurrentWidget(f->Pagina(QStringLiteral("nuCnpjCfg")));
        CadastroFixture::fill(cnpj, digitado);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("CPF/CNPJ Invalido")});
        // Retried because the focus may come back to the field only after pending events have run.
        QTRY_COMPARE(CadastroFixture::focused(), static_cast<QWidget *>(cnpj));
        // Cleared so that the list holds only what F2 raises. Exactly one message then proves that
        // the confirmation was not asked.
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("CPF/CNPJ Invalido")});
        QTRY_COMPARE(CadastroFixture::focused(), static_cast<QWidget *>(cnpj));
        // With the whole text selected, the next key typed replaces the refused number.
        QCOMPARE(cnpj->selectedText(), cnpj->displayText());
        QCOMPARE(fx.value(QStringLiteral("select coalesce(nuCnpjCfg, '') from admconfig where cdFil = '01'")), QString());
    }

    void linesAndColours()
    {
        CadastroFixture fx;
        TfAdmConfig *f = abre(fx);
        carrega(f, QStringLiteral("01"));
        auto *memo = static_cast<TQorMemo *>(f->Campo(QStringLiteral("deObsBoleto")));
        f->PC->setCurrentWidget(f->Pagina(QStringLiteral("deObsBoleto")));
        memo->setFocus();
        CadastroFixture::type(QStringLiteral("linha um"));
        // In the memo, Return starts a new line. The text is stored in upper case with a bare LF
        // between the lines.
        CadastroFixture::key(Qt::Key_Return);
        CadastroFixture::type(QStringLiteral("linha dois"));
        // Stored as $00BBGGRR, blue first: red FF, green 80 and blue 00 give $000080FF.
        f->cbCorFil->setCor(QColor(0xFF, 0x80, 0x00));
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select deObsBoleto from admconfig where cdFil = '01'")),
                 QStringLiteral("LINHA UM\nLINHA DOIS"));
        QCOMPARE(fx.value(QStringLiteral("select deCorFundoFil from admconfig where cdFil = '01'")),
                 QStringLiteral("$000080FF"));
        // the branch choice colours the main window with it
        QCOMPARE(fCorTexto(fx.value(QStringLiteral("select DECORFUNDOFIL from admconfig where cdfil = '01'"))),
                 QColor(0xFF, 0x80, 0x00));
        // The save emptied the screen, so loading again proves that the colour is read back from
        // the stored text.
        carrega(f, QStringLiteral("01"));
        QCOMPARE(f->cbCorFil->CorTexto(), QStringLiteral("$000080FF"));
    }

    void colourText()
    {
        // A colour that has a name is written by that name; others are written as hexadecimal
        // digits.
        QCOMPARE(fCorParaTexto(QColor(0x80, 0x80, 0x80)), QStringLiteral("clGray"));
        QCOMPARE(fCorParaTexto(QColor(0xFF, 0x80, 0x00)), QStringLiteral("$000080FF"));
        QColor c;
        // The parser returns whether it understood the text and puts the colour in c, so the two
        // conversions are checked against each other.
        QVERIFY(fTextoParaCor(fCorParaTexto(QColor(1, 2, 3)), c));
        QCOMPARE(c, QColor(1, 2, 3));
    }

    void newRowProposals()
    {
        CadastroFixture fx;
        // Adds the branch but no admconfig row for it, which is what makes loading 02 start a new
        // record.
        qortest::addBranch(fx.db(), "02", "FILIAL DOIS", "01", "02");
        TfAdmConfig *f = abre(fx);
        // a ticked box on one branch is unticked on a branch without a row
        carrega(f, QStringLiteral("01"));
        // Ticked on screen only and never saved. The tick would carry over to branch 02 if loading
        // did not reset the boxes.
        static_cast<QCheckBox *>(f->Campo(QStringLiteral("idTitSepPag")))->setChecked(true);
        carrega(f, QStringLiteral("02"));
        QCOMPARE(fx.state(), stInc);
        QCOMPARE(f->nmFil->text(), QStringLiteral("FILIAL DOIS"));
        QVERIFY(!static_cast<QCheckBox *>(f->Campo(QStringLiteral("idTitSepPag")))->isChecked());
        // Column and proposed value for a branch without a row. tpCstPro is empty on purpose: the
        // save below must stop on it.
        const QList<QPair<const char *, const char *>> propostos = {
            {"idIntegNFVnd", "X"}, {"idIntegNFCmp", "X"}, {"idIntegPedVnd", "X"}, {"idIntegCupom", "N"},
            {"idIntegCmpPed", "T"}, {"idCred_Icms", "S"}, {"idCred_Ipi", "S"}, {"idCred_PisCofins", "N"},
            {"idUsaGtinNfe", "N"}, {"idSomaIPIBST", "N"}, {"idUsaDuasLinhasDescProNfe", "N"}, {"idDescons_Ipi", "N"},
            {"tpCstPro", ""}};
        for (const auto &p : propostos)
            QCOMPARE(static_cast<TQorComboBox *>(f->Campo(QLatin1String(p.first)))->Value(), QLatin1String(p.second));
        QCOMPARE(f->cbCorFil->CorTexto(), QStringLiteral("clGray"));

        // a new row proposes no cost method: the save stops on it, on its page
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts().last(), QStringLiteral("Campo requerido"));
        QCOMPARE(pagina(f), QStringLiteral("tsCad"));
        QCOMPARE(CadastroFixture::focused(), f->Campo(QStringLiteral("tpCstPro")));
        // The refused save has already turned to this page, so its combos can be filled at once;
        // idAlertVnd needs its own page shown first.
        escolhe(f->Campo(QStringLiteral("tpCstPro")), QStringLiteral("U"));
        escolhe(f->Campo(QStringLiteral("idValEst")), QStringLiteral("S"));
        f->PC->setCurrentWidget(f->Pagina(QStringLiteral("idAlertVnd")));
        escolhe(f->Campo(QStringLiteral("idAlertVnd")), QStringLiteral("N"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")});
        // Reads back U, S, N, clGray, S and T. The first three were chosen above; the last three
        // were never touched and come from the new row itself.
        QCOMPARE(fx.value(QStringLiteral("select tpCstPro || idValEst || idAlertVnd || deCorFundoFil || idCstZero || "
                                         "idIntegCmpPed from admconfig where cdFil = '02'")),
                 QStringLiteral("USNclGrayST"));
    }

    void nullComboSavedWithItsEmptyValue()
    {
        CadastroFixture fx;
        // Makes a row with two combo columns unset. The screen shows no value for the null, yet
        // saving without touching either combo writes S to both.
        fx.exec(QStringLiteral("update admconfig set idUsaGtinNfe = null, idCstZero = null where cdFil = '01'"));
        TfAdmConfig *f = abre(fx);
        carrega(f, QStringLiteral("01"));
        QCOMPARE(static_cast<TQorComboBox *>(f->Campo(QStringLiteral("idUsaGtinNfe")))->Value(), QString());
        CadastroFixture::key(Qt::Key_F2);
        QCOMPARE(fx.value(QStringLiteral("select idUsaGtinNfe || idCstZero from admconfig where cdFil = '01'")),
                 QStringLiteral("SS"));
    }

    // Each row gives a field, a code typed without padding, the expected message and the page the
    // field stands on.
    void checksByKind_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("aba");
        QTest::newRow("account missing") << "cdPlanoVnd" << "9" << "Plano de contas não cadastrado ou é uma hierarquia de Grupo/Sub-Grupo." << "tsVnd";
        // Code 1 is padded and finds the group account the test inserts as 000001. It exists but
        // is of type G, so its message differs from that of a missing account.
        QTest::newRow("group account") << "cdPlanoVnd" << "1" << "Um grupo ou sub-grupo foi selecionado,\r\nPor favor selecione um Plano de Contas." << "tsVnd";
        QTest::newRow("cost centre group") << "cdCCustoCmp" << "1" << "Um grupo ou sub-grupo foi selecionado,\r\nPor favor selecione um Centro de Custo." << "tsCmp";
        // Stock 05 is registered, but for branch 02. The screen is on branch 01, so it counts as
        // not registered.
        QTest::newRow("another branch's stock") << "cdEstVnd" << "5" << "Estoque não cadastrado" << "tsVnd";
        QTest::newRow("cash box") << "cdCaixaVnd" << "77" << "Código de caixa não cadastrado" << "tsVnd";
        QTest::newRow("client") << "cdCliForCmp" << "123" << "Cliente/Fornecedor não cadastrado" << "tsCmp";
        QTest::newRow("city") << "cdCidCtb" << "55" << "Cidade não cadastrada" << "tsEfd";
        QTest::newRow("cfop") << "cdCfopContrato" << "999" << "Código de CFOP não cadastrado" << "tsVnd";
    }
    void checksByKind()
    {
        QFETCH(QString, campo);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(QString, aba);
        CadastroFixture fx;
        fx.exec(QStringLiteral("insert into cadPlano (cdPlano, dePlano, tpPlano) values ('000001', 'GRUPO', 'G')"));
        fx.exec(QStringLiteral("insert into cadCCusto (cdCCusto, deCCusto, idCCusto) values ('0001', 'GRUPO', 'G')"));
        qortest::addBranch(fx.db(), "02", "FILIAL DOIS", "01", "02");
        fx.exec(QStringLiteral("insert into cadEst (cdFil, cdEst, deEst) values ('02', '05', 'OUTRA')"));
        TfAdmConfig *f = abre(fx);
        carrega(f, QStringLiteral("01"));
        QWidget *w = f->Campo(campo);
        f->PC->setCurrentWidget(f->Pagina(campo));
        CadastroFixture::fill(w, codigo);
        QCOMPARE(fx.msg.texts(), QStringList{mensagem});
        QCOMPARE(pagina(f), aba);
        // A refused code keeps the focus on its field, so the operator cannot move on with it.
        QCOMPARE(CadastroFixture::focused(), w);

        // a code stored earlier is checked again by the save, which shows its page
        if (campo == QLatin1String("cdCfopContrato"))
            return; // checked only when left
        // the refused code is given up first (F5): it stands selected, and the branch typed
        // next would replace it
        CadastroFixture::key(Qt::Key_F5);
        // This value goes straight to the table, so it is padded here the way the screen would do
        // it: city 55 with a size of 4 becomes 0055.
        const QString padded = codigo.rightJustified(fColunaAdmConfig(campo)->tamanho, u'0');
        // Puts a bad code in the row behind the screen's back, as if what it refers to had been
        // removed after it was saved.
        fx.exec(QStringLiteral("update admconfig set ") + campo + QStringLiteral(" = '") + padded +
                QStringLiteral("' where cdFil = '01'"));
        carrega(f, QStringLiteral("01"));
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        // The refusal is the second message of this save. value(1) gives an empty string when
        // there is none, so the test fails instead of reading past the list.
        QCOMPARE(fx.msg.texts().value(1), mensagem);
        QCOMPARE(pagina(f), aba);
        // The save was stopped, so the record is still open for correction.
        QCOMPARE(fx.state(), stAlt);
    }

    void blankBranchIsRefused()
    {
        CadastroFixture fx;
        TfAdmConfig *f = abre(fx);
        // The key has the focus when the screen opens, so Tab leaves it empty. It is refused, the
        // focus stays and no record is opened.
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.msg.texts(), QStringList{QStringLiteral("Filial não cadastrada")});
        QCOMPARE(CadastroFixture::focused(), f->cdFil);
        QCOMPARE(fx.state(), stNil);
    }

    void pageJump()
    {
        CadastroFixture fx;
        TfAdmConfig *f = abre(fx);
        carrega(f, QStringLiteral("01"));
        // leaving the key lands on the first field of the current page
        QCOMPARE(CadastroFixture::focused(), f->Campo(QStringLiteral("nmFilialCfg")));
        // tabbing past the last field of " Compras / Vendas " turns to " Compras "
        f->PC->setCurrentWidget(f->Pagina(QStringLiteral("nuDiasFrete")));
        f->Campo(QStringLiteral("nuDiasFrete"))->setFocus();
        QApplication::processEvents();
        // The limit of 60 keys makes a missing page turn fail the comparison below instead of
        // looping for ever. The loop ends at the first key that changes the page.
        for (int i = 0; i < 60 && pagina(f) == QLatin1String("tsCmpVnd"); ++i) {
            CadastroFixture::key(Qt::Key_Tab);
            QApplication::processEvents();
        }
        QCOMPARE(pagina(f), QStringLiteral("tsCmp"));
        QCOMPARE(CadastroFixture::focused(), f->Campo(QStringLiteral("cdPlanoCmp")));
        // and back from its first field, past the hidden pages
        f->PC->setCurrentWidget(f->Pagina(QStringLiteral("nuDiasFrete")));
        f->Campo(QStringLiteral("nuDiasFrete"))->setFocus();
        QApplication::processEvents();
        // Qt reports Shift+Tab as its own key, Key_Backtab with the Shift modifier, so it is sent
        // in that form.
        CadastroFixture::key(Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        QCOMPARE(pagina(f), QStringLiteral("tsCad"));
        QCOMPARE(CadastroFixture::focused(), f->Campo(QStringLiteral("deMasc")));
        QVERIFY(fx.msg.requests.isEmpty());
    }

    void visibilityByParameters_data()
    {
        QTest::addColumn<QString>("producao");
        QTest::addColumn<QString>("simples");
        QTest::addColumn<QStringList>("visiveis");
        const QStringList normal = {" Filial ", " Geral ", " Compras / Vendas ", " Compras ", "Vendas ", " Financeiro ",
                                    "Financeiro2", " Fiscal ", "Nota Eletronica/CT- e", "Sped Fiscal", "Estoque",
                                    "Aparência"};
        QStringList comProducao = normal;
        // Index 7 places it between "Financeiro2" and " Fiscal ", where the tab stands when
        // production is on.
        comProducao.insert(7, QStringLiteral(" Produção "));
        QTest::newRow("default") << "N" << "N" << normal;
        QTest::newRow("production") << "S" << "N" << comProducao;
        // The simplified setting wins over production: with both at S only the branch tab remains.
        QTest::newRow("simplified") << "S" << "S" << QStringList{QStringLiteral(" Filial ")};
    }
    void visibilityByParameters()
    {
        QFETCH(QString, producao);
        QFETCH(QString, simples);
        QFETCH(QStringList, visiveis);
        CadastroFixture fx;
        // Works whether or not the parameter already exists. Both parameters are written before
        // the screen is opened, as the tabs are read straight afterwards.
        fx.exec(QStringLiteral("update or insert into sysparam (cdParam, vlParam1) values ('IDUSAVNDPRODPAF_COM', '%1')")
                    .arg(producao));
        fx.exec(QStringLiteral("update or insert into sysparam (cdParam, vlParam1) values ('IDPAFADMCONFIGSIMPLES', '%1')")
                    .arg(simples));
        TfAdmConfig *f = abre(fx);
        QStringList abas;
        for (int i = 0; i < f->PC->count(); ++i)
            if (f->PC->isTabVisible(i))
                abas << f->PC->tabText(i);
        QCOMPARE(abas, visiveis);
        if (producao == QLatin1String("S") && simples == QLatin1String("N")) {
            // isVisibleTo asks about the control relative to its page, so a page that is not
            // current does not spoil the answer. Turning production on shows the tab but not every
            // field in it.
            QVERIFY(!f->Campo(QStringLiteral("vlBarb"))->isVisibleTo(f->Pagina(QStringLiteral("vlBarb"))));
            QVERIFY(f->Campo(QStringLiteral("cdEstPrdS"))->isVisibleTo(f->Pagina(QStringLiteral("cdEstPrdS"))));
        }
        // the support-user controls and the debug tools stay hidden
        QVERIFY(f->CdTpSistema->isHidden());
        QVERIFY(f->Button1->isHidden());
    }

    void taxRates()
    {
        CadastroFixture fx;
        TfAdmConfig *f = abre(fx);
        carrega(f, QStringLiteral("01"));
        f->PC->setCurrentWidget(f->Pagina(QStringLiteral("peImpRenda1")));
        // The second field is applied as a share of the first: 15 x 8 / 100 = 1.20, shown with a
        // decimal comma.
        CadastroFixture::fill(f->Campo(QStringLiteral("peImpRenda1")), QStringLiteral("15"));
        CadastroFixture::fill(f->Campo(QStringLiteral("peImpRenda2")), QStringLiteral("8"));
        QCOMPARE(f->peImpRenda->text(), QStringLiteral("1,20"));
    }

    void clearProposesAndPaintsWindow()
    {
        CadastroFixture fx;
        TfAdmConfig *f = abre(fx);
        carrega(f, QStringLiteral("01"));
        // F5 closes the record and puts proposed values in the fields although no branch is
        // loaded. The focus returns to the key, ready for the next branch.
        CadastroFixture::key(Qt::Key_F5);
        QCOMPARE(static_cast<TQorEdit *>(f->Campo(QStringLiteral("decorfococampos")))->text(), QStringLiteral("clWindow"));
        QCOMPARE(static_cast<TQorEdit *>(f->Campo(QStringLiteral("decorbarraDeTitulos")))->text(),
                 QStringLiteral("clWindow"));
        QCOMPARE(f->idCorFundo->property("corTexto").toString(), QStringLiteral("clWindow"));
        QCOMPARE(static_cast<TQorComboBox *>(f->Campo(QStringLiteral("tpContrib")))->Value(), QStringLiteral("1"));
        QCOMPARE(static_cast<TQorComboBox *>(f->Campo(QStringLiteral("idCred_Icms")))->Value(), QStringLiteral("S"));
        QCOMPARE(CadastroFixture::focused(), f->cdFil);
    }

    void deleteRemovesTheRow()
    {
        CadastroFixture fx;
        TfAdmConfig *f = abre(fx);
        carrega(f, QStringLiteral("01"));
        CadastroFixture::key(Qt::Key_F2, Qt::ShiftModifier);
        // Counting the whole table gives 0 only because the template database holds a single
        // configuration row, that of branch 01.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from admconfig")), QStringLiteral("0"));
        QCOMPARE(fx.state(), stNil);
    }

    void templateScriptKeepsValues()
    {
        CadastroFixture fx;
        fx.exec(QStringLiteral("insert into SysTpSistema (CdTpSistema, DeTpSistema, IDSYSATUAL) values ('01', 'PADRAO', 'S')"));
        // The value holds both a quote and a comma, so a script that joined values without
        // escaping them would break here.
        fx.exec(QStringLiteral("update admconfig set nmFilialCfg = 'D''ÁGUA, Cia', nfesenhaemail = 'segredo' where cdFil = '01'"));
        // The current user is set before the screen is opened. With this user CdTpSistema is
        // shown, whereas visibilityByParameters finds it hidden.
        pDefineUsuario(QStringLiteral("zdk"));
        qortest::addUser(fx.db(), {.cdUsua = "zdk", .nmUsua = "SUPORTE", .grupos = {"01"}});
        TfAdmConfig *f = abre(fx);
        QVERIFY(!f->CdTpSistema->isHidden());
        carrega(f, QStringLiteral("01"));
        QCOMPARE(f->CdTpSistema->Text(), QStringLiteral("01"));
        fx.msg.clear();
        // One answer for each of the two identical questions, in order. Both must be queued before
        // the click, because the click runs through all three messages.
        fx.msg.answers = {QorAnswer::Ignore, QorAnswer::Yes};
        f->bTpSistema->click();
        QCOMPARE(fx.msg.texts(), (QStringList{QStringLiteral("Deseja realmente Alterar as Configurações do tipo do Sistema?"),
                                              QStringLiteral("Deseja realmente Alterar as Configurações do tipo do Sistema?"),
                                              QStringLiteral("Alterações Realizadas com Sucesso.")}));
        const QString script = fx.value(QStringLiteral("select DeAdmConfig from SysTpSistema where CdTpSistema = '01'"));
        QVERIFY(script.startsWith(QStringLiteral("UPDATE ADMCONFIG SET \n    NMFILIALCFG = 'D''ÁGUA, Cia',\n")));
        // An unset column is written as NULL, so running the script clears it instead of leaving
        // an older value.
        QVERIFY(script.contains(QStringLiteral("\n    DEATUACAOCFG = NULL,\n")));
        // The mail password column was filled above, so its absence proves that the script leaves
        // the value out.
        QVERIFY(!script.contains(QStringLiteral("segredo")));
        // Without a WHERE the script is not tied to the branch it was made from.
        QVERIFY(!script.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive));
        QCOMPARE(fx.state(), stAlt);
    }

    void folderTools()
    {
        CadastroFixture fx;
        // Removes the photo folder parameter, so that the last step starts without one.
        fx.exec(QStringLiteral("delete from sysparam where cdParam = 'DEPATHFOT'"));
        TfAdmConfig *f = abre(fx);
        // Call it before the action that opens the dialog. The modal dialog blocks the caller, and
        // the zero timer fires inside the dialog's own event loop. texto is captured by value
        // because responde has returned by then, while visto must outlive the dialog. With no
        // dialog open visto is left as it was.
        auto responde = [](const QString &texto, QString *visto) {
            QTimer::singleShot(0, [texto, visto] {
                auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (!d)
                    return;
                auto *e = d->findChild<QLineEdit *>();
                *visto = d->windowTitle() + u'|' + e->text();
                e->setText(texto);
                d->accept();
            });
        };
        QString visto;
        responde(QStringLiteral("/srv/modelos"), &visto);
        // by its letter from the branch field (the button stays out of the Tab chain)
        QCOMPARE(f->bRelDir->text(), QStringLiteral("&Pasta de relatórios"));
        QorTeclado::Prepara(f); // the screen's letters, as the launcher gives them
        QApplication::setActiveWindow(f);
        // Shortcuts work only in the active window, so the test waits for it before sending Alt+P,
        // the letter marked by & in the button's text.
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->cdFil->setFocus();
        QTest::keyClick(f->cdFil, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(visto, QStringLiteral("Troca de diretório|reports"));
        // The folder was typed without a final slash and comes back with one.
        QCOMPARE(fCaminhoRelatorios(true), QStringLiteral("/srv/modelos/"));
        // confirming the same folder writes nothing
        const QString logs = fx.value(QStringLiteral("select count(*) from syslog"));
        responde(QStringLiteral("/srv/modelos"), &visto);
        f->bRelDir->click();
        // An unchanged number of syslog rows shows that confirming the same folder logged no
        // change.
        QCOMPARE(fx.value(QStringLiteral("select count(*) from syslog")), logs);
        QVERIFY(fx.msg.requests.isEmpty());
        // the photo folder's parameter is created first, then asked for
        responde(QStringLiteral("/srv/fotos"), &visto);
        f->bFotDir->click();
        // Nothing follows the bar because the parameter has just been created with no folder in
        // it.
        QCOMPARE(visto, QStringLiteral("Troca de diretório (Fotos)|"));
        QCOMPARE(fx.value(QStringLiteral("select vlParam1 || '|' || deParam from sysparam where cdParam = 'DEPATHFOT'")),
                 QStringLiteral("/srv/fotos|Diretorio das Fotos"));
    }

    void emailTest()
    {
        Responder r(false);
        // The server must be listening before porta is read for the message below, since the port
        // is only known by then.
        QVERIFY(r.inicia());
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("1234-nfe.XML"));
        QFile a(arquivo);
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write("<nfe/>");
        // Closed before sending so that the content is on disk; the message refers to the
        // attachment only by its path.
        a.close();
        TEmailNfe e;
        e.servidor = QStringLiteral("127.0.0.1");
        e.porta = r.porta;
        e.usuario = QStringLiteral("nfe@acme.com");
        e.destino = QStringLiteral("cliente@acme.com");
        e.copias = {QStringLiteral("contador@acme.com"), QString()};
        e.assunto = QStringLiteral("Teste de envio de email da nfe");
        e.corpo = QStringLiteral("Segue a nota");
        e.remetenteNome = QStringLiteral("NFE - XML");
        e.anexo = arquivo;
        QString erro;
        // Sends from this thread and returns when the exchange is over, which is why the server
        // has to answer from a thread of its own.
        QVERIFY2(fEnviaEmailNfe(e, erro), qPrintable(erro));
        // Only after the thread has ended may comandos and dados be read.
        QVERIFY(r.wait(QOR_TEST_ESPERA_MS));
        QVERIFY(r.comandos.contains(QStringLiteral("RCPT TO:<cliente@acme.com>")));
        QVERIFY(r.comandos.contains(QStringLiteral("RCPT TO:<contador@acme.com>")));
        QVERIFY(r.dados.contains("Subject: Teste de envio de email da nfe"));
        QVERIFY(r.dados.contains("1234-nfe.XML"));
        QVERIFY(r.dados.contains("Segue a nota"));
    }

    void refusedEmailIsReported()
    {
        Responder r(true);
        QVERIFY(r.inicia());
        QTemporaryDir dir;
        const QString arquivo = dir.filePath(QStringLiteral("1-nfe.XML"));
        QFile a(arquivo);
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write("<nfe/>");
        a.close();
        TEmailNfe e;
        e.servidor = QStringLiteral("127.0.0.1");
        e.porta = r.porta;
        e.usuario = QStringLiteral("nfe@acme.com");
        e.destino = QStringLiteral("cliente@acme.com");
        e.anexo = arquivo;
        QString erro;
        // The server answers 550 to the recipient, so the call must return false and leave an
        // explanation in erro.
        QVERIFY(!fEnviaEmailNfe(e, erro));
        QVERIFY2(erro.startsWith(QStringLiteral("Não foi possível enviar o e-mail")), qPrintable(erro));
        // Destroying a QThread that is still running aborts the program, so the thread must finish
        // before r goes out of scope.
        QVERIFY(r.wait(QOR_TEST_ESPERA_MS));
    }
};

QOR_DB_TEST(TestAdmConfig)

#include "tst_admconfig.moc"
