// Test helper: inserts rows one transaction each into CONC_TESTE of a database, with
// the Firebird root and lock folder it inherits from the test that starts it.
// Usage: qor_fbinserter <database> <origin> <count>
//        qor_fbinserter --prepare <firebird root> <lock folder> <database>: prepares that root
//        (as the program does at start) and reads a row of the database through it.

#include "FbClient.h"
#include "FbEnvironment.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--prepare")) {
        QString err;
        if (!fb::setupEmbeddedEnvironment(args[2], args[3], &err)) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        try {
            fb::Attachment db;
            db.attach(args[4], QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
            fb::Transaction tr(db);
            fb::Statement st(db, tr, QStringLiteral("select cast('ação' as varchar(10) character set iso8859_1) from rdb$database"));
            st.execute();
            if (!st.fetch() || st.text(0) != QStringLiteral("ação")) {
                std::fprintf(stderr, "the accents came back changed\n");
                return 1;
            }
        } catch (const fb::Error &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
        return 0;
    }
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: qor_fbinserter <database> <origin> <count>\n");
        return 2;
    }
    const int count = args[3].toInt();
    try {
        fb::Attachment db;
        db.attach(args[1], QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        for (int i = 0; i < count; ++i) {
            fb::Transaction tr(db);
            fb::Statement st(db, tr, QStringLiteral("insert into CONC_TESTE (ID, ORIGEM) values (?, ?)"));
            st.bind({fb::Param(i), fb::Param(args[2])});
            st.execute();
            tr.commit();
        }
    } catch (const fb::Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
