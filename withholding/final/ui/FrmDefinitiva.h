#pragma once
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include "withholding/comun/ExpatronosDelCalculo.h"
#include "shell/PeriodoDeVentana.h"
#include "withholding/final/ModeloDefinitiva.h"
#include <QWidget>
#include <memory>

class MapaEnter;
class PistasEstado;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ValidacionAlSalir;

// An employee's final annual declaration before the agent: loaded from the stored declaration,
// else from the update, else from the projection; computed, saved, deleted.
class FrmDefinitiva : public QWidget {
    Q_OBJECT
public:
    explicit FrmDefinitiva(QWidget* parent = nullptr);

private:
    void construye();
    void carga_formulario();
    void carga_nits();

    // The boxes to the model and back.
    ModeloDefinitiva lee() const;
    void muestra(const ModeloDefinitiva& modelo);
    QLineEdit* caja(const QString& nombre) const;
    QString texto(const QString& nombre) const;
    void pon(const QString& nombre, const QString& texto);
    void enfoca(const QString& nombre);

    // Runs the computation on the window when an employee is chosen; false when it could not.
    bool recalcula();
    // Arriving at the employee list empties the window; arriving at boxes 21, 23 and 33 checks box 21.
    void al_entrar(const QString& nombre);
    void vacia_ventana();
    void elige_de_lista();
    void precedencia(const QString& nit);
    void carga_expatronos_y_creditos(const QString& nit);

    bool sale_de_nit();
    bool sale_de_renta();
    bool sale_de_nit_otro(const QString& nombre);
    bool sale_de_nombre_otro(const QString& nombre);
    bool sale_de_renta_otro(int fila);
    bool revisa_monto(const QString& nombre, bool calcula_despues);
    bool sale_de_deduccion(const QString& nombre);
    bool sale_de_retenciones();  // Casilla52 left
    bool sale_de_credito();
    bool sale_de_otros_creditos();
    bool sale_de_expatrono(const QString& nombre);

    void calcula();
    // Runs the checks of Grabar and saves; true when the declaration was stored.
    bool graba();
    void elimina();
    void limpia();
    void sale();

    QComboBox* Casilla3_ = nullptr;
    QGroupBox* Marco_ = nullptr;
    QPushButton* Grabar_ = nullptr;
    QPushButton* Limpiar_ = nullptr;
    QPushButton* Calcular_ = nullptr;
    QPushButton* Eliminar_ = nullptr;
    QPushButton* Command4_ = nullptr;
    QLabel* Renta_Imponible_ = nullptr;
    QLabel* IMPUESTO2_ = nullptr;
    std::unique_ptr<TablaDeclaracion<ModeloDefinitiva>> tabla_;
    PistasEstado* pistas_ = nullptr;
    ValidacionAlSalir* validacion_ = nullptr;
    MapaEnter* enter_ = nullptr;
    PeriodoDeVentana periodo_;  // the agent and period loaded, which the header shows
    ExpatronosDelCalculo expatronos_;  // the former employers the last Calcular counted
};
