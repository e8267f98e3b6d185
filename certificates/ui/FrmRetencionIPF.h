#pragma once
#include "certificates/ui/PiezasConstancias.h"
#include "shell/PeriodoDeVentana.h"
#include <QString>
#include <QWidget>

class CajaMonto;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class EntradaEnPantalla;

// Entry, listing and deletion of the general-regime withholding certificates of the working
// month. It works on the agent and month it showed at load.
class FrmRetencionIPF : public QWidget {
    Q_OBJECT
public:
    explicit FrmRetencionIPF(QWidget* parent = nullptr);

private:
    void crea_controles();
    void conecta();
    void carga();

    void carga_proveedores();
    void carga_proveedores_consulta();
    void carga_actividades();
    void carga_conceptos();
    void limpia_constancia();
    void limpia_retenido();
    void seteagrid();
    void llena_grid_constancias();

    // An item of the supplier list chosen (a click, the arrow keys, the wheel, typing in the open list).
    void elige_de_lista(int i);
    void elige_proveedor();
    // The name of the supplier whose NIT the box shows, when it is one: false when not.
    bool muestra_nombre_proveedor();
    // A NIT refused: the entry typed stays under its own supplier; with none, all is emptied.
    // Another certificate, the supplier list read again.
    void empieza_otra();
    void rechaza_proveedor();
    bool comprueba_proveedor();
    void elige_actividad();
    bool comprueba_base();
    bool graba();
    void elimina();
    void lista_consulta();

    QTabWidget* lengueta;
    QLineEdit* TxtMes;
    QLineEdit* TxtAno;
    QLineEdit* TxtNit;
    QLineEdit* txtnombre;
    QComboBox* CmbNitProveedor;
    QLineEdit* TxtNombreProveedor;
    QComboBox* CmbActividad;
    QComboBox* CmbConcepto;
    QLineEdit* TxtTarifa;
    CajaMonto* TxtMonto;
    CajaMonto* TxtImpuesto;
    QPushButton* Grabar;
    QPushButton* Limpiar;
    QPushButton* Salir;
    QComboBox* CmbNitProveedorConsulta;
    QTableWidget* grid;
    QPushButton* Eliminar;
    EntradaEnPantalla* entrada_ = nullptr;

    // The agent and month shown at load: what the window saves, lists and deletes.
    PeriodoDeVentana periodo_;
    bool con_periodo_ = false;
};
