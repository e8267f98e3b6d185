#include "platform/ui/DocumentoReporte.h"
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

std::unique_ptr<QTextDocument> documento_reporte(const QString& html)
{
    auto documento = std::make_unique<QTextDocument>();
    documento->setHtml(html);
    return documento;
}

bool exporta_pdf(const QString& html, const QString& ruta)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter pdf(&archivo);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
        const std::unique_ptr<QTextDocument> documento = documento_reporte(html);
        documento->print(&pdf);
    }  // the writer finishes the file when it goes
    return archivo.commit();
}
