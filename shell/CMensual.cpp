#include "shell/CMensual.h"
#include "platform/Ajustes.h"
#include "platform/Contexto.h"
#include "platform/Reloj.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/NitsAgentes.h"
#include "shell/Periodos.h"

namespace {

constexpr int kPrimerAnio = 2006;

} // namespace

QStringList meses_mensual()
{
    QStringList meses;
    for (int m = 1; m <= 12; ++m)
        meses << nombre_mes(m);
    return meses;
}

QStringList anios_mensual(const QDate& hoy)
{
    // Up to next year, so that the current year is always offered; the year check still
    // refuses one after the current year.
    QStringList anios;
    for (int a = kPrimerAnio; a <= hoy.year() + 1; ++a)
        anios << QStringLiteral(" ") + QString::number(a);
    return anios;
}

QStringList nits_mensual()
{
    auto cn = abre_conexion();
    return nits_agentes(*cn);
}

bool anio_mensual_admisible(const QString& anio, const QDate& hoy)
{
    // Compared as text, which for the four-digit years the list offers is the numeric order; an
    // empty year sorts first and passes, and the save refuses it with its own message.
    return !(QString::number(hoy.year()) < anio.trimmed());
}

bool comprueba_anio_mensual(const QString& anio)
{
    if (anio_mensual_admisible(anio, ctx().reloj->hoy()))
        return true;
    avisa(QStringLiteral("El año a predeterminar no puede ser \nmayor al año fiscal en curso"), Icono::Exclamacion);
    return false;
}

bool graba_periodo_mensual(const QString& anio, const QString& mes, const QString& nit)
{
    qint16 anio16 = 0;
    if (anio.isEmpty() || !lee_entero16(anio, anio16)) {
        avisa(QStringLiteral("Debe seleccionar un año válido"), Icono::Exclamacion);
        return false;
    }
    const int numero = numero_mes(mes);
    if (numero == 0) {
        avisa(QStringLiteral("Debe seleccionar un mes válido"), Icono::Exclamacion);
        return false;
    }
    if (nit.isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un NIT válido"), Icono::Exclamacion);
        return false;
    }
    Contexto& c = ctx();
    if (!c.ajustes->guarda_periodo_mensual(QString::number(anio16), QString::number(numero), nit)) {
        avisa(c.ajustes->mensaje_no_guardado(), Icono::Critico);
        return false;
    }
    c.estado.anio_actual = anio16;
    c.estado.mes_actual = static_cast<qint16>(numero);
    c.estado.nit_agente_actual = nit;
    // The year text keeps its leading blank, which separates it from "año".
    avisa(QStringLiteral("Se ha establecido el mes de ") + mes + QStringLiteral(" del año") + anio + QStringLiteral(" y NIT '") +
              nit + QStringLiteral("' \ncomo predeterminados para trabajar "),
          Icono::Informacion);
    c.estado.periodo_actual.clear();
    return true;
}
