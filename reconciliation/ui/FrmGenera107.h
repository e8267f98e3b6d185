#pragma once
#include "platform/TrabajoReporte.h"
#include <QWidget>
#include <optional>

class EntradaEnPantalla;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Generation of form 107, the annual declaration of the reconciliation: the twelve months typed
// one at a time from the forms 105, the preview under a new form number, the save and the print.
class FrmGenera107 : public QWidget {
    Q_OBJECT
public:
    explicit FrmGenera107(QWidget* parent = nullptr);

private:
    void carga();
    bool comprueba_mes();
    bool comprueba_numero(QLineEdit* caja);
    bool valida_mes();
    void graba_mes();
    bool valida_meses();
    // True when the month was kept for the declaration.
    bool grabar_mes();
    void preview();
    // True when the declaration was stored.
    bool grabar();
    void imprimir();
    void limpia_declaracion();
    void limpia_mes();
    void interruptores(bool activos);

    QGroupBox* Frame1;
    QLineEdit *TxtDel, *TxtAl, *Nit, *Nombre;
    QComboBox* cmb_mes;
    QLineEdit *Casilla8, *Casilla9, *Casilla10, *Casilla11, *Casilla12, *Casilla13, *Casilla30, *Casilla31;
    QPushButton *GrabaMes, *Grabar, *Limpiar, *Preview, *Imprimir, *Salir;
    TrabajoReporte CryF1079;
    EntradaEnPantalla* entrada_;
    // The agent's declaration is stored and no preview in this opening has drawn a number since
    // it was: the print shows the stored form. Unknown while it could not be read.
    std::optional<bool> declaracion_grabada_ = false;
};
