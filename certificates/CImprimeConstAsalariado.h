#pragma once
#include "shell/FilaGrid.h"
#include <QDate>
#include <QList>
#include <QString>

class TrabajoReporte;

// Listing, printing and deletion of the employees' certificates of an annual period's year file.

struct ConstanciaAsalariado {
    QString nit_agente;
    QString nit_sujeto;
    qint32 correlativo = 0;
    double renta_imponible = 0;
    double credito_por_iva = 0;
    double valor_constancia = 0;
    QDate fecha;  // invalid when the certificate has none (bulk load)
};

// The agent's certificates in year file yy, in stored order. Throws ErrorBD.
QList<ConstanciaAsalariado> carga_constancias_asalariados(const QString& yy, const QString& nit_agente);
// The list grid's columns, and a certificate as a grid row (its texts, its stored values).
QList<ColumnaGrid> columnas_constancias_asalariados();
FilaGrid fila_constancia_asalariado(const ConstanciaAsalariado& c);
ConstanciaAsalariado constancia_asalariado_de_valores(const QVariantList& valores);

// The date a certificate prints: its own, or, for one stored without a date (the bulk load
// stores them so), the date generation gives a certificate of year file yy
// (fecha_constancia_asalariado): the employee's end date with the agent, else the 31st of
// December. Throws ErrorBD.
QDate fecha_constancia_impresa(const ConstanciaAsalariado& c, const QString& yy);

// Deletes the certificate with the row's agent, employee and number (stored values): 1 deleted,
// 0 absent or failed (a failure's description has been shown). The declaration keeps its mark.
int elimina_constancia_asalariado(const QString& yy, const ConstanciaAsalariado& c);

// The day, month name and year a printed certificate carries: the day without a leading zero,
// the month's Spanish name in lower case ("marzo") whatever the user's locale, four digits;
// all empty for a certificate without a date.
struct FechaImpresa {
    QString dia, mes, anio;
};
FechaImpresa fecha_impresa(const QDate& fecha);
// A formula value between apostrophes.
QString formula_texto(const QString& nombre, const QString& valor);

// Sets the report job of one certificate: template f1068A.rpt, formulas 0 to 11 from the grid
// texts `celdas` (columns 0 to 7 of the row), the agent's NIT and name, and the title.
void prepara_constancia_asalariado(TrabajoReporte& reporte, const QStringList& celdas, const QDate& fecha,
                                   const QString& nit_agente, const QString& nombre_agente);
