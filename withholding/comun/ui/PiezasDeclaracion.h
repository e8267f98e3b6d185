#pragma once
#include <QString>
#include <functional>

class ErrorBD;
class ExpatronosDelCalculo;
class ValidacionAlSalir;
struct CajasCabecera;
struct PeriodoDeVentana;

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
// employee's former employers back into the window. When the employee's former employers are
// then not those of the last Calcular (`calculados`), `grabar` is disabled, since the figures
// shown were computed without them and only a new Calcular may be saved.
bool revisa_expatrono_declaracion(QLineEdit* caja, const QString& nit_sujeto, QWidget* ventana, QAbstractButton* grabar,
                                  const ExpatronosDelCalculo& calculados, const std::function<void()>& recarga);

// Grabar's last check before the store, in the three windows: when the employee's former
// employers stored now are not those of the last Calcular (changed in the form, in the
// former-employer window open beside this one, or by another copy of the program), the save is
// refused: told (exclamation icon), `grabar` disabled and the focus on `calcular`; true then,
// and nothing may be stored. Database errors reach the caller.
bool rechaza_expatronos_cambiados(const ExpatronosDelCalculo& calculados, const QString& nit_sujeto, QAbstractButton* grabar,
                                  QWidget* calcular);

// Grabar's click in the three windows: through the pending leaving checks, then `graba`. When a
// check that passed turned Grabar off during the click (it reloaded changed former employers,
// or wrote an amount), nothing is saved and the user is told why (exclamation), the focus on
// `calcular`; unless the check told the user itself (a computation it ran was refused).
void conecta_grabar(ValidacionAlSalir& validacion, QAbstractButton* grabar, QWidget* calcular, std::function<void()> graba);

// The employee list of a declaration window could not be read: told in the windows' own words,
// the failure's description following them in their box.
void avisa_falla_lista_de_nits(const ErrorBD& falla);

// The header of the three declaration windows: the period's dates, then `carga_lista` (the
// employee list), then the agent's NIT and name. An agent whose name is not found is told in the
// windows' own words; a name that cannot be read is told by the failure's description alone, and
// not at all when the list's box has just told the same failure.
void muestra_cabecera_declaracion(const PeriodoDeVentana& periodo, const CajasCabecera& cajas, const std::function<void()>& carga_lista);
