#include "withholding/updated/CActualizada.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Transaccion.h"
#include "platform/Mensajes.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "withholding/comun/OtrosPatronosDeclarados.h"
#include <vector>

namespace {

ConexionPtr conexion_anio() { return abre_conexion_anio(anio_periodo_anual()); }

// A box's text as the number column receives it; a blank box is null (0 where `vacio_es_cero`).
// The update takes each amount as its whole text converted, commas grouping thousands included:
// a box that reads "1,000" stores the thousand its reader sees, neither 1 nor a refused text.
QVariant importe(const QString& texto, bool vacio_es_cero = false)
{
    if (texto.trimmed().isEmpty())
        return vacio_es_cero ? QVariant(0.0) : QVariant();
    return valor_de_monto(texto, Miles::Admite);
}

// Which column of a stored declaration fills which box.
struct Columna {
    const char* nombre;
    QString ModeloActualizada::*casilla;
};
using M = ModeloActualizada;
const std::vector<Columna> kColumnasActualizada = {
    {"renta_neta", &M::casilla21}, {"total_renta_neta", &M::Casilla31}, {"deduccion_cuotas", &M::Casilla33},
    {"primas_seguros", &M::Casilla34}, {"gastos_medicos", &M::Casilla35}, {"cuotas_pensiones", &M::Casilla36},
    {"otras_deducciones", &M::Casilla37}, {"otros_gastos", &M::Casilla38}, {"total_deducciones", &M::Casilla39},
    {"renta_imponible", &M::Casilla40}, {"impuesto_anual_pagar", &M::Casilla42}, {"credito_estimado_iva", &M::Casilla43},
    {"impuesto_anual_retencion", &M::Casilla44}, {"retencion_mensual", &M::Casilla45}};
// The projection has no medical expenses, and spells its monthly withholding so.
const std::vector<Columna> kColumnasProyectada = {
    {"renta_neta", &M::casilla21}, {"total_renta_neta", &M::Casilla31}, {"deduccion_cuotas", &M::Casilla33},
    {"primas_seguros", &M::Casilla34}, {"cuotas_pensiones", &M::Casilla36}, {"otras_deducciones", &M::Casilla37},
    {"otros_gastos", &M::Casilla38}, {"total_deducciones", &M::Casilla39}, {"renta_imponible", &M::Casilla40},
    {"impuesto_anual_pagar", &M::Casilla42}, {"credito_estimado_iva", &M::Casilla43},
    {"impuesto_anual_retencion", &M::Casilla44}, {"retencion_mensaul", &M::Casilla45}};

// The employee's stored declaration in `tabla`, with the columns that fill the boxes.
Recordset lee_declaracion(Conexion& cn, const char* tabla, const std::vector<Columna>& columnas, const QString& nit_sujeto)
{
    QStringList nombres;
    for (const Columna& c : columnas)
        nombres << QLatin1String(c.nombre);
    return abre_consulta({QStringLiteral("SELECT %1 FROM %2 WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid")
                              .arg(nombres.join(QStringLiteral(", ")), QLatin1String(tabla)),
                          {nit_sujeto, agente()}},
                         cn);
}

// The first row's columns into their boxes: 1, or 2 without a row.
int carga_casillas(const Recordset& rs, const std::vector<Columna>& columnas, ModeloActualizada& m)
{
    if (rs.eof())
        return 2;
    for (const Columna& c : columnas)
        m.*c.casilla = texto_de_monto(rs.campo(QString::fromLatin1(c.nombre)));
    return 1;
}

// The first three other-employer rows of a declaration (status "A" or "P") into the model.
void carga_otros_patronos(Conexion& cn, const QString& nit, const QString& status, ModeloActualizada& m)
{
    Recordset rs = abre_consulta({QStringLiteral("SELECT nit_otro_patrono, renta_neta FROM otro_patrono_proye "
                                                 "WHERE nit_sujeto = ? AND nit_agente = ? AND status = ? ORDER BY rowid"),
                                  {nit, agente(), status}},
                                 cn);
    for (FilaNitNombreRenta f : otros_patronos(m)) {
        if (rs.eof())
            break;
        f.nit = rs.campo("nit_otro_patrono").toString();
        f.nombre = nombre_otro_patrono(f.nit);
        f.renta = texto_de_monto(rs.campo("renta_neta"));
        rs.siguiente();
    }
}

void limpia_comun(ModeloActualizada& m)
{
    vacia_montos_comunes(m, true);
    for (QString* c : {&m.Casilla35, &m.Casilla43, &m.Casilla44, &m.Casilla45, &m.txt_retenacum, &m.txt_subtotal})
        c->clear();
}

} // namespace

bool existe_actualizada(const QString& nit_sujeto)
{
    auto cn = conexion_anio();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT count(*) FROM actualizada WHERE nit_sujeto = ? AND nit_agente = ?"), {nit_sujeto, agente()}}, *cn);
    return !rs.eof() && rs.unico().toLongLong() == 1;
}

int carga_actualizada(const QString& nit_sujeto, ModeloActualizada& m)
{
    auto cn = conexion_anio();
    const Recordset rs = lee_declaracion(*cn, "actualizada", kColumnasActualizada, nit_sujeto);
    const int resultado = carga_casillas(rs, kColumnasActualizada, m);
    if (resultado == 1)
        estado_actualizada().credito_iva_automatico = false;
    carga_otros_patronos(*cn, nit_sujeto, QStringLiteral("A"), m);
    return resultado;
}

RechazoGrabar comprueba_grabar_actualizada(const ModeloActualizada& m, const QDate& inicio_sujeto)
{
    if (m.Casilla3.isEmpty())
        return {QStringLiteral("Debe seleccionar un NIT"), Icono::Critico, QStringLiteral("Casilla3")};
    if (m.casilla21.isEmpty())
        return {QStringLiteral("Debe Ingresar una renta neta"), Icono::Critico, QStringLiteral("casilla21")};
    // A text that is no month name would store month 0 and rewrite the whole year's plan.
    if (numero_mes(m.cmb_meses) == 0)
        return {QStringLiteral("Debe seleccionar el mes a partir de cual se actulizarán los datos..."), Icono::Exclamacion,
                QStringLiteral("cmb_meses")};
    if (!valida_mes_inicio(m.cmb_meses, inicio_sujeto))
        return {QStringLiteral("No puede seleccionar un més menor al que indica en su inicio de labores..."), Icono::Exclamacion,
                QStringLiteral("cmb_meses")};
    ModeloActualizada copia = m;
    const auto filas = otros_patronos(copia);
    for (int i = 0; i < 3; ++i)
        if (!filas[i].renta.isEmpty() && (filas[i].nombre.isEmpty() || filas[i].nit.isEmpty()))
            return {QStringLiteral("Debe ingresar los datos del patrono (NIT, Nombre)"), Icono::Exclamacion, nombre_casilla(22 + 3 * i)};
    std::vector<MontoAGrabar> montos = {{21, m.casilla21}, {31, m.Casilla31}, {32, m.Casilla32}};
    for (const auto& [numero, texto] : {std::pair{33, &m.Casilla33}, {34, &m.Casilla34}, {35, &m.Casilla35}, {36, &m.Casilla36},
                                         {37, &m.Casilla37}, {38, &m.Casilla38}})
        montos.push_back({numero, *texto, true});
    for (const auto& [numero, texto] : {std::pair{39, &m.Casilla39}, {40, &m.Casilla40}, {42, &m.Casilla42}, {43, &m.Casilla43},
                                         {44, &m.Casilla44}, {45, &m.Casilla45}})
        montos.push_back({numero, *texto});
    for (int i = 0; i < 3; ++i)
        if (!filas[i].nombre.isEmpty() && !filas[i].nit.isEmpty() && !filas[i].renta.isEmpty())
            montos.push_back({24 + 3 * i, filas[i].renta});
    const RechazoGrabar monto = primer_monto_invalido(montos);
    if (monto.rechaza())
        return monto;
    // Box 31 may have changed since the credit was typed.
    if (revisa_credito_iva(m) == RevisionCredito::SobreLimite)
        return {QStringLiteral("El valor del Credito por IVA no puede ser mayor\nal 12% del total de su renta neta"), Icono::Informacion,
                QStringLiteral("Casilla43")};
    return {};
}

ResultadoGrabacion graba_actualizada(ModeloActualizada& m)
{
    const QString nit = m.Casilla3.trimmed();
    const QString nit_agente = agente().trimmed();
    const qint16 periodo = busca_codigo_periodo(ctx().estado.periodo_actual);

    // Other employers first: a name the main file lacks is added at once, on a connection of its
    // own, before the declaration is written.
    const std::array<Sentencia, 3> filas = filas_otros_patronos(
        m, {.nit_sujeto = nit, .nit_agente = agente(), .periodo = periodo, .status = QStringLiteral("A")},
        [](const QString& renta) { return importe(renta); });

    const int mes = numero_mes(m.cmb_meses);
    const QVariantList importes = {importe(m.casilla21), importe(m.Casilla31), importe(m.Casilla32),
                                   importe(m.Casilla33, true), importe(m.Casilla34, true), importe(m.Casilla35, true),
                                   importe(m.Casilla36, true), importe(m.Casilla37, true), importe(m.Casilla38, true),
                                   importe(m.Casilla39), importe(m.Casilla40), importe(m.Casilla42), importe(m.Casilla43),
                                   importe(m.Casilla44), importe(m.Casilla45)};
    const bool existe = existe_actualizada(m.Casilla3);
    Sentencia declaracion;
    Sentencia borra_filas;
    if (existe) {
        declaracion = Sentencia(
            QStringLiteral("UPDATE actualizada SET nit_sujeto = ?, nit_agente = ?, periodo = ?, renta_neta = ?, total_renta_neta = ?, "
                           "deduccion_personal = ?, deduccion_cuotas = ?, primas_seguros = ?, gastos_medicos = ?, "
                           "cuotas_pensiones = ?, otras_deducciones = ?, otros_gastos = ?, total_deducciones = ?, "
                           "renta_imponible = ?, impuesto_anual_pagar = ?, credito_estimado_iva = ?, "
                           "impuesto_anual_retencion = ?, retencion_mensual = ?, Mes_Act = ?, NoFormulario = NULL "
                           "WHERE nit_sujeto = ? AND nit_agente = ?"),
            QVariantList{nit, nit_agente, periodo} + importes + QVariantList{mes, m.Casilla3, agente()});
        borra_filas = Sentencia(QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_sujeto = ? AND nit_agente = ? AND status = 'A'"),
                                {m.Casilla3, agente()});
    } else {
        declaracion = Sentencia(
            QStringLiteral("INSERT INTO actualizada (nit_sujeto, nit_agente, periodo, renta_neta, total_renta_neta, "
                           "deduccion_personal, deduccion_cuotas, primas_seguros, gastos_medicos, cuotas_pensiones, "
                           "otras_deducciones, otros_gastos, total_deducciones, renta_imponible, impuesto_anual_pagar, "
                           "credito_estimado_iva, impuesto_anual_retencion, retencion_mensual, Mes_Act, NoFormulario) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)"),
            QVariantList{nit, nit_agente, periodo} + importes + QVariantList{mes});
    }
    // The plan from the update month on changes with the update, never without it.
    const Sentencia plan(QStringLiteral("UPDATE retenciones SET retencion_mensual = ? WHERE nit_agente = ? AND nit_retenido = ? AND mes >= ?"),
                         {importe(m.Casilla45), agente(), m.Casilla3, mes});

    // The seven-statement runner runs its second, third, fourth and first statement, then the rest.
    auto cn = conexion_anio();
    const int r = ejecuta_transaccion(filas[1], declaracion, borra_filas, filas[0], filas[2], plan, Sentencia(), *cn);
    if (r == 1) {
        avisa(existe ? QStringLiteral("La información fue actualizada con éxito") : QStringLiteral("La información fue guardada con éxito"),
              Icono::Informacion);
        limpia_actualizada(m);
        return existe ? ResultadoGrabacion::Actualizada : ResultadoGrabacion::Guardada;
    }
    avisa(existe ? QStringLiteral("Ocurrio algún error al actualizar la información") : QStringLiteral("Ocurrio algún error al guardar la información"),
          Icono::Critico);
    return ResultadoGrabacion::Fallida;
}

int elimina_actualizada(const QString& nit_sujeto)
{
    try {
        auto cn = conexion_anio();
        ejecuta_sql_lote({QStringLiteral("DELETE FROM actualizada WHERE nit_sujeto = ? AND nit_agente = ?"), {nit_sujeto, agente()}},
                         {QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_sujeto = ? AND nit_agente = ? AND status = 'A'"),
                          {nit_sujeto, agente()}},
                         Sentencia(), *cn);
        return 1;
    } catch (const ErrorBD& e) {
        deja_error_bd(e);
        return 0;
    }
}

int mes_actualizacion(const QString& nit_sujeto)
{
    auto cn = conexion_anio();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT Mes_Act FROM actualizada WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid"), {nit_sujeto, agente()}},
        *cn);
    return rs.eof() ? 0 : rs.campo("Mes_Act").toInt();
}

bool valida_mes_inicio(const QString& mes, const QDate& inicio_sujeto)
{
    const QDate fin = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual));
    if (!inicio_sujeto.isValid() || !fin.isValid())
        return true;
    return !(inicio_sujeto.year() == fin.year() && numero_mes(mes) < inicio_sujeto.month());
}

QDate inicio_sujeto_catalogo(const QString& nit_sujeto)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT finicio_sujeto FROM sujeto_retencion WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid"),
         {nit_sujeto.trimmed(), agente().trimmed()}},
        *cn);
    return rs.eof() ? QDate() : fecha_de_bd(rs.campo("finicio_sujeto"));
}

void limpia_actualizada(ModeloActualizada& m)
{
    m.Casilla3.clear();
    m.Casilla4.clear();
    limpia_comun(m);
}

void limpia_montos(ModeloActualizada& m) { limpia_comun(m); }

bool hay_proyectada(const QString& nit_sujeto)
{
    auto cn = conexion_anio();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT count(*) FROM proyectada WHERE nit_sujeto = ? AND nit_agente = ?"), {nit_sujeto, agente()}}, *cn);
    return !rs.eof() && rs.unico().toLongLong() == 1;
}

int carga_desde_proyectada(const QString& nit_sujeto, ModeloActualizada& m)
{
    auto cn = conexion_anio();
    const Recordset rs = lee_declaracion(*cn, "proyectada", kColumnasProyectada, nit_sujeto);
    const int resultado = carga_casillas(rs, kColumnasProyectada, m);
    carga_otros_patronos(*cn, nit_sujeto, QStringLiteral("P"), m);
    return resultado;
}

void carga_expatronos_actualizada(ModeloActualizada& m)
{
    try {
        auto cn = conexion_anio();
        Recordset rs = abre_consulta({QStringLiteral("SELECT nitexpatrono, rentaneta, nombreexpatrono FROM expatrono "
                                                     "WHERE nitsujeto = ? AND nitagente = ? ORDER BY rowid"),
                                      {m.Casilla3.trimmed(), agente()}},
                                     *cn);
        for (FilaNitNombreRenta f : expatronos_ventana(m)) {
            if (rs.eof())
                break;
            f.nit = rs.campo("nitexpatrono").toString();
            f.renta = texto_de_monto(rs.campo("rentaneta"));
            f.nombre = rs.campo("nombreexpatrono").toString();
            rs.siguiente();
        }
    } catch (const ErrorBD& e) {
        muestra_error_bd(e);
    }
}

void restaura_retenciones(const QString& nit_sujeto)
{
    auto cn = conexion_anio();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT retencion_mensaul FROM proyectada WHERE nit_sujeto = ? AND nit_agente = ? ORDER BY rowid"),
         {nit_sujeto, agente()}},
        *cn);
    if (rs.eof())
        return;
    const QVariant mensual = rs.campo("retencion_mensaul").isNull() ? QVariant(0.0) : QVariant(rs.campo("retencion_mensaul").toDouble());
    ejecuta_sql_lote({QStringLiteral("DELETE FROM retenciones WHERE nit_agente = ? AND nit_retenido = ?"), {agente(), nit_sujeto}},
                     {QStringLiteral("WITH RECURSIVE meses(mes) AS (SELECT 1 UNION ALL SELECT mes + 1 FROM meses WHERE mes < 12) "
                                     "INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                     "SELECT ?, ?, mes, ? FROM meses"),
                      {agente(), nit_sujeto, mensual}},
                     Sentencia(), *cn);
}

QString nombre_otro_patrono(const QString& nit) { return busca_nombre_patrono(nit); }

QString nombre_expatrono(const QString& nit)
{
    auto cn = conexion_anio();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nombreexpatrono FROM expatrono WHERE nitexpatrono = ? ORDER BY rowid"), {nit}}, *cn);
    return rs.eof() ? QString() : rs.campo("nombreexpatrono").toString();
}

QString obtiene_nombre_agente(const QString& nit) { return busca_nombre_agente(nit); }

QStringList nits_sin_baja()
{
    auto cn = abre_conexion();
    Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nit_sujeto FROM sujeto_retencion WHERE nit_agente = ? AND ffin_sujeto IS NULL ORDER BY rowid"), {agente()}},
        *cn);
    QStringList nits;
    for (; !rs.eof(); rs.siguiente())
        nits << rs.campo("nit_sujeto").toString();
    return nits;
}

bool lee_sujeto_actualizada(const QString& nit, QString& nombre)
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nombre_sujeto, finicio_sujeto, ffin_sujeto FROM sujeto_retencion WHERE nit_sujeto = ? AND nit_agente = ? "
                        "ORDER BY rowid"),
         {nit.trimmed(), agente().trimmed()}},
        *cn);
    if (rs.eof())
        return false;
    nombre = rs.campo("nombre_sujeto").toString();
    lee_fechas_sujeto_actualizada(rs);
    return true;
}
