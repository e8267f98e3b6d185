#pragma once
#include <QString>
#include <QtGlobal>

// Lookups by key. Each opens its own connection, reads at most the first row and closes.
// They trap nothing: a database error reaches the caller as ErrorBD, never as "nothing stored".

// True when exactly one agent has the NIT; false at once for an empty NIT.
bool existe_agente(const QString& nit);
QString busca_nombre_agente(const QString& nit);
// First employee or supplier with the NIT, whatever its agent.
QString busca_nombre_sujeto(const QString& nit);
QString busca_nombre_proveedor(const QString& nit);
QString busca_nombre_patrono(const QString& nit);
// Code of the first annual period whose text contains the given one; 0 when none does.
qint16 busca_codigo_periodo(const QString& periodo);
// A department or municipality code that is not a whole number throws ErrorBD.
bool existe_departamento(const QString& codigo_departamento);
bool existe_municipio(const QString& codigo_departamento, const QString& codigo_municipio);
// First column of the first row of `columna` in `tabla` where `columna_clave` equals `valor`,
// on the main file; empty when there is none. Only the known name lookups are served: any other
// table and column gives the empty text, and no table or column name comes from anywhere else.
QString busca_valor(const QString& valor, const QString& tabla, const QString& columna, const QString& columna_clave);

// On the year file of the working annual period.
bool existe_conciliacion(const QString& nit_agente, const QString& periodo);
double busca_formulario_conciliacion(const QString& nit_agente, const QString& periodo);
bool tiene_expatronos(const QString& nit_sujeto);
bool existe_expatrono(const QString& nit_sujeto, const QString& nit_expatrono);
