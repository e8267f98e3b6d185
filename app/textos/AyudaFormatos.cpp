/*
 * Builds the help's HTML account of the load formats and puts it into the help source where the
 * marker comment stands. Each format becomes a heading with an anchor, a line naming when it is
 * used and its template, a table with one row per field, and the example row as a file line in a
 * pre block.
 */
#include "app/textos/AyudaFormatos.h"

namespace {

// A name shown as it is written: HTML would fold its double blanks into one.
QString literal(const QString& texto) { return texto.toHtmlEscaped().replace(QStringLiteral("  "), QStringLiteral(" &nbsp;")); }

const QString kMarca = QStringLiteral("<!--FORMATOS_DE_CARGA-->");

}  // namespace

QString html_formatos_carga(const QList<FormatoCarga>& formatos)
{
    QString h;
    for (const FormatoCarga& f : formatos) {
        // The anchor formato-CLAVE gives each format a target that links inside the help can point
        // to.
        h += QStringLiteral("<h3><a name=\"formato-%1\"></a>%2</h3>\n").arg(f.clave, f.titulo.toHtmlEscaped());
        // The template name goes through literal so that runs of blanks in it survive HTML's
        // folding.
        h += QStringLiteral("<p>%1 Plantilla: <b>%2</b>.</p>\n<p>%3</p>\n")
                 .arg(f.cuando.toHtmlEscaped(), literal(f.plantilla), f.guardar.toHtmlEscaped());
        h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n"
                            "<tr bgcolor=\"#dfe6f5\"><th>Campo</th><th>Nombre</th><th>Uso</th><th>Descripción</th>"
                            "<th>Ejemplo</th></tr>\n");
        // The number fills %1 on its own first; the next arg call then fills the four strings into
        // what are by then the lowest markers, %2 to %5.
        for (const CampoCarga& c : f.campos)
            h += QStringLiteral("<tr><td align=\"center\">%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>\n")
                     .arg(c.numero)
                     .arg(c.nombre.trimmed().toHtmlEscaped(), c.uso.toHtmlEscaped(), c.descripcion.toHtmlEscaped(),
                          c.ejemplo.toHtmlEscaped());
        h += QStringLiteral("</table>\n<p>La fila de ejemplo como línea del archivo:</p>\n<pre>%1</pre>\n")
                 .arg(linea_ejemplo(f).toHtmlEscaped());
    }
    return h;
}

QString arma_ayuda(const QString& fuente, const QList<FormatoCarga>& formatos)
{
    // A source that holds only the marker, with no formats given, also comes back empty.
    if (!fuente.contains(kMarca))
        return {};
    // Every occurrence of the marker is replaced, on a copy of the source.
    return QString(fuente).replace(kMarca, html_formatos_carga(formatos));
}
