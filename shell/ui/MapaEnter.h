#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// What Enter (either key) does in a window's fields, the one way every window says it: move the
// focus to the field the window names as its next (always, or only while a condition holds), or
// run a piece of the window's work. Either way the key goes no further, so a list does not take
// it as a choice of its own. A database error in the work is shown.
class MapaEnter : public QObject {
    Q_OBJECT
public:
    explicit MapaEnter(QObject* padre);
    void enlaza(QWidget* desde, QWidget* hacia);
    // Moves only while `cuando` holds; otherwise the key does nothing.
    void enlaza(QWidget* desde, QWidget* hacia, std::function<bool()> cuando);
    void al_pulsar(QWidget* campo, std::function<void()> trabajo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Destino {
        QPointer<QWidget> hacia;
        std::function<bool()> cuando;
        std::function<void()> trabajo;
    };
    void vigila(QWidget* campo, Destino destino);

    QHash<QObject*, Destino> destinos_;
};
