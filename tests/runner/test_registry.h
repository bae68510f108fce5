#pragma once

// Force-included into every tests/<area>/tst_<unit>.cpp (see tests/CMakeLists.txt): the units of an
// area are linked into one executable, so QTEST_MAIN and its variants register the test class under
// the unit's name instead of defining main(). The shared main (test_main.cpp) runs the class the
// first argument names, with the rest of the command line, exactly as the unit's own main did.

#include <QtTest>

namespace tamvi::test {

using TestClassEntry = int (*)(int argc, char* argv[]);

// Registers the test class of the unit compiled from `sourceFile` (tests/<area>/tst_<unit>.cpp).
bool registerTestClass(const char* sourceFile, TestClassEntry entry);

}  // namespace tamvi::test

#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN

// The body of Qt's QTEST_MAIN_WRAPPER, in a function of the unit's own.
#define TAMVI_TEST_CLASS_ENTRY(TestObject, ...)                        \
  namespace {                                                          \
  int tamviRunTestClass(int argc, char* argv[]) {                      \
    QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
    __VA_ARGS__                                                        \
    TestObject tc;                                                     \
    QTEST_SET_MAIN_SOURCE_PATH                                         \
    return QTest::qExec(&tc, argc, argv);                              \
  }                                                                    \
  [[maybe_unused]] const bool tamviTestClassRegistered =               \
      ::tamvi::test::registerTestClass(__FILE__, &tamviRunTestClass);  \
  }

#define QTEST_MAIN(TestObject) TAMVI_TEST_CLASS_ENTRY(TestObject, QTEST_MAIN_SETUP())
#define QTEST_GUILESS_MAIN(TestObject) \
  TAMVI_TEST_CLASS_ENTRY(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define QTEST_APPLESS_MAIN(TestObject) TAMVI_TEST_CLASS_ENTRY(TestObject)
