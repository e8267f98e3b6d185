/*
 * Sends a failure to whichever framework is running a test, GoogleTest first and then Qt Test, and
 * prints and aborts only when neither is; prueba_ya_fallo asks the same two in the same order.
 */
#include "tests/support/FallaPrueba.h"
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

void falla_prueba(const QString& motivo)
{
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << motivo.toStdString();
        return;
    }
    if (QTest::currentTestFunction()) {
        // A test already failed reports its first fault; more would only repeat the cause.
        if (!QTest::currentTestFailed())
            QTest::qFail(qPrintable(motivo), __FILE__, __LINE__);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(motivo));
    std::abort();
}

bool prueba_ya_fallo()
{
    if (::testing::UnitTest::GetInstance()->current_test_info())
        return ::testing::Test::HasFailure();
    return QTest::currentTestFunction() && QTest::currentTestFailed();
}
