#pragma once
#include <QWidget>

// Placeholder until its window is built.
class FrmMensual : public QWidget {
    Q_OBJECT
public:
    explicit FrmMensual(QWidget* parent = nullptr);
};
