#pragma once
#include <QDialog>

class QIODevice;
class QListWidget;

// The licence window: a read-only list with one entry per line of the licence text. Whoever
// shows it sets its caption; it closes with its own close box.
class reporte : public QDialog {
    Q_OBJECT
public:
    explicit reporte(QWidget* parent = nullptr);

    // Adds each line of the file, first to last. False when the file cannot be opened or a
    // read fails; the list then holds what was read before, and the reading has ended.
    bool carga(const QString& ruta);
    bool carga(QIODevice& origen);

private:
    QListWidget* Lista;
};
