#pragma once
#include <QString>
#include <functional>

struct PeriodoDeclaracion;

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

// Pieces the three declaration windows share.

// A box only the program fills (totals, computed amounts, the personal deduction, the former
// employers' names and incomes): disabled, so the user can neither type in it nor reach it,
// but drawn in the normal text colour on the normal background, so its figure reads at once.
void casilla_calculada(QWidget* casilla);

// Enter in the employee list moves the focus to `siguiente` when the list holds a NIT; in an
// empty list it does nothing.
void enter_en_lista_de_nits(QComboBox* lista, QWidget* siguiente);

// The check of a former employer's NIT box as it is left: an empty box passes; an invalid NIT
// is told, the box emptied and refused (false); a valid one offers the former-employer form for
// the employee (modal over `ventana`), then the box is emptied and `recarga` brings the
// employee's former employers back into the window. That form may add, change or remove rows of
// the employee: when the employee's former employers afterwards are not what they were, `grabar`
// is disabled, since the figures shown were computed without them and only a new Calcular may
// be saved.
bool revisa_expatrono_declaracion(QLineEdit* caja, const QString& nit_sujeto, QWidget* ventana, QAbstractButton* grabar,
                                  const std::function<void()>& recarga);

// The header of the projection and update windows: the period's dates in TxtDel and TxtAl, then
// `carga_lista` (the employee list), then the agent's NIT and name in Casilla19 and Casilla20;
// an agent whose name is not found is reported.
void muestra_cabecera(QWidget* ventana, const PeriodoDeclaracion& periodo, const std::function<void()>& carga_lista);
