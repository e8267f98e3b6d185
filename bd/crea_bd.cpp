// Installation tool: creates the database folder's files, keyed with the password setting.
//   crea_bd --carpeta DIR [--clave-de-ajustes INI] [--agrega-anio YYYY]
#include "bd/CreaBaseDatos.h"
#include "platform/Ajustes.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The application object must exist before the parser processes it; process() also handles
    // --help and exits on an unknown option before any file is touched.
    QCoreApplication app(argc, argv);
    QCommandLineParser opciones;
    opciones.setApplicationDescription(QStringLiteral("Crea los archivos de base de datos de Corvalin"));
    opciones.addHelpOption();
    opciones.addOption({QStringLiteral("carpeta"), QStringLiteral("Carpeta de la base de datos"), QStringLiteral("carpeta")});
    opciones.addOption({QStringLiteral("ajustes"), QStringLiteral("Archivo de ajustes del que se toma BD/Clave"), QStringLiteral("ini")});
    opciones.addOption({QStringLiteral("agrega-anio"), QStringLiteral("Agrega el periodo anual de un año"), QStringLiteral("anio")});
    opciones.process(app);

    QTextStream salida(stdout);
    QTextStream errores(stderr);
    // A missing folder is an argument error and exits with 2, before any context is installed or
    // any key is read.
    if (!opciones.isSet(QStringLiteral("carpeta"))) {
        errores << "Falta --carpeta\n";
        return 2;
    }
    // The same password the program will use: the user's setting, or its default.
    Ajustes ajustes = opciones.isSet(QStringLiteral("ajustes")) ? Ajustes(opciones.value(QStringLiteral("ajustes"))) : Ajustes();
    // The context points at the local settings object, so it has to be installed before clave_bd()
    // is called below; both stay alive until main returns.
    Contexto contexto;
    contexto.ajustes = &ajustes;
    instala_contexto(&contexto);
    const QString carpeta = opciones.value(QStringLiteral("carpeta"));
    // Zero means that no year was asked for; it cannot clash with a real request, because admitted
    // years start at 2000.
    int anio = 0;
    if (opciones.isSet(QStringLiteral("agrega-anio"))) {
        // Surrounding spaces are dropped, so " 2024 " is accepted; "20a4" fails toInt, and "1999"
        // parses but is below 2000, so both get the refusal and exit 2.
        const QString texto = opciones.value(QStringLiteral("agrega-anio")).trimmed();
        bool numero = false;
        anio = texto.toInt(&numero);
        if (!numero || anio < kPrimerAnioAdmitido || anio > kUltimoAnioAdmitido) {
            errores << mensaje_anio_no_admitido(texto) << "\n";
            return 2;
        }
    }
    try {
        // With no year, the whole folder is created with the default periods 2006 to 2035.
        const ResultadoCreacion r = anio != 0 ? agrega_anio(carpeta, clave_bd(), anio) : crea_base_datos(carpeta, clave_bd());
        for (const QString& f : r.creados)
            salida << "creado: " << f << "\n";
        salida << r.creados.size() << " archivos creados, " << r.existentes.size() << " ya existían\n";
    } catch (const ErrorBD& e) {
        errores << e.descripcion() << "\n";
        return 1;
    }
    return 0;
}
