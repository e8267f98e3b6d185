#pragma once
#include "platform/Recordset.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

class Conexion;

// What the subsystems ask of an employee's rows in the main file's catalogue (sujeto_retencion),
// each question in one routine, read on the connection given (to the main file). A database
// error reaches the caller as ErrorBD.

// An employee's start and end with an agent, as stored (yyyy-mm-dd text): a caller that tells a
// missing end from a stored one sees the difference.
struct FechasCatalogo {
    QVariant inicio;
    QVariant fin;  // null while the employee still works for the agent
};
// The dates of the agent's employee, from the first stored row of the two NITs as given; none
// when the agent has no such employee.
std::optional<FechasCatalogo> fechas_en_catalogo(Conexion& principal, const QString& nit_sujeto, const QString& nit_agente);
// The same first row, for the readers that take a row: its columns nombre_sujeto, finicio_sujeto
// and ffin_sujeto, positioned on the row; empty when the agent has no such employee.
Recordset sujeto_con_fechas(Conexion& principal, const QString& nit_sujeto, const QString& nit_agente);

// True when the agent has exactly one row of the NIT (its key allows no second one).
bool sujeto_del_agente(Conexion& principal, const QString& nit_sujeto, const QString& nit_agente);
// True when exactly one row of the NIT has no end date: one of the agent's, or, without an agent,
// one of any agent's (an employee still working for two agents is not one).
bool sujeto_activo(Conexion& principal, const QString& nit_sujeto, const std::optional<QString>& nit_agente = std::nullopt);

// The NITs of the employee rows that `donde` takes (its marks bound by `clave`), in the order
// given; rowid keeps the file's order.
QStringList nits_de_sujetos(Conexion& principal, const char* donde, const QVariantList& clave, const char* orden = "rowid");
