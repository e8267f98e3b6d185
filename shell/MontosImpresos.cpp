/*
 * Reads the report's named values, keeps those that parse as finite numbers after trimming, and
 * hands their printed amount forms to the template as the single row of the list "montos".
 */
#include "shell/MontosImpresos.h"
#include "platform/TrabajoReporte.h"
#include "shell/Numeros.h"
#include <QVariantMap>
#include <cmath>

void montos_impresos(TrabajoReporte& reporte, const QStringList& nombres)
{
    const QMap<QString, QString> valores = reporte.valores();
    QVariantMap montos;
    for (const QString& nombre : nombres) {
        bool ok = false;
        const double v = valores.value(nombre).trimmed().toDouble(&ok);
        if (ok && std::isfinite(v))
            montos.insert(nombre, monto_impreso(v));
    }
    reporte.filas(QStringLiteral("montos"), {montos});
}
