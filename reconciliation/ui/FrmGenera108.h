#pragma once
#include "platform/TrabajoReporte.h"
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class CajaMonto;
class EntradaEnPantalla;

// Generation of form 108, the annual reconciliation of the working agent and period: the
// leavers' certificates, the preview under a new form number, the save or replacement, the print.
class FrmGenera108 : public QWidget {
    Q_OBJECT
public:
    explicit FrmGenera108(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void carga();
    bool comprueba_numero(QLineEdit* caja);
    void previsualizar();
    void previsualiza_conciliacion();
    // True when the form was stored.
    bool grabar();
    void muestra_formulario_108();
    void limpiar();
    void corre_reporte(const QString& titulo, double suma);
    void imprime_guardada();

    QGroupBox* Marco;
    QLineEdit *TxtDel, *TxtAl, *TxtNit, *Nombre, *TxtCantidad, *txtdia, *txtmes;
    CajaMonto* TxtValor;
    QPushButton *Grabar, *Limpiar, *Previsualizar, *Imprimir, *Command4;
    class PistasEstado* pistas_;
    TrabajoReporte reporte;

    // Kept between events: the number of the last preview and the last count of leavers.
    QString numero_formulario_108;
    qint16 cantidad_constancias_bajas = 0;
    double suma_constancias_bajas = 0;
    // A save went through and no preview has drawn a number since: the print shows the stored form.
    bool conciliacion_grabada_ = false;
    EntradaEnPantalla* entrada_;
};
