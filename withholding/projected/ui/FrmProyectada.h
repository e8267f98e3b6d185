#pragma once
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include "withholding/comun/ExpatronosDelCalculo.h"
#include "shell/PeriodoDeVentana.h"
#include "withholding/projected/CProyectada.h"
#include "withholding/projected/ModeloProyectada.h"
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class PistasEstado;

// An employee's projected declaration for the working annual period: entry, computation,
// saving, loading and deletion. A thin view over CProyectada and its storage.
class FrmProyectada : public QWidget {
    Q_OBJECT
public:
    explicit FrmProyectada(QWidget* parent = nullptr);
    ~FrmProyectada() override;

private:
    void construye();
    void abre();

    ModeloProyectada lee() const;
    void muestra(const ModeloProyectada& m);
    ResultadoCalculo recalcula();
    void escribe_total();

    void carga_nits();
    void limpia_proyectada();
    void limpia_montos_proyectada();
    void vacia(std::initializer_list<const char*> casillas);
    void restaura_etiquetas();

    // Got focus and choice of the employee.
    void entra_nit();
    void entra_renta();
    void entra_nombre_otro1();
    void entra_deducciones();
    void elige_de_lista();
    bool sale_de_nit();
    void carga_guardada(const QString& nit);
    void lee_sujeto(const QString& nit);
    void carga_expatronos_en_ventana();
    bool sale_de_expatrono(QLineEdit* caja);

    // Checks on leaving.
    bool sale_de_renta();
    bool sale_de_renta_otro(int fila);
    bool sale_de_nit_otro(int fila);
    bool sale_de_nombre_otro(int fila);
    bool sale_de_deduccion(QLineEdit* caja);

    // Buttons.
    void calcula();
    void graba();
    void elimina();
    void limpia();

    QLineEdit* caja(const char* nombre) const;
    void enfoca(QWidget* control);
    void en_cola(QWidget* control, std::function<void()> accion);

    std::unique_ptr<TablaDeclaracion<ModeloProyectada>> tabla_;
    PeriodoDeVentana periodo_;  // the agent and period loaded, which the header shows
    ExpatronosDelCalculo expatronos_;  // the former employers the last Calcular counted
    PistasEstado* pistas_ = nullptr;
    QGroupBox* Marco = nullptr;
    QComboBox* Casilla3 = nullptr;
    QLineEdit* Casilla31 = nullptr;
    QPushButton* Grabar = nullptr;
    QPushButton* Limpiar = nullptr;
    QPushButton* Calcular = nullptr;
    QPushButton* Eliminar = nullptr;
    QPushButton* Command4 = nullptr;
};
