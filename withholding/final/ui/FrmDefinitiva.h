#pragma once
#include "withholding/comun/ui/CuerpoDeclaracion.h"
#include "withholding/final/ModeloDefinitiva.h"
#include <QWidget>
#include <memory>

class QLineEdit;

// An employee's final annual declaration before the agent: loaded from the stored declaration,
// else from the update, else from the projection; computed, saved, deleted.
class FrmDefinitiva : public QWidget {
    Q_OBJECT
public:
    explicit FrmDefinitiva(QWidget* parent = nullptr);

private:
    // The rows of the body: the employee, the employers, the figures; the period's dates hidden.
    void crea_filas();
    void vigila_casillas();
    void carga_nits();

    QLineEdit* caja(QString ModeloDefinitiva::*campo) const { return cuerpo_.caja(campo); }
    QString texto(QString ModeloDefinitiva::*campo) const;
    void enfoca(QWidget* control);
    void enfoca(QString ModeloDefinitiva::*campo) { enfoca(caja(campo)); }

    // Runs the computation on the window when an employee is chosen; false when it could not.
    bool recalcula();
    // Arriving at the employee list empties the window; arriving at boxes 21, 23 and 33 checks box 21.
    void entra_lista();
    void entra_casilla(QString ModeloDefinitiva::*campo);
    void vacia_ventana();
    void elige_de_lista();
    void precedencia(const QString& nit, bool enfoca_calcular = true);
    void recarga(const QString& nit);
    // Whether the employee has a declaration the window would load: final, update or projection.
    bool hay_declaracion(const QString& nit) const;
    void carga_expatronos_y_creditos(const QString& nit);

    bool sale_de_nit();
    bool admite_sujeto(const QString& nit);
    void vacia_sujeto(const QString& nit);
    bool sale_de_renta();
    bool sale_de_credito();
    bool sale_de_otros_creditos();

    void calcula();
    // Runs the checks of Grabar and saves; true when the window was emptied by the save (stored,
    // or the stored one kept at the user's word).
    bool graba();
    void elimina();
    void limpia();
    bool computada_sin_grabar() const;

    CuerpoDeclaracion<ModeloDefinitiva> cuerpo_;
};
