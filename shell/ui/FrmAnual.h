#pragma once
#include <QWidget>

class QComboBox;

// Choice of the agent and the annual period worked on (salaried employees).
class FrmAnual : public QWidget {
    Q_OBJECT
public:
    explicit FrmAnual(QWidget* parent = nullptr);

private:
    void carga();
    void graba();
    bool nit_posible(const QString& texto) const;

    QComboBox* CmbNIT;
    QComboBox* ListPerAnual;
};
