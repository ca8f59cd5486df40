#include "QorTest.h"

#include "FbClient.h"
#include "FbEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

namespace qortest {

namespace {
std::map<std::string, Factory> &registry()
{
    static std::map<std::string, Factory> r;
    return r;
}
} // namespace

int registerTest(const char *name, Factory factory)
{
    registry()[name] = std::move(factory);
    return 0;
}

QString sourceDir()
{
    const QByteArray v = qgetenv("QOR_SOURCE_DIR");
    return v.isEmpty() ? QStringLiteral(QOR_SOURCE_DIR_DEFAULT) : QString::fromLocal8Bit(v);
}

QString binaryDir()
{
    const QByteArray v = qgetenv("QOR_BINARY_DIR");
    return v.isEmpty() ? QStringLiteral(QOR_BINARY_DIR_DEFAULT) : QString::fromLocal8Bit(v);
}

const TestServer &testServer()
{
    static const TestServer server = [] {
        TestServer s;
        const QString dir = qEnvironmentVariable("QOR_TEST_SERVER_DIR");
        if (dir.isEmpty())
            return s;
        QFile f(dir + QStringLiteral("/server.env"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read %s (run the fbserver fixture)", qPrintable(f.fileName()));
        QHash<QString, QString> v;
        for (const QByteArray &line : f.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                v.insert(QString::fromLatin1(line.left(eq)), QString::fromLatin1(line.mid(eq + 1)).trimmed());
        }
        s.dir = dir;
        s.host = QStringLiteral("127.0.0.1/") + v.value(QStringLiteral("FB_PORT"));
        s.user = v.value(QStringLiteral("FB_USER"));
        s.password = v.value(QStringLiteral("FB_PASSWORD"));
        s.sysdbaPassword = v.value(QStringLiteral("FB_SYSDBA_PASSWORD"));
        return s;
    }();
    return server;
}

QString TestServer::newFile(const QString &stem) const
{
    static int n = 0;
    return QStringLiteral("%1/data/t%2_%3_%4_%5")
        .arg(dir)
        .arg(QCoreApplication::applicationPid())
        .arg(++n)
        .arg(QRandomGenerator::global()->generate(), 0, 36)
        .arg(stem);
}

QString dbUser()
{
    return serverMode() ? testServer().user : QStringLiteral("SYSDBA");
}

QString dbPassword()
{
    return serverMode() ? testServer().password : QStringLiteral("masterkey");
}

static QString templatePath()
{
    // on the server, the template it made itself (owned by its user)
    if (serverMode())
        return testServer().dir + QStringLiteral("/data/template.fdb");
    const QByteArray v = qgetenv("QOR_TEMPLATE_DB");
    return v.isEmpty() ? binaryDir() + QStringLiteral("/template/template.fdb") : QString::fromLocal8Bit(v);
}

// A copy of the template the server may open: in its data folder (whose group it is), for
// its group too.
static QString serverCopy(const QString &stem, QStringList &files)
{
    const QString file = testServer().newFile(stem);
    if (!QFile::copy(templatePath(), file))
        qFatal("cannot copy the server template database %s (run the fbserver fixture)", qPrintable(templatePath()));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    files << file;
    return testServer().pathOf(file);
}

TestDatabase::TestDatabase()
{
    if (serverMode()) {
        m_path = serverCopy(QStringLiteral("qorvane.fdb"), m_serverFiles);
        return;
    }
    m_path = m_dir.filePath(QStringLiteral("qorvane.fdb"));
    if (!QFile::copy(templatePath(), m_path))
        qFatal("cannot copy the template database %s (run the templatedb fixture)", qPrintable(templatePath()));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

TestDatabase::~TestDatabase()
{
    for (const QString &f : std::as_const(m_serverFiles))
        QFile::remove(f);
}

QString TestDatabase::copyAs(const QString &fileName) const
{
    if (serverMode())
        return serverCopy(fileName, m_serverFiles);
    const QString p = m_dir.filePath(fileName);
    QFile::copy(templatePath(), p);
    QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
    return p;
}

std::unique_ptr<fb::Attachment> TestDatabase::attach() const
{
    auto db = std::make_unique<fb::Attachment>();
    db->attach(m_path, dbUser(), dbPassword());
    return db;
}

void exec(fb::Attachment &db, const QString &sql, const std::vector<fb::Param> &params)
{
    fb::Transaction tr(db);
    fb::Statement st(db, tr, sql);
    if (!params.empty())
        st.bind(params);
    st.execute();
    tr.commit();
}

QString scalar(fb::Attachment &db, const QString &sql)
{
    fb::Transaction tr(db);
    fb::Statement st(db, tr, sql);
    st.execute();
    const QString v = st.fetch() && !st.isNull(0) ? st.text(0) : QString();
    st.close();
    tr.commit();
    return v;
}

bool esperaContagem(fb::Attachment &db, const QString &sql, const std::atomic<bool> &desiste)
{
    while (scalar(db, sql).trimmed() == QLatin1String("0")) {
        if (desiste)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    [[maybe_unused]] const bool ativa = QTest::qWaitForWindowActive(w);
}

void typeText(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

void closeLeftovers(const QString &testClass)
{
    // a class's windows, popups and pending deletes must not reach the next class
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    const auto janelas = QApplication::topLevelWidgets();
    for (QWidget *w : janelas) {
        if (!w->isVisible())
            continue;
        qWarning("%s left a window open: %s \"%s\"", qPrintable(testClass), w->metaObject()->className(),
                 qPrintable(w->windowTitle()));
        w->close();
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (const Qt::MouseButtons presos = QGuiApplication::mouseButtons(); presos != Qt::NoButton) {
        qWarning("%s left a mouse button pressed", qPrintable(testClass));
        QWidget solta;
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (presos & b)
                QTest::mouseRelease(&solta, b);
    }
}

void doubleClick(QWidget *w, QPoint pos, Qt::MouseButton button)
{
    // the double click may close or delete what it was given (a look-up accepting its row)
    QPointer<QWidget> alvo(w);
    QTest::mouseDClick(w, button, {}, pos);
    if (alvo) {
        QTest::mouseRelease(alvo, button, {}, pos);
    } else {
        QWidget solta; // the release still ends the press for the rest of the process
        QTest::mouseRelease(&solta, button);
    }
}

// The folders of the user's settings, data and cache, as the test sees them: each must lie
// in the build, where the CTest set-up puts them, so that no setting of the person running
// the tests changes a result and nothing of the tests lands in that person's folders.
// Returns what is wrong, or nothing.
QString foldersOutsideTheBuild()
{
    const QString build = QDir(binaryDir()).canonicalPath();
    QStringList fora;
    for (const char *v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                          "XDG_CONFIG_DIRS"}) {
        const QString valor = qEnvironmentVariable(v);
        const QString dir = QDir(valor).canonicalPath().isEmpty() ? QDir::cleanPath(valor) : QDir(valor).canonicalPath();
        if (valor.isEmpty() || !(dir + u'/').startsWith(build + u'/'))
            fora << QStringLiteral("%1=%2").arg(QString::fromLatin1(v), valor);
    }
    // the program's data folder: unset by the CTest set-up (the program's default then lies below
    // XDG_DATA_HOME); one named from outside must lie in the build as well
    if (const QString casa = qEnvironmentVariable("QORVANE_HOME"); !casa.isEmpty()) {
        const QString dir = QDir(casa).canonicalPath().isEmpty() ? QDir::cleanPath(casa) : QDir(casa).canonicalPath();
        if (!(dir + u'/').startsWith(build + u'/'))
            fora << QStringLiteral("QORVANE_HOME=%1").arg(casa);
    }
    if (fora.isEmpty())
        return {};
    return QStringLiteral("the tests run with folders of their own in the build (%1), not %2: run them with ctest")
        .arg(build, fora.join(QStringLiteral(", ")));
}

WindowsShown::WindowsShown()
{
    qApp->installEventFilter(this);
}

WindowsShown::~WindowsShown()
{
    qApp->removeEventFilter(this);
}

bool WindowsShown::eventFilter(QObject *o, QEvent *e)
{
    // a widget's show event comes before its platform window is shown; the platform window's
    // own comes only when it is
    if (e->type() == QEvent::Show && o->isWindowType())
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == o)
                names << w->objectName();
    return false;
}

} // namespace qortest

int main(int argc, char **argv)
{
    if (const QString fora = qortest::foldersOutsideTheBuild(); !fora.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fora));
        return 1;
    }
    // one Firebird root per run and one lock folder per process
    QTemporaryDir fbDir;
    QString err;
    if (!fb::setupEmbeddedEnvironment(fbDir.filePath(QStringLiteral("root")), fbDir.filePath(QStringLiteral("lock")), &err))
        qFatal("%s", qPrintable(err));

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // argv[1] names one class (or several, separated by commas); further arguments go to
    // QTest (test functions, -v2 ...)
    QStringList args = app.arguments();
    QStringList only;
    if (args.size() > 1 && !args[1].startsWith(u'-')) {
        const QStringList nomes = args[1].split(u',', Qt::SkipEmptyParts);
        bool todas = !nomes.isEmpty();
        for (const QString &n : nomes)
            todas = todas && qortest::registry().count(n.toStdString());
        if (todas) {
            only = nomes;
            args.removeAt(1);
        }
    }
    int failed = 0;
    for (auto &[name, factory] : qortest::registry()) {
        if (!only.isEmpty() && !only.contains(QString::fromStdString(name)))
            continue;
        {
            std::unique_ptr<QObject> test(factory());
            failed += QTest::qExec(test.get(), args);
        }
        qortest::closeLeftovers(QString::fromStdString(name));
    }
    return failed ? 1 : 0;
}
