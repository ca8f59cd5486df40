#pragma once
// Shared test support: every test class registers itself with QOR_TEST(Class) (or
// QOR_DB_TEST(Class) when it needs the template database); the build turns each into
// one CTest entry, and one executable per folder runs them.

#include "FbClient.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace qortest {

using Factory = std::function<QObject *()>;
int registerTest(const char *name, Factory factory);

// Folder of the sources (for fixtures) and of the build.
QString sourceDir();
QString binaryDir();

// The Firebird server of the tests labelled "server" (QOR_TEST_SERVER_DIR names the folder
// of tools/firebird-server.sh): its port and the user that owns the databases on it.
struct TestServer
{
    QString dir;
    QString host; // "127.0.0.1/<port>"
    QString user;
    QString password;
    QString sysdbaPassword;
    bool valid() const { return !host.isEmpty(); }
    // "127.0.0.1/<port>:<file>"
    QString pathOf(const QString &file) const { return host + u':' + file; }
    // A free file name in the server's data folder.
    QString newFile(const QString &stem) const;
};
const TestServer &testServer();
// The test runs against the server: TestDatabase copies live in the server's data folder.
inline bool serverMode() { return testServer().valid(); }
// Credentials of the test databases (any on the embedded engine; the server's user there).
QString dbUser();
QString dbPassword();

// A fresh copy of the template database in a temporary folder, per call (against the
// server: in the server's data folder, named "host/port:file").
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }
    // A second, empty database made from the template (for the log database).
    QString copyAs(const QString &fileName) const;
    // Attaches (ISO8859_1) with the fixed test credentials.
    std::unique_ptr<fb::Attachment> attach() const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    mutable QStringList m_serverFiles;
};

// Runs one statement (with its parameters) in its own committed transaction.
void exec(fb::Attachment &db, const QString &sql, const std::vector<fb::Param> &params = {});
// The first column of the first row as text; empty when there is no row or it is null.
QString scalar(fb::Attachment &db, const QString &sql);
// Asks `sql` (a count) again every few milliseconds until it is no longer 0: true; false once
// `desiste` is set first (from another thread: the test gave up waiting).
bool esperaContagem(fb::Attachment &db, const QString &sql, const std::atomic<bool> &desiste);

// A double click as a mouse gives it: press, release, double click, release. QTest's own
// double click on a widget ends with the button still down, which every later key and click
// of the process then sees as "with the mouse button held".
void doubleClick(QWidget *w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);

// Closes what a test class left open (popups, windows) and runs the pending deletes, so
// that the next class starts as it would alone.
void closeLeftovers(const QString &testClass);

// Sends text as one key event per character (keyClicks aborts on non-ASCII offscreen).
void typeText(QWidget *w, const QString &text);

// Shows a window and makes it the active one, as the user's click would.
void showActive(QWidget *w);

// While it lives: the object names of the top-level widgets whose window reached the screen
// (its platform window shown, however briefly), in the order they did.
class WindowsShown : public QObject
{
public:
    WindowsShown();
    ~WindowsShown() override;
    QStringList names;
    void clear() { names.clear(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

} // namespace qortest

#define QOR_TEST_REGISTER_(Class) \
    static const int qorTestReg_##Class = ::qortest::registerTest(#Class, [] { return new Class; });
#define QOR_TEST(Class) QOR_TEST_REGISTER_(Class)
#define QOR_DB_TEST(Class) QOR_TEST_REGISTER_(Class)
#define QOR_SERVER_TEST(Class) QOR_TEST_REGISTER_(Class)
