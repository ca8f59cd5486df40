#pragma once
// Shared test support: every test class registers itself with QOR_TEST(Class) (or
// QOR_DB_TEST(Class) when it needs the template database); the build turns each into
// one CTest entry, and one executable per folder runs them.

#include "FbClient.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

namespace qortest {

using Factory = std::function<QObject *()>;
int registerTest(const char *name, Factory factory);

// Folder of the sources (for fixtures) and of the build.
QString sourceDir();
QString binaryDir();

// A fresh copy of the template database in a temporary folder, per call.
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
};

// Runs one statement (with its parameters) in its own committed transaction.
void exec(fb::Attachment &db, const QString &sql, const std::vector<fb::Param> &params = {});
// The first column of the first row as text; empty when there is no row or it is null.
QString scalar(fb::Attachment &db, const QString &sql);

// Closes what a test class left open (popups, windows) and runs the pending deletes, so
// that the next class starts as it would alone.
void closeLeftovers(const QString &testClass);

// Sends text as one key event per character (keyClicks aborts on non-ASCII offscreen).
void typeText(QWidget *w, const QString &text);

} // namespace qortest

#define QOR_TEST_REGISTER_(Class) \
    static const int qorTestReg_##Class = ::qortest::registerTest(#Class, [] { return new Class; });
#define QOR_TEST(Class) QOR_TEST_REGISTER_(Class)
#define QOR_DB_TEST(Class) QOR_TEST_REGISTER_(Class)
