#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>
#include <optional>

class Conexion;
class TrabajoReporte;

// Form 108, the annual reconciliation of the working agent and annual period: the count of the
// certificates of employees who left during the year, the build of its detail and master rows
// from the final declarations, its storage and replacement, and its report.

// Certificates of the employees who left during the period year and have a final declaration.
struct BajasConciliacion {
    qint16 cantidad = 0;
    double suma = 0;  // their withholdings
};
// Throws ErrorBD when a file cannot be read or the count does not fit 16 bits.
BajasConciliacion cuenta_constancias_bajas();

// What the window hands to a save: its two boxes as they stand and its kept state.
struct DatosConciliacion {
    QString cantidad;          // TxtCantidad
    QString valor;             // TxtValor
    QString numero;            // numero_formulario_108, from the last preview
    qint16 cantidad_bajas = 0;
    double suma_bajas = 0;
};

// One employee's row, after its corrections (never a negative tax or excess).
struct FilaConciliacion {
    QString nit_sujeto;
    double renta_neta = 0, renta_imp = 0, impuesto_det = 0, credito_iva = 0, impuesto_suj = 0;
    double por_patrono = 0, por_otros = 0, retenido_per = 0, no_retenido = 0, retenido_exceso = 0;
};
struct Conciliacion {
    QList<FilaConciliacion> filas;
    FilaConciliacion sumas;  // the ten running totals
};

// The declaration columns an employee's row is built from (nulls as invalid values).
struct DeclaracionConciliacion {
    QVariant total_renta_neta, renta_imponible, impuesto_anual_pagar, credito_por_iva, menos_otros_creditos,
        menos_retenciones_practicadas, impuesto_retenido_exceso;
};
// Throws ErrorBD when a column it needs is null.
FilaConciliacion calcula_fila(const QString& nit_sujeto, const DeclaracionConciliacion& d);

// Every employee of the working agent still employed in the period year (no end date, or one
// after that year) with a final declaration, in stored order, read through `anio`.
Conciliacion arma_conciliacion(Conexion& anio);

// 1 stored, 2 nothing to store (nothing written), 0 a database error (everything rolled back).
// An error before anything is written (a file that cannot be opened) throws ErrorBD.
int graba_conciliacion(const DatosConciliacion& datos);
// The same over the agent's stored form of the period, which it deletes first; 2 and 0 leave
// the stored form as it was.
int reemplaza_conciliacion(const DatosConciliacion& datos);

// The period's code by its exact text; 0 when there is none.
qint16 codigo_periodo_exacto(const QString& periodo);

// The number a computed value is stored as: what its 15-digit text reads back.
double numero_escrito(double valor);

// The two totals of the master row: the certificates' value plus what the employer withheld,
// and what was withheld from the employees plus the leavers' certificates.
struct TotalesConciliacion {
    double por_patrono = 0, retenido_per = 0;
};
TotalesConciliacion totales_conciliacion(const FilaConciliacion& sumas, double valor, double suma_bajas);

// The report of form 108 ("f1088.rpt"): formulas 0 to 8 and the employees' rows.
// Data files 0 and 1 are the year and the main file; the rows listed are the employees' and
// the master's totals, under "detalle" and "totales", each amount in its printed form.
struct ReporteConciliacion {
    QString nit, nombre, yy, cantidad, valor, suma, numero;
    Conciliacion conciliacion;
    TotalesConciliacion totales;
};
void prepara_reporte_108(TrabajoReporte& reporte, const ReporteConciliacion& datos);

// The agent's stored form 108 in year file yy, as the report prints it: the first stored one,
// or the one of that number when `numero` is given; nothing when there is none.
std::optional<ReporteConciliacion> conciliacion_guardada(const QString& nit, const QString& yy,
                                                         const QVariant& numero = QVariant());
