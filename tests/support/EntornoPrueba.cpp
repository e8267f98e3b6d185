#include "tests/support/EntornoPrueba.h"
#include "bd/CreaBaseDatos.h"
#include "platform/ErrorBD.h"
#include "shell/Periodos.h"
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {

// Keying a new file is slow, so the build runs the installation once into a model folder and
// each test gets a copy of it; without that folder, the installation runs once per program.
QString carpeta_modelo()
{
#ifdef CORVALIN_MODELO_BD
    if (QFile::exists(QStringLiteral(CORVALIN_MODELO_BD ".hecho")))
        return QStringLiteral(CORVALIN_MODELO_BD);
#endif
    static QTemporaryDir modelo;
    static bool hecho = false;
    if (!hecho) {
        try {
            crea_base_datos(modelo.path(), clave_bd_por_defecto());
        } catch (const ErrorBD& e) {
            std::fprintf(stderr, "No se pudo crear la base de prueba: %s\n", qPrintable(e.descripcion()));
            std::abort();
        }
        hecho = true;
    }
    return modelo.path();
}

QString ruta_ajustes(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("Corvalin.ini")); }

} // namespace

EntornoPrueba::EntornoPrueba(QDate hoy)
    : ajustes(ruta_ajustes(dir_)), reloj(hoy), rutas(dir_.path()), formularios([] { return abre_conexion(); })
{
    const QString modelo = carpeta_modelo();
    QDir().mkpath(carpeta_bd());
    for (const QString& nombre : QDir(modelo).entryList(QDir::Files))
        QFile::copy(QDir(modelo).filePath(nombre), carpeta_bd() + nombre);
    contexto.ajustes = &ajustes;
    contexto.mensajes = &mensajes;
    contexto.documentos = &documentos;
    contexto.reloj = &reloj;
    contexto.rutas = &rutas;
    contexto.conexiones = &conexiones;
    contexto.reportes = &reportes;
    contexto.formularios = &formularios;
    contexto.estado.carpeta_bd = carpeta_bd();
    instala_contexto(&contexto);
}

EntornoPrueba::~EntornoPrueba() { instala_contexto(nullptr); }

QString EntornoPrueba::carpeta_bd() const { return dir_.path() + QStringLiteral("/db/"); }

void EntornoPrueba::periodo_anual(int anio, const QString& nit_agente)
{
    contexto.estado.periodo_actual = texto_periodo_anual(anio);
    contexto.estado.nit_agente_actual = nit_agente;
    contexto.estado.anio_actual = 0;
    contexto.estado.mes_actual = 0;
}

void EntornoPrueba::periodo_mensual(int anio, int mes, const QString& nit_agente)
{
    contexto.estado.periodo_actual.clear();
    contexto.estado.nit_agente_actual = nit_agente;
    contexto.estado.anio_actual = static_cast<qint16>(anio);
    contexto.estado.mes_actual = static_cast<qint16>(mes);
}

void EntornoPrueba::sql_principal(const QString& sql, const QVariantList& valores) { abre_conexion()->ejecuta({sql, valores}); }

void EntornoPrueba::sql_anio(const QString& yy, const QString& sql, const QVariantList& valores)
{
    abre_conexion_anio(yy)->ejecuta({sql, valores});
}

Recordset EntornoPrueba::consulta_principal(const QString& sql, const QVariantList& valores)
{
    return abre_conexion()->consulta({sql, valores});
}

Recordset EntornoPrueba::consulta_anio(const QString& yy, const QString& sql, const QVariantList& valores)
{
    return abre_conexion_anio(yy)->consulta({sql, valores});
}

long long EntornoPrueba::cuenta_anio(const QString& yy, const QString& tabla)
{
    return consulta_anio(yy, QStringLiteral("SELECT count(*) FROM ") + tabla).campo(0).toLongLong();
}

void EntornoPrueba::agrega_agente(const QString& nit, const QString& nombre)
{
    sql_principal(QStringLiteral("INSERT INTO agente_retenedor VALUES (?, ?, 'Calle', '1', NULL, 1, '', 1, 1, '2222', NULL, NULL, NULL)"),
                  {nit, nombre});
}

void EntornoPrueba::agrega_sujeto(const QString& nit, const QString& agente, const QString& nombre, const QString& inicio_iso,
                                  const QVariant& fin_iso)
{
    sql_principal(QStringLiteral("INSERT INTO sujeto_retencion VALUES (?, ?, ?, 'Calle', '1', ' ', 1, 'Centro', 1, 1, '2222', ' ', ' ', ' ', ?, ?)"),
                  {nit, agente, nombre, inicio_iso, fin_iso});
}
