#pragma once
#include "catalogues/CProveedor.h"
#include "shell/ui/TablaCasillas.h"
#include <QWidget>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class PistasEstado;
class EntradaEnPantalla;

// Catalogue of the agent's suppliers of the general regime. Modeless from the menu; the
// certificate window shows it modally to register a supplier it does not know yet.
class FrmProveedor : public QWidget {
    Q_OBJECT
public:
    explicit FrmProveedor(QWidget* parent = nullptr);

    // Shows the form with the NIT in its box, modally over `sobre`, and returns once it has
    // closed; when the form is already open from the menu it is brought forward instead and
    // this returns at once. The caller then tests the NIT again itself.
    static void abre_modal(const QString& nit, QWidget* sobre);

    // Enter in the NIT box: the focus goes on to the name.
    void Nit_KeyPress();

private:
    void crea_controles();
    void conecta();

    void entra_en_nit();
    void recarga_nits();
    void limpia();
    void muestra_proveedor(const QString& nit);
    // Another supplier chosen (the NIT's list, the grid, a stored NIT typed): shown, or for a NIT
    // nothing stores (`guardado` false) a new one begun under it, unless that would lose what was
    // typed and the user keeps it (see EntradaEnPantalla::cambia_llave).
    void elige_proveedor(const QString& nit, bool guardado = true);
    void llena_grid_proveedores();
    bool comprueba_nit();
    bool graba();
    void elimina();
    void elige_del_grid(int fila);

    QTabWidget* Generales;
    QGroupBox* Frame1;
    QComboBox* Nit;
    QLineEdit* txtnombre;
    QTableWidget* Consulta;
    QPushButton* Grabar;
    QPushButton* Limpiar;
    QPushButton* Eliminar;
    QPushButton* Command4;
    PistasEstado* pistas_;
    EntradaEnPantalla* entrada_ = nullptr;
    std::unique_ptr<TablaCasillas<Proveedor>> tabla_;
};
