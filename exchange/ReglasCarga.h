#pragma once
#include "exchange/NumeroDeCarga.h"
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <span>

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
enum class Prueba {
    Ninguna,
    Correo,
    Fecha,
    Importe,
    ImportePositivo,
    Entero,        // a whole number from 0 to `mayor` (lee_entero_de_carga)
    Departamento,  // a whole number, the code of a department
    Municipio,     // a whole number, the code of a municipality of the department given before it
};

struct ReglaCampo {
    int numero = 0;          // as the refusal texts number it
    const char* nombre = "";  // as the refusal texts name it
    SiVacio vacio = SiVacio::Pasa;
    Caracteres caracteres = Caracteres::Todos;
    int largo = 0;  // the most characters the window of the same field takes, when it limits them
    Prueba prueba = Prueba::Ninguna;
    int departamento = 0;  // Prueba::Municipio: the field that holds its department's code
    qint64 mayor = 0;      // Prueba::Entero: the largest number it takes
};

// The largest whole number of `cifras` digits.
constexpr qint64 mayor_de_cifras(int cifras) { return cifras == 0 ? 0 : 10 * mayor_de_cifras(cifras - 1) + 9; }

// What a field's rule read from it, kept for the store: each number is read once.
struct CampoLeido {
    NumeroLeido importe;  // an amount's
    qint64 entero = 0;    // a whole number's: a zone, a department or municipality code
};

// The codes the installation knows, read once per load.
struct LugaresCarga {
    QSet<qint64> departamentos;
    QSet<QPair<qint64, qint64>> municipios;  // (department, municipality)
};

// The field `regla.numero` of `campos` under its rule: the refusal (": El campo ..."), or empty
// when it passes. What it read is left in `leidos[regla.numero]` (an amount 0 for an empty one
// that counts so); a municipality's department is taken from `leidos[regla.departamento]`,
// which its own rule filled before.
QString revisa_campo(const ReglaCampo& regla, const QStringList& campos, const LugaresCarga& lugares, std::span<CampoLeido> leidos);

// The refusal texts the rules give, for the fields whose checks are the line's own.
QString obligatorio(int campo, const char* nombre);
QString no_valido(int campo, const char* nombre);
// What a refusal adds when the value holds a control character.
QString con_control();
// A value longer than `largo`, refused with its length; empty when it fits.
QString revisa_largo(int campo, const char* nombre, const QString& valor, qsizetype largo);
// What a refusal adds for a value longer than `largo` (", tiene ... como máximo"); empty when it fits.
QString largo_excedido(const QString& valor, qsizetype largo);
// What a refusal adds for a NIT holding what the declaration windows' NIT box refuses: a control
// character, or one of the fifteen signs no name may hold either; empty when it holds none. The check digit
// counts any character that is no digit as 0, so such a NIT could pass it.
QString caracteres_de_nit(const QString& nit);

// The largest certificate number a range can hold.
constexpr qint64 kMayorConstancia = 999999999;

// A whole number (lee_entero_de_carga) from `menor` to `mayor`: sets `numero`, or returns the
// refusal, which gives the range. A certificate number: a spreadsheet writes a whole number as
// its cell shows it, "+5", or "5.0" in a cell with one decimal, and that is 5.
QString revisa_entero(int campo, const char* nombre, const QString& texto, qint64 menor, qint64 mayor, qint64& numero);
