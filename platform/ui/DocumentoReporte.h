#pragma once
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

class QTextDocument;

// A filled report template laid out by Qt's rich-text engine, on A4 pages.
std::unique_ptr<QTextDocument> documento_reporte(const QString& html);

// The orientation of a report's pages: landscape when its template asks for it with
// <meta name="orientacion" content="horizontal"> (a form too wide for a portrait page).
QPageLayout::Orientation orientacion_reporte(const QString& html);

// The page a report is exported on: that paper, turned as its template asks, 15 mm margins.
QPageLayout pagina_reporte(const QString& html, QPageSize::PageSizeId papel = QPageSize::A4);

// Writes the report's pages to a PDF file, replacing it whole or not at all. False, with the
// reason, when the file cannot be written.
bool exporta_pdf(const QString& html, const QString& ruta, QString* razon = nullptr);
