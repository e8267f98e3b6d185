#pragma once
#include <QObject>
#include <functional>

class QWidget;

// Work a window does when a field gets the focus (reloading a list, emptying the window).
// Only a real arrival counts: the focus coming back from a list's popup or from another
// window (a message box closing) is not arriving. A database error in the work is shown.
class AlEntrar : public QObject {
    Q_OBJECT
public:
    static void vigila(QWidget* campo, std::function<void()> trabajo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    AlEntrar(QWidget* campo, std::function<void()> trabajo);
    std::function<void()> trabajo_;
};
