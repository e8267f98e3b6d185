/*
 * Reads a program file's version out of an ELF note without running it, and turns the outcome into
 * a box. `LectorElf::cabecera` must succeed before `busca`, since it fills the width, byte order
 * and table offsets, entry sizes and counts that every later read depends on. `busca` walks the
 * section headers and then the program headers, and `en_area` scans each note area for the version
 * note. `version_archivo` shows a box for every outcome but Leida.
 */
#include "upgrade/VersionStuff.h"
#include "platform/Contexto.h"
#include "platform/Mensajes.h"
#include <QFile>
#include <cstring>

namespace {

constexpr quint32 tipo_seccion_nota = 7;   // SHT_NOTE
constexpr quint32 tipo_segmento_nota = 4;  // PT_NOTE
// Note areas larger than this are not ours and are not read.
constexpr quint64 area_maxima = 1024 * 1024;

class LectorElf {
public:
    explicit LectorElf(QFile& f) : f_(f) {}

    bool cabecera()
    {
        const QByteArray id = lee(0, 16);
        if (id.size() != 16 || !id.startsWith("\x7f" "ELF"))
            return false;
        // Byte 4 of the identification is the class (1 for 32-bit, 2 for 64-bit) and byte 5 the
        // data encoding (1 little-endian, 2 big-endian); any other value rejects the file.
        ancho64_ = id[4] == 2;
        grande_ = id[5] == 2;
        if ((id[4] != 1 && id[4] != 2) || (id[5] != 1 && id[5] != 2))
            return false;
        const QByteArray c = lee(0, ancho64_ ? 64 : 52);
        if (c.size() != (ancho64_ ? 64 : 52))
            return false;
        // Header field offsets differ by width: the table offsets take 8 or 4 bytes, each entry
        // size and count 2.
        if (ancho64_) {
            phoff_ = entero(c, 32, 8);
            shoff_ = entero(c, 40, 8);
            phentsize_ = entero(c, 54, 2);
            phnum_ = entero(c, 56, 2);
            shentsize_ = entero(c, 58, 2);
            shnum_ = entero(c, 60, 2);
        } else {
            phoff_ = entero(c, 28, 4);
            shoff_ = entero(c, 32, 4);
            phentsize_ = entero(c, 42, 2);
            phnum_ = entero(c, 44, 2);
            shentsize_ = entero(c, 46, 2);
            shnum_ = entero(c, 48, 2);
        }
        return true;
    }

    // Looks through the note sections, then the note segments (a file without section headers).
    LecturaVersion busca(QString& version)
    {
        bool ilegible = false;
        for (int pasada = 0; pasada < 2; ++pasada) {
            const bool secciones = pasada == 0;
            const quint64 tabla = secciones ? shoff_ : phoff_;
            const quint64 tam = secciones ? shentsize_ : phentsize_;
            const quint64 n = secciones ? shnum_ : phnum_;
            // A table with no offset or no entries is skipped, so a file without section headers
            // is searched only through its segments.
            if (tabla == 0 || n == 0)
                continue;
            for (quint64 i = 0; i < n; ++i) {
                const QByteArray e = lee(tabla + i * tam, tam);
                // The minimum entry size covers every field read below (up to byte 40 in 64-bit,
                // 24 in 32-bit); a short or too small entry marks the file unreadable and abandons
                // the rest of that table.
                if (quint64(e.size()) != tam || tam < (ancho64_ ? 56u : 32u)) {
                    ilegible = true;
                    break;
                }
                quint64 desde = 0, largo = 0;
                if (secciones) {
                    if (entero(e, 4, 4) != tipo_seccion_nota)
                        continue;
                    desde = ancho64_ ? entero(e, 24, 8) : entero(e, 16, 4);
                    largo = ancho64_ ? entero(e, 32, 8) : entero(e, 20, 4);
                } else {
                    if (entero(e, 0, 4) != tipo_segmento_nota)
                        continue;
                    desde = ancho64_ ? entero(e, 8, 8) : entero(e, 4, 4);
                    largo = ancho64_ ? entero(e, 32, 8) : entero(e, 16, 4);
                }
                // An oversized area is skipped without marking the file unreadable.
                if (largo > area_maxima) {
                    continue;
                }
                const QByteArray area = lee(desde, largo);
                // `lee` clamps at the end of the file, so a short result means the area runs past
                // it.
                if (quint64(area.size()) != largo) {
                    ilegible = true;
                    continue;
                }
                const LecturaVersion r = en_area(area, version, ilegible);
                // An unreadable area does not stop the search; only a found note, whether it holds
                // the two words or not, ends it.
                if (r == LecturaVersion::Leida || r == LecturaVersion::SinRegistro)
                    return r;
            }
        }
        return ilegible ? LecturaVersion::Ilegible : LecturaVersion::SinVersion;
    }

private:
    LecturaVersion en_area(const QByteArray& area, QString& version, bool& ilegible) const
    {
        // Rounds up to a multiple of 4: 9 gives 12, 12 stays 12.
        auto alinea = [](quint64 v) { return (v + 3) & ~quint64(3); };
        quint64 p = 0;
        const quint64 fin = quint64(area.size());
        while (p + 12 <= fin) {
            const quint64 namesz = entero(area, p, 4);
            const quint64 descsz = entero(area, p + 4, 4);
            const quint64 tipo = entero(area, p + 8, 4);
            const quint64 nombre = p + 12;
            // With the owner "Corvalin" and its terminating zero, namesz is 9, so the descriptor
            // starts 12 bytes after the name, at p + 24.
            const quint64 desc = nombre + alinea(namesz);
            if (desc > fin || desc + descsz > fin) {
                ilegible = true;
                return LecturaVersion::Ilegible;
            }
            const QByteArray duenio = area.mid(nombre, namesz);
            // `sizeof` counts the terminating zero, so the owner matches only when stored with it.
            if (tipo == nota_version_tipo && duenio == QByteArray(nota_version_duenio, sizeof nota_version_duenio)) {
                if (descsz != 8)
                    return LecturaVersion::SinRegistro;
                const quint64 ms = entero(area, desc, 4);
                const quint64 ls = entero(area, desc + 4, 4);
                version = QStringLiteral("%1.%2.%3.%4").arg(ms >> 16).arg(ms & 0xffff).arg(ls >> 16).arg(ls & 0xffff);
                return LecturaVersion::Leida;
            }
            // Steps to the next note, past the padded descriptor.
            p = desc + alinea(descsz);
        }
        return LecturaVersion::SinVersion;
    }

    QByteArray lee(quint64 desde, quint64 largo) const
    {
        // A start past the end gives an empty array; the read is clamped to what remains, so
        // callers detect truncation by comparing sizes.
        if (desde > quint64(f_.size()) || !f_.seek(qint64(desde)))
            return {};
        return f_.read(qint64(qMin<quint64>(largo, quint64(f_.size()) - desde)));
    }

    quint64 entero(const QByteArray& b, quint64 desde, int bytes) const
    {
        quint64 v = 0;
        for (int i = 0; i < bytes; ++i) {
            // Reads in the file's byte order: bytes 01 02 at `desde` give 0x0102 big-endian and
            // 0x0201 little-endian.
            const quint64 byte = static_cast<unsigned char>(b[qsizetype(desde + (grande_ ? i : bytes - 1 - i))]);
            v = (v << 8) | byte;
        }
        return v;
    }

    QFile& f_;
    bool ancho64_ = true;
    bool grande_ = false;
    quint64 phoff_ = 0, shoff_ = 0, phentsize_ = 0, phnum_ = 0, shentsize_ = 0, shnum_ = 0;
};

} // namespace

LecturaVersion lee_version(const QString& ruta, QString& version)
{
    QFile f(ruta);
    // A file that cannot be opened is reported like a file without a note.
    if (!f.open(QIODevice::ReadOnly))
        return LecturaVersion::SinVersion;
    LectorElf elf(f);
    if (!elf.cabecera())
        return LecturaVersion::SinVersion;
    return elf.busca(version);
}

QString version_archivo(const QString& ruta)
{
    QString version;
    const LecturaVersion r = lee_version(ruta, version);
    const QString titulo = QStringLiteral("Actualizacion");
    // Every outcome but Leida shows its box and returns the empty text.
    switch (r) {
    case LecturaVersion::Leida:
        return version;
    case LecturaVersion::SinVersion:
        ctx().mensajes->muestra(QStringLiteral("No version information available"), titulo, Icono::Ninguno, Botones::Aceptar);
        break;
    case LecturaVersion::Ilegible:
        ctx().mensajes->muestra(QStringLiteral("Error getting version information"), titulo, Icono::Ninguno, Botones::Aceptar);
        break;
    case LecturaVersion::SinRegistro:
        ctx().mensajes->muestra(QStringLiteral("Error getting fixed file version information"), titulo, Icono::Ninguno,
                                Botones::Aceptar);
        break;
    }
    return {};
}
