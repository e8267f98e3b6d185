/*
 * Checks one field of a load line against its ReglaCampo and returns the refusal text, or an empty
 * string when the field passes. revisa_campo sends an empty field to its empty-field rule and any
 * other through the character test, then the length test when the rule sets one, then the rule's
 * own test; the first non-empty refusal ends the chain. Numbers read along the way are left in the
 * caller's span of CampoLeido, indexed by field number, so a municipality's check can read the
 * department code an earlier field's check stored there.
 */
#include "exchange/ReglasCarga.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include <algorithm>

namespace {

QString rechazo_de_caracteres(const ReglaCampo& r, const QString& valor)
{
    if (r.caracteres == Caracteres::Todos)
        return {};
    // Control characters are tested first, so a value holding both kinds gets the more specific "
    // contiene caracteres de control" ending.
    if (tiene_caracteres_de_control(valor))
        return no_valido(r.numero, r.nombre) + con_control();
    if (r.caracteres == Caracteres::DeNombre && tiene_caracteres_invalidos(valor))
        return no_valido(r.numero, r.nombre);
    return {};
}

// A department or municipality code: a whole number the installation knows.
QString rechazo_de_lugar(const ReglaCampo& r, const QString& valor, const LugaresCarga& lugares, std::span<CampoLeido> leidos)
{
    // The whole-number reading lets "05" or "5.0" match code 5.
    const EnteroLeido codigo = lee_entero_de_carga(valor);
    // The digit limit comes first because codigo.valor is only set for at most kCifrasEnteroLeido
    // digits; a longer code keeps valor 0 and would otherwise be looked up as code 0. A
    // municipality is looked up paired with whatever the department field's rule left in
    // leidos[r.departamento].entero.
    const bool conocido = codigo.es_entero && codigo.cifras <= kCifrasEnteroLeido &&
                          (r.prueba == Prueba::Departamento ? lugares.departamentos.contains(codigo.valor)
                                                            : lugares.municipios.contains({leidos[r.departamento].entero, codigo.valor}));
    if (!conocido)
        return no_valido(r.numero, r.nombre);
    // Kept so that a later municipality field and the store read the code without parsing it
    // again.
    leidos[r.numero].entero = codigo.valor;
    return {};
}

QString rechazo_de_importe(const ReglaCampo& r, const QString& valor, NumeroLeido& leido)
{
    // Overwritten on every call, so nothing read from an earlier value survives a refusal.
    leido = lee_numero_de_carga(valor);
    // Refuses both a text not of the amount form and one whose digits overflow a double, such as
    // "1E400".
    if (!leido.es_importe())
        return no_valido(r.numero, r.nombre);
    // The declaration's window refuses such a net income (box 21): so does the load.
    if (r.prueba == Prueba::ImportePositivo && !(leido.inicial > 0))
        return QStringLiteral(": El campo %1 (%2) no puede ser menor o igual a cero").arg(r.numero).arg(QString::fromUtf8(r.nombre));
    return {};
}

QString rechazo_de_prueba(const ReglaCampo& r, const QString& valor, const LugaresCarga& lugares, std::span<CampoLeido> leidos)
{
    switch (r.prueba) {
    case Prueba::Ninguna:
        return {};
    case Prueba::Correo:
        return valida_dato(valor, QStringLiteral("EMAIL")) ? QString() : no_valido(r.numero, r.nombre);
    case Prueba::Fecha:
        return valida_dato(valor, QStringLiteral("D")) ? QString() : no_valido(r.numero, r.nombre);
    case Prueba::Importe:
    case Prueba::ImportePositivo:
        return rechazo_de_importe(r, valor, leidos[r.numero].importe);
    case Prueba::Entero:
        // The lower bound 0 lets revisa_entero answer a negative number with its "no puede ser
        // negativo" refusal.
        return revisa_entero(r.numero, r.nombre, valor, 0, r.mayor, leidos[r.numero].entero);
    case Prueba::Departamento:
    case Prueba::Municipio:
        return rechazo_de_lugar(r, valor, lugares, leidos);
    }
    // Reached only by a Prueba value outside the listed cases.
    return {};
}

// What an empty field gives under its rule: its refusal, or nothing more to check.
QString rechazo_de_vacio(const ReglaCampo& r, NumeroLeido& leido)
{
    // Pasa leaves the caller's amount as it was; only Cero writes to it.
    switch (r.vacio) {
    case SiVacio::Pasa:
        return {};
    case SiVacio::Obligatorio:
        return obligatorio(r.numero, r.nombre);
    case SiVacio::NoValido:
        return no_valido(r.numero, r.nombre);
    case SiVacio::Cero:
        // Read through the same reader, so the store sees an amount of 0, exactly as if "0" had
        // been written.
        leido = lee_numero_de_carga(QStringLiteral("0"));
        return {};
    }
    return {};
}

}  // namespace

QString revisa_campo(const ReglaCampo& regla, const QStringList& campos, const LugaresCarga& lugares, std::span<CampoLeido> leidos)
{
    // campos and leidos must both have more than regla.numero entries.
    const QString& valor = campos[regla.numero];
    if (valor.isEmpty())
        return rechazo_de_vacio(regla, leidos[regla.numero].importe);
    QString rechazo = rechazo_de_caracteres(regla, valor);
    if (!rechazo.isEmpty())
        return rechazo;
    // A largo of 0 means the field has no length limit.
    if (regla.largo > 0)
        if (rechazo = revisa_largo(regla.numero, regla.nombre, valor, regla.largo); !rechazo.isEmpty())
            return rechazo;
    return rechazo_de_prueba(regla, valor, lugares, leidos);
}

QString obligatorio(int campo, const char* nombre)
{
    return QStringLiteral(": El campo %1 (%2) es obligatorio").arg(campo).arg(QString::fromUtf8(nombre));
}

QString no_valido(int campo, const char* nombre)
{
    return QStringLiteral(": El campo %1 (%2) no es válido").arg(campo).arg(QString::fromUtf8(nombre));
}

QString con_control() { return QStringLiteral(", contiene caracteres de control (invisibles)"); }

// A file can bring what no one could type in the window of the same field, and such a value
// would fill whole lines of what the program prints and submits.
QString revisa_largo(int campo, const char* nombre, const QString& valor, qsizetype largo)
{
    // For largo 10 and a 12-character value the refusal reads "no es válido, tiene 12 caracteres y
    // admite 10 como máximo".
    const QString exceso = largo_excedido(valor, largo);
    return exceso.isEmpty() ? QString() : no_valido(campo, nombre) + exceso;
}

QString largo_excedido(const QString& valor, qsizetype largo)
{
    // size() counts UTF-16 units, so a character outside the Basic Multilingual Plane counts as
    // two.
    if (valor.size() <= largo)
        return {};
    return QStringLiteral(", tiene %1 caracteres y admite %2 como máximo").arg(valor.size()).arg(largo);
}

// Returns only the ending; the caller supplies the ": El campo ..." start.
QString caracteres_de_nit(const QString& nit)
{
    if (tiene_caracteres_de_control(nit))
        return con_control();
    if (tiene_caracteres_invalidos(nit))
        return QStringLiteral(", contiene alguno de los caracteres !#%&$'()[]?¡¿=/");
    return {};
}

QString revisa_entero(int campo, const char* nombre, const QString& texto, qint64 menor, qint64 mayor, qint64& numero)
{
    const EnteroLeido leido = lee_entero_de_carga(texto);
    // The range is checked only after the digit limit, because valor stays 0 for a number with
    // more digits.
    if (leido.es_entero && leido.cifras <= kCifrasEnteroLeido && leido.valor >= menor && leido.valor <= mayor) {
        numero = leido.valor;
        return {};
    }
    const QString rango = QStringLiteral(", debe ser un número entero del %1 al %2").arg(menor).arg(mayor);
    // A text the whole-number reader refuses falls back on lee_numero_inicial's reading of its
    // start to decide whether it is negative.
    if (menor >= 0 && (leido.es_entero ? leido.negativo : lee_numero_inicial(texto) < 0))
        return QStringLiteral(": El campo %1 (%2) no puede ser negativo").arg(campo).arg(QString::fromUtf8(nombre)) + rango;
    return no_valido(campo, nombre) + rango;
}
