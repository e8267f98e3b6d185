#pragma once
#include <QGuiApplication>

// The wait cursor for as long as the object lives: whichever way the work ends (a return, an
// error), the user's cursor comes back.
class CursorEspera {
public:
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};
