#pragma once
#include "shell/ComparaHuella.h"
#include "shell/FilaGrid.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Conexion;

// Former employers of the working agent's employees (table expatrono of the annual period's
// year file). Each routine opens its own connection; database errors reach the caller as
// ErrorBD, except in graba_expatrono and elimina_expatrono, which report them themselves.

struct Expatrono {
    QString nit_sujeto;
    QString nit_expatrono;
    QString nombre;
    double renta = 0;
    double retencion = 0;
    QDate desde;
    QDate hasta;
};

// The employees that have former-employer rows for the agent, first stored first.
QStringList nits_sujeto();
// The employee's former employers, in stored order.
std::vector<Expatrono> expatronos_de(const QString& nit_sujeto);
// The same as the rows of the list grid (NIT, name, net income, withholding), each row standing
// for its employee and former-employer NITs, then the row as listed (huella_expatrono), which a
// delete from the grid compares with what is stored.
QList<FilaGrid> filas_grid_expatronos(const QString& nit_sujeto);
std::optional<Expatrono> lee_expatrono(const QString& nit_sujeto, const QString& nit_expatrono);
bool hay_expatrono(const QString& nit_sujeto, const QString& nit_expatrono);

// The former job [desde, hasta] lies wholly before the employee's start date with the agent
// and before its end date (1 January 4000 when open); all strictly. False when the employee
// has no row with the agent.
bool valida_periodo_sujeto(const QDate& desde, const QDate& hasta, const QString& nit_sujeto);

// The period [desde, hasta] of `nit_expatrono` fits after the employee's first three stored
// periods (by storage order); the row of `nit_expatrono` itself is treated apart when it is
// the last of at most three.
bool valida_periodos_expatrono(const QDate& desde, const QDate& hasta, const QString& nit_expatrono,
                               const QString& nit_sujeto);

enum class Grabacion {
    Guardada,            // inserted: "La información fue guardada con éxito"
    Actualizada,         // changed after the question
    Cancelada,           // the user declined the change
    PeriodoRechazado,    // the period fails the employee's own dates
    PeriodosRechazados,  // the period fails the other former employers' (the window empties its dates)
    Fallida,             // the write failed and was undone
    DeOtraCopia,         // another copy stored, changed or deleted the row since it was loaded: nothing written, nothing shown
};

// What the window keeps as loaded for the employee's former employer with the NIT.
HuellaFila huella_expatrono(Conexion& anio, const QString& nit_sujeto, const QString& nit_expatrono);
HuellaFila huella_expatrono(const QString& nit_sujeto, const QString& nit_expatrono);

// Checks the period, then inserts the row, or changes it after the question, deciding which in
// one transaction; shows every message of the outcome. With a comparison the question is asked
// only over the row the window loaded, and the row is written only when it is stored as loaded
// (else DeOtraCopia, the change noted in `c`).
Grabacion graba_expatrono(const Expatrono& e, Comparacion* c = nullptr);

// Removes the row; 1 when done, 0 when it failed, kExpatronoYaNoExiste when no row was stored
// (nothing removed). Shows nothing. With a comparison, a row no longer as the window listed it
// is not removed (0) and the change is noted in `c` (see elimina_comparando).
constexpr int kExpatronoYaNoExiste = 2;
int elimina_expatrono(const QString& nit_sujeto, const QString& nit_expatrono, Comparacion* c = nullptr);
