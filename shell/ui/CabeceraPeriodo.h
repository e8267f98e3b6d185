#pragma once
#include "shell/PeriodoDeVentana.h"
#include <initializer_list>

class QLineEdit;
class QWidget;

// The header of a window that works on a period: its two boxes for the period and two for the
// agent. Each window keeps its own boxes and their names; the name's box is a CajaNombre, so
// that every window shows the agent's name from its start.
struct CajasCabecera {
    QLineEdit* del;
    QLineEdit* al;
    QLineEdit* nit;
    QLineEdit* nombre;
};

// The period's two boxes: an annual period's start and end dates, a month's name and year.
void muestra_periodo(const PeriodoDeVentana& periodo, QLineEdit* del, QLineEdit* al);
// The agent's NIT and name, the name read as the window reads it (see LecturaNombre); the name
// shown is returned (empty when not found). Read as `Informa`, a file that cannot be read
// throws ErrorBD and leaves the name's box as it was.
QString muestra_agente(const PeriodoDeVentana& periodo, QLineEdit* nit, QLineEdit* nombre, LecturaNombre lectura);
void muestra_cabecera(const PeriodoDeVentana& periodo, const CajasCabecera& cajas, LecturaNombre lectura);

// admite_periodo for a window that, refused, is left without its working controls.
bool admite_periodo(bool elegido, AvisoPeriodo aviso, std::initializer_list<QWidget*> controles);
