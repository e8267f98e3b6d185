#pragma once
#include <QWidget>

// Placeholder until its window is built.
class FrmAnual : public QWidget {
    Q_OBJECT
public:
    explicit FrmAnual(QWidget* parent = nullptr);
};
