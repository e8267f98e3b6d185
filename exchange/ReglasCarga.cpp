#include "exchange/ReglasCarga.h"
#include "certificates/CCorrelativoConstancia.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include <algorithm>

namespace {

QString rechazo_de_caracteres(const ReglaCampo& r, const QString& valor)
{
    if (r.caracteres == Caracteres::Todos)
        return {};
    if (tiene_caracteres_de_control(valor))
        return no_valido(r.numero, r.nombre) + con_control();
    if (r.caracteres == Caracteres::DeNombre && tiene_caracteres_invalidos(valor))
        return no_valido(r.numero, r.nombre);
    return {};
}

// A department or municipality code as the lookup reads it: a text that is no number stops the
// load, as the lookup's statement would fail; a number that is not a whole one matches no code.
std::optional<qint64> codigo(const QString& texto) { return entero_exacto(numero_a_guardar(texto)); }

bool lugar_conocido(const ReglaCampo& r, const QStringList& campos, const LugaresCarga& lugares)
{
    const std::optional<qint64> valor = codigo(campos[r.numero]);
    if (r.prueba == Prueba::Departamento)
        return valor && lugares.departamentos.contains(*valor);
    const std::optional<qint64> departamento = codigo(campos[r.departamento]);
    return valor && departamento && lugares.municipios.contains({*departamento, *valor});
}

QString rechazo_de_importe(const ReglaCampo& r, const QString& valor, NumeroLeido& leido)
{
    leido = lee_numero_de_carga(valor);
    if (!leido.es_importe())
        return no_valido(r.numero, r.nombre);
    // The declaration's window refuses such a net income (box 21): so does the load.
    if (r.prueba == Prueba::ImportePositivo && !(leido.inicial > 0))
        return QStringLiteral(": El campo %1 (%2) no puede ser menor o igual a cero").arg(r.numero).arg(QString::fromUtf8(r.nombre));
    return {};
}

QString rechazo_de_prueba(const ReglaCampo& r, const QStringList& campos, const LugaresCarga& lugares, NumeroLeido& leido)
{
    const QString& valor = campos[r.numero];
    switch (r.prueba) {
    case Prueba::Ninguna:
        return {};
    case Prueba::Correo:
        return valida_dato(valor, QStringLiteral("EMAIL")) ? QString() : no_valido(r.numero, r.nombre);
    case Prueba::Fecha:
        return valida_dato(valor, QStringLiteral("D")) ? QString() : no_valido(r.numero, r.nombre);
    case Prueba::Importe:
    case Prueba::ImportePositivo:
        return rechazo_de_importe(r, valor, leido);
    case Prueba::Departamento:
    case Prueba::Municipio:
        return lugar_conocido(r, campos, lugares) ? QString() : no_valido(r.numero, r.nombre);
    }
    return {};
}

// What an empty field gives under its rule: its refusal, or nothing more to check.
QString rechazo_de_vacio(const ReglaCampo& r, NumeroLeido& leido)
{
    switch (r.vacio) {
    case SiVacio::Pasa:
        return {};
    case SiVacio::Obligatorio:
        return obligatorio(r.numero, r.nombre);
    case SiVacio::NoValido:
        return no_valido(r.numero, r.nombre);
    case SiVacio::Cero:
        leido = lee_numero_de_carga(QStringLiteral("0"));
        return {};
    }
    return {};
}

}  // namespace

QString revisa_campo(const ReglaCampo& regla, const QStringList& campos, const LugaresCarga& lugares, NumeroLeido& leido)
{
    const QString& valor = campos[regla.numero];
    if (valor.isEmpty())
        return rechazo_de_vacio(regla, leido);
    QString rechazo = rechazo_de_caracteres(regla, valor);
    if (!rechazo.isEmpty())
        return rechazo;
    if (regla.largo > 0)
        if (rechazo = revisa_largo(regla.numero, regla.nombre, valor, regla.largo); !rechazo.isEmpty())
            return rechazo;
    return rechazo_de_prueba(regla, campos, lugares, leido);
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
    if (valor.size() <= largo)
        return {};
    return no_valido(campo, nombre) + QStringLiteral(", tiene %1 caracteres y admite %2 como máximo").arg(valor.size()).arg(largo);
}

QString revisa_constancia(int campo, const char* nombre, const QString& texto, qint32& numero)
{
    QStringView t = QStringView(texto).trimmed();
    if (t.startsWith(u'+'))
        t = t.sliced(1);
    if (const qsizetype punto = t.indexOf(u'.'); punto >= 0 &&
        std::all_of(t.cbegin() + punto + 1, t.cend(), [](QChar c) { return c == u'0'; }))
        t = t.first(punto);
    numero = valor_limite(t.toString());
    if (numero > 0)
        return {};
    const QString rango = QStringLiteral(", debe ser un número entero del 1 al 999999999");
    if (lee_numero_inicial(texto) < 0)
        return QStringLiteral(": El campo %1 (%2) no puede ser negativo").arg(campo).arg(QString::fromUtf8(nombre)) + rango;
    return no_valido(campo, nombre) + rango;
}
