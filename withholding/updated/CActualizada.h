#pragma once
#include "shell/ComparaHuella.h"
#include "withholding/comun/BorraDeclaraciones.h"
#include "withholding/updated/CalculoActualizada.h"
#include "withholding/updated/ModeloActualizada.h"
#include <QDate>
#include <QString>
#include <QStringList>

class Conexion;

// The updated declaration: its storage, its sources and the employee's monthly plan. The
// routines read and fill the window's model; every query filters on the working agent.

// True when the working agent has exactly one update of the employee in the working year file.
// Database errors reach the caller.
bool existe_actualizada(const QString& nit_sujeto);

// Fills the model from the stored update and its other-employer rows (status "A", the first
// three); box 32 stays. Turns the automatic VAT credit off. 1 when a row was loaded, 2 when none.
int carga_actualizada(const QString& nit_sujeto, ModeloActualizada& m);

// The window's check before it saves, in this order: an employee NIT; box 21; a month (a text
// that names none counts as none); a month not before the employee's start (`inicio_sujeto`, from
// the catalogue) in the period year; NIT and name on every other-employer row with an income; every
// stored box an amount; the VAT credit within its limit. The first refusal, with the box to go to.
RechazoGrabar comprueba_grabar_actualizada(const ModeloActualizada& m, const QDate& inicio_sujeto);

// The refusal of an update whose employee has no projection.
QString mensaje_sin_proyectada();

// What the window keeps as loaded for the employee: the update with its "A" rows.
HuellaFila huella_actualizada(Conexion& anio, const QString& nit_sujeto);
HuellaFila huella_actualizada(const QString& nit_sujeto);

// Saves the model as the employee's update with its complete other-employer rows and, in the
// same transaction, sets the plan's months from the update month to December to box 45. The
// other employers the main file lacks are added first, each on its own. Reports the outcome in
// a box; a success clears the model (limpia_actualizada). The caller has checked the month.
// Every statement names the employee as normaliza_nit gives box 3 and the working agent. Replace
// or new is settled inside the transaction (see EscrituraDeclaracion): an update another copy
// stored, changed or deleted since the window loaded it (`c`) writes nothing (DeOtraCopia); an
// employee whose projection is gone is refused (Bloqueada, mensaje_sin_proyectada) under the same
// lock, so no update is stored without it. Without `c`, it compares with what is stored as it
// begins.
ResultadoGrabacion graba_actualizada(ModeloActualizada& m, Comparacion& c);
ResultadoGrabacion graba_actualizada(ModeloActualizada& m);

// The update window's Eliminar, all of it or nothing, in one transaction on the year file: the
// employee's update with its other-employer rows (status "A"), the final declaration with its
// rows (status "D"), and the plan written again from the projection (twelve months of its monthly
// withholding; without a projection the plan stays as it is). On a failure nothing changes, the
// failure's description is left for the window's box about it (deja_error_bd) and the step that
// failed is returned (Actualizada, Definitiva or Plan). An update no longer stored when the
// transaction begins removes nothing either: YaNoEstaba. The NIT is taken as normaliza_nit gives it.
// With a comparison, a declaration no longer as the window loaded it is not removed either (its
// "nothing removed" result) and the change is noted in `c` (see elimina_comparando).
FallaEliminacion elimina_actualizada_y_definitiva(const QString& nit_sujeto, Comparacion* c = nullptr);

// Mes_Act of the stored update; 0 when there is none.
int mes_actualizacion(const QString& nit_sujeto);

// False when the month lies before the start month of an employee who started in the period year.
bool valida_mes_inicio(const QString& mes, const QDate& inicio_sujeto);

// The employee's start date in the catalogue of the working agent; invalid when there is none.
QDate inicio_sujeto_catalogo(const QString& nit_sujeto);

// Clearing: everything but box 32, the month and the period and agent boxes; limpia_montos also
// keeps the employee. Both give the labels back their blue.
void limpia_actualizada(ModeloActualizada& m);
void limpia_montos(ModeloActualizada& m);

// True when the working agent has exactly one projection of the employee.
bool hay_proyectada(const QString& nit_sujeto);
// Fills the model from the projection and its other-employer rows (status "P", the first
// three); box 32 stays, box 35 stays empty. 1 when a projection was loaded, 2 when none.
int carga_desde_proyectada(const QString& nit_sujeto, ModeloActualizada& m);
// Fills the former-employer rows (the first three) of the model's employee. A read that fails
// throws ErrorBD and leaves the model as it was.
void carga_expatronos_actualizada(ModeloActualizada& m);

// Writes the plan again from the projection: twelve months of its monthly withholding, on the
// year connection inside the caller's transaction. Without a projection nothing changes.
// Database errors reach the caller.
void restaura_retenciones(Conexion& anio, const QString& nit_sujeto);

// Name lookups; empty when no row matches.
QString nombre_otro_patrono(const QString& nit);
QString nombre_expatrono(const QString& nit);
QString obtiene_nombre_agente(const QString& nit);

// The NITs of the working agent's employees without an end date, in stored order.
QStringList nits_sin_baja();
// Reads the employee row of the working agent (the trimmed NIT): its name into `nombre` and its
// dates into the employee-date record. False, with nothing changed, when there is none.
bool lee_sujeto_actualizada(const QString& nit, QString& nombre);
