#pragma once
#include <QString>
#include <QtGlobal>

class TrabajoReporte;

// Printing of an employee's projected, updated or final declaration before the employer,
// with its form number. Every database error reaches the caller as ErrorBD.

// The employee's data the print shows, as the employee catalogue holds it, with the names of
// its department and municipality.
struct DatosSujeto {
    QString nombre, calle, casa, apto, zona, colonia, muni, depto, tel, fax, postal, email;
};

enum class TipoDeclaracion { Ninguna = 0, Proyectada = 1, Actualizada = 2, Definitiva = 3 };

// "Proyectada", "Actualizada", "Definitiva" exactly (case included); Ninguna for any other text.
TipoDeclaracion tipo_declaracion(const QString& texto);

// True when exactly one employee of the working agent has the NIT.
bool existe_sujeto_declaracion(const QString& nit);
// The employee of the working agent with that NIT (it exists); null columns read empty.
DatosSujeto carga_datos_sujeto(const QString& nit);
// True when exactly one annual period is written so.
bool existe_periodo_anual(const QString& periodo);
// The NITs of the working agent's employees, trimmed, in NIT order.
QStringList nits_sujetos_declaracion();
// The annual periods in the order of their codes.
QStringList periodos_declaracion();

// The four-digit year of an annual period's end date (its year file's two digits: yy_de_periodo).
QString cuatro_digitos_de_periodo(const QString& periodo);

// The stored form number of the employee's declaration of that kind in the year file yy:
// its value when above 0, else 0 (no row, or none stored yet).
double busca_numero_formulario(const QString& nit, TipoDeclaracion tipo, const QString& yy);
// Stores the form number in the declaration, in a transaction of its own.
void graba_numero_formulario(const QString& nit, qint32 numero, TipoDeclaracion tipo, const QString& yy);
// A form number fit to print: a whole number from 1 to the largest 32-bit one.
bool numero_formulario_valido(double numero);

enum class ResultadoImpresion { Mostrada, SinDeclaracion, SinNumero, NoMostrada };

// The print: reads the declaration of that kind in the year file yy, makes sure it has a form
// number (a new one is stored before the report runs), fills the report's entries and runs
// "f1109.rpt". Without a declaration, the box "No existe declaración para ese periodo" and
// nothing more; without a fit form number, a box says so and nothing is stored or shown.
ResultadoImpresion imprime_declaracion(const QString& nit, const QString& yy, const QString& tipo, const QString& periodo,
                                       const DatosSujeto& sujeto, const QString& patrono, TrabajoReporte& reporte);
