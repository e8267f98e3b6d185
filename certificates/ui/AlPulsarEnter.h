#pragma once
#include <QObject>
#include <functional>

class QWidget;

// Work a window does when Enter (either key) is pressed in a field; the key goes no further.
// A database error in the work is shown.
class AlPulsarEnter : public QObject {
    Q_OBJECT
public:
    static void vigila(QWidget* campo, std::function<void()> trabajo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    AlPulsarEnter(QWidget* campo, std::function<void()> trabajo);
    std::function<void()> trabajo_;
};
