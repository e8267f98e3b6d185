#pragma once
#include "exchange/NumeroDeCarga.h"
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

// The rules a load line's fields are checked by, each field by its own rule in the line's order,
// and the refusal texts they give. A rule says what the template and the help's load page say of
// the field (its "uso" and the lengths its description names, in exchange/FormatosCarga.json).

// What an empty field means.
enum class SiVacio {
    Pasa,         // nothing to check
    Obligatorio,  // refused: "es obligatorio"
    NoValido,     // refused by the field's test, which no empty text passes: "no es válido"
    Cero,         // an amount that counts as 0
};

// The characters a text field refuses.
enum class Caracteres {
    Todos,     // any (its test, if any, says what it takes)
    Control,   // a control character, which the user cannot see
    DeNombre,  // a control character, or one of the fifteen signs a name or address may not hold
};

// The test a given value must pass after its characters and its length.
enum class Prueba { Ninguna, Correo, Fecha, Importe, ImportePositivo, Departamento, Municipio };

struct ReglaCampo {
    int numero = 0;          // as the refusal texts number it
    const char* nombre = "";  // as the refusal texts name it
    SiVacio vacio = SiVacio::Pasa;
    Caracteres caracteres = Caracteres::Todos;
    int largo = 0;  // the most characters the catalogue's window takes, when it limits them
    Prueba prueba = Prueba::Ninguna;
    int departamento = 0;  // Prueba::Municipio: the field that holds its department's code
};

// The codes the installation knows, read once per load.
struct LugaresCarga {
    QSet<qint64> departamentos;
    QSet<QPair<qint64, qint64>> municipios;  // (department, municipality)
};

// The field `regla.numero` of `campos` under its rule: the refusal (": El campo ..."), or empty
// when it passes. An amount's number is left in `leido` (0 for an empty one that counts so).
// A department or municipality code that is no number throws ErrorBD, as its lookup would fail.
QString revisa_campo(const ReglaCampo& regla, const QStringList& campos, const LugaresCarga& lugares, NumeroLeido& leido);

// The refusal texts the rules give, for the fields whose checks are the line's own.
QString obligatorio(int campo, const char* nombre);
QString no_valido(int campo, const char* nombre);
// What a refusal adds when the value holds a control character.
QString con_control();
// A value longer than `largo`, refused with its length; empty when it fits.
QString revisa_largo(int campo, const char* nombre, const QString& valor, qsizetype largo);

// A certificate number the line gives, as a range can hold it: a whole number from 1 to
// 999999999. A spreadsheet writes a whole number as its cell shows it, "+5", or "5.0" in a cell
// with one decimal: that is 5. A fraction that is not zero is no certificate number. Sets
// `numero`, or returns the refusal.
QString revisa_constancia(int campo, const char* nombre, const QString& texto, qint32& numero);
