// A child program for the tests that kill a run midway: it runs one real generation of a
// submission, or one real load, on the database folder of a test, as the program would. With
// the file-operation library preloaded (tests/support/FallaLlamadas.cpp) it arms the count just
// before the run, so that the Nth operation of the run itself kills it.
//
//   conductor_fallas genera <ajustes> <carpeta_bd> <nit> <año> <mes> <hh:mm:ss> <destino>
//   conductor_fallas carga  <ajustes> <carpeta_bd> <nit> <año> <mes> <hh:mm:ss> <archivo>
//
// The period is the monthly one given; the generation makes the annex of that month. Every box
// is written to the standard output as "caja: <texto>" and answered with OK. It ends with 0
// when the run succeeded (the load: its result, as a byte), and prints the count of operations
// on the standard error.
#include "exchange/CCargaDocumento.h"
#include "exchange/CGeneraXML.h"
#include "platform/Ajustes.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "platform/Formularios.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "platform/Rutas.h"
#include "shell/AccesoDatos.h"
#include "shell/Periodos.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <dlfcn.h>

namespace {

class CajasALaSalida : public Mensajes {
public:
    Respuesta muestra(const QString& texto, const QString&, Icono, Botones) override
    {
        std::printf("caja: %s\n", texto.toUtf8().constData());
        std::fflush(stdout);
        return Respuesta::Aceptar;
    }
};

template <typename F>
F de_la_biblioteca(const char* nombre)
{
    return reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, nombre));
}

void arma()
{
    if (auto f = de_la_biblioteca<void (*)()>("falla_llamadas_arma"))
        f();
}

long cuenta()
{
    auto f = de_la_biblioteca<long (*)()>("falla_llamadas_cuenta");
    return f ? f() : -1;
}

int genera(const QString& destino)
{
    const EstadoTrabajo& t = ctx().estado;
    const DatosEnvio datos{t.nit_agente_actual, QStringLiteral("Patrono Uno"), direccion_agente(), nombre_mes(t.mes_actual),
                           QString::number(t.anio_actual)};
    EstadoEnvio estado;
    if (prepara_envio(FormularioEnvio::Anexo, 2, destino, datos, carpeta_periodo_anual(), estado) != kEnvioPreparado)
        return 3;
    arma();
    return genera_archivo_envio(datos, estado, {}) ? 0 : 1;
}

int carga(const QString& archivo)
{
    arma();
    return carga_archivo(archivo, false).resultado & 0xff;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 9) {
        std::fprintf(stderr, "uso: conductor_fallas genera|carga <ajustes> <carpeta_bd> <nit> <año> <mes> <hh:mm:ss> <ruta>\n");
        return 2;
    }
    Ajustes ajustes(a[2]);
    CajasALaSalida cajas;
    RelojFijo reloj(QDate(a[5].toInt(), a[6].toInt(), 5));
    reloj.fija_hora(QTime::fromString(a[7], QStringLiteral("HH:mm:ss")));
    Rutas rutas(QDir(a[3]).absolutePath());
    AlmacenConexiones conexiones;
    FormulariosBD formularios([] { return abre_conexion(); });
    Contexto contexto;
    contexto.ajustes = &ajustes;
    contexto.mensajes = &cajas;
    contexto.reloj = &reloj;
    contexto.rutas = &rutas;
    contexto.conexiones = &conexiones;
    contexto.formularios = &formularios;
    contexto.estado.carpeta_bd = a[3];
    contexto.estado.nit_agente_actual = a[4];
    contexto.estado.anio_actual = static_cast<qint16>(a[5].toInt());
    contexto.estado.mes_actual = static_cast<qint16>(a[6].toInt());
    instala_contexto(&contexto);

    const int fin = a[1] == QLatin1String("genera") ? genera(a[8]) : a[1] == QLatin1String("carga") ? carga(a[8]) : 2;
    std::fprintf(stderr, "operaciones: %ld\n", cuenta());
    instala_contexto(nullptr);
    return fin;
}
