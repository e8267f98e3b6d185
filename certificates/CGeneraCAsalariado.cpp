#include "certificates/CGeneraCAsalariado.h"
#include "bd/tablas/FilaDefinitiva.h"
#include "bd/tablas/FilaRetencionAsalariado.h"
#include "certificates/Correlativos.h"
#include "platform/ErrorBD.h"
#include "platform/LoteEnteroONada.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Fechas.h"
#include <QDate>
#include <algorithm>

namespace {

enum class Paso { Hecho, YaCertificada, SinRango, FallaCorrelativo, FallaBD };

// A declaration that got no certificate, and why.
struct SinConstancia : std::exception {
    explicit SinConstancia(Paso p) : paso(p) {}
    const char* what() const noexcept override { return "sin constancia"; }
    Paso paso;
};

// Declarations go in groups under one savepoint (see LoteEnteroONada).
constexpr int kGrupo = 64;

} // namespace

QDate fecha_constancia_asalariado(const QDate& fin_sujeto, const QString& yy)
{
    return fin_sujeto.isValid() ? fin_sujeto : QDate(2000 + yy.toInt(), 12, 31);
}

namespace {

// The paragraph that names the declarations left without a certificate (see the header), on the
// main file with the year file attached; empty when there is none.
QString sin_valor_constancia(Conexion& cn, const QString& nit)
{
    const Recordset rs = cn.consulta(Sentencia(
        QStringLiteral("SELECT d.nit_sujeto AS nit_sujeto, "
                       "(SELECT s.nombre_sujeto FROM sujeto_retencion s WHERE s.nit_sujeto = d.nit_sujeto AND s.nit_agente = ? "
                       "ORDER BY s.rowid LIMIT 1) AS nombre_sujeto "
                       "FROM anio.definitiva d WHERE d.nit_agente = ? AND (d.VALOR_CONSTANCIA IS NULL OR NOT d.VALOR_CONSTANCIA > 0) "
                       "AND (d.status IS NULL OR d.status = '') ORDER BY d.rowid"),
        {nit, nit}));
    const int total = rs.cuenta();
    if (total == 0)
        return QString();
    QStringList lineas{total == 1 ? QStringLiteral("Quedó sin constancia esta declaración definitiva, porque su valor de constancia "
                                                   "está vacío o no es mayor que 0:")
                                  : QStringLiteral("Quedaron sin constancia estas %1 declaraciones definitivas, porque su valor de "
                                                   "constancia está vacío o no es mayor que 0:")
                                        .arg(total)};
    const int col_nit = rs.columna("nit_sujeto");
    const int col_nombre = rs.columna("nombre_sujeto");
    for (int k = 0; k < std::min(total, kNombradosSinConstancia); ++k) {
        const std::vector<QVariant>& f = rs.filas()[static_cast<size_t>(k)];
        const QString nombre = f[col_nombre].toString().trimmed();
        lineas << QStringLiteral("NIT ") + f[col_nit].toString().trimmed() + (nombre.isEmpty() ? QString() : QStringLiteral(", ") + nombre);
    }
    if (total > kNombradosSinConstancia)
        lineas << QStringLiteral("y %1 más.").arg(total - kNombradosSinConstancia);
    return lineas.join(QLatin1Char('\n'));
}

// The run's own text, followed by the declarations it leaves without a certificate.
QString con_sin_constancia(const QString& texto, const QString& sin_constancia)
{
    return sin_constancia.isEmpty() ? texto : texto + QStringLiteral("\n\n") + sin_constancia;
}

} // namespace

QString texto_sin_declaraciones_aptas(const QString& yy, const QString& nit)
{
    ConexionPtr cn = abre_conexion();
    const auto anio = adjunta_anio(*cn, yy);
    return con_sin_constancia(QStringLiteral("El periodo seleccionado no contiene información"), sin_valor_constancia(*cn, nit));
}

int genera_constancias_asalariados(const QString& yy, const QString& nit, const std::function<void(int, int)>& progreso)
{
    ConexionPtr cn = abre_conexion();
    const auto anio = adjunta_anio(*cn, yy);
    // Read before the write transaction: a declaration certified meanwhile by another program is
    // found by the marking below, which takes only declarations still without certificate.
    // Each declaration comes with the employee's end date in the same read: one query for the
    // run, where a look-up per declaration would cost as much as the certificates' own writes.
    const Recordset declaraciones = cn->consulta(Sentencia(
        QStringLiteral("SELECT d.nit_sujeto AS nit_sujeto, d.renta_imponible AS renta_imponible, d.credito_por_iva AS credito_por_iva, "
                       "d.VALOR_CONSTANCIA AS VALOR_CONSTANCIA, "
                       "(SELECT s.ffin_sujeto FROM sujeto_retencion s WHERE s.nit_sujeto = d.nit_sujeto AND s.nit_agente = ? "
                       "ORDER BY s.rowid LIMIT 1) AS ffin_sujeto, d.rowid AS fila "
                       "FROM anio.definitiva d WHERE d.nit_agente = ? AND d.VALOR_CONSTANCIA > 0 "
                       "AND (d.status IS NULL OR d.status = '') ORDER BY d.rowid"),
        {nit, nit}));
    const int total = declaraciones.cuenta();
    if (total == 0)
        return kSinDeclaracionesAptas;
    const QString sin_constancia = sin_valor_constancia(*cn, nit);

    TomaCorrelativos numeros(*cn, nit);
    SentenciaPreparada inserta = cn->prepara(kTablaRetencionAsalariado.texto_inserta("anio"));
    const int col_nit = declaraciones.columna("nit_sujeto");
    const int col_renta = declaraciones.columna("renta_imponible");
    const int col_credito = declaraciones.columna("credito_por_iva");
    const int col_valor = declaraciones.columna("VALOR_CONSTANCIA");
    const int col_fin = declaraciones.columna("ffin_sujeto");
    const int col_fila = declaraciones.columna("fila");
    // Only a declaration still without certificate is marked, so none is ever certified twice.
    const Sentencia marca_g = kTablaDefinitiva.actualiza_solo({.status = QStringLiteral("G")}, {&FilaDefinitiva::status},
                                                              "rowid = ? AND (status IS NULL OR status = '')", {}, "anio");
    SentenciaPreparada marca = cn->prepara(marca_g.sql);
    QString error;
    std::vector<CorrelativoTomado> tomados(static_cast<size_t>(total));

    // Number, mark and certificate of declaration k.
    auto certifica = [&](int k) {
        const std::vector<QVariant>& d = declaraciones.filas()[static_cast<size_t>(k)];
        CorrelativoTomado& tomado = tomados[static_cast<size_t>(k)];
        try {
            tomado = numeros.toma();
        } catch (const ErrorBD& e) {
            error = e.descripcion();
            throw SinConstancia(Paso::FallaCorrelativo);
        }
        if (tomado.numero == kSinRangoActivo)
            throw SinConstancia(Paso::SinRango);
        try {
            marca.ejecuta(marca_g.parametros + QVariantList{d[col_fila]});
            if (marca.filas_afectadas() != 1)
                throw SinConstancia(Paso::YaCertificada);
            inserta.ejecuta(kTablaRetencionAsalariado.valores(
                {.nit_agente = nit.trimmed(),
                 .nit_sujeto = d[col_nit].toString().trimmed(),
                 .correlativo_utilizado = tomado.numero,
                 .renta_imponible = d[col_renta],
                 .credito_por_iva = d[col_credito].isNull() ? QVariant(0.0) : d[col_credito],
                 .VALOR_CONSTANCIA = d[col_valor],
                 .fecha_constancia = fecha_para_bd(fecha_constancia_asalariado(fecha_de_bd(d[col_fin]), yy))}));
        } catch (const ErrorBD& e) {
            error = e.descripcion();
            throw SinConstancia(Paso::FallaBD);
        }
    };

    Paso fin = Paso::Hecho;
    LoteEnteroONada lote(*cn, kGrupo);
    // The counter the numbers come from is kept in memory between takes.
    lote.antes_de_soltar = [&] { numeros.asienta(); };
    lote.tras_deshacer = [&] { numeros.olvida(); };
    const FinLote r = lote.corre(
        total, certifica,
        [&](int, const std::exception& e) {
            const auto* sin = dynamic_cast<const SinConstancia*>(&e);
            if (sin && sin->paso == Paso::YaCertificada)
                return TrasFalla::Sigue;
            fin = sin ? sin->paso : Paso::FallaBD;
            if (!sin)
                error = QString::fromStdString(e.what());
            return TrasFalla::Para;
        },
        [&](int k) {
            // The nearly-used-up warning of each number taken, in order, once it is safe.
            const QString aviso = aviso_pocos_correlativos(tomados[static_cast<size_t>(k)].restantes);
            if (!aviso.isEmpty())
                avisa(aviso, Icono::Informacion);
            if (progreso && ((k + 1) % kGrupo == 0 || k + 1 == total))
                progreso(k + 1, total);
        });
    if (r.sin_confirmar)
        throw ErrorBD(r.error);  // nothing of the last batch is stored: the caller shows why

    switch (fin) {
    case Paso::SinRango:
        avisa(QStringLiteral("Se acabaron los correlativos, favor de solicitar mas"), Icono::Exclamacion);
        break;
    case Paso::FallaCorrelativo:
        deja_error_bd(ErrorBD(error));
        avisa_falla_bd(QStringLiteral("Existe un problema con los correlativos"), Icono::Exclamacion);
        break;
    case Paso::FallaBD:
        avisa_falla_bd(QStringLiteral("Error en la BD"), Icono::Critico);
        break;
    default:
        avisa(con_sin_constancia(QStringLiteral("La información ha sido almacenada con éxito"), sin_constancia), Icono::Exclamacion);
    }
    return kGeneracionHecha;
}
