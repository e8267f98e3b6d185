#pragma once
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

// The wait cursor for as long as the object lives: over the whole program, or, given a window,
// over that window only (its boxes keep the arrow). Whichever way the work ends (a return, an
// error), the cursor comes back.
class CursorEspera {
public:
    explicit CursorEspera(QWidget* ventana = nullptr) : ventana_(ventana)
    {
        if (ventana)
            ventana->setCursor(Qt::WaitCursor);
        else
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorEspera()
    {
        if (!solo_ventana_)
            QGuiApplication::restoreOverrideCursor();
        else if (ventana_)
            ventana_->unsetCursor();
    }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    QPointer<QWidget> ventana_;
    const bool solo_ventana_ = !ventana_.isNull();
};
