#pragma once
#include "certificates/ui/PiezasConstancias.h"
#include "shell/PeriodoDeVentana.h"
#include "platform/TrabajoReporte.h"
#include <QWidget>

class QLineEdit;
class QPushButton;

// The monthly annex of general-regime certificates: preview with a new form number, save or
// replace, print view.
class FrmAnexoConstancia : public QWidget {
    Q_OBJECT
public:
    explicit FrmAnexoConstancia(QWidget* parent = nullptr);

    // Form number of the last preview; empty until the first.
    QString noFormV;

private:
    void carga();
    void previsualiza();
    void graba();
    void imprime();
    void prepara(bool vista_previa);
    QString yy() const;

    QLineEdit* TxtMes;
    QLineEdit* TxtAno;
    QLineEdit* TxtNit;
    QLineEdit* TxtNombre;
    QPushButton* Grabar;
    QPushButton* Previsualizar;
    QPushButton* Imprimir;
    TrabajoReporte reporte;

    // The agent and month shown at load.
    PeriodoDeVentana periodo_;
};
