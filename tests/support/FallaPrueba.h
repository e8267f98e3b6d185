#pragma once
#include <QString>

// Fails the running test, GoogleTest or Qt Test alike, with the reason; the test goes on (a
// stand-in reports what it did not expect and answers as a cancel). Outside a test it aborts.
void falla_prueba(const QString& motivo);

// Whether the running test (GoogleTest or Qt Test) has already failed: a stand-in that checks
// what was left over at the end stays quiet then, the first fault being the one to read.
bool prueba_ya_fallo();
