// Writes the user manual as a PDF: its text from an HTML source, its pictures taken from the
// program's real windows, opened offscreen in a world of sample data made for the purpose.
// genera_manual FUENTE.html AYUDA.html SALIDA.pdf [CARPETA_CAPTURAS]
// In the source, <img src="captura:NOMBRE"> stands for the picture NOMBRE.
#include "app/AbridoresPrograma.h"
#include "app/MDICorvalin.h"
#include "app/manual/MundoEjemplo.h"
#include "platform/ui/VisorAyuda.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>

namespace {

// The width the text is laid out at, in the document's pixels; each page is scaled to the paper.
constexpr int kAnchoTexto = 640;

// Lays the document out at the text's width and draws each page, scaled to the page of A4
// paper, with its number at the foot.
bool imprime(QTextDocument& documento, const QString& ruta)
{
    QPdfWriter pdf(ruta);
    pdf.setTitle(QStringLiteral("Manual de Usuario de Corvalin 3.2"));
    pdf.setCreator(QStringLiteral("Corvalin"));
    pdf.setResolution(300);
    if (!pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16),
                                       QPageLayout::Millimeter)))
        return false;
    const QRectF hoja = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const qreal escala = hoja.width() / kAnchoTexto;
    const qreal pie = 24;  // room for the page number
    const QSizeF pagina(kAnchoTexto, hoja.height() / escala - pie);
    documento.setDocumentMargin(0);
    documento.setPageSize(pagina);
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    for (int i = 0; i < documento.pageCount(); ++i) {
        if (i > 0)
            pdf.newPage();
        p.save();
        p.scale(escala, escala);
        p.save();
        p.translate(0, -i * pagina.height());
        documento.drawContents(&p, QRectF(QPointF(0, i * pagina.height()), pagina));
        p.restore();
        QFont numero = documento.defaultFont();
        numero.setPixelSize(12);  // in the document's pixels, as the text
        p.setFont(numero);
        p.drawText(QRectF(0, pagina.height(), pagina.width(), pie), Qt::AlignHCenter | Qt::AlignBottom, QString::number(i + 1));
        p.restore();
    }
    return p.end();
}

int falla(const QString& texto)
{
    std::fprintf(stderr, "genera_manual: %s\n", qPrintable(texto));
    return 1;
}

}  // namespace

// The offscreen platform's notices (no raise(), no size hints) say nothing about the manual.
void calla_avisos(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (tipo != QtDebugMsg && tipo != QtInfoMsg && tipo != QtWarningMsg)
        std::fprintf(stderr, "%s\n", qPrintable(texto));
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("CORVALIN_MANUAL_CAJAS"))
        qInstallMessageHandler(calla_avisos);
    QApplication app(argc, argv);
    registra_abridores_del_programa();
    const QStringList a = app.arguments();
    if (a.size() < 4 || a.size() > 5) {
        std::fprintf(stderr, "uso: genera_manual FUENTE.html AYUDA.html SALIDA.pdf [CARPETA_CAPTURAS]\n");
        return 2;
    }
    QFile fuente(a[1]);
    if (!fuente.open(QIODevice::ReadOnly))
        return falla(QStringLiteral("no se pudo leer ") + a[1]);
    const QString html = QString::fromUtf8(fuente.readAll());

    QHash<QString, QImage> capturas;
    QString error;
    if (!toma_capturas(a[2], capturas, error))
        return falla(error);

    QTextDocument documento;
    // A picture without a width of its own is shown at its size, at most the width of the text.
    const QRegularExpression marca(QStringLiteral("<img src=\"captura:([A-Za-z0-9_]+)\"([^>]*)>"));
    QString con_anchos;
    qsizetype desde = 0;
    for (auto m = marca.globalMatch(html); m.hasNext();) {
        const QRegularExpressionMatch img = m.next();
        const QString nombre = img.captured(1);
        if (!capturas.contains(nombre))
            return falla(QStringLiteral("el manual pide la captura %1, que no se tomó").arg(nombre));
        documento.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("captura:") + nombre), capturas.value(nombre));
        con_anchos += html.mid(desde, img.capturedStart() - desde);
        QString etiqueta = img.captured(0);
        if (!img.captured(2).contains(QLatin1String("width")))
            etiqueta.insert(etiqueta.indexOf(QLatin1String(" src=")),
                            QStringLiteral(" width=\"%1\"").arg(std::min(capturas.value(nombre).width(), kAnchoTexto)));
        con_anchos += etiqueta;
        desde = img.capturedEnd();
    }
    con_anchos += html.mid(desde);
    if (a.size() == 5) {
        QDir().mkpath(a[4]);
        for (auto it = capturas.cbegin(); it != capturas.cend(); ++it)
            it.value().save(QDir(a[4]).filePath(it.key() + QStringLiteral(".png")));
    }
    // Without ligatures, so that "fi" in the PDF is found and copied as the two letters it is:
    // Qt shapes text without them once the font has any letter spacing.
    QFont letra(QStringLiteral("DejaVu Sans"), 10);
    letra.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);  // 1/20 pixel: smaller values round to none
    documento.setDefaultFont(letra);
    documento.setHtml(con_anchos);

    const QString temporal = a[3] + QStringLiteral(".nuevo");
    if (!imprime(documento, temporal))
        return falla(QStringLiteral("no se pudo escribir ") + temporal);
    QFile::remove(a[3]);
    if (!QFile::rename(temporal, a[3]))
        return falla(QStringLiteral("no se pudo escribir ") + a[3]);
    return 0;
}
