/*
 * Month names, period years and 16-bit number reading. The kMeses table is the single source both
 * for the month names given out and for the values bound into numero_mes_sql. yy_de_periodo takes
 * the year from a period text's end date, so a period that crosses years counts under the year it
 * ends in.
 */
#include "shell/Periodos.h"
#include "platform/Contexto.h"
#include "shell/Fechas.h"
#include <QStringList>
#include <cmath>

namespace {
const QStringList kMeses = {
    QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"), QStringLiteral("Abril"),
    QStringLiteral("Mayo"), QStringLiteral("Junio"), QStringLiteral("Julio"), QStringLiteral("Agosto"),
    QStringLiteral("Septiembre"), QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
}

QString yy_de_periodo(const QString& periodo)
{
    const QDate fin = fecha_de_texto(fin_de_periodo(periodo));
    return fin.isValid() ? yy_de_anio(fin.year()) : QString();
}

QString anio_periodo_anual() { return yy_de_periodo(ctx().estado.periodo_actual); }

QString anio_periodo_mensual() { return yy_de_anio(ctx().estado.anio_actual); }

QString nombre_mes(int mes) { return (mes >= 1 && mes <= 12) ? kMeses[mes - 1] : QString(); }

QString nombre_mes_en_texto(int mes) { return nombre_mes(mes).toLower(); }

QString numero_mes_sql(const QString& columna)
{
    QString caso = QStringLiteral("CASE ") + columna;
    for (int m = 1; m <= 12; ++m)
        caso += QStringLiteral(" WHEN ? THEN %1").arg(m);
    return caso + QStringLiteral(" ELSE 13 END");
}

QVariantList nombres_mes_sql()
{
    QVariantList nombres;
    for (const QString& n : kMeses)
        nombres << n;
    return nombres;
}

int numero_mes(const QString& nombre)
{
    const int i = kMeses.indexOf(nombre);
    return i < 0 ? 0 : i + 1;
}

bool lee_entero16(const QString& texto, qint16& valor)
{
    bool ok = false;
    const double d = texto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return false;
    // "2.5" gives 2 and "3.5" gives 4, while "32767.6" rounds to 32768 and is refused by the range
    // check below.
    const double r = std::nearbyint(d);  // the default rounding mode: halves to even
    if (r < -32768.0 || r > 32767.0)
        return false;
    valor = static_cast<qint16>(r);
    return true;
}
