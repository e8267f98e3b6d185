#pragma once
#include <QString>
#include <QtGlobal>

class TrabajoReporte;

// The monthly ISR summary of the working agent: its figures and its report run.
// The figures read the year file yy; a file that cannot be read, or a statement that fails
// on it, throws ErrorBD (the report then warns instead of printing zeros as if true).

enum class ColumnaMercantil { Monto, Impuesto };

// Employees still employed in month m whose declaration shows a net income above 36000 and who
// carry a planned withholding for that month (figure A1), and the sum of those withholdings (A3).
// Counts are kept in 64 bits: they never wrap.
qint64 cuenta_asalariados_resumen(const QString& yy, const QString& mes);
double suma_retenciones_resumen(const QString& yy, const QString& mes);

// The month's general-regime certificates: the sum of one activity and concept, the count of
// concepts 1 to 9, the count of concept 10. The month comes by name ("Enero"...).
double suma_mercantil(const QString& yy, const QString& nombre_mes, int actividad, int concepto, ColumnaMercantil columna);
qint64 cuenta_mercantil(const QString& yy, const QString& nombre_mes);
double cuenta_concepto10(const QString& yy, const QString& nombre_mes);

// Whether the employee has a declaration of that kind for the working agent in the year file.
bool tiene_actualizada_resumen(const QString& yy, const QString& nit);
bool tiene_proyectada_resumen(const QString& yy, const QString& nit);
bool tiene_definitiva_resumen(const QString& yy, const QString& nit);

// The month an employee's end date closes within `anio`: 12 with no end date or an end in a
// later year, its month in that year, 0 (counts in no month) for an end in an earlier year.
int mes_fin_en_anio(const QString& ffin_iso, int anio);

// What the window hands to the report: the agent shown, the month chosen (its name and its
// place 1 to 12) and the year text as listed (" 2010").
struct PedidoResumen {
    QString nit;
    QString nombre;
    QString mes;
    QString numero_mes;
    QString anio;
};

// Fills the report's entries with the figures, in the order of their places, and runs
// "ResumenISR.rpt" titled "Resumen Mensual del ISR". A year file that cannot be read is told
// in a box that names it, and nothing is shown. True when the report was shown.
bool imprime_resumen(TrabajoReporte& reporte, const PedidoResumen& pedido);
