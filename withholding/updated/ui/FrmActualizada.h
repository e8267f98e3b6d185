#pragma once
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include "withholding/comun/ExpatronosDelCalculo.h"
#include "shell/PeriodoDeVentana.h"
#include "withholding/updated/CActualizada.h"
#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class PistasEstado;
class ValidacionAlSalir;

// Mid-year update of an employee's projection: the employee is chosen, the update (or else the
// projection) is loaded, the month chosen, the amounts corrected, computed and saved.
class FrmActualizada : public QWidget {
    Q_OBJECT
public:
    explicit FrmActualizada(QWidget* parent = nullptr);

private:
    void construye();
    void carga();
    void carga_meses();
    void carga_nits();

    // The model from the boxes, a routine over it, the boxes from the model.
    ModeloActualizada lee() const;
    void muestra(const ModeloActualizada& m);
    // Computes; anything but Calculado disables Grabar.
    ResultadoActualizada calcula();
    // Before a computation that may be saved: the former employers stored now, shown and kept.
    void toma_expatronos();

    bool elige_empleado();            // Casilla3 left
    void empleado_de_la_lista();      // an item of Casilla3 chosen
    bool revisa_renta_neta();         // casilla21 left
    bool revisa_renta_otro(int fila); // casilla24, 27, 30 left
    bool revisa_deduccion(QLineEdit* caja);
    bool revisa_nit_otro(QLineEdit* caja);
    bool revisa_nombre_otro(QLineEdit* caja);
    bool revisa_mes();
    bool revisa_credito();
    bool revisa_nit_expatrono(QLineEdit* caja);

    void pulsa_calcular();
    void pulsa_grabar();
    void pulsa_eliminar();
    void pulsa_limpiar();

    QLineEdit* caja(const char* nombre) const;
    void foco(QWidget* w);

    std::unique_ptr<TablaDeclaracion<ModeloActualizada>> tabla_;
    PeriodoDeVentana periodo_;  // the agent and period loaded, which the header shows
    ExpatronosDelCalculo expatronos_;  // the former employers the computation Grabar saves counted
    ValidacionAlSalir* validacion_ = nullptr;
    PistasEstado* pistas_ = nullptr;
    QComboBox* Casilla3 = nullptr;
    QComboBox* cmb_meses = nullptr;
    QPushButton* Grabar = nullptr;
    QPushButton* Limpiar = nullptr;
    QPushButton* Calcular = nullptr;
    QPushButton* Eliminar = nullptr;
    QPushButton* Command4 = nullptr;
};
