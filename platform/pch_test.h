#pragma once
// The test macros every test source sees, like the precompiled header of the tests.
#include <QtTest>

// A state waited for without a bound of its own: Qt's five seconds are short for a machine
// busy with other work and a build under the sanitizers, where one screen's round can take
// longer. The bound only matters when the state never comes: a test still goes on the moment
// it does.
#define QOR_TEST_ESPERA_MS 60000
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, QOR_TEST_ESPERA_MS)
#undef QTRY_VERIFY2
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, QOR_TEST_ESPERA_MS)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, QOR_TEST_ESPERA_MS)
