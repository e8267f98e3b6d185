#include "exchange/CCargaDocumento.h"
#include "exchange/LecturaCarga.h"
#include "exchange/LineaCarga.h"
#include "platform/ArchivoEntero.h"
#include "platform/LoteEnteroONada.h"
#include "platform/Mensajes.h"
#include "platform/RestosDeTrabajo.h"
#include "shell/Avisos.h"
#include "shell/TextoWindows1252.h"
#include <QFile>
#include <QFileInfo>
#include <memory>

QString ruta_log_carga(const QString& archivo) { return archivo.left(archivo.size() - 3) + QStringLiteral("log"); }

namespace {

// A load touches far more pages than any window's work: for its run the connection keeps a
// large page cache for each file, so the engine does not recycle pages on every line (which
// made a load of 100,000 lines many times slower than one of 50,000). The handle goes back to
// the store with the cache it had; the year file's cache leaves with the year file.
class CacheDeCarga {
public:
    explicit CacheDeCarga(Conexion& conexion)
        : conexion_(conexion), antes_(conexion.consulta(Sentencia(QStringLiteral("PRAGMA main.cache_size"))).unico().toLongLong())
    {
        conexion_.ejecuta(Sentencia(QStringLiteral("PRAGMA main.cache_size = -65536")));  // in KiB
        conexion_.ejecuta(Sentencia(QStringLiteral("PRAGMA anio.cache_size = -65536")));
    }
    ~CacheDeCarga()
    {
        try {
            conexion_.ejecuta(Sentencia(QStringLiteral("PRAGMA main.cache_size = %1").arg(antes_)));
        } catch (const std::exception&) {
            // the handle keeps the larger cache: only memory
        }
    }
    CacheDeCarga(const CacheDeCarga&) = delete;
    CacheDeCarga& operator=(const CacheDeCarga&) = delete;

private:
    Conexion& conexion_;
    qint64 antes_;
};

// Lines under one savepoint. A savepoint per line would have the encrypted files journal their
// pages again for every line; commits come by the work done (a commit costs a sync of both files).
constexpr int kLineasPorGrupo = 64;

void avisa_log_no_escrito(const ArchivoEntero& log, int guardadas, int rechazadas)
{
    avisa(QStringLiteral("No se pudo escribir el archivo de errores ") + log.ruta() + QStringLiteral("\r\nMotivo: ") + log.razon() +
              QStringLiteral(".\r\nLíneas guardadas: ") + QString::number(guardadas) + QStringLiteral(". Líneas rechazadas: ") +
              QString::number(rechazadas) + QLatin1Char('.'),
          Icono::Critico);
}

// What a load holds from before its first line to its end.
struct CargaAbierta {
    ContextoCarga c;
    std::unique_ptr<CacheDeCarga> cache;
    QByteArray datos;  // the load file's
};

bool abre_bd(CargaAbierta& a, bool definitiva)
{
    try {
        a.c = abre_contexto_carga(definitiva);
        a.cache = std::make_unique<CacheDeCarga>(*a.c.bd);
        return true;
    } catch (const std::exception& e) {
        avisa(QString::fromStdString(e.what()), Icono::Critico);
        return false;
    }
}

bool lee_archivo(const QString& archivo, QByteArray& datos)
{
    QFile entrada(archivo);
    if (!entrada.open(QIODevice::ReadOnly)) {
        avisa(QStringLiteral("No se pudo abrir el archivo de carga %1").arg(archivo), Icono::Critico);
        return false;
    }
    datos = entrada.readAll();
    entrada.close();
    // Read line by line, such a file would be refused on every line for reasons that are not its own.
    if (const QString juego = juego_utf16(datos); !juego.isEmpty()) {
        avisa(QStringLiteral("El archivo %1 está guardado en %2 (el «Texto Unicode» de la hoja de cálculo), un juego de caracteres que "
                             "la carga no lee: no se cargó ninguna línea.\r\nGuárdelo como texto UTF-8, o como indica la plantilla de carga, "
                             "y cárguelo de nuevo.")
                  .arg(archivo, juego),
              Icono::Critico);
        return false;
    }
    return true;
}

// The log is written at the end, from what the run kept; a folder where it cannot be made
// stops the load before anything is stored. The trial file goes at once, so that a run killed
// while it loads leaves nothing beside the load file; what an earlier killed run left goes now.
bool log_posible(const QString& log)
{
    limpia_restos_de_trabajo(QFileInfo(log).absolutePath());
    if (ArchivoEntero prueba(log); !prueba.abre()) {
        avisa(QStringLiteral("No se pudo crear el archivo de errores %1\r\nMotivo: %2.").arg(log, prueba.razon()), Icono::Critico);
        return false;
    }
    return true;
}

// Everything a load needs before its first line, or nothing when a box has told what is missing.
std::unique_ptr<CargaAbierta> abre_carga(const QString& archivo, const QString& log, bool definitiva)
{
    // The log must never replace the file being loaded.
    if (QFileInfo(log).absoluteFilePath() == QFileInfo(archivo).absoluteFilePath()) {
        avisa(QStringLiteral("El archivo de carga no puede llamarse como su bitácora: %1").arg(archivo), Icono::Critico);
        return nullptr;
    }
    auto a = std::make_unique<CargaAbierta>();
    if (!abre_bd(*a, definitiva) || !lee_archivo(archivo, a->datos) || !log_posible(log))
        return nullptr;
    return a;
}

// What each line left, kept until the run ends: a line may be parsed twice, and a batch that
// is undone takes its lines' refusals with it.
struct Corrida {
    QList<qsizetype> indices;  // the non-blank lines: blank ones only count for the numbers
    QStringList textos, avisos;
    FinLote fin;
    bool utf8 = false;  // some line was read as UTF-8
    int numero(int k) const { return static_cast<int>(indices[k]) + 1; }
    // The lines run before a stop, or all of them: each was stored or refused.
    int corridas() const { return fin.parada < 0 ? static_cast<int>(textos.size()) : fin.parada; }
};

Corrida corre_lineas(CargaAbierta& a, bool definitiva)
{
    Corrida r;
    const LineasLeidas lineas = lee_lineas_carga(a.datos);
    r.utf8 = lineas.utf8;
    for (qsizetype i = 0; i < lineas.textos.size(); ++i)
        if (!sin_blancos(lineas.textos[i]).isEmpty())
            r.indices << i;
    r.textos.resize(r.indices.size());
    r.avisos.resize(r.indices.size());
    ContextoCarga& c = a.c;
    LoteEnteroONada lote(*c.bd, kLineasPorGrupo);
    r.fin = lote.corre(
        static_cast<int>(r.indices.size()),
        [&](int k) {
            c.aviso.clear();
            const qsizetype i = r.indices[k];
            if (!lineas.rechazos[i].isEmpty())
                r.textos[k] = linea_n(r.numero(k), lineas.rechazos[i]);
            else if (definitiva)
                r.textos[k] = carga_linea_definitiva(lineas.textos[i], c, r.numero(k));
            else
                r.textos[k] = carga_linea_retencion(lineas.textos[i], c, r.numero(k));
            r.avisos[k] = c.aviso;
        },
        [](int, const std::exception&) { return TrasFalla::Para; },
        [&](int k) {
            if (!r.avisos[k].isEmpty())
                avisa(r.avisos[k], Icono::Informacion);
        });
    return r;
}

// Writes the refusals of the lines run, and after a stop its closing line, in the load file's
// character set: UTF-8 when any line was read so, else Windows-1252, so that a value it quotes
// reads as it was typed. The count of refusals.
int escribe_rechazos(ArchivoEntero& log, const Corrida& corrida)
{
    auto escribe = [&](const QString& texto) {
        log.escribe(corrida.utf8 ? (texto + QStringLiteral("\r\n")).toUtf8() : linea_windows1252(texto));
    };
    int errores = 0;
    for (int k = 0; k < corrida.corridas(); ++k)
        if (!corrida.textos[k].isEmpty()) {
            ++errores;
            escribe(corrida.textos[k]);
        }
    if (corrida.fin.parada >= 0) {
        const int n = corrida.numero(corrida.fin.parada);
        escribe(linea_n(n, QStringLiteral(": Esta fue la última línea procesada y se proceso con error Línea = %1").arg(n)));
    }
    return errores;
}

// The result of a load whose lines all ran and whose log is in place.
void resultado_completo(const Corrida& corrida, int errores, ResultadoCarga& r)
{
    if (corrida.indices.isEmpty())
        r.resultado = kCargaSinDatos;
    else if (errores > 0) {
        r.resultado = kCargaConErrores;
        r.errores = errores;
    } else
        r.resultado = kCargaCompleta;
}

// Puts the log in place and settles the result; the boxes of a stop come first.
void cierra_carga(const Corrida& corrida, ResultadoCarga& r)
{
    ArchivoEntero log(r.log);
    log.abre();  // a failure is kept, and told when the log is put in place
    const bool parada = corrida.fin.parada >= 0;
    if (parada) {
        // The lines before the one named are stored; nothing of it or of any later line is.
        // Two boxes of the same description, one for each file whose part of the line the stop
        // undoes (the year file, then the main file): the line's work was undone in both,
        // whichever of them refused it.
        avisa(corrida.fin.error, Icono::Ninguno, titulo_aplicacion());
        avisa(corrida.fin.error, Icono::Ninguno, titulo_aplicacion());
    }
    const int errores = escribe_rechazos(log, corrida);
    if (!log.confirma()) {
        // What was stored stays stored; only the list of refusals is missing. After a stop, the
        // stop's own closing box would send the user to a log that is not there: this box says
        // what was stored instead.
        avisa_log_no_escrito(log, corrida.corridas() - errores, errores);
        r.resultado = kCargaSinBitacora;
    } else if (parada)
        r.resultado = kCargaDetenida;
    else
        resultado_completo(corrida, errores, r);
}

}  // namespace

ResultadoCarga carga_archivo(const QString& archivo, bool definitiva)
{
    ResultadoCarga r;
    r.log = ruta_log_carga(archivo);
    std::unique_ptr<CargaAbierta> carga = abre_carga(archivo, r.log, definitiva);
    if (!carga)
        return r;
    cierra_carga(corre_lineas(*carga, definitiva), r);
    return r;
}

FilaGrid fila_log_carga(const QString& linea)
{
    const qsizetype dos_puntos = linea.indexOf(u':');
    const QString antes = dos_puntos < 0 ? linea : linea.left(dos_puntos);
    QString mensaje;
    if (dos_puntos >= 0) {
        const qsizetype siguiente = linea.indexOf(u':', dos_puntos + 1);
        mensaje = linea.mid(dos_puntos + 1, siguiente < 0 ? -1 : siguiente - dos_puntos - 1);
    }
    const QStringList piezas = antes.split(u'#');
    const QString numero = piezas.size() > 1 ? piezas[1].trimmed() : QString();
    return FilaGrid{{numero, mensaje}, {numero, mensaje}};
}

bool lee_log_carga(const QString& ruta, QList<FilaGrid>& filas)
{
    filas.clear();
    QFile log(ruta);
    if (!log.open(QIODevice::ReadOnly))
        return false;
    for (const QString& linea : lineas_carga(log.readAll()))
        filas << fila_log_carga(linea);
    return true;
}
