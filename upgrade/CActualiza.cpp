/*
 * Describes the update and carries it out: a fixed list of files, the texts of its message boxes,
 * the checks that a chosen folder holds the installed program, and the run that takes each file
 * out of the cabinet. `comprueba_carpeta` runs its checks in a fixed order and returns the box of
 * the first one that fails. `actualiza` opens the installation folder once by descriptor, clears
 * leftovers there and in "Reportes", then extracts the listed files in list order, collecting the
 * progress line and reason of each one that failed. Name lookups in a folder go through `esta_en`,
 * which finds a name in any case.
 */
#include "upgrade/CActualiza.h"
#include "platform/Contexto.h"
#include "platform/RestosDeTrabajo.h"
#include "upgrade/Biblio.h"
#include "upgrade/VersionStuff.h"
#include <QFileInfo>

namespace {

QString lineas(std::initializer_list<QString> partes)
{
    // Joins the lines with carriage returns, so an empty QString in the list gives a blank line:
    // {"a", "", "b"} becomes "a\r\rb".
    return QStringList(partes).join(QLatin1Char('\r'));
}

QString titulo_avisos() { return QStringLiteral("Actualización..."); }

// The folder lookup of a check: is there an entry of that name, in any case, that is no folder?
bool esta_en(const QString& carpeta, const QString& nombre, QString& en_disco)
{
    // `en_disco` gets the name as it is spelled on disk (the exact name first, else the first
    // case-insensitive match in sorted order), so callers build paths with the real spelling.
    en_disco = nombre_en_disco(carpeta, nombre);
    // A missing name gives empty and false; QFileInfo follows links, so a link to a folder counts
    // as a folder and also gives false.
    return !en_disco.isEmpty() && !QFileInfo(carpeta + en_disco).isDir();
}

} // namespace

const QList<ArchivoActualizacion>& archivos_actualizacion()
{
    // Order matters to `actualiza`: every entry with `en_reportes` comes after all the others,
    // because once it switches `destino` to "Reportes/" it never switches back.
    static const QList<ArchivoActualizacion> archivos{
        {QStringLiteral("Corvalin"), false},
        {QStringLiteral("Corvalin.html"), false},
        {QStringLiteral("LicenciaISR.txt"), false},
        {QStringLiteral("LicenciaISR.rtf"), false},
        {QStringLiteral("Manual Corvalin3.2EL2Def.pdf"), false},
        {QStringLiteral("FormtoCargaDefinitivas.xlsx"), false},
        {QStringLiteral("Departamentos.xlsx"), false},
        {QStringLiteral("Archivo de  Carga de constancias Corvalin.xlsx"), false},
        {QStringLiteral("f1079.rpt"), true},
        {QStringLiteral("f1088.rpt"), true},
        {QStringLiteral("f1089.rpt"), true},
        {QStringLiteral("f1068.rpt"), true},
        {QStringLiteral("f1068A.rpt"), true},
    };
    return archivos;
}

QString nombre_programa() { return QStringLiteral("Corvalin"); }
QString nombre_archivo_ayuda() { return QStringLiteral("Corvalin.html"); }
QString nombre_cabinete() { return QStringLiteral("Update.cab"); }
QString version_instalada() { return QStringLiteral("1.0.0.0"); }

Caja caja(Aviso aviso, const QString& carpeta, const QStringList& archivos)
{
    // Shared second line of M4 and M5.
    const QString revise = QStringLiteral(" Corvalin 3.1, por favor revise.");
    switch (aviso) {
    case Aviso::M1:
        return {lineas({QStringLiteral(" No se encontro el archivo Update.cab"), QString(),
                        QStringLiteral(" Para poder actualizar Corvalin es necesario que los archivos"),
                        QStringLiteral(" ActualizacionCorvalin3.exe y Update.cab se encuentren en la misma ubicación."),
                        QString(), QStringLiteral(" Ubique dichos archivos e intente actualizar de nuevo.")}),
                titulo_avisos(), Icono::Informacion, Botones::Aceptar};
    case Aviso::Q1:
        return {lineas({QStringLiteral(" Para poder actualizar Corvalin es necesario ubicar"),
                        QStringLiteral(" el directorio en donde se encuentra instalada la Versión 3.1"),
                        QStringLiteral(" Este proceso puede tardar algunos minutos. "), QString(),
                        QStringLiteral(" ¿Desea proceder...?")}),
                QStringLiteral("Actualización de Corvalin de 3.1 a 3.2"), Icono::Pregunta, Botones::SiNo};
    case Aviso::M2:
        return {lineas({QStringLiteral(" No se encontro Corvalin 3.1, por favor indique"),
                        QStringLiteral(" el directorio en donde se encuentre instalada dicha versión.")}),
                titulo_avisos(), Icono::Informacion, Botones::Aceptar};
    case Aviso::M3:
        return {QStringLiteral("No ha especificado el directorio..."), titulo_avisos(), Icono::Critico, Botones::Aceptar};
    case Aviso::M4:
        return {lineas({QStringLiteral(" Debe indicar el directorio en donde se encuentra instalado"), revise}),
                titulo_avisos(), Icono::Informacion, Botones::Aceptar};
    case Aviso::M5:
        return {lineas({QStringLiteral(" En el directorio que indico no se encuentra instalado"), revise}),
                titulo_avisos(), Icono::Informacion, Botones::Aceptar};
    case Aviso::M6:
        return {lineas({QStringLiteral(" En el directorio que indico no se encuentra "),
                        QStringLiteral(" la ayuda Corvalin 3.1, por favor revise.")}),
                titulo_avisos(), Icono::Informacion, Botones::Aceptar};
    case Aviso::M7:
        return {lineas({QStringLiteral(" En el directorio que indico no se encuentra "),
                        QStringLiteral(" la licencia de Corvalin 3.1, por favor revise.")}),
                titulo_avisos(), Icono::Informacion, Botones::Aceptar};
    case Aviso::M8:
        return {lineas({QStringLiteral(" En este directorio ") + carpeta + QStringLiteral(" no se encuentra")
                            + QStringLiteral(" Corvalin 3.1"),
                        QStringLiteral(" Si cree que está en otro directorio, por favor indiquelo.")}),
                titulo_avisos(), Icono::Informacion, Botones::Aceptar};
    case Aviso::M9:
        return {QStringLiteral(" Actualización Finalizada..."), titulo_avisos(), Icono::Informacion, Botones::Aceptar};
    // With an empty list only the closing sentence remains; otherwise a heading, one indented line
    // per file and a blank line come before it.
    case Aviso::NoInstalados: {
        QStringList l;
        if (!archivos.isEmpty())
            l << QStringLiteral(" No se pudieron instalar estos archivos:");
        for (const QString& a : archivos)
            l << QLatin1Char(' ') + a;
        if (!archivos.isEmpty())
            l << QString();
        l << QStringLiteral(" La actualización quedó incompleta.");
        return {l.join(QLatin1Char('\r')), titulo_avisos(), Icono::Exclamacion, Botones::Aceptar};
    }
    }
    // Reached only for a value outside the enumeration, which gives an empty box.
    return {};
}

// Shows the box through the context's message service and hands back the button pressed.
Respuesta muestra(const Caja& c) { return ctx().mensajes->muestra(c.texto, c.titulo, c.icono, c.botones); }

QString instrucciones()
{
    return QStringLiteral("Antes de iniciar esta actualización,"
                          " asegurese de no estar trabajando en Corvalin y"
                          " que el directorio indicado sea en donde esta instalada la"
                          " versión 3.1, luego presione el botón Iniciar.\n"
                          " De lo contrario, presione el botón Buscar y ubique el"
                          " directorio correcto.");
}

QString instrucciones_finales()
{
    return QStringLiteral("ACTUALIZACIÓN FINALIZADA, presione el botón Salir para finalizar.");
}

QString instrucciones_incompleta()
{
    return QStringLiteral("ACTUALIZACIÓN INCOMPLETA: no se instalaron todos los archivos. Presione el botón Salir para "
                          "finalizar y vuelva a intentarlo cuando haya corregido el problema.");
}

QString pregunta_carpeta() { return QStringLiteral("Indique el directorio en donde se encuentra Corvalin 3.1..."); }

QString separador(const QString& carpeta)
{
    // "/opt/app" gives "/" and "/opt/app/" gives "", so `carpeta + separador(carpeta) + name` has
    // exactly one slash before the name.
    return carpeta.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
}

QString cabinete_junto_al_programa(const QString& carpeta_programa)
{
    const QString carpeta = carpeta_programa + separador(carpeta_programa);
    QString en_disco;
    // The returned path uses the cabinet's on-disk spelling, e.g. "update.CAB" when that is how it
    // is stored.
    return esta_en(carpeta, nombre_cabinete(), en_disco) ? carpeta + en_disco : QString();
}

QString busca_instalacion(const QString& raiz)
{
    const QString ruta = busca_archivo(raiz, nombre_programa());
    // Cuts the program's name off the end of the found path, which leaves the trailing "/":
    // "/opt/x/Corvalin" gives "/opt/x/".
    return ruta.isEmpty() ? QString() : ruta.left(ruta.size() - nombre_programa().size());
}

std::optional<Aviso> comprueba_carpeta(const QString& texto)
{
    // An empty text fails first, before any disk access.
    if (texto.isEmpty())
        return Aviso::M4;
    QString programa, otro;
    if (!esta_en(texto, nombre_programa(), programa))
        return Aviso::M5;
    if (!esta_en(texto, nombre_archivo_ayuda(), otro))
        return Aviso::M6;
    if (!esta_en(texto, QStringLiteral("LicenciaISR.txt"), otro))
        return Aviso::M7;
    if (version_archivo(texto + programa) != version_instalada())
        return Aviso::M8;
    return std::nullopt;
}

QStringList actualiza(const QString& carpeta_programa, const QString& texto_carpeta,
                      const std::function<void(const QString&)>& avance)
{
    // Trimmed once here; every path below starts from this text.
    const QString instalacion = texto_carpeta.trimmed();
    QString destino = instalacion;
    // Looked up again: the cabinet may have gone since the program started.
    QString cabinete = cabinete_junto_al_programa(carpeta_programa);
    if (cabinete.isEmpty())
        cabinete = carpeta_programa + separador(carpeta_programa) + nombre_cabinete();
    try {
        // A progress display that throws must not stop the update.
        avance(QStringLiteral("  Buscando destino de actualización..."));
    } catch (...) {
        // only the progress display
    }
    // Every folder is reached from the installation's descriptor, level by level, with no link
    // followed, and each file is made and renamed relative to its folder's descriptor: a folder
    // swapped for a link after it was looked at cannot lead a file outside the installation.
    const CarpetaAbierta raiz = abre_carpeta(instalacion);
    const QString reportes = QStringLiteral("Reportes");
    // What a killed run left behind goes first; leftovers never stop the run.
    try {
        if (raiz.abierta()) {
            // Cleanup runs only when the installation folder opened; "Reportes" is reached through
            // the same descriptor, so it is cleaned without following a link at that name.
            limpia_restos_de_trabajo(raiz.fd());
            const CarpetaAbierta r = abre_carpeta_bajo(raiz, reportes);
            if (r.abierta())
                limpia_restos_de_trabajo(r.fd());
        }
    } catch (...) {
    }
    QStringList fallidos;
    bool en_reportes = false;
    for (const ArchivoActualizacion& a : archivos_actualizacion()) {
        // Switches once, on the first Reportes file; given the list's order the switch never has
        // to be undone.
        if (a.en_reportes && !en_reportes) {
            destino += reportes + QLatin1Char('/');
            en_reportes = true;
        }
        // E.g. destino "/opt/x/Reportes/" and "f1079.rpt" give "/opt/x/Reportes/f1079.rpt"; this
        // line is both the progress text and the entry in `fallidos`.
        const QString linea = parte_ruta(0, destino) + a.nombre;
        bool instalado = false;
        QString razon;
        try {
            // The folder is opened afresh from `raiz` for each file; its path up to the last "/"
            // only names the folder to the user.
            instalado = extrae_archivo(cabinete, abre_carpeta_bajo(raiz, en_reportes ? reportes : QString()),
                                       parte_ruta(0, destino), a.nombre, &razon);
            // Reported after the extraction, so a throw from `avance` leaves `instalado` as the
            // extraction set it.
            avance(QStringLiteral(" Actualizando : ") + linea);
        } catch (...) {
            // the file counts as installed only when its extraction said so
        }
        if (!instalado)
            fallidos << (razon.isEmpty() ? linea : linea + QStringLiteral(" (") + razon + QLatin1Char(')'));
    }
    // Empty when every file was installed.
    return fallidos;
}
