#pragma once
#include "reconciliation/MesesDeclaracion.h"
#include <QString>
#include <optional>

class Conexion;
class Recordset;
class TrabajoReporte;

// Form 107, the annual declaration of the reconciliation of the working agent: its storage
// from the month records and the agent's stored form 108, and its report.

// Index (0 January) of the first month without a form-105 number; -1 when all twelve have one.
int primer_mes_incompleto(const TablaMeses& meses);

// COL_F of every month: A - B - C - D + E, written as plain decimal text.
void calcula_col_f(TablaMeses& meses);

// True when the working year file holds a form 108 of the agent (of any period).
bool existe_conciliacion_agente();

// True when the working year file holds exactly one stored form 107 of the agent.
bool existe_declaracion();

// Copies the agent's stored month rows into the records of meses_grabados that are wholly
// empty; nothing when the agent has at most one stored month row.
void carga_detalle_declaracion();

// Saves form 107 (first save, or replacement after the question) with the window's boxes 30
// (rectified declaration) and 31 (fine), showing its own messages. True when stored.
bool graba_declaracion(const QString& casilla30, const QString& casilla31);

// What form 107's report shows; a month left out keeps whatever its entries held.
struct Formulario107 {
    QString correlativo, nit, nombre, anio, casilla30, casilla31;
    std::array<std::optional<DetalleMes>, 12> meses;
    int posicion_casilla31 = 89;
    QString casilla22, casilla24, casilla25, casilla26, casilla27, casilla28;
};
void llena_formulario_107(TrabajoReporte& reporte, const Formulario107& f);

// The agent's stored form 108 row, read through `anio`, with the columns form 107 takes from it;
// empty when there is none.
Recordset conciliacion_de(Conexion& anio, const QString& nit);

// Boxes 22 and 24 to 28 from the agent's form 108 row (conciliacion_de): rounded to cents as the form is made, or
// as stored (box 28 rounded either way) as it is printed again.
void casillas_de_conciliacion(Formulario107& f, const Recordset& conciliacion, bool redondeadas);

// The agent's stored form 107, read through `anio`: its number, boxes 30 and 31, and its months
// each in its calendar place, whatever order they are stored in. False when none is stored.
bool lee_declaracion_guardada(Conexion& anio, const QString& nit, Formulario107& f);

// Runs form 107's report from the month records, numero_formulario_107 and the agent's form
// 108 row, with the NIT, name and boxes 30 and 31 as the window shows them; the caller sets the
// title and the switches. False, after its message, when it cannot run.
bool muestra_formulario_107(TrabajoReporte& reporte, const QString& nit, const QString& nombre, const QString& casilla30,
                            const QString& casilla31);
// The same for the declaration as it was stored: its number, months and boxes 30 and 31 from the
// working year file, whatever the month records and the window's boxes hold now.
bool muestra_formulario_107_guardado(TrabajoReporte& reporte, const QString& nit, const QString& nombre);
