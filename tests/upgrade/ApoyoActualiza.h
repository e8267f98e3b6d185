#pragma once
#include "platform/Contexto.h"
#include "platform/Rutas.h"
#include "tests/support/MensajesGuion.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <ostream>

// Fixtures of the updater's tests: cabinets made with gcab, ELF files with and without a
// version note, and a small world (scripted boxes, a program folder) with no database at all.

// Readable texts in GoogleTest's reports.
inline void PrintTo(const QString& texto, std::ostream* salida) { *salida << '"' << texto.toStdString() << '"'; }

using Entradas = QList<QPair<QString, QByteArray>>;

// Writes a cabinet at `ruta` holding `entradas` (a name with "/" keeps its folder inside the
// cabinet), compressed. False when gcab fails.
bool arma_cabinete(const QString& ruta, const Entradas& entradas);
// The same cabinet with one byte flipped in the middle of its data blocks.
bool dania_cabinete(const QString& ruta);

// Shape of an ELF file to build.
struct Elf {
    bool ancho64 = true;
    bool grande = false;                     // big-endian
    std::optional<quint32> alta, baja;       // the version words; no note when unset
    int bytes_descriptor = 8;
    bool solo_segmentos = false;             // notes reached by program headers only
    qsizetype cortar_en = -1;                // keep only this many bytes
};
QByteArray arma_elf(const Elf& elf);
// An ELF program file carrying version a.b.c.d, with `relleno` after it so files differ.
QByteArray programa_con_version(int a, int b, int c, int d, const QByteArray& relleno = {});

bool escribe(const QString& ruta, const QByteArray& datos);
QByteArray lee(const QString& ruta);

// Scripted boxes and a program folder of the test's own; no database is made.
class EntornoActualiza {
    QTemporaryDir dir_;

public:
    EntornoActualiza();
    ~EntornoActualiza();
    QString ruta(const QString& relativa) const { return dir_.filePath(relativa); }
    QString programa() const { return ruta(QStringLiteral("programa")); }

    MensajesGuion mensajes;
    Rutas rutas;
    Contexto contexto;
};
