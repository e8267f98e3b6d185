#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>

class TrabajoReporte;

// The monthly annex of general-regime certificates: a master row with the month's totals and
// a detail row per certificate, in the monthly period's year file yy, under one form number.

bool existe_anexo(const QString& yy, const QString& nit_agente, int mes, int anio);

// Results of the two builders besides 1 (stored) and 0 (database error, nothing changed).
constexpr int kAnexoSinConstancias = 2;
// Builds and stores the annex from the month's certificates, in one transaction.
int crea_anexo(const QString& yy, const QString& nit_agente, int mes, int anio, qint32 no_formulario);
// Replaces the stored annex in one transaction; with no certificates the stored one stays.
int recrea_anexo(const QString& yy, const QString& nit_agente, int mes, int anio, qint32 no_formulario);

// Sets the annex job: Anexo.rpt, its seven formulas, its data files and the month's
// certificates and totals for the template to list. `vista_previa` chooses the preview's
// title and switches, or the print view's.
void prepara_anexo(TrabajoReporte& reporte, bool vista_previa, const QString& yy, const QString& nit_agente, int mes, int anio,
                   const QString& nombre_agente, const QString& no_formulario);
