#pragma once
#include <QWidget>

class QTableWidget;

// The errors of a load: each line of its log as a row, the line number and the message.
// It reads the log once, when it opens.
class VeErrores : public QWidget {
    Q_OBJECT
public:
    // `duenio`: the load window, which the viewer stays above.
    VeErrores(const QString& log, QWidget* duenio);

private:
    QTableWidget* grid;
};
