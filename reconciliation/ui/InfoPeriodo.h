#pragma once
#include <QString>
#include <initializer_list>

class QGroupBox;
class QLineEdit;
class QWidget;

// What the reconciliation windows share: the disabled frame that shows the working period's
// dates and the agent, and the refusal to work without an annual period.

struct CajasPeriodo {
    QLineEdit *del, *al, *nit, *nombre;
};

// The frame with its labels and four locked boxes TxtDel, TxtAl, `nombre_nit` and Nombre.
QGroupBox* crea_info_periodo(QWidget* padre, const QString& nombre_marco, const QString& titulo, const QString& nombre_nit,
                             CajasPeriodo& cajas);
// Fills the boxes from the working period and agent.
void llena_info_periodo(const CajasPeriodo& cajas);

// False, after the warning and with the controls disabled, when no annual period is chosen.
bool exige_periodo_anual(std::initializer_list<QWidget*> controles);
