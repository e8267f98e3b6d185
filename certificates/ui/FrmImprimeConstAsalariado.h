#pragma once
#include "platform/TrabajoReporte.h"
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

// The agent's employees' certificates of the working annual period: list, print, delete.
class FrmImprimeConstAsalariado : public QWidget {
    Q_OBJECT
public:
    explicit FrmImprimeConstAsalariado(QWidget* parent = nullptr);

private:
    void carga();
    void prepara_grid();
    void imprime();
    void elimina();

    QLineEdit* TxtNit;
    QLineEdit* txtnombre;
    QLineEdit* TxtMes;
    QLineEdit* TxtAno;
    QTableWidget* grid;
    TrabajoReporte CryF106A;
    QString yy_;
};
