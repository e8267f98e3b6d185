/*
 * Shows one report run as a print preview. The constructor turns the HTML into a document and sets
 * up a high-resolution A4 printer, using the orientation the HTML calls for. It then wires the
 * preview to paint that document whenever it refreshes. The print and page set-up commands act on
 * the shared printer and document, while export converts the kept HTML text straight to PDF. Page
 * set-up changes the printer, so the preview must be asked to repaint after it.
 */
#include "platform/ui/VisorReporte.h"
#include "platform/ArchivoEntero.h"
#include "platform/Contexto.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"
#include "platform/ui/DocumentoReporte.h"
#include "platform/ui/LugarVentana.h"
#include <QAction>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The size a preview asks for: a page at a readable scale.
constexpr QSize kTamanoVista(900, 1000);

} // namespace

VisorReporte::VisorReporte(const TrabajoReporte& trabajo, const QString& html, QWidget* parent)
    : QWidget(parent, Qt::Window), html_(html), documento_(documento_reporte(html)),
      impresora_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("VisorReporte"));
    // Closing the window deletes it, so the caller that shows it need not keep or free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(trabajo.titulo());
    impresora_->setPageSize(QPageSize(QPageSize::A4));
    impresora_->setPageOrientation(orientacion_reporte(html));

    vista_ = new QPrintPreviewWidget(impresora_.get(), this);
    vista_->setObjectName(QStringLiteral("Vista"));
    // The preview paints nothing itself: on each refresh this lambda prints the document onto the
    // preview's printer, so a changed page shows on the next refresh.
    connect(vista_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { documento_->print(p); });

    auto* barra = new QToolBar(this);
    auto accion = [&](const QString& nombre, const QString& texto, bool visible, auto metodo) {
        QAction* a = barra->addAction(texto, this, metodo);
        a->setObjectName(nombre);
        // A command the job switches off is hidden, not removed; it still exists under its object
        // name.
        a->setVisible(visible);
        return a;
    };
    using I = TrabajoReporte::Interruptor;
    accion(QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."), trabajo.interruptor(I::Imprimir), &VisorReporte::imprime);
    accion(QStringLiteral("Exportar"), QStringLiteral("Exportar a PDF..."), trabajo.interruptor(I::Exportar), &VisorReporte::exporta);
    accion(QStringLiteral("Pagina"), QStringLiteral("Configurar página..."), trabajo.interruptor(I::ConfigurarPagina),
           &VisorReporte::configura_pagina);
    barra->addSeparator();
    barra->addAction(QStringLiteral("Acercar"), vista_, [this] { vista_->zoomIn(); });
    barra->addAction(QStringLiteral("Alejar"), vista_, [this] { vista_->zoomOut(); });
    barra->addAction(QStringLiteral("Cerrar"), this, &QWidget::close);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(barra);
    columna->addWidget(vista_, 1);
    // Where the screen has less room, the preview takes what there is, like the working windows,
    // so that its title bar and commands stay in sight and the main window's menu in reach.
    const QRect area = area_de_trabajo(this);
    // Worked example: a work area whose size, less the window frame, is 1366 x 700 gives a 900 x
    // 700 window; an invalid area gives 900 x 1000.
    resize(area.isValid() ? kTamanoVista.boundedTo(area.marginsRemoved(marco_de(this)).size()) : kTamanoVista);
    centra_en(this, area);
}

VisorReporte::~VisorReporte() = default;

void VisorReporte::imprime()
{
    QPrintDialog dialogo(impresora_.get(), this);
    // The document is printed only once the dialog is accepted, onto the same printer object the
    // preview and page set-up use, so settings chosen there carry over.
    if (ctx().dialogos->ejecuta(dialogo) == QDialog::Accepted)
        documento_->print(impresora_.get());
}

void VisorReporte::exporta()
{
    const QString ruta = ctx().dialogos->elige_destino(QStringLiteral("Exportar a PDF"), QStringLiteral("PDF (*.pdf)"),
                                                        windowTitle() + QStringLiteral(".pdf"));
    // An empty path is taken as a cancelled choice: nothing is written and no message is shown.
    if (ruta.isEmpty())
        return;
    QString razon;
    if (!exporta_pdf(html_, ruta, &razon))
        ctx().mensajes->muestra(texto_falla_escritura(ruta, razon), titulo_corvalin(), Icono::Exclamacion, Botones::Aceptar);
}

void VisorReporte::configura_pagina()
{
    QPageSetupDialog dialogo(impresora_.get(), this);
    // Only an accepted set-up refreshes the preview, which then repaints through the
    // paintRequested handler with the printer's new page.
    if (ctx().dialogos->ejecuta(dialogo) == QDialog::Accepted)
        vista_->updatePreview();
}
