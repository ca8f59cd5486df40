#pragma once
// Thin C++ layer over the Firebird client library (legacy ISC API).
// Nothing above platform/ includes a Firebird header; everything goes through here.
// Text crosses this layer as QString, converted with the Windows-1252 codec; the
// connection character set is ISO8859_1 so the server never transliterates bytes.

#include "Currency.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace fb {

class Error : public std::exception
{
public:
    explicit Error(QString message, int sqlCode = 0, long gdsCode = 0);
    const QString &message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    long gdsCode() const { return m_gdsCode; }
    const char *what() const noexcept override { return m_what.constData(); }

    // Every error code of the server's answer, in order (the first is gdsCode()).
    const std::vector<long> &codes() const { return m_codes; }
    void setCodes(std::vector<long> codes) { m_codes = std::move(codes); }
    // Two transactions met on one row: an update conflict, a deadlock, or a lock that
    // could not be had (after a wait, or without one).
    bool isConflict() const;
    // A primary or unique key would hold a value twice.
    bool isDuplicateKey() const;
    // The link to the database is gone: the server cannot be reached, stopped, shut the
    // database or the connection down, or the network failed under a call. Every later
    // call on that connection fails the same way until it is made again.
    bool isConnectionLost() const;
    // An error of that kind raised by our own layers (a connection known to be lost and
    // not yet made again), so that it is recognised as the server's own would be.
    static Error connectionLost(const QString &message);

private:
    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
    QByteArray m_what;
    std::vector<long> m_codes;
};

enum class Type { Null, Text, Integer, Numeric, Double, Date, Time, Timestamp, TextBlob, BinaryBlob, Boolean };

// A value bound to a statement parameter.
class Param
{
public:
    Param() = default; // NULL
    Param(const QString &text) : m_v(text) {}
    Param(const char *text) : m_v(QString::fromUtf8(text)) {}
    Param(int value) : m_v(qint64(value)) {}
    Param(qint64 value) : m_v(value) {}
    Param(Currency value) : m_v(value) {}
    Param(double value) : m_v(value) {}
    Param(const QDate &value) : m_v(value) {}
    Param(const QTime &value) : m_v(value) {}
    Param(const QDateTime &value) : m_v(value) {}
    Param(const QByteArray &bytes) : m_v(bytes) {} // binary blob content
    static Param null() { return Param(); }
    // Converts a QVariant (as the report engine and screens hold values).
    static Param fromVariant(const QVariant &v);

    using Storage = std::variant<std::monostate, QString, qint64, Currency, double, QDate, QTime, QDateTime, QByteArray>;
    const Storage &storage() const { return m_v; }
    bool isNull() const { return std::holds_alternative<std::monostate>(m_v); }

private:
    Storage m_v;
};

class Transaction;
class Statement;

// What a transaction may do. A read-only read-committed transaction may stay open for
// the life of a connection: the engine starts it already committed, so it holds back
// neither garbage collection nor other transactions, and each statement sees what was
// committed before it began.
enum class Access { ReadWrite, ReadOnly };

// The engine's refusal of a write (a generator step, a selectable procedure that records)
// inside a read-only transaction: the statement has to run again in a read-write one.
inline constexpr long kReadOnlyRefused = 335544361L;
// A call stopped by Attachment::cancel (isc_cancelled).
inline constexpr long kCancelled = 335544794L;

// Pages of cache a connection keeps of its database (of the database's page size, 8 KB for
// those the program creates): written in the header of each database the program creates,
// and of an older one whose header leaves it to the engine's default (0), at start-up; asked
// by every connection, which the embedded engine grants where the header says 0 (a server
// that keeps one cache for all its connections sizes it by its own configuration then). A
// value an administrator wrote in the header is the engine's, whatever a connection asks.
inline constexpr int kPageBuffers = 32768;

// One database connection. `database` is a plain path (embedded engine) or
// "host:path" / "host/port:path" (server).
class Attachment
{
public:
    Attachment();
    ~Attachment();
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

    void attach(const QString &database, const QString &user, const QString &password);
    // Connects `a` to `databaseA` and `b` to `databaseB` with one login, both at once: on a
    // server the round trips of the two overlap. On the waiter's thread the two are one call
    // to wait for (given up, both fail as a lost link). Each failure is its own: `failA` and
    // `failB` get the fb::Error of a connection not made, or nothing.
    static void attachTogether(Attachment &a, const QString &databaseA, Attachment &b, const QString &databaseB,
                               const QString &user, const QString &password, std::exception_ptr &failA,
                               std::exception_ptr &failB);
    // Creates a new database file (dialect 3, ISO8859_1, page size 8192) and stays attached.
    void create(const QString &database, const QString &user, const QString &password, int pageSize = 8192);
    void detach() noexcept;
    // Ends a connection whose link was lost: its end may not reach the server, which may keep
    // it (and what it holds) a while; its number is kept among the lost (lostConnections).
    void detachLost() noexcept;
    // Deletes the attached database (file and all) and ends the connection.
    void drop();
    bool isAttached() const;
    const QString &database() const { return m_database; }
    // The login of the last connection made (in memory only): for a second connection of the
    // program to the same database, made by a thread of its own.
    const QString &user() const { return m_user; }
    const QString &password() const { return m_password; }
    // One round trip to the server: throws fb::Error when the connection is gone.
    void ping();
    // The pages of cache the database's header gives each connection (0: none written, the
    // engine's default of its configuration); one round trip.
    int headerPageBuffers();
    // Writes `pages` in the database's header (0: back to the engine's default), for the
    // connections made from then on, through a connection of its own made with this one's
    // login; throws fb::Error when the login is neither the database's owner nor SYSDBA. This
    // connection keeps the count it was made with; so does a server that keeps one cache for
    // all connections, and the count it answers above, until its last connection ends.
    void setHeaderPageBuffers(int pages);
    // Stops the call the connection is running in another thread (the call fails with
    // kCancelled); nothing when it runs none.
    void cancel() noexcept;
    // Breaks a server connection at once, in the client library: the call it is running in
    // another thread, however long the network holds it, fails as a lost link, and so does
    // every later call until the connection is made again.
    void abort() noexcept;
    // On a server (a "host:path" database), where calls can wait on the network.
    bool isRemote() const { return m_remote; }
    // Counts the connections made on this object: a statement prepared on an earlier
    // one (lost and made again since) is of no use on this one.
    quint64 generation() const { return m_generation; }

    // Runs a statement without parameters or result in its own transaction (DDL, quick writes).
    void executeImmediate(const QString &sql);

    // Numbers of this database's transactions that were prepared for a two-phase commit
    // and never finished (in limbo): their rows stay unreadable until each is settled.
    // Only those let go by their own connection: the server waits, to answer, for the end
    // of one still held by the connection that prepared it (which may yet commit it or roll
    // it back), however long that connection's link hangs.
    std::vector<qint64> limboTransactions();
    enum class TxState { Limbo, Committed, RolledBack, Unknown };
    // What became of a transaction of this database, by its number (not for a transaction
    // of this connection), read from its prepared record (RDB$TRANSACTIONS): a transaction
    // prepared for a two-phase commit keeps it while in limbo and when rolled back, and
    // loses it to its own commit. The engine's transaction inventory is not asked: it
    // marks "committed" a transaction rolled back with all its changes undone too. Limbo
    // also while the connection that prepared it still holds it (it may yet commit or roll
    // it back); Unknown for a number with no record, which either committed or was never
    // prepared: the caller knows which.
    TxState preparedState(qint64 id);
    // Settles a transaction in limbo: reconnects to it by its number, then commits it or
    // rolls it back.
    void resolveLimbo(qint64 id, bool commit);
    // The server's number of this connection (CURRENT_CONNECTION, MON$ATTACHMENT_ID), asked
    // once a connection. While the connection lasts, the number is known as one of this
    // process's connections (ownsConnection).
    qint64 serverId();
    // That number when already asked, else -1.
    qint64 knownServerId() const { return m_serverId; }
    // That number as a statement of this connection read it (CURRENT_CONNECTION, beside what
    // it reads anyway): serverId() then asks the server nothing. The connection counts as one
    // of this process's (ownsConnection, lostConnections) only once serverId() is asked, as
    // when the server is asked. Ignored once known.
    void noteServerId(qint64 id);
    // Whether serverId() has the number without asking the server.
    bool serverIdAtHand() const { return m_serverId >= 0 || m_notedServerId >= 0; }
    // The shortest a request of this connection has taken to be answered, in nanoseconds:
    // measured on the starts of transactions of this connection alone (one request each,
    // next to no work on the server), so about the link's round trip. -1 until one was
    // measured on the present connection, and on a local one.
    qint64 fastestRequestNs() const { return m_fastestRequestNs; }
    // Notes a request's time (Transaction's start).
    void noteRequestTime(qint64 ns) noexcept;
    // Whether `id` numbers a connection of this process to the database `database` that is
    // still in use (made, its number asked, and neither ended nor made again since).
    static bool ownsConnection(const QString &database, qint64 id);
    // Numbers of this process's connections to `database` whose end could not reach the
    // server (a broken link): the server may still hold them, and what they hold. Kept until
    // forgotten.
    static std::vector<qint64> lostConnections(const QString &database);
    static void forgetLostConnection(const QString &database, qint64 id);
    // This process's connections, by database and server number, from the moment their number
    // is known (asked, or noted) until they are certainly ended on the server: those in use,
    // and those lost (forgotten as above; one known only by its noted number, when lost, until
    // the process ends).
    static std::vector<std::pair<QString, qint64>> knownConnections();
    // Called with those connections after each change (one call after another, from the
    // thread that made the change); nothing to stop.
    static void setKnownConnectionsObserver(
        std::function<void(const std::vector<std::pair<QString, qint64>> &)> observer);

    void *handle(); // isc_db_handle*, for Transaction and Statement

    // The connection's kept read-only transaction, started on first use and ended on
    // detach (or by endReadTransaction, after which the next use starts a new one).
    Transaction &readTransaction();
    void endReadTransaction() noexcept;
    // A statement on the kept read transaction, prepared on first use and kept with the
    // connection until detach: for the reads run on every save. The caller closes its
    // cursor when done.
    Statement &readStatement(const QString &sql);
    // Releases the one kept of that text, if any (before the procedure it calls is made
    // again: it would go on reading the procedure as it was when prepared).
    void dropReadStatement(const QString &sql) noexcept;
    // A statement of one's own on the kept read transaction, for a cursor read at the
    // caller's pace: one given back earlier with the same text when there is one (on a
    // server a prepare and a release cost a round trip each), else prepared now. Give it
    // back when done; the connection keeps the last few dozen given back.
    std::unique_ptr<Statement> takeReadStatement(const QString &sql);
    void giveBackReadStatement(std::unique_ptr<Statement> st) noexcept;
    // Releases the statements given back (before a change of structure: a prepared
    // statement holds the tables it reads, which would be found in use).
    void dropIdleStatements() noexcept;

    // Runs `work` (calls on this connection) on a thread of its own while the caller goes
    // on: every later use of the connection through this layer (a transaction started, a
    // statement prepared or run once, a ping, the end of the connection) first waits for
    // it to end. From the program's own thread that wait is a call of the server wait
    // (FbWait.h): past a moment its window, and a give-up breaks the connection, which ends
    // the work with a lost link. The work's own calls on the connection do not wait for it.
    void runBeside(std::function<void()> work);
    // Waits for the work run beside, if any.
    void waitBeside() noexcept;

private:
    struct Beside;
    std::unique_ptr<Beside> m_beside;
    // attach(), the header's page buffers written by the connection when `setPageBuffers` is
    // not negative
    void open(const QString &database, const QString &user, const QString &password, int setPageBuffers);
    // what a connection just made keeps
    void attached(const QString &database, const QString &user, const QString &password, bool remote);

    unsigned int m_handle = 0;
    quint64 m_generation = 0;
    qint64 m_serverId = -1;
    qint64 m_notedServerId = -1; // read beside another statement, not asked yet (noteServerId)
    qint64 m_fastestRequestNs = -1;
    bool m_lost = false;
    QString m_database;
    QString m_user;
    QString m_password;
    bool m_remote = false;
    std::unique_ptr<Transaction> m_read;
    std::map<QString, std::unique_ptr<Statement>> m_readStatements;
    // given back, most recent first
    std::vector<std::pair<QString, std::unique_ptr<Statement>>> m_idle;
};

// A read-committed transaction over one or more attachments. With two attachments,
// commit is two-phase: both databases commit or neither does.
class Transaction
{
public:
    explicit Transaction(Attachment &db, Access access = Access::ReadWrite);
    explicit Transaction(const std::vector<Attachment *> &dbs);
    ~Transaction(); // rolls back if still active
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback() noexcept;
    // First phase of the two-phase commit on its own (the commit then finishes it).
    void prepare();
    // The same, leaving `description` with the transaction while it is in limbo (read
    // back from RDB$TRANSACTIONS) so that a later process can tell how to settle it.
    void prepare(const QByteArray &description);
    // The transaction's number on its (first) database (asked of the server once).
    qint64 id();
    bool isActive() const { return m_handle != 0; }
    // Lets go of the transaction without ending it: a prepared one stays in limbo when
    // the connection ends (for the next connection to settle).
    void release() noexcept { m_handle = 0; }
    void *handle(); // isc_tr_handle*

private:
    friend class Attachment; // restarts its kept read transaction
    void start(const std::vector<Attachment *> &dbs, Access access);
    unsigned int m_handle = 0;
    // the connections it runs on: whether one is on a server, and their handles
    bool m_remote = false;
    std::vector<unsigned int *> m_dbHandles;
    qint64 m_id = -1;
};

struct Column
{
    QString name;  // the column's alias (what the select names it)
    QString field; // the underlying field name
    QString relation;
    Type type = Type::Null;
    int scale = 0; // decimal places of a Numeric
    int length = 0;
};

// A prepared statement. For a select, execute() opens the cursor and fetch() walks it.
class Statement
{
public:
    Statement(Attachment &db, Transaction &tr, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // A select that gave one row (a ticket's, read by its key), read again on any connection
    // of this process to the same database: the description of its values and columns kept
    // from a statement prepared before (keepDescription) makes the statement without asking
    // the server, and execute() sends its text, values and the row's shape in one request
    // that prepares, runs and answers it at once, nothing kept on the server (fetch() hands
    // the row out). nullptr when no description is kept for the text. A select that now gives
    // more rows fails in execute(), as one whose tables changed shape since may: the caller
    // then forgets the description (forgetDescription) and prepares the statement.
    static std::unique_ptr<Statement> described(Attachment &db, Transaction &tr, const QString &sql);
    // Keeps this prepared statement's description for described(), on its database.
    void keepDescription() const;
    static void forgetDescription(const QString &database, const QString &sql);
    // Whether a description is kept for the text on that database.
    static bool isDescribed(const QString &database, const QString &sql);

    const QString &sql() const;
    // The generation of the connection it was prepared on (Attachment::generation).
    quint64 generation() const;
    int paramCount() const;
    void bind(int index, const Param &value); // 0-based
    void bind(const std::vector<Param> &values);

    void execute();
    // The caller is about to read up to `rows` rows of the select (a grid's page, a loop over
    // a result). On a server, where the program's own thread hands its calls to a thread of
    // this layer, that many (up to 256) are read in one hand-over, the execute's included,
    // and fetch() then hands them out without one. Without it a select on that road reads one
    // row per hand-over. A select for update always reads its rows one at a time (a fetch
    // locks its row). Holds until close().
    void expectRows(int rows);
    bool fetch();
    // Reads the next row now (where the work of a select may lie: a sort, a long walk) and
    // keeps it for the next fetch; false at the end.
    bool fetchAhead();
    void close() noexcept;
    bool returnsRows() const;
    qint64 affectedRows();
    // The engine's access plan of the prepared statement ("PLAN ..."), for checks that a
    // statement is served by an index.
    QString plan();

    int columnCount() const;
    const Column &column(int i) const;
    int columnIndex(const QString &name) const; // by alias, case-insensitive; -1 when absent

    bool isNull(int i) const;
    QString text(int i) const;         // CHAR, VARCHAR and text blobs; other types in canonical text
    qint64 toInt64(int i) const;
    Currency toCurrency(int i) const;  // exact for NUMERIC/DECIMAL and integers
    double toDouble(int i) const;
    bool toBool(int i) const;
    QDate toDate(int i) const;
    QTime toTime(int i) const;
    QDateTime toDateTime(int i) const;
    QByteArray toBytes(int i) const;   // raw bytes of a blob or text column
    // The bytes of a CHAR or VARCHAR column in the row buffer, without a copy (valid until
    // the next fetch); false for NULL and every other type.
    bool textBytes(int i, QByteArrayView &bytes) const;
    QVariant value(int i) const;       // Currency travels as QVariant::fromValue<Currency>

private:
    Statement(); // described()
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Runs `first` (its calls on `a`) and `second` (its calls on `b`) at the same time: on a
// server the two requests take the time of one. From the program's own thread the pair is
// one call of the server wait (FbWait.h): its window, its Esc and its give-up cover both
// connections. On an embedded database, or when `a` and `b` are one, they run one after the
// other. Both have ended when it returns; an error of `first` is thrown before one of
// `second`.
void together(Attachment &a, const std::function<void()> &first, Attachment &b, const std::function<void()> &second);

// Registers a callback run when SIGINT/SIGTERM reaches the client library. The library's
// own shutdown is then declined, so the program must end itself (detaching as usual).
// The callback runs on the library's own thread: post to the GUI thread from it.
void onShutdown(void (*callback)(void *arg), void *arg);

// Ends every connection of the process at once, rolling back what is still open; every
// handle is dead afterwards (further calls fail at once). The way out after a signal:
// once SIGINT/SIGTERM has reached the library, detaching an embedded connection one by
// one never returns, while this does. False when, with a server connection whose link
// hangs, it has not ended a second past its time: it is left running, and the process must
// end without waiting on the library (std::_Exit).
bool shutdownClient(unsigned int timeoutMs = 5000);

QString quoteIdentifierText(const QString &text); // 'text' with inner quotes doubled

} // namespace fb
