#pragma once
// For benchmarks and tests only: a look at the statements the program prepares, so that
// a benchmark can run the same reads raw beside the screen that made them.

#include <QString>
#include <functional>

namespace fb {

// Called with the text of every statement prepared on any connection, in the preparing
// thread; an empty function for none.
void setPrepareObserver(std::function<void(const QString &sql)> observer);

} // namespace fb
