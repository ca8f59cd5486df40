#pragma once
// For benchmarks and tests only: a look at the statements the program prepares, so that
// a benchmark can run the same reads raw beside the screen that made them, and at every
// request this layer makes of the client library, so that a benchmark can tell which of
// them went to the server.

#include <QString>
#include <functional>

namespace fb {

// Called with the text of every statement prepared on any connection, in the preparing
// thread; an empty function for none.
void setPrepareObserver(std::function<void(const QString &sql)> observer);

// Called after every call into the client library that may talk to the server: `call`
// names it ("prepare", "execute", "fetch", "close", "start", "commit", ...), `sql` is the
// statement's text where there is one. An empty function for none.
void setCallObserver(std::function<void(const char *call, const QString &sql)> observer);

// Forgets every description kept by Statement::keepDescription, as a process just started
// has none.
void forgetKeptDescriptions();

} // namespace fb
