/*
 * Writes the load spreadsheet templates and a reference workbook of department and municipality
 * codes through libxlsxwriter. Escritor wraps one workbook: it creates it at the path, holds a
 * header format and a text format, and remembers only the first failing result of its writes;
 * cierra then closes the workbook, reports that first error and deletes the file when anything
 * failed. escribe_plantilla turns one format's fields into columns with a header row, a note on
 * each header and the sample row, while escribe_departamentos reads two CSV files and writes them
 * as two sheets. cierra must be the last call on an Escritor.
 */
#include "exchange/plantillas/PlantillasXlsx.h"
#include <QFile>
#include <QHash>
#include <QStringList>
#include <xlsxwriter.h>
#include <algorithm>
#include <memory>

namespace {

// Deleter for the workbook pointer, so a return before cierra still closes the file, though with
// no error reported.
struct CierraLibro {
    void operator()(lxw_workbook* libro) const { workbook_close(libro); }
};
using Libro = std::unique_ptr<lxw_workbook, CierraLibro>;

// Rows of a reference file, its header line left out.
bool lee_csv(const QString& ruta, QList<QStringList>& filas, QString& error)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("no se pudo abrir %1").arg(ruta);
        return false;
    }
    // Trimming each line below also removes the "\r" of CRLF files; fields are split at every
    // comma, with no quote handling.
    const QStringList lineas = QString::fromUtf8(archivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Starts at 1 to skip the header; a file holding only a header gives no rows.
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        QStringList campos = lineas[i].trimmed().split(u',');
        for (QString& c : campos)
            c = c.trimmed();
        filas << campos;
    }
    return true;
}

class Escritor {
public:
    // ruta_ is declared before libro_, so it is initialized first and its bytes exist when
    // workbook_new reads them.
    explicit Escritor(const QString& ruta) : ruta_(ruta.toUtf8()), libro_(workbook_new(ruta_.constData()))
    {
        // On failure the formats stay null and every other method depends on the caller checking
        // abierto first.
        if (!libro_)
            return;
        encabezado_ = workbook_add_format(libro_.get());
        format_set_bold(encabezado_);
        format_set_bg_color(encabezado_, 0xDFE6F5);
        format_set_border(encabezado_, LXW_BORDER_THIN);
        format_set_text_wrap(encabezado_);
        format_set_align(encabezado_, LXW_ALIGN_VERTICAL_TOP);
        // Text cells, so NITs, codes with leading zeros and dates reach the load file as typed.
        texto_ = workbook_add_format(libro_.get());
        // "@" is the spreadsheet text number format.
        format_set_num_format(texto_, "@");
    }
    bool abierto() const { return libro_ != nullptr; }

    lxw_worksheet* hoja(const QString& nombre) { return workbook_add_worksheet(libro_.get(), nombre.toUtf8().constData()); }
    void escribe(lxw_worksheet* h, int fila, int columna, const QString& valor, bool es_encabezado = false)
    {
        resultado(worksheet_write_string(h, fila, columna, valor.toUtf8().constData(), es_encabezado ? encabezado_ : texto_));
    }
    // No format: the cell keeps the general number format, so codes arrive as numbers.
    void numero(lxw_worksheet* h, int fila, int columna, double valor) { resultado(worksheet_write_number(h, fila, columna, valor, nullptr)); }
    // A note; one with more to say gets a larger box, which shows the first column's note with the
    // whole of how to save the sheet (about twenty lines of its default font) without cutting it.
    void nota(lxw_worksheet* h, int fila, int columna, const QString& texto, bool grande = false)
    {
        lxw_comment_options opciones{};
        if (grande) {
            // Sizes in pixels; a zeroed options struct leaves the library's default box.
            opciones.width = 420;
            opciones.height = 320;
        }
        resultado(worksheet_write_comment_opt(h, fila, columna, texto.toUtf8().constData(), &opciones));
    }
    void columnas(lxw_worksheet* h, int primera, int ultima, double ancho, bool como_texto)
    {
        resultado(worksheet_set_column(h, primera, ultima, ancho, como_texto ? texto_ : nullptr));
    }
    bool cierra(QString& error)
    {
        // release hands ownership to the close call, so the deleter does not close the workbook a
        // second time.
        const lxw_error e = workbook_close(libro_.release());
        // An earlier write error takes precedence over the close's own error.
        if (e != LXW_NO_ERROR && error_ == LXW_NO_ERROR)
            error_ = e;
        if (error_ != LXW_NO_ERROR) {
            error = QStringLiteral("%1: %2").arg(QString::fromUtf8(ruta_), QString::fromUtf8(lxw_strerror(error_)));
            // Removes the partly written file, so a failed run leaves no workbook behind.
            QFile::remove(QString::fromUtf8(ruta_));
            return false;
        }
        return true;
    }

private:
    void resultado(lxw_error e)
    {
        // Keeps the first failure only; later calls keep writing and their errors are dropped.
        if (e != LXW_NO_ERROR && error_ == LXW_NO_ERROR)
            error_ = e;
    }
    QByteArray ruta_;
    Libro libro_;
    lxw_format* encabezado_ = nullptr;
    lxw_format* texto_ = nullptr;
    lxw_error error_ = LXW_NO_ERROR;
};

}  // namespace

bool escribe_plantilla(const FormatoCarga& formato, const QString& ruta, QString& error)
{
    Escritor e(ruta);
    if (!e.abierto()) {
        error = QStringLiteral("no se pudo crear %1").arg(ruta);
        return false;
    }
    lxw_worksheet* h = e.hoja(formato.hoja);
    for (qsizetype i = 0; i < formato.campos.size(); ++i) {
        const CampoCarga& c = formato.campos[i];
        const int col = static_cast<int>(i);
        // The width is the longer of name and sample plus 2, kept from 12 to 34: a 5-character
        // name with an 8-character sample gives 12, a 40-character name gives 34.
        const double ancho = std::clamp<double>(std::max(c.nombre.size(), c.ejemplo.size()) + 2, 12, 34);
        e.columnas(h, col, col, ancho, true);
        e.escribe(h, 0, col, c.nombre, true);
        // The first column's note also says how to save the sheet for the load.
        QString nota = QStringLiteral("Campo %1. %2. %3").arg(c.numero).arg(c.uso, c.descripcion);
        if (i == 0)
            nota += QStringLiteral("\n\n") + formato.guardar;
        // Only the first column's note gets the large box, since it alone carries the saving
        // instructions.
        e.nota(h, 0, col, nota, i == 0);
        e.escribe(h, 1, col, c.ejemplo);
    }
    // Freezes the header row, so it stays visible while scrolling.
    worksheet_freeze_panes(h, 1, 0);
    return e.cierra(error);
}

bool escribe_departamentos(const QString& departamentos_csv, const QString& municipios_csv, const QString& ruta, QString& error)
{
    QList<QStringList> deptos, munis;
    if (!lee_csv(departamentos_csv, deptos, error) || !lee_csv(municipios_csv, munis, error))
        return false;
    // Codes are compared as text, so "5" and "05" are different keys.
    QHash<QString, QString> nombre_depto;
    for (const QStringList& d : deptos)
        if (d.size() >= 2)
            nombre_depto.insert(d[0], d[1]);

    Escritor e(ruta);
    if (!e.abierto()) {
        error = QStringLiteral("no se pudo crear %1").arg(ruta);
        return false;
    }
    lxw_worksheet* hd = e.hoja(QStringLiteral("Departamentos"));
    e.columnas(hd, 0, 0, 14, false);
    e.columnas(hd, 1, 1, 28, false);
    e.escribe(hd, 0, 0, QStringLiteral("Codigo Departamento"), true);
    e.escribe(hd, 0, 1, QStringLiteral("Departamento"), true);
    int fila = 1;
    for (const QStringList& d : deptos) {
        if (d.size() < 2) {
            error = QStringLiteral("%1: fila incompleta %2").arg(departamentos_csv, d.join(u','));
            return false;
        }
        // A code that is not numeric text becomes 0.
        e.numero(hd, fila, 0, d[0].toDouble());
        e.escribe(hd, fila++, 1, d[1]);
    }
    worksheet_freeze_panes(hd, 1, 0);

    lxw_worksheet* hm = e.hoja(QStringLiteral("Municipios"));
    e.columnas(hm, 0, 0, 14, false);
    e.columnas(hm, 1, 1, 24, false);
    e.columnas(hm, 2, 2, 14, false);
    e.columnas(hm, 3, 3, 34, false);
    const QStringList titulos{QStringLiteral("Codigo Departamento"), QStringLiteral("Departamento"),
                              QStringLiteral("Codigo Municipio"), QStringLiteral("Municipio")};
    for (int c = 0; c < titulos.size(); ++c)
        e.escribe(hm, 0, c, titulos[c], true);
    fila = 1;
    for (const QStringList& m : munis) {
        // A row with fewer than three fields, or with a department code missing from the
        // departments file, stops the whole workbook.
        if (m.size() < 3 || !nombre_depto.contains(m[0])) {
            error = QStringLiteral("%1: fila sin departamento conocido %2").arg(municipios_csv, m.join(u','));
            return false;
        }
        e.numero(hm, fila, 0, m[0].toDouble());
        e.escribe(hm, fila, 1, nombre_depto.value(m[0]));
        e.numero(hm, fila, 2, m[1].toDouble());
        e.escribe(hm, fila++, 3, m[2]);
    }
    worksheet_freeze_panes(hm, 1, 0);
    // The filter covers the header and every written row (rows 0 to fila-1), columns 0 to 3.
    worksheet_autofilter(hm, 0, 0, fila - 1, 3);
    return e.cierra(error);
}
