#pragma once
// The test macros every test source sees, like the precompiled header of the tests.
#include <QtTest>
