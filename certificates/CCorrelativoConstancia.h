#pragma once
#include "shell/FilaGrid.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

// The current agent's ranges of certificate numbers, as the ranges window enters, lists and
// deletes them. The checks and the listing throw ErrorBD; their callers report it.

// A range as listed.
struct FilaRango {
    qint32 de = 0;
    qint32 a = 0;
    QString no_resol;
    QDate fecha;
    qint32 actual = 0;
};

// A bound as typed: digits only (blanks around them aside), from 1 to 999999999. Anything else
// could make a range hand out numbers that are no certificate numbers.
bool limite_valido(const QString& texto);
qint32 valor_limite(const QString& texto);  // 0 when not valid

bool sin_rango_activo();
// A range of the agent (any status) with these very bounds.
bool existe_rango(qint32 de, qint32 a);
// A range of the agent (any status) sharing at least one number with de..a.
bool rango_traslapado(qint32 de, qint32 a);
// A range of the agent (any status) with this resolution number (trimmed).
bool existe_resolucion(const QString& no_resol);

// Stores a new range: active when the agent has none, else pending, its next number `de`.
// The test and the insert are one write transaction, so two windows never both store an
// active range. 1 stored, 0 failed (nothing stored, nothing shown).
int graba_rango(qint32 de, qint32 a, const QString& no_resol, const QDate& fecha);

// The agent's active and pending ranges, in the order they were entered.
QList<FilaRango> carga_rangos();
// "NO INICIADO" while no number of the range was handed out, else the last one handed out.
QString ultimo_utilizado(const FilaRango& rango);
// The list's columns (an empty one first), and a range as the list shows it; the row keeps
// the range's bounds, resolution, date and next number.
QList<ColumnaGrid> columnas_rangos();
FilaGrid fila_rango(const FilaRango& rango);

// The two digits of the year file of the working period: the annual period's when PERACT is 1,
// the monthly period's when it is 2; empty otherwise.
QString anio_de_trabajo();
// The agent's certificates (both kinds) numbered from de to a in the working period's year
// file. Throws ErrorBD when there is no period or the file is missing.
int cuenta_constancias_serie(qint32 de, qint32 a);

// Deletes the agent's range with these bounds and resolution and, when `con_constancias`, the
// certificates numbered inside it in the working period's year file: one transaction over both
// files. 1 deleted; 0 when the range is no longer there (then nothing is deleted). Throws
// ErrorBD with nothing deleted.
int elimina_serie(qint32 de, qint32 a, const QString& no_resol, bool con_constancias);
