#pragma once
#include "platform/ui/DocumentoReporte.h"
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

// Writes the first page of a report to $CORVALIN_CAPTURAS/<nombre>.png when that variable names
// a folder (for looking at it by eye); does nothing otherwise.
inline void guarda_pagina(const QString& html, const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("CORVALIN_CAPTURAS");
    if (carpeta.isEmpty() || !QDir(carpeta).exists())
        return;
    auto doc = documento_reporte(html);
    // A4 at 96 dots an inch, turned as the template asks.
    doc->setPageSize(orientacion_reporte(html) == QPageLayout::Landscape ? QSizeF(1123, 794) : QSizeF(794, 1123));
    QImage imagen(doc->pageSize().toSize(), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    doc->drawContents(&p, QRectF(QPointF(0, 0), doc->pageSize()));
    p.end();
    imagen.save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

// Renders the report to a PDF file in `carpeta` and says what is missing: an empty text when the
// file was written and the laid-out pages hold every one of `vistos`. The first page is kept as
// a picture too (see guarda_pagina).
inline QString revisa_pdf(const QString& html, const QString& carpeta, const QString& nombre, const QStringList& vistos)
{
    const QString pdf = QDir(carpeta).filePath(nombre + QStringLiteral(".pdf"));
    if (!exporta_pdf(html, pdf) || QFileInfo(pdf).size() < 1000)
        return QStringLiteral("no se escribió ") + pdf;
    const QString texto = documento_reporte(html)->toPlainText();
    for (const QString& visto : vistos)
        if (!texto.contains(visto))
            return QStringLiteral("falta ") + visto;
    guarda_pagina(html, nombre);
    return QString();
}
