/*
 * Reads the JSON description of the load formats into FormatoCarga values, and joins a format's
 * sample values into one load line. lee_formatos_carga takes formats in file order, numbers each
 * format's fields consecutively from its "primer_campo", and copies the document-wide
 * "como_guardar" text into every format. A missing text, a missing first number, a format without
 * fields or a document without formats makes it return false with a message; the list then keeps
 * the formats that were read before the failure.
 */
#include "exchange/plantillas/FormatosCarga.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// Only a JSON string counts; a number, null or absent key gives the "falta el texto" error.
bool texto(const QJsonObject& o, const char* clave, QString& destino, QString& error)
{
    const QJsonValue v = o.value(QLatin1String(clave));
    if (!v.isString()) {
        error = QStringLiteral("falta el texto \"%1\"").arg(QLatin1String(clave));
        return false;
    }
    destino = v.toString();
    return true;
}

}  // namespace

bool lee_formatos_carga(const QString& ruta, QList<FormatoCarga>& formatos, QString& error)
{
    // Cleared first so the result never mixes with an earlier call's list.
    formatos.clear();
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("no se pudo abrir %1").arg(ruta);
        return false;
    }
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(archivo.readAll(), &e);
    // A top-level array parses but gives an empty object, which then fails on "como_guardar".
    if (doc.isNull()) {
        error = QStringLiteral("%1: %2").arg(ruta, e.errorString());
        return false;
    }
    QString guardar;
    if (!texto(doc.object(), "como_guardar", guardar, error))
        return false;
    // A missing "formatos" key iterates an empty array and is caught by the check after the loop.
    for (const QJsonValue& vf : doc.object().value(QStringLiteral("formatos")).toArray()) {
        const QJsonObject of = vf.toObject();
        FormatoCarga f;
        f.guardar = guardar;
        if (!texto(of, "clave", f.clave, error) || !texto(of, "plantilla", f.plantilla, error) ||
            !texto(of, "hoja", f.hoja, error) || !texto(of, "titulo", f.titulo, error) || !texto(of, "cuando", f.cuando, error))
            return false;
        int numero = of.value(QStringLiteral("primer_campo")).toInt(-1);
        if (numero < 0) {
            error = QStringLiteral("%1: falta \"primer_campo\"").arg(f.clave);
            return false;
        }
        for (const QJsonValue& vc : of.value(QStringLiteral("campos")).toArray()) {
            const QJsonObject oc = vc.toObject();
            CampoCarga c;
            c.numero = numero++;
            if (!texto(oc, "nombre", c.nombre, error) || !texto(oc, "uso", c.uso, error) ||
                !texto(oc, "descripcion", c.descripcion, error) || !texto(oc, "ejemplo", c.ejemplo, error)) {
                // The error texto set is wrapped with the format and field, e.g. "definitiva,
                // campo 5: falta el texto "uso"".
                error = QStringLiteral("%1, campo %2: %3").arg(f.clave).arg(c.numero).arg(error);
                return false;
            }
            f.campos << c;
        }
        if (f.campos.isEmpty()) {
            error = QStringLiteral("%1: sin campos").arg(f.clave);
            return false;
        }
        formatos << f;
    }
    if (formatos.isEmpty()) {
        error = QStringLiteral("%1: sin formatos").arg(ruta);
        return false;
    }
    return true;
}

QString linea_ejemplo(const FormatoCarga& formato)
{
    QStringList valores;
    for (const CampoCarga& c : formato.campos)
        valores << c.ejemplo;
    // Fields are joined in their numbered order with "|", the load file's separator.
    return valores.join(u'|');
}
