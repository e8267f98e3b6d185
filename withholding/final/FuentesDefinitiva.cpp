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

// Where each source keeps what the declaration takes (positions in its stored order); -1 when
// the source has no such column.
struct Columnas {
    const char* tabla_sql;     // the fixed query of the source
    const char* status;        // its other-employer rows
    int medicos;
    int totales_desde;         // total_deducciones, renta_imponible, impuesto_anual_pagar
    int anual_retencion;       // impuesto_anual_retencion
};
constexpr Columnas kActualizada{"SELECT * FROM actualizada WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid", "A", 8, 12, 16};
constexpr Columnas kProyectada{"SELECT * FROM proyectada WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid", "P", -1, 11, 15};

int carga_desde(const Columnas& c, FuenteDefinitiva fuente, const QString& nit, ModeloDefinitiva& m)
{
    const QString& agente = ctx().estado.nit_agente_actual;
    auto cn = abre_conexion_anio(anio_periodo_anual());
    const Recordset rs = abre_consulta({QString::fromLatin1(c.tabla_sql), {nit, agente}}, *cn);
    int resultado = 2;
    if (!rs.eof()) {
        m.casilla21 = texto_de_valor(rs.campo(3));
        m.Casilla31 = texto_de_valor(rs.campo(4));
        m.Casilla33 = texto_de_valor(rs.campo(6));
        m.Casilla34 = texto_de_valor(rs.campo(7));
        if (c.medicos >= 0)
            m.Casilla35 = texto_de_valor(rs.campo(c.medicos));
        const int d = c.medicos >= 0 ? 9 : 8;  // the projection has no medical expenses column
        m.Casilla36 = texto_de_valor(rs.campo(d));
        m.Casilla37 = texto_de_valor(rs.campo(d + 1));
        m.Casilla38 = texto_de_valor(rs.campo(d + 2));
        m.Casilla39 = texto_de_valor(rs.campo(c.totales_desde));
        m.Casilla40 = texto_de_valor(rs.campo(c.totales_desde + 1));
        m.Casilla42 = texto_de_valor(rs.campo(c.totales_desde + 2));

        const QDate hoy = ctx().reloj->hoy();
        const QDate fin = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual));
        const bool antes_de_diciembre = fin.isValid() && fin.year() == hoy.year() && hoy.month() < 12;
        const double anteriores = antes_de_diciembre ? suma_retenciones_definitiva(nit, hoy.month()) : 0.0;
        const double practicadas = antes_de_diciembre ? 0.0 : suma_retenciones_practicadas(nit);
        m.Casilla52 = retenciones_por_defecto(fuente, antes_de_diciembre, anteriores, practicadas,
                                              rs.campo(c.anual_retencion).toDouble());
        resultado = 1;
    }
    Recordset filas = abre_consulta({QStringLiteral("SELECT nit_otro_patrono, renta_neta FROM otro_patrono_proye "
                                                    "WHERE nit_sujeto = ? AND nit_agente = ? AND status = ? ORDER BY rowid"),
                                     {nit, agente, QString::fromLatin1(c.status)}},
                                    *cn);
    for (int i = 1; i <= 3 && !filas.eof(); ++i, filas.siguiente()) {
        const FilaOtroPatrono f = fila_otro_patrono(m, i);
        *f.nit = filas.campo(0).toString();
        *f.nombre = nombre_otro_patrono_definitiva(*f.nit);
        *f.renta = texto_de_valor(filas.campo(1));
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
            *f.nit = rs.campo(0).toString();
            *f.nombre = rs.campo(2).toString();
            *f.renta = texto_de_valor(rs.campo(1));
        }
    } catch (const ErrorBD& e) {
        muestra_error_bd(e);
    }
}
