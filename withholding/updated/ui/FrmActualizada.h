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
    ResultadoActualizada recalcula();
    // Before a computation that may be saved: the former employers stored now, shown and kept.
    void toma_expatronos();

    bool sale_de_nit();                 // Casilla3 left
    void elige_de_lista();              // an item of Casilla3 chosen
    bool sale_de_renta();               // casilla21 left
    bool sale_de_renta_otro(int fila);  // casilla24, 27, 30 left
    bool sale_de_deduccion(QLineEdit* caja);
    bool sale_de_nit_otro(QLineEdit* caja);
    bool sale_de_nombre_otro(QLineEdit* caja);
    bool sale_de_mes();
    bool sale_de_credito();
    bool sale_de_expatrono(QLineEdit* caja);

    void calcula();
    void graba();
    void elimina();
    void limpia();

    QLineEdit* caja(const char* nombre) const;
    void enfoca(QWidget* w);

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
