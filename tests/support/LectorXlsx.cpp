/*
 * Reads an .xlsx file on its own: libzip unpacks one member into memory and QXmlStreamReader
 * parses it. hojas_xlsx lists sheet names from the workbook. filas_xlsx turns a name into its
 * position, loads the shared texts, then reads the matching sheet part. Each call reopens the
 * archive, so no state is kept between calls.
 */
#include "tests/support/LectorXlsx.h"
#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>
#include <zip.h>

namespace {

// Returns an empty array when the archive cannot be opened, the member is missing or has no known
// size, or fewer bytes are read than its size; zip_discard closes without writing anything back.
QByteArray lee_miembro(const QString& ruta, const char* nombre)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray datos;
    zip_stat_t st;
    if (zip_stat(z, nombre, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
        if (zip_file_t* f = zip_fopen(z, nombre, 0)) {
            datos.resize(static_cast<qsizetype>(st.size));
            if (zip_fread(f, datos.data(), st.size) != static_cast<zip_int64_t>(st.size))
                datos.clear();
            zip_fclose(f);
        }
    }
    zip_discard(z);
    return datos;
}

// "B12" -> column 1 (from 0).
int columna(const QString& celda)
{
    int c = 0;
    for (const QChar ch : celda) {
        if (!ch.isLetter())
            break;
        // Bijective base 26 over the leading letters, stopping at the first digit: "AA" gives
        // 1*26+1 = 27, which is column 26.
        c = c * 26 + (ch.toUpper().unicode() - 'A' + 1);
    }
    return c - 1;
}

QStringList textos_compartidos(const QString& ruta)
{
    QStringList textos;
    QXmlStreamReader x(lee_miembro(ruta, "xl/sharedStrings.xml"));
    QString actual;
    bool en_si = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("si")) {
            en_si = true;
            actual.clear();
        } else if (x.isStartElement() && x.name() == QLatin1String("t") && en_si) {
            // A text item may be split into several runs, each with its own t element. Their texts
            // are joined, and the list index is the shared-string number.
            actual += x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("si")) {
            textos << actual;
            en_si = false;
        }
    }
    return textos;
}

}  // namespace

QStringList hojas_xlsx(const QString& ruta)
{
    QStringList hojas;
    QXmlStreamReader x(lee_miembro(ruta, "xl/workbook.xml"));
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("sheet"))
            hojas << x.attributes().value(QLatin1String("name")).toString();
    }
    return hojas;
}

QList<QStringList> filas_xlsx(const QString& ruta, const QString& hoja)
{
    // The sheets are numbered in the workbook's order.
    const qsizetype i = hojas_xlsx(ruta).indexOf(hoja);
    if (i < 0)
        return {};
    const QStringList compartidos = textos_compartidos(ruta);
    QXmlStreamReader x(lee_miembro(ruta, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1).toUtf8().constData()));
    QList<QStringList> filas;
    QString tipo;
    int col = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("row")) {
            filas << QStringList();
        } else if (x.isStartElement() && x.name() == QLatin1String("c")) {
            tipo = x.attributes().value(QLatin1String("t")).toString();
            col = columna(x.attributes().value(QLatin1String("r")).toString());
        } else if (x.isStartElement() && (x.name() == QLatin1String("v") || x.name() == QLatin1String("t")) && !filas.isEmpty()) {
            const QString v = x.readElementText();
            QStringList& fila = filas.last();
            // Cells missing from the file are padded with empty texts: a row that holds only C5
            // becomes three entries, the first two empty.
            while (fila.size() <= col)
                fila << QString();
            // Type s means the value is an index into the shared texts; value() gives an empty
            // text for an index out of range.
            fila[col] = tipo == QLatin1String("s") ? compartidos.value(v.toInt()) : v;
        }
    }
    return filas;
}
