#pragma once
#include "withholding/comun/ui/CuerpoDeclaracion.h"
#include "withholding/projected/CProyectada.h"
#include "withholding/projected/ModeloProyectada.h"
#include <QWidget>
#include <functional>
#include <memory>

class QLineEdit;

// An employee's projected declaration for the working annual period: entry, computation,
// saving, loading and deletion. A thin view over CProyectada and its storage.
class FrmProyectada : public QWidget {
    Q_OBJECT
public:
    explicit FrmProyectada(QWidget* parent = nullptr);
    ~FrmProyectada() override;

private:
    void crea_filas();
    void vigila_casillas();

    QLineEdit* caja(QString ModeloProyectada::*campo) const { return cuerpo_.caja(campo); }
    ResultadoCalculo recalcula();
    void escribe_total();

    void carga_nits();
    void limpia_proyectada();
    void limpia_montos_proyectada();

    // Got focus and choice of the employee.
    void entra_nit();
    void entra_renta();
    void entra_nombre_otro1();
    void entra_deducciones();
    void elige_de_lista();
    bool sale_de_nit();
    void admite_sujeto(const QString& nit);
    void vacia_sujeto();
    void recarga(const QString& nit);
    void rechaza_nit();
    void carga_guardada(const QString& nit);
    void lee_sujeto(const QString& nit);
    void carga_expatronos_en_ventana();

    // Checks on leaving.
    bool sale_de_renta();

    // Buttons.
    void calcula();
    // True when the window was emptied by the save (stored, or the stored one kept at the
    // user's word).
    bool graba();
    void elimina();
    void limpia();

    void enfoca(QWidget* control);
    void en_cola(QWidget* control, std::function<void()> accion);

    CuerpoDeclaracion<ModeloProyectada> cuerpo_;
};
