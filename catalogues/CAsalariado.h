#pragma once
#include "shell/ComparaHuella.h"
#include "shell/EliminaComparando.h"
#include "shell/FilaGrid.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The salaried employees of the working agent (table sujeto_retencion of the main file).
// Every routine opens its own connection; database errors reach the caller as ErrorBD.

struct Asalariado {
    QString nit;
    QString nombre;
    QString calle;
    QString casa;
    QString apto;       // optional ones are stored as one blank when empty and read back trimmed
    QString zona;       // a whole number, as typed
    QString colonia;
    QString departamento;  // names, as the lists show them
    QString municipio;
    QString telefonos;
    QString fax;
    QString postal;
    QString email;
    QDate inicio;
    QDate fin;  // invalid while the employee still works for the agent
};

// The longest zone and e-mail address the catalogue's window takes, and so the bulk load.
constexpr int kLargoZonaAsalariado = 2;
constexpr int kLargoCorreoAsalariado = 50;

// One line of the agent's list of employees.
struct FilaAsalariado {
    QString nit;
    QString nombre;
};

// Exactly one row of the NIT for the working agent.
bool existe_asalariado(const QString& nit);
// Exactly one row of the NIT, of any agent, without an end date.
bool existe_activo(const QString& nit);
// Exactly one row of the NIT for the working agent without an end date.
bool existe_activo_agente(const QString& nit);

QString nombre_departamento_sujeto(int codigo_departamento);
QString nombre_municipio_sujeto(int codigo_municipio, int codigo_departamento);

// The employee's row of the working agent, names of department and municipality included.
std::optional<Asalariado> lee_asalariado(const QString& nit);
// The working agent's employees in NIT order.
std::vector<FilaAsalariado> lista_asalariados();
// The same as the rows of the list grid: NIT and name, each row standing for its NIT.
QList<FilaGrid> filas_grid_asalariados();

// The department and municipality lists are the agents' (CAgente).
// The codes of a department and of a municipality within it, chosen by their exact names;
// none when the text names no row (typed rather than chosen).
std::optional<int> codigo_departamento(const QString& nombre);
std::optional<int> codigo_municipio(const QString& nombre, int codigo_departamento);

// A final, projected or updated declaration of the employee for the working agent in the
// annual period's year file (exactly one row in any of the three tables).
bool tiene_declaraciones(const QString& nit);

// The employee's dates lie after each of the first three former-employer periods stored for
// the employee (all strictly); `fin` invalid stands for an open end.
bool valida_fechas_expatrono(const QDate& inicio, const QDate& fin, const QString& nit);

// What the catalogue's window keeps as loaded for the working agent's employee with the NIT.
HuellaFila huella_asalariado(Conexion& conexion, const QString& nit);
HuellaFila huella_asalariado(const QString& nit);

// Inserts the employee, or changes the working agent's row of the NIT when exactly one exists,
// deciding which inside one transaction. Empty optional texts are stored as one blank. True when
// it was a change. With a comparison, the row is written only when it is stored as the window
// loaded it; else nothing is written (false) and the change is noted in `c`. A change that finds
// no row throws ErrorBD: it has saved nothing.
bool graba_asalariado(const Asalariado& a, int codigo_departamento, int codigo_municipio, Comparacion* c = nullptr);
// Removes the working agent's row of the NIT; former-employer rows and other agents' rows stay.
// Decided inside one write transaction over both files: a declaration of the employee stored in
// the working annual period's year file (tiene_declaraciones; also one another copy stored while
// the question was open) refuses it, Dependiente; no row, YaNoExiste; with a comparison, a row
// no longer as the window loaded it, Cambiada (see elimina_comparando). Nothing is removed then.
Eliminacion elimina_asalariado(const QString& nit, Comparacion* c = nullptr);

// The year of the working annual period's end date (0 without a period).
int anio_del_periodo();
