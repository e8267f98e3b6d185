#pragma once
#include "shell/ComparaHuella.h"
#include "shell/FilaGrid.h"
#include <QList>
#include <QString>
#include <optional>

class Conexion;

// Withholding agents: the table agente_retenedor of the main file. Every routine opens its
// own connection; a database failure reaches the caller as ErrorBD unless said otherwise.

// One agent, its thirteen values in stored order as texts (null gives the empty text,
// numbers their plain form). Read from the table, `municipio` and `departamento` hold the
// codes; handed to inserta_agente / modifica_agente they hold names, whole or partial.
struct Agente {
    QString nit;
    QString nombre;
    QString calle;
    QString casa;
    QString apto;
    QString zona;
    QString colonia;
    QString municipio;
    QString departamento;
    QString telefonos;
    QString fax;
    QString postal;
    QString email;
};

// -1 wrong check digit (the database is not opened); -2 the table has the NIT; 1 new and valid.
int valida_nit_agente(const QString& nit);

// The stored agent, or nothing when no row has the NIT.
std::optional<Agente> lee_agente(const QString& nit);

// Department and municipality names by code; empty when no row has them.
QString nombre_departamento(const QString& codigo_departamento);
QString nombre_municipio(const QString& codigo_municipio, const QString& codigo_departamento);

// Every department name, in the table's order.
QStringList departamentos();
// The municipalities of every department whose name contains `departamento`, in stored order.
QStringList municipios_de(const QString& departamento);

// The zone as the table takes it: a whole number, blanks and a sign allowed.
std::optional<qlonglong> lee_zona(const QString& texto);

// Results of the writes.
enum ResultadoAgente {
    AgenteGrabado = 1,
    AgenteFallo = 0,             // the database refused it; nothing changed
    DepartamentoNoExiste = -1,   // the department name matches no department, or several
    MunicipioNoExiste = -2,      // the municipality name matches none of the department, or too many
    ZonaNoValida = -3,           // the zone is not a whole number
    AgenteDeOtraCopia = -4,      // another copy stored, changed or deleted the row since it was loaded: nothing written
    AgenteConAsalariados = -5,   // a delete found an employee of the agent stored: nothing removed
    AgenteYaNoExiste = -6,       // a delete found no agent stored under the NIT: nothing removed
};

// What the catalogue's window keeps as loaded for the agent with the NIT.
HuellaFila huella_agente(Conexion& conexion, const QString& nit);
HuellaFila huella_agente(const QString& nit);

// Stores a new agent. The municipality must match exactly one of the department's.
int inserta_agente(const Agente& datos);
// Changes every value but the NIT. The municipality may match one or two names of the
// department; the first stored of them is taken. A failure (a row no longer there among them)
// shows the engine's description.
int modifica_agente(const Agente& datos);
// The window's save: in one transaction, the row is changed when one is stored and inserted
// when none is, each as above, provided it is stored as the window loaded it (`c`); else
// AgenteDeOtraCopia, nothing written, the change noted in `c`.
int graba_agente(const Agente& datos, Comparacion& c);
// 1 deleted; 0 the delete failed. Nothing else of the agent is touched. Decided inside the
// delete's write transaction: an employee of the agent stored there (also one another copy stored
// while the question was open) refuses it, AgenteConAsalariados; no agent, AgenteYaNoExiste;
// with a comparison, an agent no longer as the window loaded it, AgenteDeOtraCopia with the
// change noted in `c` (see elimina_comparando). In each case nothing is removed.
int elimina_agente(const QString& nit, Comparacion* c = nullptr);

// True when a row has the NIT.
bool agente_registrado(const QString& nit);
// True when no employee row, ended or not, belongs to the agent.
bool agente_sin_asalariados(const QString& nit);

// The rows of the agents' list grid in NIT order: NIT and name, keyed by the stored NIT.
QList<ColumnaGrid> columnas_grid_agentes();
QList<FilaGrid> filas_grid_agentes();
