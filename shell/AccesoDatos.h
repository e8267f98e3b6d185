#pragma once
#include "platform/ArchivoAdjunto.h"
#include "platform/Conexion.h"
#include "platform/Recordset.h"
#include "platform/Sentencia.h"
#include <array>
#include <memory>

// The eight routines through which every operation reaches the database files.
// Values travel as bound parameters ("?" in the text); see Sentencia.

using ConexionPtr = std::unique_ptr<Conexion>;

// Main file carpeta_bd + "Corvalin.mdb" and year file carpeta_bd + "corvalin<yy>.mdb"; a yy of
// anything but two digits (no period chosen) names no year file and throws ErrorBD.
QString ruta_principal();
QString ruta_anio(const QString& yy);

// Open connections; a missing file, a wrong folder or a wrong key throws ErrorBD naming the file.
ConexionPtr abre_conexion();
// yy must be two digits: with no period chosen it throws instead of opening another file.
ConexionPtr abre_conexion_anio(const QString& yy);
// Attaches the year file yy, as schema "anio", to a connection to the main file for as long as
// the result lives: every write that touches both files goes through one such connection, so
// that one transaction on it commits both files or neither. Fails as abre_conexion_anio does.
std::unique_ptr<ArchivoAdjunto> adjunta_anio(Conexion& principal, const QString& yy);

// Static, read-only result sets. abre_recordset also takes a bare table name (the whole table).
Recordset abre_recordset(const Sentencia& fuente, Conexion& conexion);
Recordset abre_consulta(const Sentencia& sql, Conexion& conexion);

// One statement in a transaction of its own; 1. A failure is rolled back and thrown to the
// caller (a caller's own rollback afterwards does nothing).
int ejecuta_sql(const Sentencia& sentencia, Conexion& conexion);
// Two statements and, when not empty, a third, in one transaction; 1. Fails as ejecuta_sql.
int ejecuta_sql_lote(const Sentencia& s1, const Sentencia& s2, const Sentencia& s3, Conexion& conexion);
// Seven statements in one transaction, run in the order 2, 3, 4, 1, 5, 6, 7 (the second always,
// the others when not empty). 1 when committed; after a failure: box "Error:" + description,
// rollback, 0.
int ejecuta_transaccion(const Sentencia& p1, const Sentencia& p2, const Sentencia& p3, const Sentencia& p4,
                        const Sentencia& p5, const Sentencia& p6, const Sentencia& p7, Conexion& conexion);
// Fourteen statements in argument order, each when not empty. 1 when committed; after a
// failure: rollback, then a box with the description alone, 0. A failure to begin is thrown.
int ejecuta_transaccion_larga(const std::array<Sentencia, 14>& sentencias, Conexion& conexion);
