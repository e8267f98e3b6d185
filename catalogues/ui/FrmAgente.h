#pragma once
#include "catalogues/CAgente.h"
#include "shell/ui/TablaCasillas.h"
#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class EntradaEnPantalla;
class ValidacionAlSalir;

// Catalogue of the withholding agents: enter, look up, change and delete them.
class FrmAgente : public QWidget {
    Q_OBJECT
public:
    explicit FrmAgente(QWidget* parent = nullptr);

private:
    void crea_controles();
    void conecta();

    void recarga_nits();
    void limpia();
    void limpia_campos();
    // A NIT chosen or left: the stored agent (`guardado`) shown, or a new one begun under it, once
    // the entry on screen lets it (see EntradaEnPantalla::cambia_llave).
    void elige_agente(const QString& nit, bool guardado = true);
    void muestra_agente(const QString& nit);
    void llena_grid_agentes();

    bool comprueba_nit();
    bool valida_obligatorios_agente();
    Agente lee_controles() const;
    bool graba();
    void elimina();
    void elige_del_grid(int fila);

    QTabWidget* Generales;
    QComboBox* Nit;
    QLineEdit* TxtApe;
    QLineEdit* TxtCalle;
    QLineEdit* TxtCasa;
    QLineEdit* TxtApto;
    QLineEdit* TxtZona;
    QLineEdit* TxtColonia;
    QComboBox* CmbDepto;
    QComboBox* CmbMunicipio;
    QLineEdit* TxtTelefono;
    QLineEdit* TxtFax;
    QLineEdit* TxtApdoPostal;
    QLineEdit* TxtEmail;
    QTableWidget* Consulta;
    QPushButton* Grabar;
    QPushButton* Limpiar;
    QPushButton* Eliminar;
    QPushButton* Command4;
    ValidacionAlSalir* validacion_;
    EntradaEnPantalla* entrada_ = nullptr;
    std::unique_ptr<TablaCasillas<Agente>> tabla_;
};
