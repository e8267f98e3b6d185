#pragma once
#include "platform/Sentencia.h"
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

class Conexion;

// One row a test puts in a table behind the program's back, by column name. Each table's
// builder below fills sound defaults (a row the program reads without complaint); a test sets
// only the columns it cares about with con(). Every value is bound, never pasted into the SQL.
class Fila {
public:
    enum class Archivo { Principal, Anio };

    Fila(QString tabla, Archivo archivo) : tabla_(std::move(tabla)), archivo_(archivo) {}

    // Sets a column, or replaces its default; the column keeps its first place.
    Fila& con(const QString& columna, const QVariant& valor);
    Fila& con(const char* columna, const QVariant& valor) { return con(QString::fromLatin1(columna), valor); }
    // Several columns at once: con({{"renta_neta", 90000}, {"periodo", 5}}).
    Fila& con(std::initializer_list<std::pair<const char*, QVariant>> valores);

    const QString& tabla() const { return tabla_; }
    Archivo archivo() const { return archivo_; }
    // INSERT INTO tabla (columna, ...) VALUES (?, ...) with the values in that order.
    Sentencia sentencia() const;
    void inserta_en(Conexion& conexion) const;

private:
    QString tabla_;
    Archivo archivo_;
    std::vector<std::pair<QString, QVariant>> valores_;
};

// Builders of the tables tests fill by hand. Keys come first; defaults follow the schema's
// sense (an amount 0, a date inside 2010, a name that says what it is).
namespace filas {

// Main file.
Fila agente(const QString& nit, const QString& nombre = QStringLiteral("Agente de prueba"));
Fila sujeto(const QString& nit, const QString& agente, const QString& nombre = QStringLiteral("Empleado de prueba"));
Fila proveedor(const QString& nit, const QString& agente, const QString& nombre = QStringLiteral("Proveedor de prueba"));
Fila otro_patrono(const QString& nit, const QString& nombre = QStringLiteral("Otro patrono"));
// An active range of certificate numbers, none used yet.
Fila rango(int de, int a, const QString& agente);

// Year file: the three declarations and their detail rows.
Fila proyectada(const QString& sujeto, const QString& agente);
// A projection as the window computes and saves it: 100000 of income, 4000 of social security,
// 9000 of tax, 250 a month; the other deductions left empty.
Fila proyectada_calculada(const QString& sujeto, const QString& agente);
Fila actualizada(const QString& sujeto, const QString& agente);
Fila definitiva(const QString& sujeto, const QString& agente);
// Another employer's net income of a declaration: status "P", "A" or "D".
Fila otro_patrono_proye(const QString& sujeto, const QString& agente, const QString& status);
Fila expatrono(const QString& agente, const QString& sujeto, const QString& nit);
// One month of the planned monthly withholding.
Fila retencion_mes(const QString& agente, const QString& sujeto, int mes, double valor);

// Year file: certificates, forms and the annex.
Fila retencion_mercantil(const QString& agente, const QString& proveedor);
Fila retencion_asalariado(const QString& agente, const QString& sujeto);
Fila conciliacion(const QString& agente, int periodo);
Fila detalle_conciliacion(const QString& agente, int periodo, const QString& sujeto);
Fila declaracion_anual(const QString& agente);
Fila detalle_declaracion_anual(const QString& agente, const QString& mes);
Fila maestro_anexo(const QString& agente, int anio, int mes);
Fila detalle_anexo(const QString& agente, int anio, int mes);

} // namespace filas
