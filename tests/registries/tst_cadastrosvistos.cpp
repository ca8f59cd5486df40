// Every registry screen with a record found by its code: a new record typed with its
// defaults untouched, saved by F2 and loaded again by its code shows in each control what
// its row holds, and what was shown before the save is what was written. (The rights
// screens, the special accesses, the system configuration and parameters edit no record
// of their own by a code: they are not in the table.)

#include "CadastroTestSupport.h"

#include "UAdmConfig.h"
#include "UAdmGrpUsua.h"
#include "UAdmUsua.h"
#include "UCadCid.h"
#include "UCadCliFor.h"
#include "UCadFil.h"
#include "UCadFunc.h"
#include "UCadPais.h"
#include "UCadTipo.h"
#include "UCadUF.h"
#include "UQorControles.h"
#include "UQorLogin.h"
#include "USysGrpTela.h"
#include "USysTela.h"
#include "USysTpSistema.h"

#include <QTabWidget>

using qortest::CadastroFixture;

namespace {

// One screen of the walk: how it opens, what is typed into its key and into the fields a
// save requires (field name and text, typed and left by Tab), where its row is and which
// column gives the code typed to load it again.
struct TelaVista
{
    std::function<TfQorCadastro *(CadastroFixture &)> abre;
    QString chaveDigitada;
    // each field by the screen's own pointer, with its text (a check box is ticked by Space)
    QList<QPair<std::function<QWidget *(TfQorCadastro *)>, QString>> campos;
    QString tabela;
    QString onde;        // finds the saved row
    QString colunaChave; // its value typed into the key to load it again
    // typed before the key, after the open and after F5 (the company of a branch)
    QList<QPair<std::function<QWidget *(TfQorCadastro *)>, QString>> antesDaChave;
    // controls whose shown value may change between the save and the load: stamps the
    // save writes (the day of registration), with the reason
    QStringList carimbos;
    // shown as a text of their own, not as the column holds them (the status' name)
    QStringList textos;
};

// A field of a screen of class F by its member.
template <class F, class C>
std::function<QWidget *(TfQorCadastro *)> membroVisto(C *F::*membro)
{
    return [membro](TfQorCadastro *f) -> QWidget * { return static_cast<F *>(f)->*membro; };
}

template <class F>
std::function<TfQorCadastro *(CadastroFixture &)> abreVista(std::function<void(CadastroFixture &)> prepara = {})
{
    return [prepara](CadastroFixture &fx) -> TfQorCadastro * {
        if (prepara)
            prepara(fx);
        return fx.open<F>();
    };
}

QMap<QString, TelaVista> telasVistas()
{
    QMap<QString, TelaVista> t;
    t[QStringLiteral("CAD1800 tipos")] = {abreVista<TfCadTipo>(), QString(),
                                           {{membroVisto(&TfCadTipo::deTipo), QStringLiteral("CAIXA")}},
                                           QStringLiteral("cadTipo"), QStringLiteral("deTipo = 'CAIXA'"),
                                           QStringLiteral("cdTipo"), {}, {}, {}};
    t[QStringLiteral("CAD1600 países")] = {abreVista<TfCadPais>([](CadastroFixture &fx) {
                                                fx.exec(QStringLiteral("delete from cadUF"));
                                                fx.exec(QStringLiteral("delete from cadPais"));
                                            }),
                                            QString(),
                                            {{membroVisto(&TfCadPais::nmpais), QStringLiteral("BRASIL")}},
                                            QStringLiteral("cadPais"), QStringLiteral("nmPais = 'BRASIL'"),
                                            QStringLiteral("cdPais"), {}, {}, {}};
    t[QStringLiteral("CAD1500 estados")] = {abreVista<TfCadUF>([](CadastroFixture &fx) {
                                                 fx.exec(QStringLiteral("insert into cadPais (cdPais, nmPais) values "
                                                                        "('010', 'ARGENTINA')"));
                                             }),
                                             QStringLiteral("XX"),
                                             {{membroVisto(&TfCadUF::NmUF), QStringLiteral("ESTADO X")},
                                              {membroVisto(&TfCadUF::cdPais), QStringLiteral("10")}},
                                             QStringLiteral("cadUF"), QStringLiteral("cdUF = 'XX'"),
                                             QStringLiteral("cdUF"), {}, {}, {}};
    t[QStringLiteral("CAD2100 filiais")] = {abreVista<TfCadFil>([](CadastroFixture &fx) {
                                                 fx.exec(QStringLiteral("insert into cadEmp (cdEmp, nmEmp) values "
                                                                        "('02', 'SEGUNDA')"));
                                             }),
                                             QString(),
                                             {{membroVisto(&TfCadFil::NmFil), QStringLiteral("NOVA")}},
                                             QStringLiteral("cadFil"), QStringLiteral("nmFil = 'NOVA'"),
                                             QStringLiteral("cdFilEmp"),
                                             {{membroVisto(&TfCadFil::cdEmp), QStringLiteral("2")}}, {}, {}};
    t[QStringLiteral("CAD1300 cidades")] = {abreVista<TfCadCid>([](CadastroFixture &fx) {
                                                 fx.exec(QStringLiteral("insert into cadUF (cdUF, nmUF) values "
                                                                        "('XX', 'ESTADO X')"));
                                             }),
                                             QString(),
                                             {{membroVisto(&TfCadCid::nmCid), QStringLiteral("CAMPINAS")},
                                              {membroVisto(&TfCadCid::cdUF), QStringLiteral("XX")}},
                                             QStringLiteral("cadCid"), QStringLiteral("nmCid = 'CAMPINAS'"),
                                             QStringLiteral("cdCid"), {}, {}, {}};
    t[QStringLiteral("CAD1400 parceiros")] = {abreVista<TfCadCliFor>([](CadastroFixture &) {
                                                   pDefineFilial(QStringLiteral("01"));
                                               }),
                                               QString(),
                                               {{membroVisto(&TfCadCliFor::NmCliFor), QStringLiteral("NOVO PARCEIRO")},
                                                {membroVisto(&TfCadCliFor::idCli), QString()}},
                                               QStringLiteral("cadCliFor"),
                                               QStringLiteral("nmCliFor = 'NOVO PARCEIRO'"),
                                               QStringLiteral("cdCliFor"), {},
                                               // the insert writes the day; the load shows it
                                               {QStringLiteral("dtCad")},
                                               // the status is shown by its name, "Alterado por"
                                               // by the user who registered a partner never changed
                                               {QStringLiteral("tpStatus"), QStringLiteral("cdUsuaAlt")}};
    t[QStringLiteral("CAD1700 funcionários")] = {abreVista<TfCadFunc>([](CadastroFixture &fx) {
                                                      fx.exec(QStringLiteral("insert into cadUF (cdUF, nmUF) values "
                                                                             "('XX', 'ESTADO X')"));
                                                      fx.exec(QStringLiteral("insert into cadCid (cdCid, nmCid, cdUF) "
                                                                             "values ('0010', 'CAMPINAS', 'XX')"));
                                                      fx.exec(QStringLiteral("insert into cadCep (cdCid, cdCep, "
                                                                             "nmLogra) values ('0010', '11000000', "
                                                                             "'RUA A')"));
                                                  }),
                                                  QString(),
                                                  {{membroVisto(&TfCadFunc::NmFunc), QStringLiteral("JOAO DA SILVA")},
                                                   {membroVisto(&TfCadFunc::TpFunc), QStringLiteral("F")},
                                                   {membroVisto(&TfCadFunc::CdCid), QStringLiteral("10")},
                                                   {membroVisto(&TfCadFunc::CdCep), QStringLiteral("11000000")}},
                                                  QStringLiteral("cadFunc"), QStringLiteral("nmFunc = 'JOAO DA SILVA'"),
                                                  QStringLiteral("cdFunc"), {}, {}, {}};
    t[QStringLiteral("ADM1300 grupos de usuários")] = {abreVista<TfAdmGrpUsua>(), QStringLiteral("77"),
                                                       {{membroVisto(&TfAdmGrpUsua::deGrpUsua), QStringLiteral("BALANCA")}},
                                                       QStringLiteral("admGrpUsua"),
                                                       QStringLiteral("cdGrpUsua = '77'"),
                                                       QStringLiteral("cdGrpUsua"), {}, {}, {}};
    t[QStringLiteral("SYS1200 grupos de telas")] = {abreVista<TfSysGrpTela>(), QStringLiteral("77"),
                                                {{membroVisto(&TfSysGrpTela::DeGrpTela), QStringLiteral("GRUPO NOVO")}},
                                                QStringLiteral("SysGrpTela"), QStringLiteral("cdGrpTela = '77'"),
                                                QStringLiteral("cdGrpTela"), {}, {}, {}};
    t[QStringLiteral("ADM1200 usuários")] = {abreVista<TfAdmUsua>(), QStringLiteral("NOV"),
                                              {{membroVisto(&TfAdmUsua::NmUsua), QStringLiteral("NOVATO")}},
                                              QStringLiteral("admUsua"), QStringLiteral("cdUsua = 'nov'"),
                                              QStringLiteral("cdUsua"), {}, {}, {}};
    t[QStringLiteral("SYS1100 telas")] = {abreVista<TfSysTela>(), QStringLiteral("SYS1700"),
                                           {{membroVisto(&TfSysTela::DeTela), QStringLiteral("TELA X")},
                                            {membroVisto(&TfSysTela::cdObj), QStringLiteral("SYSX")},
                                            {membroVisto(&TfSysTela::CdGrpTela), QStringLiteral("SYS")}},
                                           QStringLiteral("SysTela"), QStringLiteral("cdTela = 'SYS1700'"),
                                           QStringLiteral("cdTela"), {}, {}, {}};
    t[QStringLiteral("SYS1500 tipos de sistema")] = {abreVista<TfSysTpSistema>(), QStringLiteral("77"),
                                                      {{membroVisto(&TfSysTpSistema::DeTpSistema), QStringLiteral("TIPO X")}},
                                                      QStringLiteral("SysTpSistema"),
                                                      QStringLiteral("deTpSistema = 'TIPO X'"),
                                                      QStringLiteral("cdTpSistema"), {}, {}, {}};
    auto adm = [](const char *n) {
        return [n](TfQorCadastro *f) { return static_cast<TfAdmConfig *>(f)->Campo(QString::fromLatin1(n)); };
    };
    t[QStringLiteral("ADM1100 configuração da filial")] = {abreVista<TfAdmConfig>([](CadastroFixture &fx) {
                                                        qortest::addBranch(fx.db(), "02", "FILIAL DOIS", "01", "02");
                                                    }),
                                                    QStringLiteral("02"),
                                                    // the choices a save requires, the others as proposed
                                                    {{adm("tpCstPro"), QStringLiteral("U")},
                                                     {adm("idValEst"), QStringLiteral("S")},
                                                     {adm("idAlertVnd"), QStringLiteral("N")}},
                                                    QStringLiteral("admConfig"), QStringLiteral("cdFil = '02'"),
                                                    QStringLiteral("cdFil"), {}, {}, {}};
    return t;
}

// A control's shown value in the row's terms: codes of combo boxes, a check box's stored
// value, a date as yyyy-MM-dd, a number as its value, a masked code without its mask.
QString mostradoNoCampo(QWidget *w)
{
    switch (fTipoComponente(w)) {
    case tkComboEdit: {
        auto *c = static_cast<TQorComboEdit *>(w);
        return (c->inputMask().isEmpty() ? c->Text() : c->GetUnmaskedText()).trimmed();
    }
    case tkEdit:
        return static_cast<TQorEdit *>(w)->text().trimmed();
    case tkDateEdit: {
        const QString d = static_cast<TQorDateEdit *>(w)->Date();
        return d.isEmpty() ? d : QDate::fromString(d, QStringLiteral("MM/dd/yyyy")).toString(Qt::ISODate);
    }
    case tkNumericEdit: {
        const QString n = static_cast<TQorNumericEdit *>(w)->Text().trimmed();
        bool ok = false;
        const double v = QString(n).replace(u',', u'.').toDouble(&ok);
        return n.isEmpty() || !ok ? n : QString::number(v, 'g', 15);
    }
    case tkComboBox:
        return static_cast<TQorComboBox *>(w)->Value();
    case tkMemo:
        return static_cast<TQorMemo *>(w)->Text().trimmed();
    case tkCheckBox:
        return static_cast<TQorCheckBox *>(w)->Value();
    default:
        return QString();
    }
}

// Every field of the screen (the key apart): by the column the screen writes it to, else
// by its name, else by its place among the fields.
QMap<QString, QString> vistaDaTela(TfQorCadastro *f, QWidget *chave)
{
    QHash<QWidget *, QString> colunas;
    for (const auto &c : f->Colunas())
        colunas.insert(c.second, c.first);
    QMap<QString, QString> m;
    int n = 0;
    for (QWidget *w : f->findChildren<QWidget *>()) {
        const int k = fTipoComponente(w);
        if (k == tkOutro || k == tkGrid || k == tkRadioGroup || k == tkLabel)
            continue;
        ++n;
        // the key, and the hidden code some screens number on save in its place
        if (w == chave || w == f->ChaveGravacao)
            continue;
        QString nome = colunas.value(w, w->objectName());
        if (nome.isEmpty())
            nome = QStringLiteral("#%1").arg(n);
        m.insert(nome, mostradoNoCampo(w));
    }
    return m;
}

// The saved row, column (upper case) by value, in the same terms.
QMap<QString, QString> linhaGravada(CadastroFixture &fx, const QString &tabela, const QString &onde)
{
    QMap<QString, QString> m;
    fb::Transaction tr(fx.db());
    fb::Statement st(fx.db(), tr, QStringLiteral("select * from %1 where %2").arg(tabela, onde));
    st.execute();
    if (st.fetch())
        for (int i = 0; i < st.columnCount(); ++i) {
            QString v;
            if (!st.isNull(i)) {
                const QVariant x = st.value(i);
                if (x.userType() == QMetaType::QDate)
                    v = x.toDate().toString(Qt::ISODate);
                else if (x.userType() == qMetaTypeId<Currency>() || x.userType() == QMetaType::LongLong
                         || x.userType() == QMetaType::Int || x.userType() == QMetaType::Double)
                    v = QString::number(st.toDouble(i), 'g', 15);
                else
                    v = st.text(i).trimmed();
            }
            m.insert(st.column(i).name.toUpper(), v);
        }
    st.close();
    tr.commit();
    return m;
}

// What differs between a screen's fields and the row, field by field (the fields named as
// a column of the table).
QStringList diferencasVistas(const QMap<QString, QString> &campos, const QMap<QString, QString> &registro,
                       const QStringList &ignora)
{
    QStringList d;
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        const QString coluna = it.key().toUpper();
        if (!registro.contains(coluna) || ignora.contains(it.key()))
            continue;
        if (registro.value(coluna) != it.value())
            d << QStringLiteral("%1 mostra [%2], registro [%3]").arg(it.key(), it.value(), registro.value(coluna));
    }
    return d;
}

// Types each field's text on its page and leaves it by Tab; a check box is ticked by Space
// (left as it is when marcaCaixas is false).
void digitaCampos(TfQorCadastro *f, const QList<QPair<std::function<QWidget *(TfQorCadastro *)>, QString>> &campos,
                  bool marcaCaixas)
{
    for (const auto &c : campos) {
        QWidget *w = c.first(f);
        if (auto *pc = f->findChild<QTabWidget *>())
            for (int i = 0; i < pc->count(); ++i)
                if (pc->widget(i)->isAncestorOf(w))
                    pc->setCurrentIndex(i);
        if (qobject_cast<QCheckBox *>(w)) {
            if (!marcaCaixas)
                continue;
            w->setFocus();
            CadastroFixture::key(Qt::Key_Space);
        } else {
            CadastroFixture::fill(w, c.second);
        }
    }
}

// A new record typed: the fields before the key, the key (or none) left by Tab, the fields a
// save requires; the state the key left the screen in.
TpSituacao novoDigitado(CadastroFixture &fx, const TelaVista &t, TfQorCadastro *f)
{
    digitaCampos(f, t.antesDaChave, true);
    f->Chave->setFocus();
    QApplication::processEvents();
    if (!t.chaveDigitada.isEmpty())
        CadastroFixture::type(t.chaveDigitada);
    CadastroFixture::key(Qt::Key_Tab);
    const TpSituacao estado = fx.state();
    digitaCampos(f, t.campos, true);
    return estado;
}

} // namespace

class TestCadastrosVistos : public QObject
{
    Q_OBJECT
private slots:
    void newRecordShowsItsRow_data()
    {
        QTest::addColumn<QString>("tela");
        for (const QString &n : telasVistas().keys())
            QTest::newRow(n.toUtf8().constData()) << n;
    }
    void newRecordShowsItsRow()
    {
        QFETCH(QString, tela);
        const TelaVista t = telasVistas().value(tela);
        CadastroFixture fx;
        TfQorCadastro *f = t.abre(fx);
        QWidget *chave = f->Chave;
        auto digita = [f](const QList<QPair<std::function<QWidget *(TfQorCadastro *)>, QString>> &campos) {
            digitaCampos(f, campos, true);
        };
        // the key typed (or left blank) and left: a new record, its defaults untouched
        QCOMPARE(novoDigitado(fx, t, f), stInc);
        QVERIFY2(fx.msg.texts().isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        const QMap<QString, QString> antes = vistaDaTela(f, chave);

        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.texts() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(fx.msg.texts().join(u'|')));
        const QMap<QString, QString> registro = linhaGravada(fx, t.tabela, t.onde);
        QVERIFY2(!registro.isEmpty(), "the record was not saved");
        // what was shown is what was written
        const QStringList gravados = diferencasVistas(antes, registro, t.carimbos + t.textos);
        QVERIFY2(gravados.isEmpty(), qPrintable(QStringLiteral("gravado: ") + gravados.join(QStringLiteral("; "))));

        // loaded again by its code: the row, and what was shown before the save
        CadastroFixture::key(Qt::Key_F5);
        digita(t.antesDaChave);
        chave->setFocus();
        QApplication::processEvents();
        CadastroFixture::type(registro.value(t.colunaChave.toUpper()));
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.state(), stAlt);
        const QMap<QString, QString> depois = vistaDaTela(f, chave);
        const QStringList carregados = diferencasVistas(depois, registro, t.textos);
        QVERIFY2(carregados.isEmpty(), qPrintable(QStringLiteral("carregado: ") + carregados.join(QStringLiteral("; "))));
        QStringList mudaram;
        for (auto it = antes.cbegin(); it != antes.cend(); ++it)
            if (!t.carimbos.contains(it.key()) && !t.textos.contains(it.key()) && depois.value(it.key()) != it.value())
                mudaram << QStringLiteral("%1 [%2] -> [%3]").arg(it.key(), it.value(), depois.value(it.key()));
        QVERIFY2(mudaram.isEmpty(), qPrintable(QStringLiteral("mudou: ") + mudaram.join(QStringLiteral("; "))));
        for (const QString &c : t.carimbos)
            QVERIFY2(!depois.value(c).isEmpty(), qPrintable(c));
    }

    // A new record typed and its key passed through again with its code unchanged keeps
    // every field as typed, with no question; F2 then saves what was typed.
    void keyPassedUnchangedKeepsTheTyping_data() { newRecordShowsItsRow_data(); }
    void keyPassedUnchangedKeepsTheTyping()
    {
        QFETCH(QString, tela);
        const TelaVista t = telasVistas().value(tela);
        CadastroFixture fx;
        TfQorCadastro *f = t.abre(fx);
        QWidget *chave = f->Chave;
        QCOMPARE(novoDigitado(fx, t, f), stInc);
        const QMap<QString, QString> antes = vistaDaTela(f, chave);
        const QString codigo = mostradoNoCampo(chave);
        fx.msg.clear();
        for (int vez = 0; vez < 2; ++vez) {
            chave->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), chave);
            CadastroFixture::key(Qt::Key_Tab);
            QApplication::processEvents();
            QVERIFY(QApplication::focusWidget() != chave);
            QCOMPARE(mostradoNoCampo(chave), codigo);
            QCOMPARE(fx.state(), stInc);
            QStringList mudaram;
            const QMap<QString, QString> depois = vistaDaTela(f, chave);
            for (auto it = antes.cbegin(); it != antes.cend(); ++it)
                if (depois.value(it.key()) != it.value())
                    mudaram << QStringLiteral("%1 [%2] -> [%3]").arg(it.key(), it.value(), depois.value(it.key()));
            QVERIFY2(mudaram.isEmpty(), qPrintable(QStringLiteral("mudou: ") + mudaram.join(QStringLiteral("; "))));
        }
        QVERIFY2(fx.msg.texts().isEmpty(), qPrintable(fx.msg.texts().join(u'|')));
        QVERIFY(f->XollaMain->Digitado);
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(!linhaGravada(fx, t.tabela, t.onde).isEmpty(), "the record was not saved");
    }

    // Every refusal of a field a save requires gives that field back: each required field left
    // blank in turn, F2 refuses the save and the cursor stands in that field, where what is
    // typed next goes (on CAD1900 a correction typed after a refusal went into another field
    // and was saved there); F2 then saves the record with it.
    void eachRequiredRefusalGivesItsFieldBack_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<int>("campo");
        const QMap<QString, TelaVista> telas = telasVistas();
        for (auto it = telas.cbegin(); it != telas.cend(); ++it)
            for (int i = 0; i < it->campos.size(); ++i)
                // a check box is no required text; a screen group's caption is not required
                if (!it->campos.at(i).second.isEmpty() && it.key() != QLatin1String("SYS1200 grupos de telas"))
                    QTest::addRow("%s, field %d", qPrintable(it.key()), i) << it.key() << i;
    }
    void eachRequiredRefusalGivesItsFieldBack()
    {
        QFETCH(QString, tela);
        QFETCH(int, campo);
        const TelaVista t = telasVistas().value(tela);
        CadastroFixture fx;
        TfQorCadastro *f = t.abre(fx);
        TelaVista semUm = t;
        const auto faltando = semUm.campos.takeAt(campo);
        QCOMPARE(novoDigitado(fx, semUm, f), stInc);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.texts().size() >= 2, qPrintable(fx.msg.texts().join(u'|')));
        QVERIFY2(linhaGravada(fx, t.tabela, t.onde).isEmpty(), "saved without a field it requires");
        QWidget *esperado = faltando.first(f);
        QTRY_VERIFY2(QApplication::focusWidget() == esperado || esperado->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QStringLiteral("%1 refused, the cursor in %2")
                                    .arg(esperado->objectName(),
                                         QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                     : QStringLiteral("nothing"))));
        // typed where the cursor stands, left by Tab, then saved
        CadastroFixture::type(faltando.second);
        CadastroFixture::key(Qt::Key_Tab);
        QApplication::processEvents();
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.texts() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(fx.msg.texts().join(u'|')));
        QVERIFY2(!linhaGravada(fx, t.tabela, t.onde).isEmpty(), "the record was not saved");
    }

    // After a save the screen shows what was stored. A screen that stays on the record shows
    // the row's own values right after the save, the stamps of the save included (CAD1400
    // showed no status after an insert until the partner was loaded again); a change by a
    // second user shows that user as the one who changed it (CAD1400 kept the first one).
    void savedRecordShowsItsRow_data() { newRecordShowsItsRow_data(); }
    void savedRecordShowsItsRow()
    {
        QFETCH(QString, tela);
        const TelaVista t = telasVistas().value(tela);
        CadastroFixture fx;
        // a second user with the administrator's groups
        qortest::addUser(fx.db(), {.cdUsua = QStringLiteral("seg"), .nmUsua = QStringLiteral("SEGUNDO")});
        fx.exec(QStringLiteral("insert into ADMGRPACESSO (cdUsua, cdGrpUsua) select 'seg', cdGrpUsua from ADMGRPACESSO "
                               "where cdUsua = 'adm'"));
        TfQorCadastro *f = t.abre(fx);
        QWidget *chave = f->Chave;
        bool marcaCaixas = true; // the check boxes are ticked once, by the first user
        auto digita = [f, &marcaCaixas](const QList<QPair<std::function<QWidget *(TfQorCadastro *)>, QString>> &campos) {
            digitaCampos(f, campos, marcaCaixas);
        };
        // right after a save: a screen still on the record shows its row, stamps and all
        auto mostraALinha = [&](const QMap<QString, QString> &registro) -> QString {
            if (fx.state() != stAlt || mostradoNoCampo(chave).isEmpty())
                return QString(); // the screen was cleared for the next record
            const QMap<QString, QString> vista = vistaDaTela(f, chave);
            QStringList d = diferencasVistas(vista, registro, t.textos);
            for (const QString &c : t.textos + t.carimbos)
                if (vista.contains(c) && vista.value(c).isEmpty())
                    d << c + QStringLiteral(" vazio");
            return d.join(QStringLiteral("; "));
        };
        // the key typed (or left blank) and left: a new record, its defaults untouched
        QCOMPARE(novoDigitado(fx, t, f), stInc);
        CadastroFixture::key(Qt::Key_F2);
        QMap<QString, QString> registro = linhaGravada(fx, t.tabela, t.onde);
        QVERIFY2(!registro.isEmpty(), "the record was not saved");
        QString d = mostraALinha(registro);
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("depois da inclusão: ") + d));
        const QString codigo = registro.value(t.colunaChave.toUpper());

        // another user loads it by its code, types its fields again and saves
        pDefineUsuario(QStringLiteral("seg"));
        CadastroFixture::key(Qt::Key_F5);
        digita(t.antesDaChave);
        chave->setFocus();
        QApplication::processEvents();
        CadastroFixture::type(codigo);
        CadastroFixture::key(Qt::Key_Tab);
        QCOMPARE(fx.state(), stAlt);
        marcaCaixas = false;
        digita(t.campos);
        fx.msg.clear();
        CadastroFixture::key(Qt::Key_F2);
        QVERIFY2(fx.msg.texts() == QStringList{QStringLiteral("Confirma inclusão/alteração do registro?")},
                 qPrintable(fx.msg.texts().join(u'|')));
        registro = linhaGravada(fx, t.tabela, t.onde);
        // (where the screen shows who changed it)
        if (vistaDaTela(f, chave).contains(QStringLiteral("cdUsuaAlt")))
            QCOMPARE(registro.value(QStringLiteral("CDUSUAALT")).toLower(), QStringLiteral("seg"));
        d = mostraALinha(registro);
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("depois da alteração: ") + d));
    }
};
QOR_DB_TEST(TestCadastrosVistos)

#include "tst_cadastrosvistos.moc"
