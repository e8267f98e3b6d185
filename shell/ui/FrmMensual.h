#pragma once
#include <QWidget>

class QComboBox;

// Choice of the agent and the month and year worked on (suppliers of the general regime).
class FrmMensual : public QWidget {
    Q_OBJECT
public:
    explicit FrmMensual(QWidget* parent = nullptr);

private:
    void llena_listas();
    void llena_nits();
    void graba();

    QComboBox* CmbNit;
    QComboBox* CmbMes;
    QComboBox* CmbAno;
};
