#pragma once
#include "shell/ComparaHuella.h"
#include "withholding/comun/PeriodoSujeto.h"
#include "withholding/comun/BorraDeclaraciones.h"
#include "platform/Mensajes.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include "withholding/final/ModeloDefinitiva.h"
#include <QString>
#include <QVariant>

class Conexion;

// Final declaration: the stored row of table `definitiva` (bd/tablas/FilaDefinitiva.h)
// and its other-employer rows of status "D", for the working agent and annual period.

// True when the working agent has exactly one final declaration of the employee in the
// working year file. Database errors reach the caller.
bool existe_definitiva(const QString& nit_sujeto);
// True when that one declaration's certificate was generated (status "G"); on a year connection,
// inside the caller's transaction, with the NIT as given.
bool tiene_constancia_generada(const QString& nit_sujeto);
bool constancia_generada_en(Conexion& anio, const QString& nit_sujeto);
// True when the agent has exactly one update of the employee.
bool tiene_actualizada(const QString& nit_sujeto);
// True when the agent has exactly one projection of the employee.
bool hay_proyectada_definitiva(const QString& nit_sujeto);

// Deletes the employee's final declaration, whatever its status, and its other-employer rows
// (status "D") in one transaction. 1 when committed, 0 after a failure, whose description is left
// for the window's box about it (deja_error_bd); 2 when the declaration was no longer stored as
// the transaction began (another copy deleted it): nothing removed. The NIT is taken as
// normaliza_nit gives it.
// With a comparison, a declaration no longer as the window loaded it is not removed either (its
// "nothing removed" result) and the change is noted in `c` (see elimina_comparando).
int elimina_definitiva(const QString& nit_sujeto, Comparacion* c = nullptr);

// True when the working agent has exactly one catalogue row of the employee (the NIT as given).
bool sujeto_en_catalogo(const QString& nit_sujeto);
// Tax withheld by all the employee's former employers with the agent; 0 when none. A read that
// fails throws ErrorBD: box 50 is never filled, nor checked, against a sum taken as 0.
double suma_retencion_expatronos_definitiva(const QString& nit_sujeto);

// Box 50 (other credits) against the former employers' withholding: refused with the window's
// message, exclamation and the focus on Casilla50 when its value lies below the sum as the
// window writes it into the box. Neither side is rounded to cents.
RechazoGrabar compara_otros_creditos(const QString& casilla50, double retencion_expatronos);
// Grabar's check of box 50 against the catalogue as stored now: with former-employer rows, the
// refusal of compara_otros_creditos; nothing without them. Database errors reach the caller.
RechazoGrabar rechaza_otros_creditos(const ModeloDefinitiva& modelo);

// Name of an other employer in the shared catalogue; empty when none.
QString nombre_otro_patrono_definitiva(const QString& nit);

// Empties the whole declaration but box 32 and the agent's boxes, and gives the labels their blue.
void limpia_definitiva(ModeloDefinitiva& modelo);
// The same, keeping the employee and the former employers.
void limpia_casillas_definitiva(ModeloDefinitiva& modelo);

// Fills the model from the stored declaration (1) and its "D" rows; 2, with no box changed, when
// there is none (the "D" rows are loaded all the same). Database errors reach the caller.
int carga_definitiva(const QString& nit_sujeto, ModeloDefinitiva& modelo);

// The window's check before it saves, in this order: box 21, an employee NIT, box 52, NIT and name
// on every other-employer row with an income, every stored box an amount, the VAT credit (box 48)
// within its limit. The first refusal, with the box to go to.
RechazoGrabar comprueba_grabar(const ModeloDefinitiva& modelo);
// Box 52 (withholdings practised) left empty: the declaration is not saved without it, critical
// icon, the focus on Casilla52. Part of comprueba_grabar, and the first rule when the user
// answers Yes to saving on leaving the window.
RechazoGrabar rechaza_sin_retenciones(const ModeloDefinitiva& modelo);
// True when the VAT credit (box 48) is above the rate on the total net income (box 31), both
// rounded to cents.
bool excede_credito_iva(const ModeloDefinitiva& modelo);

// What the window keeps as loaded for the employee: the final declaration (its status and
// certificate number included) with its "D" rows.
HuellaFila huella_definitiva(Conexion& anio, const QString& nit_sujeto);
HuellaFila huella_definitiva(const QString& nit_sujeto);

// Saves the model's declaration as it stands (nothing is recomputed), asking before it
// overwrites a stored one and refusing one whose certificate exists (Bloqueada); reports by
// itself. Guardada (new), Actualizada (replaced) and NoModifica clear the model; Bloqueada and
// Fallida keep its boxes. Every statement names the employee as normaliza_nit gives box 3 and
// the working agent; replace or new is settled inside the transaction against what the window
// loaded (`c`, see EscrituraDeclaracion): one another copy stored, changed or deleted since
// writes nothing (DeOtraCopia), and a certificate generated meanwhile is refused there too
// (Bloqueada). Without `c`, it compares with what is stored as it begins. Catalogue errors
// before the transaction reach the caller as ErrorBD.
ResultadoGrabacion graba_definitiva(ModeloDefinitiva& modelo, Comparacion& c);
ResultadoGrabacion graba_definitiva(ModeloDefinitiva& modelo);
