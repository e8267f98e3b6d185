#pragma once
#include "platform/TrabajoReporte.h"
#include "printing/CImprimeDeclaracion.h"
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Printing of an employee's projected, updated or final declaration before the employer, for
// an annual period the user chooses. The employee's name and address are kept in fields that
// are never shown, loaded when an NIT is accepted.
class FrmImprimeDeclaracion : public QWidget {
    Q_OBJECT
public:
    explicit FrmImprimeDeclaracion(QWidget* parent = nullptr);

private:
    void construye();
    void carga();
    void llena_nits();
    bool revisa_nit();
    bool revisa_periodo();
    bool revisa_tipo();
    void muestra_sujeto(const QString& nit);
    DatosSujeto sujeto() const;
    void imprime();
    void limpia_impresion_declaracion();
    QLineEdit* oculto(const char* nombre) const;

    QGroupBox* Marco;
    QComboBox* txt_nit;
    QComboBox* Cmb_periodo;
    QComboBox* cmb_tipodecl;
    QPushButton* cmd_Imprimir;
    QPushButton* cmd_Limpiar;
    QPushButton* cmd_Salir;
    QLineEdit* Patrono1;
    QGroupBox* FraInfoGeneral;
    QComboBox* cmb_depto;
    QComboBox* cmb_muni;
    QString nit_cargado_;  // the employee the hidden fields hold
    TrabajoReporte CryFrm1109;
};
