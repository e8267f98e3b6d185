#include "platform/ReemplazoJuntos.h"
#include "platform/ApoyoArchivos.h"
#include "platform/ArchivoEntero.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kAdelante = QStringLiteral(".juntos.adelante");
const QString kAtras = QStringLiteral(".juntos.atras");
const QString kAnterior = QStringLiteral(".anterior.");
const QByteArray kCabecera = QByteArrayLiteral("corvalin juntos 1");
constexpr qint64 kMayorDiario = 64 * 1024;

bool existe(const QString& ruta)
{
    struct stat st {};
    return ::lstat(ruta8(ruta).constData(), &st) == 0;
}

// A plain name of the folder that is none of the replacement's own.
bool nombre_valido(const QString& n)
{
    return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(QLatin1Char('/')) &&
           !n.contains(QChar(0)) && !n.contains(QLatin1Char('\n')) && !n.startsWith(QLatin1String(".juntos")) &&
           !n.startsWith(kAnterior);
}

bool nombres_validos(const QStringList& nombres)
{
    for (const QString& n : nombres)
        if (!nombre_valido(n))
            return false;
    return QSet<QString>(nombres.begin(), nombres.end()).size() == nombres.size();
}

bool renombra(const QString& de, const QString& a) { return ::rename(ruta8(de).constData(), ruta8(a).constData()) == 0; }

// The set: the working folder, the destination (both ending in "/") and the names.
struct Conjunto {
    QString origen, destino;
    QStringList nombres;

    QString nuevo(const QString& n) const { return origen + n; }
    QString anterior(const QString& n) const { return origen + kAnterior + n; }
    QString final_(const QString& n) const { return destino + n; }
};

// Where a step stopped: the name's index and the errno.
struct Parada {
    qsizetype indice = -1;
    int error = 0;
    explicit operator bool() const { return indice >= 0; }
};

Parada para(qsizetype i) { return {i, errno}; }

// Moves every new file still in the folder over its name: all new.
Parada adelante(const Conjunto& c)
{
    for (qsizetype i = 0; i < c.nombres.size(); ++i) {
        const QString& n = c.nombres[i];
        if (existe(c.nuevo(n)) && !renombra(c.nuevo(n), c.final_(n)))
            return para(i);
    }
    return {};
}

// Gives every name its previous file back: all previous. A new file that was moved in goes back
// into the folder first (a name whose new file has left the folder holds it), so that it is never
// lost: a later run may still complete the set with it.
Parada atras(const Conjunto& c)
{
    for (qsizetype i = c.nombres.size() - 1; i >= 0; --i) {
        const QString& n = c.nombres[i];
        if (!existe(c.nuevo(n)) && existe(c.final_(n)) && !renombra(c.final_(n), c.nuevo(n)))
            return para(i);
        // A previous file kept as a second link while its name still holds it: the rename
        // leaves both names, and the one in the folder goes with the folder.
        if (existe(c.anterior(n)) && !renombra(c.anterior(n), c.final_(n)))
            return para(i);
    }
    return {};
}

// The kept previous files and the journal go once the set is whole.
void termina(const Conjunto& c, const QString& diario)
{
    sincroniza_carpeta(c.destino);
    for (const QString& n : c.nombres)
        ::unlink(ruta8(c.anterior(n)).constData());
    ::unlink(ruta8(c.origen + diario).constData());
}

} // namespace

bool reemplaza_juntos(const QString& origen, const QString& destino, const QStringList& nombres, QString* fallido, QString* razon)
{
    const Conjunto c{origen, destino, nombres};
    // A file of the set that failed, or (i < 0) the folder, when the set's own record failed.
    auto falla = [&](qsizetype i, const QString& motivo) {
        if (fallido)
            *fallido = i < 0 ? destino : destino + nombres.value(i);
        if (razon)
            *razon = motivo;
        return false;
    };
    // The folder must lie in the destination, for the renames and for a later run to find it.
    const QString dentro_de = QFileInfo(QDir::cleanPath(origen)).canonicalPath();
    if (!nombres_validos(nombres) || dentro_de.isEmpty() || dentro_de != QFileInfo(destino).canonicalFilePath())
        return falla(-1, razon_escritura(EINVAL));
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        struct stat st {};
        if (::lstat(ruta8(c.final_(nombres[i])).constData(), &st) == 0 ? S_ISDIR(st.st_mode) : errno != ENOENT)
            return falla(i, razon_escritura(S_ISDIR(st.st_mode) ? EISDIR : errno));
        if (::lstat(ruta8(c.nuevo(nombres[i])).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return falla(i, razon_escritura(ENOENT));
    }
    QString motivo;
    if (!escribe_archivo_entero(origen + kAdelante, kCabecera + '\n' + nombres.join(QLatin1Char('\n')).toUtf8() + '\n', &motivo))
        return falla(-1, motivo);

    Parada parada;
    for (qsizetype i = 0; i < nombres.size() && !parada; ++i) {
        const QByteArray final_ = ruta8(c.final_(nombres[i]));
        const QByteArray anterior = ruta8(c.anterior(nombres[i]));
        if (existe(c.final_(nombres[i])) && ::link(final_.constData(), anterior.constData()) != 0 &&
            ::rename(final_.constData(), anterior.constData()) != 0)
            parada = para(i);
    }
    if (!parada)
        sincroniza_carpeta(origen);
    for (qsizetype i = 0; i < nombres.size() && !parada; ++i)
        if (!renombra(c.nuevo(nombres[i]), c.final_(nombres[i])))
            parada = para(i);
    if (!parada) {
        termina(c, kAdelante);
        return true;
    }
    // From here a killed run is put back by the next one, not completed.
    renombra(origen + kAdelante, origen + kAtras);
    if (!atras(c))
        termina(c, kAtras);
    return falla(parada.indice, razon_escritura(parada.error));
}

bool repara_conjunto(const QString& carpeta)
{
    const QString origen = QDir::cleanPath(carpeta) + QLatin1Char('/');
    const bool hacia_atras = existe(origen + kAtras);
    QFile diario(origen + (hacia_atras ? kAtras : kAdelante));
    if (!diario.exists())
        return true;
    if (!diario.open(QIODevice::ReadOnly) || diario.size() > kMayorDiario)
        return false;
    QList<QByteArray> lineas = diario.readAll().split('\n');
    diario.close();
    if (lineas.value(0) != kCabecera || !lineas.endsWith(QByteArray()))
        return false;
    QStringList nombres;
    for (const QByteArray& l : lineas.mid(1, lineas.size() - 2))
        nombres << QString::fromUtf8(l);
    if (!nombres_validos(nombres))
        return false;
    const Conjunto c{origen, QFileInfo(QDir::cleanPath(carpeta)).absolutePath() + QLatin1Char('/'), nombres};
    if (!hacia_atras && !adelante(c)) {
        termina(c, kAdelante);
        return true;
    }
    // Completing failed, or the run that died was already putting the previous set back.
    if (!hacia_atras)
        renombra(origen + kAdelante, origen + kAtras);
    if (atras(c))
        return false;
    termina(c, kAtras);
    return true;
}
