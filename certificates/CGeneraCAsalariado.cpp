#include "certificates/CGeneraCAsalariado.h"
#include "certificates/AnioAdjunto.h"
#include "certificates/Correlativos.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Fechas.h"
#include <QDate>
#include <algorithm>

namespace {

enum class Paso { Hecho, YaCertificada, SinRango, FallaCorrelativo, FallaBD };

// Declarations go in groups under one savepoint: a savepoint per declaration would encrypt its
// pages again into the undo journal each time. A group that fails is undone and run again one
// declaration at a time up to the failing one, so each declaration stays all or nothing.
constexpr int kGrupo = 64;

} // namespace

int genera_constancias_asalariados(const QString& yy, const QString& nit, const std::function<void(int, int)>& progreso)
{
    ConexionPtr cn = abre_conexion();
    AnioAdjunto anio(*cn, yy);
    Transaccion todo(*cn);
    const Recordset declaraciones = cn->consulta(Sentencia(
        QStringLiteral("SELECT d.nit_sujeto, d.renta_imponible, d.credito_por_iva, d.VALOR_CONSTANCIA, "
                       "(SELECT s.ffin_sujeto FROM sujeto_retencion s WHERE s.nit_sujeto = d.nit_sujeto AND s.nit_agente = ? "
                       "ORDER BY s.rowid LIMIT 1), d.rowid "
                       "FROM anio.definitiva d WHERE d.nit_agente = ? AND d.VALOR_CONSTANCIA > 0 "
                       "AND (d.status IS NULL OR d.status = '') ORDER BY d.rowid"),
        {nit, nit}));
    const int total = declaraciones.cuenta();
    if (total == 0)
        return kSinDeclaracionesAptas;

    TomaCorrelativos numeros(*cn, nit);
    SentenciaPreparada inserta = cn->prepara(QStringLiteral("INSERT INTO anio.retencion_asalariado VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Only a declaration still without certificate is marked, so none is ever certified twice.
    SentenciaPreparada marca = cn->prepara(
        QStringLiteral("UPDATE anio.definitiva SET status = 'G' WHERE rowid = ? AND (status IS NULL OR status = '')"));
    const QDate fin_de_anio(2000 + yy.toInt(), 12, 31);
    QString error;

    // Number, mark and certificate of declaration k, inside the caller's savepoint.
    auto certifica = [&](int k, CorrelativoTomado& tomado) {
        const std::vector<QVariant>& d = declaraciones.filas()[static_cast<size_t>(k)];
        try {
            tomado = numeros.toma();
        } catch (const ErrorBD& e) {
            error = e.descripcion();
            return Paso::FallaCorrelativo;
        }
        if (tomado.numero == kSinRangoActivo)
            return Paso::SinRango;
        try {
            marca.ejecuta({d[5]});
            if (marca.filas_afectadas() != 1)
                return Paso::YaCertificada;
            const QDate fin_sujeto = fecha_de_bd(d[4]);
            inserta.ejecuta({nit.trimmed(), d[0].toString().trimmed(), tomado.numero, d[1], d[2].isNull() ? QVariant(0.0) : d[2], d[3],
                             fecha_para_bd(fin_sujeto.isValid() ? fin_sujeto : fin_de_anio)});
        } catch (const ErrorBD& e) {
            error = e.descripcion();
            return Paso::FallaBD;
        }
        return Paso::Hecho;
    };

    Paso fin = Paso::Hecho;
    for (int i = 0; i < total && fin == Paso::Hecho;) {
        const int hasta = std::min(total, i + kGrupo);
        QList<CorrelativoTomado> tomados;
        int siguiente = hasta;
        {
            Transaccion grupo(*cn);
            for (int k = i; k < hasta; ++k) {
                CorrelativoTomado t;
                if (certifica(k, t) != Paso::Hecho)
                    break;
                tomados << t;
            }
            if (tomados.size() == hasta - i) {
                numeros.asienta();
                grupo.confirma();
            } else {
                numeros.olvida();  // the savepoint's rollback below gives the numbers back
            }
        }
        if (tomados.size() < hasta - i) {
            const int falla = i + static_cast<int>(tomados.size());
            tomados.clear();
            for (int k = i; k <= falla; ++k) {
                Transaccion una(*cn);
                CorrelativoTomado t;
                const Paso paso = certifica(k, t);
                if (paso == Paso::Hecho) {
                    numeros.asienta();
                    una.confirma();
                    tomados << t;
                    continue;
                }
                numeros.olvida();
                if (paso != Paso::YaCertificada) {
                    fin = paso;
                    break;
                }
            }
            siguiente = falla + 1;
        }
        // The nearly-used-up warning of each number taken, in order, once it is safe.
        for (const CorrelativoTomado& t : tomados) {
            const QString aviso = aviso_pocos_correlativos(t.restantes);
            if (!aviso.isEmpty())
                avisa(aviso, Icono::Informacion);
        }
        i = siguiente;
        if (progreso)
            progreso(std::min(i, total), total);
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
