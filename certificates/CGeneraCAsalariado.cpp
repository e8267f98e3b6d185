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

// A declaration that got no certificate, and why: the database's own error when it failed, whose
// words (a full disk explained as one) are what a run stopped by it tells.
struct SinConstancia : std::exception {
    explicit SinConstancia(Paso p) : paso(p) {}
    SinConstancia(Paso p, const ErrorBD& e) : paso(p), motivo(e.what()) {}
    const char* what() const noexcept override { return motivo.empty() ? "sin constancia" : motivo.c_str(); }
    Paso paso;
    std::string motivo;
};

// Declarations go in groups under one savepoint (see LoteEnteroONada).
constexpr int kGrupo = 64;

} // namespace

QDate fecha_constancia_asalariado(const QDate& fin_sujeto, const QString& yy)
{
    return fin_sujeto.isValid() ? fin_sujeto : QDate(2000 + yy.toInt(), 12, 31);
}

namespace {

// A paragraph that names the agent's final declarations matching `donde` (a condition on `d`, the
// final declaration): `uno` or `varios` (with %1 for their number) heading the employees' NITs and
// names, in stored order, the first kNombradosSinConstancia of them and how many more. Read on the
// main file with the year file attached; empty when there is none.
QString nombra_definitivas(Conexion& cn, const QString& nit, const char* donde, const QString& uno, const QString& varios)
{
    const Recordset rs = cn.consulta(Sentencia(
        QStringLiteral("SELECT d.nit_sujeto AS nit_sujeto, "
                       "(SELECT s.nombre_sujeto FROM sujeto_retencion s WHERE s.nit_sujeto = d.nit_sujeto AND s.nit_agente = ? "
                       "ORDER BY s.rowid LIMIT 1) AS nombre_sujeto "
                       "FROM anio.definitiva d WHERE d.nit_agente = ? AND (%1) ORDER BY d.rowid")
            .arg(QLatin1String(donde)),
        {nit, nit}));
    const int total = rs.cuenta();
    if (total == 0)
        return QString();
    QStringList lineas{total == 1 ? uno : varios.arg(total)};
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

// The final declarations a run certifies: a certificate value above 0 and no certificate yet.
constexpr const char* kAptas = "d.VALOR_CONSTANCIA > 0 AND (d.status IS NULL OR d.status = '')";

// The paragraph that names the declarations left without a certificate (see the header).
QString sin_valor_constancia(Conexion& cn, const QString& nit)
{
    return nombra_definitivas(cn, nit, "(d.VALOR_CONSTANCIA IS NULL OR NOT d.VALOR_CONSTANCIA > 0) AND (d.status IS NULL OR d.status = '')",
                              QStringLiteral("Quedó sin constancia esta declaración definitiva, porque su valor de constancia "
                                             "está vacío o no es mayor que 0:"),
                              QStringLiteral("Quedaron sin constancia estas %1 declaraciones definitivas, porque su valor de "
                                             "constancia está vacío o no es mayor que 0:"));
}

// The paragraph that names the declarations a run that went to its end leaves for the next one:
// stored under an employee the run had not listed when it began (another copy's save meanwhile).
QString para_la_proxima(Conexion& cn, const QString& nit)
{
    return nombra_definitivas(cn, nit, kAptas,
                              QStringLiteral("Quedó para la próxima generación esta declaración definitiva, grabada mientras se "
                                             "generaban las constancias:"),
                              QStringLiteral("Quedaron para la próxima generación estas %1 declaraciones definitivas, grabadas "
                                             "mientras se generaban las constancias:"));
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
    // The run's list is only the employees whose final it certifies, read before the write
    // batches. Each final is read again by its key inside the batch that certifies it, under the
    // write lock: another copy's save, replacement or deletion between batches is what the
    // certificate copies, or leaves the employee out, never a row that stands under another key.
    const Recordset declaraciones = cn->consulta(Sentencia(
        QStringLiteral("SELECT d.nit_sujeto AS nit_sujeto FROM anio.definitiva d WHERE d.nit_agente = ? AND %1 ORDER BY d.rowid")
            .arg(QLatin1String(kAptas)),
        {nit}));
    const int total = declaraciones.cuenta();
    if (total == 0)
        return kSinDeclaracionesAptas;

    TomaCorrelativos numeros(*cn, nit);
    // The final with the employee's end date in one read: a second look-up per declaration would
    // cost as much as the certificate's own writes.
    SentenciaPreparada lee = cn->prepara(QStringLiteral(
        "SELECT d.renta_imponible AS renta_imponible, d.credito_por_iva AS credito_por_iva, d.VALOR_CONSTANCIA AS VALOR_CONSTANCIA, "
        "(SELECT s.ffin_sujeto FROM sujeto_retencion s WHERE s.nit_sujeto = d.nit_sujeto AND s.nit_agente = d.nit_agente "
        "ORDER BY s.rowid LIMIT 1) AS ffin_sujeto "
        "FROM anio.definitiva d WHERE d.nit_sujeto = ? AND d.nit_agente = ? AND %1")
                                                     .arg(QLatin1String(kAptas)));
    SentenciaPreparada inserta = cn->prepara(kTablaRetencionAsalariado.texto_inserta("anio"));
    const int col_nit = declaraciones.columna("nit_sujeto");
    // Only a declaration still without certificate is marked, so none is ever certified twice.
    const Sentencia marca_g = kTablaDefinitiva.actualiza_solo({.status = QStringLiteral("G")}, {&FilaDefinitiva::status},
                                                              "nit_sujeto = ? AND nit_agente = ? AND (status IS NULL OR status = '')", {},
                                                              "anio");
    SentenciaPreparada marca = cn->prepara(marca_g.sql);
    QString error;
    std::vector<CorrelativoTomado> tomados(static_cast<size_t>(total));

    // Number, mark and certificate of declaration k, from the final as stored now; nothing when
    // it is no longer there to certify (deleted, certified or its value emptied meanwhile).
    auto certifica = [&](int k) {
        const QString sujeto = declaraciones.filas()[static_cast<size_t>(k)][col_nit].toString();
        CorrelativoTomado& tomado = tomados[static_cast<size_t>(k)];
        tomado = {};
        Recordset d;
        try {
            d = lee.consulta({sujeto, nit});
        } catch (const ErrorBD& e) {
            error = e.descripcion();
            throw SinConstancia(Paso::FallaBD, e);
        }
        if (d.eof())
            return;
        try {
            tomado = numeros.toma();
        } catch (const ErrorBD& e) {
            error = e.descripcion();
            throw SinConstancia(Paso::FallaCorrelativo, e);
        }
        if (tomado.numero == kSinRangoActivo)
            throw SinConstancia(Paso::SinRango);
        try {
            marca.ejecuta(marca_g.parametros + QVariantList{sujeto, nit});
            if (marca.filas_afectadas() != 1)
                throw SinConstancia(Paso::YaCertificada);
            const QVariant credito = d.campo("credito_por_iva");
            inserta.ejecuta(kTablaRetencionAsalariado.valores(
                {.nit_agente = nit.trimmed(),
                 .nit_sujeto = sujeto.trimmed(),
                 .correlativo_utilizado = tomado.numero,
                 .renta_imponible = d.campo("renta_imponible"),
                 .credito_por_iva = credito.isNull() ? QVariant(0.0) : credito,
                 .VALOR_CONSTANCIA = d.campo("VALOR_CONSTANCIA"),
                 .fecha_constancia = fecha_para_bd(fecha_constancia_asalariado(fecha_de_bd(d.campo("ffin_sujeto")), yy))}));
        } catch (const ErrorBD& e) {
            error = e.descripcion();
            throw SinConstancia(Paso::FallaBD, e);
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
    default: {
        // Named as they stand once the run is over, the changes of other copies included.
        QString texto = con_sin_constancia(QStringLiteral("La información ha sido almacenada con éxito"), sin_valor_constancia(*cn, nit));
        avisa(con_sin_constancia(texto, para_la_proxima(*cn, nit)), Icono::Exclamacion);
    }
    }
    return kGeneracionHecha;
}
