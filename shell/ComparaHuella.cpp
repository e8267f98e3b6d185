#include "shell/ComparaHuella.h"
#include "platform/Conexion.h"
#include "platform/Transaccion.h"

CambioAjeno cambio_ajeno(const HuellaFila& cargada, const HuellaFila& guardada)
{
    if (cargada.fila() == guardada.fila()) {
        // Sources the window never read (an entry moved to a key the user corrected) are not
        // what its figures came from: only its rows are compared.
        const bool fuentes_leidas = !cargada.fuentes().isEmpty();
        return !fuentes_leidas || cargada.fuentes() == guardada.fuentes() ? CambioAjeno::Ninguno : CambioAjeno::Fuentes;
    }
    if (!cargada)
        return CambioAjeno::Grabada;
    return guardada ? CambioAjeno::Cambiada : CambioAjeno::Eliminada;
}

namespace {

// A value with its type, so that a null, an empty text, 0 and "0" never read alike; numbers
// with every digit they hold.
QString texto_de_valor(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("N");
    if (v.typeId() == QMetaType::Double)
        return QStringLiteral("R") + QString::number(v.toDouble(), 'g', 17);
    return QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
}

} // namespace

HuellaFila huella_de(Conexion& conexion, const Sentencia& consulta)
{
    const Recordset rs = conexion.consulta(consulta);
    if (rs.cuenta() == 0)
        return std::nullopt;
    QString huella;
    for (const std::vector<QVariant>& fila : rs.filas()) {
        for (const QVariant& v : fila)
            huella += texto_de_valor(v) + QChar(0x1f);
        huella += QChar(0x1e);
    }
    return huella;
}

HuellaFila huella_de_tabla(Conexion& conexion, const char* tabla, const QString& columnas, const char* donde, const QVariantList& valores)
{
    return huella_de(conexion, {QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid").arg(columnas, QLatin1String(tabla), QLatin1String(donde)),
                                valores});
}

HuellaFila une_huellas(const HuellaFila& fila, const HuellaFila& detalle)
{
    if (!fila)
        return std::nullopt;
    return *fila.fila() + QChar(0x1d) + detalle.fila().value_or(QString());
}

QString texto_de_fuente(const HuellaFila& fuente) { return fuente.fila().value_or(QStringLiteral("-")) + QChar(0x1c); }

bool sigue_como_cargada(Comparacion& c, const HuellaFila& ahora)
{
    c.cambio = cambio_ajeno(c.cargada, ahora);
    c.hallada = ahora;
    return c.cambio == CambioAjeno::Ninguno;
}

void confirma_escrita(Transaccion& t, Comparacion* c, const HuellaFila& escrita)
{
    t.confirma();
    if (!c)
        return;
    c->hallada = escrita;
    c->escrita = true;
}
