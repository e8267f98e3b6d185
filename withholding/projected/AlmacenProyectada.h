#pragma once
#include "shell/ComparaHuella.h"
#include "withholding/comun/BorraDeclaraciones.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include "withholding/projected/ModeloProyectada.h"
#include <QList>
#include <QString>
#include <QtGlobal>

class Conexion;

// The stored projection of an employee (tables proyectada and otro_patrono_proye of the year
// file, otro_patrono of the main file) and its monthly plan, read from and written to the
// projection window's model. The employee is box 3 (trimmed, in upper case), the agent the
// working agent, which box 19 shows.

// Code of the working annual period; 0 when its text matches no period.
qint16 codigo_periodo_actual();

// 1 when the year file holds a projection of the employee for the agent in the working period,
// else 0. A query that fails throws ErrorBD: whether it is there is then not known.
int existe_proyectada(const ModeloProyectada& m);
int existe_proyectada_en(const ModeloProyectada& m, Conexion& anio);

// Fills boxes 21, 31 to 45 and the first three other-employer rows ("P" rows, name from the
// catalogue of other employers) from the stored projection. 1 when it was found, 0 when not.
// A read that fails throws ErrorBD and leaves the model as it was: never half a declaration.
int carga_proyectada(ModeloProyectada& m);

// Fills the first three former-employer rows (NIT, name, net income) from the employee's
// former employers; rows not found are left as they are. A read that fails throws ErrorBD and
// leaves the model as it was.
void carga_expatronos(ModeloProyectada& m);

// What keeps the boxes from being stored: the first amount box (21, 31 to 45; the optional
// deductions may be blank) that is not a number, or a complete other-employer row whose income
// is none, as the message that says so. Empty when the model may be saved.
QString rechazo_grabar(const ModeloProyectada& m);

// The window's check before it saves, in this order: each other-employer row filled in full or
// not at all; an employee NIT; then rechazo_grabar. The first refusal, with the box to go to.
RechazoGrabar comprueba_grabar_proyectada(const ModeloProyectada& m);

// What the window keeps as loaded for the employee: the projection with its "P" rows.
HuellaFila huella_proyectada(Conexion& anio, const QString& nit_sujeto);
HuellaFila huella_proyectada(const QString& nit_sujeto);

// Saves the model as the window shows it, with its complete other-employer rows and its
// monthly plan. A stored projection the window loaded is replaced after the question, together
// with removing the employee's plan, update and final declaration, all in one transaction; a
// new one is inserted with its rows and plan in one transaction. Replace or new is settled inside
// that transaction, against what the window loaded (`c`, see EscrituraDeclaracion): a projection
// another copy stored, changed or deleted since writes nothing (DeOtraCopia). Reports with its
// own boxes. No to the question also empties box 3 of the model; a refusal or a failure writes
// nothing of the projection. Without `c`, it compares with what is stored as it begins.
ResultadoGrabacion graba_proyectada(ModeloProyectada& m, Comparacion& c);
ResultadoGrabacion graba_proyectada(ModeloProyectada& m);

// Deletes, in one transaction on the year file, the employee's plan, update and final
// declaration (with their "A" and "D" rows) and the projection with its "P" rows. On a
// failure nothing is removed, the failure's description is left for the window's box about it
// (deja_error_transaccion) and the step that failed is returned. A projection no longer stored
// when the transaction begins removes nothing either: YaNoEstaba.
// With a comparison, a declaration no longer as the window loaded it is not removed either (its
// "nothing removed" result) and the change is noted in `c` (see elimina_comparando).
FallaEliminacion elimina_proyectada(const ModeloProyectada& m, Comparacion* c = nullptr);
