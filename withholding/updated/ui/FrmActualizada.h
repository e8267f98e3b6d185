#pragma once
#include "withholding/comun/ui/CuerpoDeclaracion.h"
#include "withholding/updated/CActualizada.h"
#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;

// Mid-year update of an employee's projection: the employee is chosen, the update (or else the
// projection) is loaded, the month chosen, the amounts corrected, computed and saved.
class FrmActualizada : public QWidget {
    Q_OBJECT
public:
    explicit FrmActualizada(QWidget* parent = nullptr);

private:
    void crea_filas_propias();
    void vigila_casillas();
    void carga_meses();
    void carga_nits();

    QLineEdit* caja(QString ModeloActualizada::*campo) const { return cuerpo_.caja(campo); }
    // Computes; anything but Calculado disables Grabar.
    ResultadoActualizada recalcula();
    // Before a computation that may be saved: the former employers stored now, shown and kept.
    void toma_expatronos();
    // The window emptied, the month back to the current one, the focus on the employee list.
    void vacia_ventana();
    // An employee with neither update nor projection: told, and the window emptied.
    void sin_proyectada();

    bool sale_de_nit();                 // Casilla3 left
    bool toma_nit();
    bool admite_sujeto(const QString& nit);
    void carga_sujeto(const QString& nit);
    void elige_de_lista();              // an item of Casilla3 chosen
    // Whether choosing `nit` loads that employee (see EntradaEnPantalla::cambia_llave).
    bool cambia_empleado(const QString& nit);
    bool sale_de_renta();               // casilla21 left
    bool sale_de_mes();
    bool sale_de_credito();

    void calcula();
    // True when the window was emptied by the save (stored, or the stored one kept at the
    // user's word).
    bool graba();
    void elimina();
    void limpia();

    void enfoca(QWidget* w);

    CuerpoDeclaracion<ModeloActualizada> cuerpo_;
    QComboBox* meses_ = nullptr;
};
