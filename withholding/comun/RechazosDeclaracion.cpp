/*
 * Builds the texts and checks the three declaration windows use to refuse a computation or a save.
 * Each refusal that only a new computation mends ends with the shared sentence asking for
 * Calcular.
 */
#include "withholding/comun/RechazosDeclaracion.h"
#include "shell/Validaciones.h"
#include "withholding/comun/CasillaGuardada.h"

namespace {
// How every refusal that only a new computation mends ends.
const QString kPresioneCalcular = QStringLiteral("Presione Calcular antes de grabar.");
} // namespace

QString mensaje_rechazo(MotivoRechazo motivo)
{
    switch (motivo) {
    case MotivoRechazo::DiasCero:
        return QStringLiteral("No se puede calcular la declaración: el número de días trabajados en el periodo es cero o menor. "
                              "Revise las fechas de inicio y de fin del empleado y las de sus expatronos.");
    case MotivoRechazo::MesesCero:
        return QStringLiteral("No se puede calcular la declaración: el número de meses trabajados en el periodo es cero o menor. "
                              "Revise las fechas de inicio y de fin del empleado y las de sus expatronos.");
    case MotivoRechazo::Desbordamiento:
        return QStringLiteral("No se puede calcular la declaración: las fechas del empleado o de sus expatronos "
                              "quedan fuera del intervalo que admite el cálculo.");
    case MotivoRechazo::FechaInvalida:
        return QStringLiteral("No se puede calcular la declaración: falta una fecha válida del periodo, del empleado "
                              "o de sus expatronos.");
    // Ninguno has no message: it falls through to the empty string after the switch.
    case MotivoRechazo::Ninguno:
        break;
    }
    return QString();
}

std::optional<double> monto_de_casilla(const QString& texto)
{
    // The characters an amount box admits first: the number parser alone would also take
    // "inf", "+5" or "1e3", which no box lets the user type.
    if (!valida_dato(texto.trimmed(), QStringLiteral("C")))
        return std::nullopt;
    // Anything monto_guardado returns other than a double, as it does for a blank box under
    // SiVacia::Rechaza, yields nothing.
    const QVariant guardado = monto_guardado(texto, SiVacia::Rechaza);
    return guardado.typeId() == QMetaType::Double ? std::optional<double>(guardado.toDouble()) : std::nullopt;
}

QString nombre_casilla(int numero)
{
    // The net-income boxes of the employee and of the three other employers are named in lower
    // case, so 24 gives "casilla24" while 22 gives "Casilla22".
    const bool minuscula = numero == 21 || numero == 24 || numero == 27 || numero == 30;
    return (minuscula ? QStringLiteral("casilla%1") : QStringLiteral("Casilla%1")).arg(numero);
}

RechazoGrabar primer_monto_invalido(const std::vector<MontoAGrabar>& montos)
{
    // Boxes are checked in the caller's order and the first bad one is returned, so the focus goes
    // to the earliest one. An optional blank box is skipped, while a blank required box fails in
    // monto_de_casilla.
    for (const MontoAGrabar& m : montos) {
        if (m.opcional && m.texto.trimmed().isEmpty())
            continue;
        if (!monto_de_casilla(m.texto))
            return {QStringLiteral("La casilla %1 no contiene un monto válido. ").arg(m.numero) + kPresioneCalcular, Icono::Exclamacion,
                    nombre_casilla(m.numero)};
    }
    return {};
}

QString mensaje_expatronos_cambiados()
{
    return QStringLiteral("La información de expatronos de este colaborador cambió después del cálculo. ") + kPresioneCalcular;
}

QString mensaje_grabar_apagado()
{
    return QStringLiteral("La información no se grabó: al dejar la casilla, el cálculo debe hacerse de nuevo. ") + kPresioneCalcular;
}

QString mensaje_calcular_pendiente() { return kPresioneCalcular; }

QString mensaje_nit_con_signos() { return QStringLiteral("El campo que ingreso contiene caracteres inválidos !#$%&/()=?¿¡[]@"); }
