#pragma once
#include "platform/Contexto.h"
#include <QDate>

// The employee-date record: one for the whole program (held by its context). The projection, update and final
// declaration windows each write it when they load an employee, and the three tax computations
// read it as they find it, so the window that loaded an employee last decides what the next
// computation sees. Everything runs on the user-interface thread; nothing locks it.
//
// It lives below the three declarations, so each reaches the same record without linking another.

// The date a record holds before any employee was loaded.
inline QDate fecha_cero() { return QDate(1899, 12, 30); }

struct FechasSujeto {
    QDate fecha_inicio_sujeto = fecha_cero();  // start with the agent
    bool tiene_fecha_fin = false;              // the employee has an end date
    QDate fecha_fin_sujeto = fecha_cero();     // meaningful only while tiene_fecha_fin; a load without
                                               // end date leaves the previous value in place
};

// The program's record.
inline FechasSujeto& fechas_sujeto() { return ctx().estados.de<FechasSujeto>(); }
