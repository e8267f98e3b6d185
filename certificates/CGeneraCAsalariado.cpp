#include "certificates/CGeneraCAsalariado.h"
#include "certificates/AnioAdjunto.h"
#include "certificates/Correlativos.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Fechas.h"
#include <QDate>

namespace {

enum class Paso { Hecho, YaCertificada, SinRango, FallaCorrelativo, FallaBD };

} // namespace

int genera_constancias_asalariados(const QString& yy, const QString& nit, const std::function<void(int, int)>& progreso)
{
    ConexionPtr cn = abre_conexion();
    AnioAdjunto anio(*cn, yy);
    Transaccion todo(*cn);
    const Recordset declaraciones = cn->consulta(Sentencia(
        QStringLiteral("SELECT d.nit_sujeto, d.renta_imponible, d.credito_por_iva, d.VALOR_CONSTANCIA, "
                       "(SELECT s.ffin_sujeto FROM sujeto_retencion s WHERE s.nit_sujeto = d.nit_sujeto AND s.nit_agente = ? "
                       "ORDER BY s.rowid LIMIT 1) "
                       "FROM anio.definitiva d WHERE d.nit_agente = ? AND d.VALOR_CONSTANCIA > 0 "
                       "AND (d.status IS NULL OR d.status = '') ORDER BY d.rowid"),
        {nit, nit}));
    const int total = declaraciones.cuenta();
    if (total == 0)
        return kSinDeclaracionesAptas;

    SentenciaPreparada inserta = cn->prepara(QStringLiteral("INSERT INTO anio.retencion_asalariado VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Only a declaration still without certificate is marked, so none is ever certified twice.
    SentenciaPreparada marca = cn->prepara(QStringLiteral(
        "UPDATE anio.definitiva SET status = 'G' WHERE nit_sujeto = ? AND nit_agente = ? AND (status IS NULL OR status = '')"));
    const QDate fin_de_anio(2000 + yy.toInt(), 12, 31);

    Paso fin = Paso::Hecho;
    QString error;
    for (int i = 0; i < total && fin == Paso::Hecho; ++i) {
        const std::vector<QVariant>& d = declaraciones.filas()[static_cast<size_t>(i)];
        const QString sujeto = d[0].toString().trimmed();
        const QDate fin_sujeto = fecha_de_bd(d[4]);
        Paso paso = Paso::Hecho;
        CorrelativoTomado tomado;
        try {
            Transaccion una(*cn);
            try {
                tomado = toma_correlativo(*cn, nit);
            } catch (const ErrorBD&) {
                paso = Paso::FallaCorrelativo;
                throw;
            }
            if (tomado.numero == kSinRangoActivo) {
                paso = Paso::SinRango;
            } else {
                inserta.ejecuta({nit.trimmed(), sujeto, tomado.numero, d[1], d[2].isNull() ? QVariant(0.0) : d[2], d[3],
                                 fecha_para_bd(fin_sujeto.isValid() ? fin_sujeto : fin_de_anio)});
                marca.ejecuta({d[0], nit});
                if (marca.filas_afectadas() == 1)
                    una.confirma();
                else
                    paso = Paso::YaCertificada;  // its number goes back with the savepoint
            }
        } catch (const ErrorBD& e) {
            if (paso == Paso::Hecho)
                paso = Paso::FallaBD;
            error = e.descripcion();
        }
        if (paso == Paso::YaCertificada)
            paso = Paso::Hecho;
        fin = paso;
        if (fin == Paso::Hecho) {
            const QString aviso = aviso_pocos_correlativos(tomado.restantes);
            if (!aviso.isEmpty() && tomado.numero > 0)
                avisa(aviso, Icono::Informacion);
            if (progreso)
                progreso(i + 1, total);
        }
    }
    todo.confirma();

    switch (fin) {
    case Paso::SinRango:
        avisa(QStringLiteral("Se acabaron los correlativos, favor de solicitar mas"), Icono::Exclamacion);
        break;
    case Paso::FallaCorrelativo:
        muestra_error_bd(ErrorBD(error));
        avisa(QStringLiteral("Existe un problema con los correlativos"), Icono::Exclamacion);
        break;
    case Paso::FallaBD:
        avisa(QStringLiteral("Error en la BD"), Icono::Critico);
        break;
    default:
        avisa(QStringLiteral("La información ha sido almacenada con éxito"), Icono::Exclamacion);
    }
    return kGeneracionHecha;
}
