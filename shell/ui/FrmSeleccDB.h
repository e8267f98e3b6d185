#pragma once
#include <QWidget>

// Placeholder until its window is built.
class FrmSeleccDB : public QWidget {
    Q_OBJECT
public:
    explicit FrmSeleccDB(QWidget* parent = nullptr);
};
