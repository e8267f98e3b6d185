#include "withholding/final/FuentesDefinitiva.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Reloj.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/final/CalculoDefinitiva.h"

namespace {

// Where each source keeps what the declaration takes.
struct Columnas {
    const char* tabla_sql;     // the fixed query of the source
    const char* status;        // its other-employer rows
    bool medicos;              // the projection has no medical expenses column
};
constexpr Columnas kActualizada{"SELECT renta_neta, total_renta_neta, deduccion_cuotas, primas_seguros, gastos_medicos, "
                                "cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, renta_imponible, "
                                "impuesto_anual_pagar, impuesto_anual_retencion FROM actualizada "
                                "WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid",
                                "A", true};
constexpr Columnas kProyectada{"SELECT renta_neta, total_renta_neta, deduccion_cuotas, primas_seguros, "
                               "cuotas_pensiones, otras_deducciones, otros_gastos, total_deducciones, renta_imponible, "
                               "impuesto_anual_pagar, impuesto_anual_retencion FROM proyectada "
                               "WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid",
                               "P", false};

int carga_desde(const Columnas& c, FuenteDefinitiva fuente, const QString& nit, ModeloDefinitiva& m)
{
    const QString& agente = ctx().estado.nit_agente_actual;
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs = abre_consulta({QString::fromLatin1(c.tabla_sql), {nit, agente}}, *cn);
    int resultado = 2;
    if (!rs.eof()) {
        m.casilla21 = texto_de_monto(rs.campo("renta_neta"), SiNoEsNumero::ComoEsta);
        m.Casilla31 = texto_de_monto(rs.campo("total_renta_neta"), SiNoEsNumero::ComoEsta);
        m.Casilla33 = texto_de_monto(rs.campo("deduccion_cuotas"), SiNoEsNumero::ComoEsta);
        m.Casilla34 = texto_de_monto(rs.campo("primas_seguros"), SiNoEsNumero::ComoEsta);
        if (c.medicos)
            m.Casilla35 = texto_de_monto(rs.campo("gastos_medicos"), SiNoEsNumero::ComoEsta);
        m.Casilla36 = texto_de_monto(rs.campo("cuotas_pensiones"), SiNoEsNumero::ComoEsta);
        m.Casilla37 = texto_de_monto(rs.campo("otras_deducciones"), SiNoEsNumero::ComoEsta);
        m.Casilla38 = texto_de_monto(rs.campo("otros_gastos"), SiNoEsNumero::ComoEsta);
        m.Casilla39 = texto_de_monto(rs.campo("total_deducciones"), SiNoEsNumero::ComoEsta);
        m.Casilla40 = texto_de_monto(rs.campo("renta_imponible"), SiNoEsNumero::ComoEsta);
        m.Casilla42 = texto_de_monto(rs.campo("impuesto_anual_pagar"), SiNoEsNumero::ComoEsta);

        const QDate hoy = ctx().reloj->hoy();
        const QDate fin = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual));
        const bool antes_de_diciembre = fin.isValid() && fin.year() == hoy.year() && hoy.month() < 12;
        const double anteriores = antes_de_diciembre ? suma_retenciones_definitiva(nit, hoy.month()) : 0.0;
        const double practicadas = antes_de_diciembre ? 0.0 : suma_retenciones_practicadas(nit);
        m.Casilla52 = retenciones_por_defecto(fuente, antes_de_diciembre, anteriores, practicadas,
                                              rs.campo("impuesto_anual_retencion").toDouble());
        resultado = 1;
    }
    Recordset filas = abre_consulta({QStringLiteral("SELECT nit_otro_patrono, renta_neta FROM otro_patrono_proye "
                                                    "WHERE nit_sujeto = ? AND nit_agente = ? AND status = ? ORDER BY rowid"),
                                     {nit, agente, QString::fromLatin1(c.status)}},
                                    *cn);
    for (int i = 1; i <= 3 && !filas.eof(); ++i, filas.siguiente()) {
        const FilaOtroPatrono f = fila_otro_patrono(m, i);
        *f.nit = filas.campo("nit_otro_patrono").toString();
        *f.nombre = nombre_otro_patrono_definitiva(*f.nit);
        *f.renta = texto_de_monto(filas.campo("renta_neta"), SiNoEsNumero::ComoEsta);
    }
    return resultado;
}

} // namespace

QString retenciones_por_defecto(FuenteDefinitiva fuente, bool antes_de_diciembre, double anteriores, double practicadas, double anual)
{
    // The two sources differ here alone: the projection's amounts are rounded, and it falls back
    // on its annual withholding also when the year's sum is 0; the update takes that sum as it is.
    const bool redondea = fuente == FuenteDefinitiva::Proyectada;
    auto texto = [redondea](double v) { return texto_simple(redondea ? redondea2(v) : v); };
    if (antes_de_diciembre)
        return anteriores > 0 ? texto(anteriores) : texto_simple(anual);
    if (fuente == FuenteDefinitiva::Actualizada || practicadas > 0)
        return texto(practicadas);
    return texto_simple(anual);
}

int carga_desde_actualizada(const QString& nit_sujeto, ModeloDefinitiva& modelo)
{
    return carga_desde(kActualizada, FuenteDefinitiva::Actualizada, nit_sujeto, modelo);
}

int carga_desde_proyectada_definitiva(const QString& nit_sujeto, ModeloDefinitiva& modelo)
{
    return carga_desde(kProyectada, FuenteDefinitiva::Proyectada, nit_sujeto, modelo);
}

void carga_expatronos_definitiva(ModeloDefinitiva& m)
{
    try {
        auto cn = abre_conexion_anio(anio_periodo_anual());
        Recordset rs = abre_consulta({QStringLiteral("SELECT nitexpatrono, rentaneta, nombreexpatrono FROM expatrono "
                                                     "WHERE nitsujeto = ? AND nitagente = ? ORDER BY rowid"),
                                      {m.Casilla3.trimmed(), ctx().estado.nit_agente_actual}},
                                     *cn);
        for (int i = 1; i <= 3 && !rs.eof(); ++i, rs.siguiente()) {
            const FilaOtroPatrono f = fila_expatrono(m, i);
            *f.nit = rs.campo("nitexpatrono").toString();
            *f.nombre = rs.campo("nombreexpatrono").toString();
            *f.renta = texto_de_monto(rs.campo("rentaneta"), SiNoEsNumero::ComoEsta);
        }
    } catch (const ErrorBD& e) {
        muestra_error_bd(e);
    }
}
