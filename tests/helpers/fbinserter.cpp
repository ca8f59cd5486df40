// Test helper: inserts rows one transaction each into CONC_TESTE of a database, with
// the Firebird root and lock folder it inherits from the test that starts it.
// Usage: qor_fbinserter <database> <origin> <count>

#include "FbClient.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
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
