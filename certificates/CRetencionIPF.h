#pragma once
#include "shell/FilaGrid.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// General-regime withholding certificates (table retencion_mercantil of the monthly period's
// year file): the fixed activities and concepts, the rate and tax rules, the certificate date,
// and the save, listing and deletion of certificates.

// The activity and concept lists as the entry window offers them.
QStringList leyendas_actividades();
// The concepts of the activity whose list caption is exactly `actividad`; none for any other text.
QStringList leyendas_conceptos(const QString& actividad);
// The captions the listing grid shows for a stored number.
QString nombre_actividad(int actividad);
QString nombre_concepto(int concepto);
// The whole number before the first "." of a caption, halves to even; 0 when there is none.
int numero_de_leyenda(const QString& leyenda);
// "10" for concepts 9 and 10, "5" for any other caption.
QString tarifa_de_concepto(const QString& leyenda_concepto);

// The tax box when the rate changes: "0" when either text is blank, else rate x base / 100
// unrounded. When the base is left: rounded to two decimals, half to even ("0" with no rate).
QString impuesto_al_cambiar_tarifa(const QString& tarifa, const QString& base);
QString impuesto_al_salir_de_base(const QString& tarifa, const QString& base);

// The certificate's date: today in the current month (whatever the year), else the 28th of
// February or the 30th of the period's month.
QDate fecha_constancia(int mes, int anio, const QDate& hoy);

// What the entry window stores: the agent, month and year it showed at load, and its boxes.
struct ConstanciaIPF {
    QString nit_agente;
    int mes = 0;
    int anio = 0;
    QString nit_proveedor;
    QString actividad;  // list captions
    QString concepto;
    QString tarifa;     // box texts
    QString monto;
    QString impuesto;
};

// graba_constancia's results besides 1 (stored) and those of siguiente_correlativo.
constexpr int kConstanciaNoGrabada = 0;
// Stores the certificate with the next number of the agent's active range, in one transaction
// with that number: 1 stored; kSinRangoActivo / kFallaCorrelativo; 0 when a value is no number
// or the database refused it (nothing stored, no number used). Dated by the clock.
int graba_constancia(const ConstanciaIPF& constancia);

// The agent's suppliers in the catalogue, as stored.
QStringList carga_proveedores(const QString& nit_agente);
bool existe_retenido(const QString& nit_proveedor, const QString& nit_agente);
QString nombre_retenido(const QString& nit_proveedor, const QString& nit_agente);

// One stored certificate, read by position.
struct FilaConstanciaIPF {
    QString nit_agente;
    int mes = 0;
    int anio = 0;
    QString nit_proveedor;
    qint32 correlativo = 0;
    int actividad = 0;
    int concepto = 0;
    double tarifa = 0;
    double monto = 0;
    double impuesto = 0;
    QDate fecha;  // invalid when the certificate has none (bulk load)
};

// The agent's certificates of one supplier in year file yy: every month, or only `mes` (> 0);
// in stored order. Throws ErrorBD.
QList<FilaConstanciaIPF> lista_constancias(const QString& yy, const QString& nit_agente, const QString& nit_proveedor, int mes = 0);
// The listing grids' columns ("NIT retenido" or "NIT Retenido", as each window heads it) and a
// certificate as a grid row: its texts and its stored values.
QList<ColumnaGrid> columnas_constancias(const QString& titulo_retenido);
FilaGrid fila_constancia(const FilaConstanciaIPF& c);
// The certificate back from a grid row's stored values.
FilaConstanciaIPF constancia_de_valores(const QVariantList& valores);
// Deletes every certificate in yy with the row's agent, supplier, base, number, month and year
// (the stored values, never the texts shown): 1 deleted, 0 none found or failed.
int elimina_constancia(const QString& yy, const FilaConstanciaIPF& c);
