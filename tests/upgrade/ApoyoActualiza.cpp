/*
 * Builds the updater tests' inputs: cabinets packed by running gcab on files staged in a temporary
 * folder, a damaged copy of one, and small ELF files whose note may carry two version words. pon
 * and nota lay out bytes in either byte order for arma_elf, and programa_con_version packs a
 * four-part version into those words. EntornoActualiza installs a context pointing at its own
 * members for as long as it lives.
 */
#include "tests/upgrade/ApoyoActualiza.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// Writes the low `bytes` bytes of valor at desde, most significant first when grande: 0x0102 in 2
// bytes gives 01 02, else 02 01. b must already reach desde + bytes.
void pon(QByteArray& b, qsizetype desde, quint64 valor, int bytes, bool grande)
{
    for (int i = 0; i < bytes; ++i) {
        const int desplaza = 8 * (grande ? bytes - 1 - i : i);
        b[desde + i] = char((valor >> desplaza) & 0xff);
    }
}

// Three 4-byte words (name size, descriptor size, type), then the name and the descriptor, each
// zero-padded to a multiple of 4: a 9-byte name gives 12 + 9 = 21 bytes, padded to 24.
QByteArray nota(const QByteArray& duenio, quint32 tipo, const QByteArray& desc, bool grande)
{
    QByteArray n(12, '\0');
    pon(n, 0, quint64(duenio.size()), 4, grande);
    pon(n, 4, quint64(desc.size()), 4, grande);
    pon(n, 8, tipo, 4, grande);
    n += duenio;
    n.append((4 - n.size() % 4) % 4, '\0');
    n += desc;
    n.append((4 - n.size() % 4) % 4, '\0');
    return n;
}

} // namespace

bool arma_cabinete(const QString& ruta, const Entradas& entradas)
{
    QTemporaryDir fuente;
    QStringList nombres;
    for (const auto& [nombre, datos] : entradas) {
        const QString f = fuente.filePath(nombre);
        QDir().mkpath(QFileInfo(f).path());
        if (!escribe(f, datos))
            return false;
        nombres << nombre;
    }
    // gcab runs in the staging folder, so names keep their folders and a relative ruta would be
    // resolved there; -z compresses.
    const QStringList args = QStringList{QStringLiteral("-c"), QStringLiteral("-z"), ruta} + nombres;
    QProcess gcab;
    gcab.setWorkingDirectory(fuente.path());
    gcab.start(QStringLiteral(CORVALIN_GCAB), args);
    return gcab.waitForFinished(60000) && gcab.exitStatus() == QProcess::NormalExit && gcab.exitCode() == 0;
}

bool dania_cabinete(const QString& ruta)
{
    QByteArray datos = lee(ruta);
    // Files under 200 bytes are refused, which keeps the flipped bytes inside the file: for 200
    // bytes they are 140 to 155.
    if (datos.size() < 200)
        return false;
    // The file entries end before the middle of any cabinet of more than a few bytes.
    const qsizetype medio = datos.size() / 2 + 40;
    for (qsizetype i = medio; i < medio + 16; ++i)
        datos[i] = char(datos[i] ^ 0x5a);
    return escribe(ruta, datos);
}

QByteArray arma_elf(const Elf& e)
{
    const bool g = e.grande;
    const int cab = e.ancho64 ? 64 : 52;
    const int tam_sh = e.ancho64 ? 64 : 40;
    const int tam_ph = e.ancho64 ? 56 : 32;

    // A foreign note first, so the reader has to step over it.
    QByteArray notas = nota(QByteArrayLiteral("GNU\0"), 3, QByteArray(20, '\x11'), g);
    // With no alta there is no version note. baja must be set whenever alta is; a descriptor under
    // 8 bytes stays all zeros.
    if (e.alta) {
        QByteArray desc(e.bytes_descriptor, '\0');
        if (e.bytes_descriptor >= 8) {
            pon(desc, 0, *e.alta, 4, g);
            pon(desc, 4, *e.baja, 4, g);
        }
        notas += nota(QByteArray("Corvalin\0", 9), 1, desc, g);
    }

    QByteArray b(cab, '\0');
    b[0] = '\x7f';
    b[1] = 'E';
    b[2] = 'L';
    b[3] = 'F';
    b[4] = e.ancho64 ? 2 : 1;
    b[5] = g ? 2 : 1;
    b[6] = 1;
    pon(b, 16, 2, 2, g);   // an executable
    pon(b, 20, 1, 4, g);
    const qsizetype tablas = cab;
    const int n = e.solo_segmentos ? 1 : 2;
    // The notes follow the one program header or the two section headers: for 64 bits at 64 + 56 =
    // 120 with segments, or 64 + 2 * 64 = 192 with sections.
    const qsizetype datos_notas = tablas + n * (e.solo_segmentos ? tam_ph : tam_sh);
    if (e.ancho64) {
        // Only the table in use gets its offset, entry size and count; the other table's fields
        // stay zero.
        pon(b, e.solo_segmentos ? 32 : 40, quint64(tablas), 8, g);
        pon(b, 52, cab, 2, g);
        pon(b, e.solo_segmentos ? 54 : 58, e.solo_segmentos ? tam_ph : tam_sh, 2, g);
        pon(b, e.solo_segmentos ? 56 : 60, n, 2, g);
    } else {
        pon(b, e.solo_segmentos ? 28 : 32, quint64(tablas), 4, g);
        pon(b, 40, cab, 2, g);
        pon(b, e.solo_segmentos ? 42 : 46, e.solo_segmentos ? tam_ph : tam_sh, 2, g);
        pon(b, e.solo_segmentos ? 44 : 48, n, 2, g);
    }
    if (e.solo_segmentos) {
        QByteArray ph(tam_ph, '\0');
        pon(ph, 0, 4, 4, g);  // PT_NOTE
        if (e.ancho64) {
            pon(ph, 8, quint64(datos_notas), 8, g);
            pon(ph, 32, quint64(notas.size()), 8, g);
        } else {
            pon(ph, 4, quint64(datos_notas), 4, g);
            pon(ph, 16, quint64(notas.size()), 4, g);
        }
        b += ph;
    } else {
        b += QByteArray(tam_sh, '\0');  // the null section
        QByteArray sh(tam_sh, '\0');
        pon(sh, 4, 7, 4, g);  // SHT_NOTE
        if (e.ancho64) {
            pon(sh, 24, quint64(datos_notas), 8, g);
            pon(sh, 32, quint64(notas.size()), 8, g);
        } else {
            pon(sh, 16, quint64(datos_notas), 4, g);
            pon(sh, 20, quint64(notas.size()), 4, g);
        }
        b += sh;
    }
    b += notas;
    if (e.cortar_en >= 0)
        b.truncate(e.cortar_en);
    return b;
}

QByteArray programa_con_version(int a, int b, int c, int d, const QByteArray& relleno)
{
    Elf e;
    e.alta = quint32(a) << 16 | quint32(b);
    e.baja = quint32(c) << 16 | quint32(d);
    return arma_elf(e) + relleno;
}

bool escribe(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size();
}

QByteArray lee(const QString& ruta)
{
    QFile f(ruta);
    // A read failure gives the same empty array as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

EntornoActualiza::EntornoActualiza()
{
    // The folder exists before Rutas is built on it, and the context points at rutas and mensajes
    // before it is installed.
    QDir(dir_.path()).mkpath(QStringLiteral("programa"));
    rutas = Rutas(programa());
    contexto.mensajes = &mensajes;
    contexto.rutas = &rutas;
    instala_contexto(&contexto);
}

// Installs nullptr, not any earlier context, so two environments must not overlap.
EntornoActualiza::~EntornoActualiza() { instala_contexto(nullptr); }
