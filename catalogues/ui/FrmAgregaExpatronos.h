#pragma once
#include "shell/HuellaFila.h"
#include <QWidget>
#include <functional>
#include <vector>

class CajaFecha;
class CajaMonto;
class PistasEstado;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class EntradaEnPantalla;
class ValidacionAlSalir;
struct Expatrono;

// Former employers of an employee of the working agent: entry on the first tab, the
// employee's list with its deletion on the second.
class FrmAgregaExpatronos : public QWidget {
    Q_OBJECT
public:
    explicit FrmAgregaExpatronos(QWidget* parent = nullptr);

    // From a declaration window: the form with the employee's and the former employer's NITs
    // in their boxes, modal over `sobre`; returns once it has closed, and the caller then reloads
    // the employee's former employers itself. A form already open from the menu is left as it is
    // (the user's typing there is not touched) and this one is shown over it all the same, so the
    // declaration waits for what the user stores here.
    static void abre_modal(const QString& nit_sujeto, const QString& nit_expatrono, QWidget* sobre);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void construye();
    void vigila_campos();
    void abre();

    // `huella`: the row as read, before it.
    void muestra(const Expatrono& e, HuellaFila huella);
    void Limpiar();
    void Agregar();
    // An empty entry, under the employee's NIT `sujeto` (none for Limpiar), the focus in the
    // first box left to type.
    void empieza_otra(const QString& sujeto);
    void seteagrid();
    void carga_nits_sujeto();
    void vacia_lista();
    void llena_grid_expatronos();
    // The key the two NIT boxes show, once both hold a valid one: the stored row under it loaded
    // (carga).
    void toma_llave();
    void carga(const QString& sujeto, const QString& expatrono);
    void elige_nit_consulta();
    void toma_de_grid();
    void elimina();
    bool valida_obligatorios_expatrono();
    bool graba();

    bool comprueba_nit(QLineEdit* caja, int parte);
    bool comprueba_renta();
    bool comprueba_retencion();
    bool comprueba_inicio();
    bool comprueba_fin();

    QGroupBox* Marco;
    QLineEdit* TxtDel;
    QLineEdit* TxtAl;
    QLineEdit* txt_nitagente;
    QLineEdit* Nombre;
    QTabWidget* Generales;
    QLineEdit* txtSujeto;
    QLineEdit* txtNit;
    QLineEdit* txtNombre;
    CajaMonto* txtRenta;
    CajaMonto* txt_reten;
    CajaFecha* FechaInicio;
    CajaFecha* FechaFin;
    QComboBox* CmbNitConsulta;
    QTableWidget* grid;
    QPushButton* Eliminar;
    QPushButton* Grabar;
    QPushButton* Agregar_;
    QPushButton* cmd_Limpiar;
    QPushButton* cmd_Salir;
    PistasEstado* pistas_;
    ValidacionAlSalir* validacion_;
    EntradaEnPantalla* entrada_ = nullptr;

    // The entry's boxes in the order Enter goes through them, each with what the save says when
    // it is left empty: the one list of them that Enter, what counts as typed (the first two,
    // the NITs, being the entry's key), the emptyings and the save's check go through.
    struct CasillaEntrada {
        QLineEdit* caja;
        const char* falta;
    };
    std::vector<CasillaEntrada> casillas_;
};
