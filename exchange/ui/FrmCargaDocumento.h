#pragma once
#include "shell/PeriodoDeVentana.h"
#include <QPointer>
#include <QString>
#include <QWidget>

class PistasEstado;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class VeErrores;

// Bulk load of final declarations (annual period) or general-regime withholdings (monthly
// period) from a ".isr" file, with its error log and the viewer of that log.
class FrmCargaDocumento : public QWidget {
    Q_OBJECT
public:
    explicit FrmCargaDocumento(QWidget* parent = nullptr);

    // The error log of the last load, and how many lines it refused (set after a load that
    // refused some).
    const QString& log() const { return log_; }
    int canterrores() const { return canterrores_; }

private:
    void construye();
    void carga();
    void elige_archivo();
    void cargar();
    void limpiar();
    void muestra_errores();

    QGroupBox* Marco;
    QRadioButton* Definitiva;
    QRadioButton* Retenciones;
    QLineEdit* TxtDir;
    QPushButton* cmd_dire;
    QPushButton* Cargar;
    QPushButton* Limpiar;
    QPushButton* Command1;
    PistasEstado* Status;

    QString log_;
    int canterrores_ = 0;
    QString ruta_;  // the chosen file
    // The agent and period the window was loaded for.
    PeriodoDeVentana periodo_;  // the agent and period the load goes into
    QPointer<VeErrores> errores_;
};
