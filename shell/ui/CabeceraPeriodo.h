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
// The agent's NIT and name; the name shown is returned (empty when not found). A main file that
// cannot be read leaves the name empty and is told once, as the failure of a database read the
// window answers in its own words (see deja_error_bd): after the window's own text about the
// empty name when it shows one in this event, else on its own. Nothing is thrown: the window
// goes on loading what it can.
QString muestra_agente(const PeriodoDeVentana& periodo, QLineEdit* nit, QLineEdit* nombre);
void muestra_cabecera(const PeriodoDeVentana& periodo, const CajasCabecera& cajas);

// admite_periodo for a window that, refused, is left without its working controls.
bool admite_periodo(bool elegido, AvisoPeriodo aviso, std::initializer_list<QWidget*> controles);
