#pragma once
#include "platform/TrabajoReporte.h"
#include "shell/ui/InfoPredeterminada.h"
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The monthly ISR summary of the working agent, for a month and year the user picks; the
// working agent and period are shown read-only.
class FrmImprimeResumen : public QWidget {
    Q_OBJECT
public:
    explicit FrmImprimeResumen(QWidget* parent = nullptr);

private:
    void construye();
    void carga();
    void carga_periodos_resumen();
    bool revisa_anio();
    void imprime();

    QGroupBox* Marco;
    InfoPredeterminada info;
    QComboBox* CmbMes;
    QComboBox* CmbAno;
    QPushButton* Imprimir;
    QPushButton* Salir;
    TrabajoReporte CryResumen;
};
