#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

// Enter (either key) moves the focus from a field to the one the window names as its next.
// The key goes no further, so a list does not take it as a choice of its own.
class MapaEnter : public QObject {
    Q_OBJECT
public:
    explicit MapaEnter(QObject* padre);
    void enlaza(QWidget* desde, QWidget* hacia);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QHash<QObject*, QPointer<QWidget>> siguiente_;
};
