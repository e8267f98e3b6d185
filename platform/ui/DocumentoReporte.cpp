/*
 * Turns a filled HTML report template into laid-out pages and exports them as PDF. The template's
 * orientation tag picks landscape or portrait, and the page layout adds the paper and 15 mm
 * margins. The export writes through a file replaced whole or not at all, confirmed only once the
 * PDF writer is gone and has finished it.
 */
#include "platform/ui/DocumentoReporte.h"
#include "platform/ArchivoEntero.h"
#include "platform/RestosDeTrabajo.h"
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

std::unique_ptr<QTextDocument> documento_reporte(const QString& html)
{
    auto documento = std::make_unique<QTextDocument>();
    documento->setHtml(html);
    return documento;
}

QPageLayout::Orientation orientacion_reporte(const QString& html)
{
    static const QRegularExpression horizontal(
        QStringLiteral(R"(<meta\s+name\s*=\s*"orientacion"\s+content\s*=\s*"horizontal"\s*/?>)"),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern is compiled once; a template without the tag, or with any other content value,
    // gets portrait pages.
    return horizontal.match(html).hasMatch() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QPageLayout pagina_reporte(const QString& html, QPageSize::PageSizeId papel)
{
    return QPageLayout(QPageSize(papel), orientacion_reporte(html), QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

bool exporta_pdf(const QString& html, const QString& ruta, QString* razon)
{
    limpia_restos_de_trabajo(QFileInfo(ruta).absolutePath());  // what a killed export left there
    ArchivoEntero archivo(ruta);
    bool hecho = archivo.abre();
    if (hecho) {
        {
            QPdfWriter pdf(archivo.dispositivo());
            pdf.setPageLayout(pagina_reporte(html));
            const std::unique_ptr<QTextDocument> documento = documento_reporte(html);
            documento->print(&pdf);
        }  // the writer writes the end of the file when it goes
        // A file that failed to open is never confirmed, and on any failure the file gives the
        // reason; a null razon leaves it unreported.
        hecho = archivo.confirma();
    }
    if (!hecho && razon)
        *razon = archivo.razon();
    return hecho;
}
