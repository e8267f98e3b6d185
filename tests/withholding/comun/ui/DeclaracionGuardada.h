#pragma once
#include "tests/support/Filas.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include <QtTest>

// What the window tests of the three declarations start from: an agent, its employee with a
// declaration stored, the annual period of 2010 chosen.
namespace declaracion_guardada {

const QString kAgente = QStringLiteral("1234560");
const QString kSujeto = QStringLiteral("5550009");
const QString kNombre = QStringLiteral("Ana Pérez");
const QString kAnio = QStringLiteral("10");
// The employee's net income as stored, as the window shows it once the employee is chosen.
const QString kRentaNeta = QStringLiteral("136000");

// The columns item (of the menu), ventana and tabla (where the window reads the employee's
// declaration from), a row for each of the three windows.
inline void tres_ventanas()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("tabla");
    QTest::newRow("proyectada") << "Proyectada" << "FrmProyectada" << "proyectada";
    QTest::newRow("actualizada") << "Actualizaciones" << "FrmActualizada" << "actualizada";
    QTest::newRow("definitiva") << "Definitiva" << "FrmDefinitiva" << "actualizada";
}

// The agent, the employee and the declaration stored in `tabla` (an update stands on the
// projection it updates), the period chosen.
inline void guarda(EntornoPrincipal& e, const QString& tabla)
{
    e.agrega_agente(kAgente, QStringLiteral("Patrono de Prueba"));
    e.agrega_sujeto(kSujeto, kAgente, kNombre, QStringLiteral("2009-01-01"));
    e.periodo_anual(2010, kAgente);
    const bool proyectada = tabla == QLatin1String("proyectada");
    Fila guardada = proyectada ? filas::proyectada_calculada(kSujeto, kAgente) : filas::actualizada(kSujeto, kAgente);
    e.inserta(kAnio, guardada.con({{"renta_neta", 136000}, {"total_renta_neta", 136000}}));
    if (!proyectada)
        e.inserta(kAnio, filas::proyectada_calculada(kSujeto, kAgente));
}

} // namespace declaracion_guardada
