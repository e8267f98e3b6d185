#pragma once
#include "shell/HuellaFila.h"
#include "catalogues/CAsalariado.h"
#include "shell/ui/TablaCasillas.h"
#include <QWidget>
#include <memory>

class CajaFecha;
class PistasEstado;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class EntradaEnPantalla;
class ValidacionAlSalir;

// Catalogue of the working agent's salaried employees: one employee at a time in the boxes of
// the first tab, the agent's list in the second.
class FrmAsalariado : public QWidget {
    Q_OBJECT
public:
    explicit FrmAsalariado(QWidget* parent = nullptr);

    // From a declaration window: the form with `nit` in its NIT box, modal over `sobre`;
    // returns once it has closed. When the form is already open (from the menu) it is brought
    // forward instead and this returns at once. The caller then tests its NIT again.
    static void abre_modal(const QString& nit, QWidget* sobre);
    // From the update window: the form modeless and empty; returns at once.
    static void abre_sin_esperar();

private:
    void construye();
    void vigila_campos();
    void abre();
    // What the user types counts on leaving; only with the period, without which nothing typed
    // here can be stored (only the NIT box is open then, to look employees up).
    void vigila_lo_tecleado();

    Asalariado lee_controles() const;
    // `huella`: the row as read, before it.
    void muestra(const Asalariado& a, HuellaFila huella);
    void carga_asalariado(const QString& nit);
    // Another employee chosen (its NIT's list, the grid, a stored NIT typed): loaded, or for a NIT
    // nothing stores (`guardado` false) a new one begun under it, unless that would lose what was
    // typed and the user keeps it (see EntradaEnPantalla::cambia_llave).
    void elige_asalariado(const QString& nit, bool guardado = true);
    void limpia_asalariado();
    void limpia_datos_asalariado();
    void llena_lista_nits();
    void llena_grid_asalariados();

    bool comprueba_nit();
    bool comprueba_inicio();
    bool comprueba_fin();
    bool obligatorios_completos();
    bool graba();
    void elimina();
    void limpia();
    void elige_de_grid(int fila, int columna);

    QTabWidget* Generales;
    QComboBox* Nit;
    QGroupBox* frame_asalariado;
    QLineEdit* txt_Nombre;
    QLineEdit* txt_calle;
    QLineEdit* txt_casa;
    QLineEdit* txt_apto;
    QLineEdit* txt_zona;
    QLineEdit* txt_colonia;
    QComboBox* cmb_depto;
    QComboBox* cmb_muni;
    QLineEdit* txt_tel;
    QLineEdit* txt_fax;
    QLineEdit* txt_pos;
    QLineEdit* txt_mail;
    CajaFecha* txt_finicio;
    CajaFecha* txt_ffin;
    QTableWidget* Consulta;
    QPushButton* cmd_Grabar;
    QPushButton* cmd_Limpiar;
    QPushButton* cmd_Eliminar;
    QPushButton* cmd_Salir;
    PistasEstado* pistas_;
    ValidacionAlSalir* validacion_;
    EntradaEnPantalla* entrada_ = nullptr;
    bool con_periodo_ = false;
    std::unique_ptr<TablaCasillas<Asalariado>> tabla_;
};
