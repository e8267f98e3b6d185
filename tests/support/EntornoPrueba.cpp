#include "tests/support/EntornoPrueba.h"
#include "bd/CreaBaseDatos.h"
#include "platform/ErrorBD.h"
#include "shell/Periodos.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// Keying a new file is slow, so the build runs the installation once into a model folder and
// each test copies the files it uses from it; without that folder, the installation runs once
// per program.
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

// The installed files, read once per program.
const QStringList& archivos_modelo()
{
    static const QStringList archivos = QDir(carpeta_modelo()).entryList(QDir::Files);
    return archivos;
}

} // namespace

EntornoPrueba::EntornoPrueba(QDate hoy, BaseDatos bd)
    : ajustes(ruta_ajustes(dir_)), reloj(hoy), rutas(dir_.path()), formularios([] { return abre_conexion(); }), bd_(bd)
{
    if (bd_ == BaseDatos::Copia)
        QDir().mkpath(ruta_bd());
    contexto.ajustes = &ajustes;
    contexto.mensajes = &mensajes;
    contexto.documentos = &documentos;
    contexto.reloj = &reloj;
    contexto.rutas = &rutas;
    contexto.conexiones = &conexiones;
    contexto.reportes = &reportes;
    contexto.formularios = &formularios;
    contexto.estado.carpeta_bd = ruta_bd();
    contexto.antes_de_buscar_archivo = [this](const QString& ruta) {
        const QFileInfo info(ruta);
        if (QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(ruta_bd()))
            sirve(info.fileName());
    };
    instala_contexto(&contexto);
}

EntornoPrueba::~EntornoPrueba() { instala_contexto(nullptr); }

QString EntornoPrueba::carpeta_bd() const
{
    sirve_todos();
    return ruta_bd();
}

void EntornoPrueba::sirve(const QString& nombre) const
{
    const QString llave = nombre.toLower();
    const std::lock_guard<std::mutex> cerrojo(sirviendo_);  // threads of a test look files up at once
    if (bd_ == BaseDatos::Ninguna || servidos_.contains(llave))
        return;
    for (const QString& modelo : archivos_modelo()) {
        if (modelo.toLower() != llave)
            continue;
        servidos_.insert(llave);
        const QStringList presentes = QDir(ruta_bd()).entryList(QDir::Files);
        for (const QString& p : presentes)
            if (p.toLower() == llave)
                return;  // the test put its own file under that name
        if (!QFile::copy(QDir(carpeta_modelo()).filePath(modelo), ruta_bd() + modelo)) {
            std::fprintf(stderr, "No se pudo copiar %s de la base de prueba\n", qPrintable(modelo));
            std::abort();
        }
        return;
    }
}

void EntornoPrueba::sirve_todos() const
{
    if (bd_ == BaseDatos::Ninguna)
        return;
    for (const QString& modelo : archivos_modelo())
        sirve(modelo);
}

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
