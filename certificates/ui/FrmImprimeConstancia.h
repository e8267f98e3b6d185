#pragma once
#include "certificates/ui/PiezasConstancias.h"
#include "shell/PeriodoDeVentana.h"
#include "platform/TrabajoReporte.h"
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Printing of a general-regime certificate of one supplier in the working month.
class FrmImprimeConstancia : public QWidget {
    Q_OBJECT
public:
    explicit FrmImprimeConstancia(QWidget* parent = nullptr);

private:
    void carga();
    void carga_proveedores_impresion();
    void seteagrid();
    void lista_constancias_proveedor();
    void imprime();

    QLineEdit* TxtMes;
    QLineEdit* TxtAno;
    QLineEdit* TxtNit;
    QLineEdit* txtnombre;
    QComboBox* CmbNitProveedorConsulta;
    QTableWidget* grid;
    QPushButton* Imprimir;
    TrabajoReporte reporte;

    // The agent and month shown at load.
    PeriodoDeVentana periodo_;
};
