#pragma once
#include "shell/ComparaHuella.h"
#include "shell/FilaGrid.h"
#include <QList>
#include <QString>
#include <optional>

class Conexion;

// Suppliers of the general regime: the table proveedor of the main file, each row belonging
// to the agent worked on (nit_agente_actual). Every routine opens its own connection unless
// given one; a database failure reaches the caller as ErrorBD unless said otherwise.

struct Proveedor {
    QString nit;
    QString nombre;
};

// The longest name the catalogue's window takes, and so the bulk load.
constexpr int kLargoNombreProveedor = 80;

// -1 wrong check digit (the database is not opened); -2 the agent has the NIT; 1 a new one.
int valida_nit_proveedor(const QString& nit);

// The agent's supplier with that NIT, or nothing.
std::optional<Proveedor> lee_proveedor(const QString& nit);

// What the catalogue's window keeps as loaded for the agent's supplier with the NIT.
HuellaFila huella_proveedor(Conexion& conexion, const QString& nit);
HuellaFila huella_proveedor(const QString& nit);

// Inserts the supplier, or renames the one the agent has, in one transaction: 1, or 0 when
// the database refused it (nothing changed). With a comparison, the row is written only when it
// is stored as the window loaded it; else nothing is written and the result is
// kProveedorDeOtraCopia, the change noted in `c`.
constexpr int kProveedorDeOtraCopia = -3;
int graba_proveedor(const QString& nit, const QString& nombre, Comparacion* c = nullptr);

// Deletes the agent's supplier: 1; 0 when none was stored under the NIT. Nothing else is touched.
// With a comparison, a supplier no longer as the window loaded it is not removed (0) and the
// change is noted in `c` (see elimina_comparando).
int elimina_proveedor(const QString& nit, Comparacion* c = nullptr);

// Whether the agent has a supplier with the NIT (the bulk load asks it too).
bool existe_proveedor_en(Conexion& conexion, const QString& nit);
bool existe_proveedor(const QString& nit);

// The agent's suppliers in NIT order: NIT and name, keyed by the stored NIT.
QList<ColumnaGrid> columnas_grid_proveedores();
QList<FilaGrid> filas_grid_proveedores();
