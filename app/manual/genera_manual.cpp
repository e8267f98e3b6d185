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
#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The width the text is laid out at, in the document's pixels; each page is scaled to the paper.
constexpr int kAnchoTexto = 640;

// A picture is shrunk to keep it on its page down to this share of its size, no further.
constexpr qreal kMenorEscala = 0.75;

// A line the layout moved to the next page starts exactly at that page's head, and the line before
// it may end exactly there: each belongs to the page it lies on, and what is drawn on a page is
// chosen by the page less this much at its head and at its foot.
constexpr qreal kBorde = 0.5;

// The picture of a paragraph, by its position in the document; -1 when the paragraph has none.
int posicion_de_imagen(const QTextBlock& bloque)
{
    for (auto it = bloque.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            return it.fragment().position();
    return -1;
}

// The height a paragraph takes when no page break pushes any of its lines.
qreal alto_propio(const QTextBlock& bloque)
{
    qreal alto = bloque.blockFormat().topMargin() + bloque.blockFormat().bottomMargin();
    const QTextLayout* l = bloque.layout();
    for (int i = 0; i < l->lineCount(); ++i)
        alto += l->lineAt(i).height();
    return alto;
}

// The paragraph of text just before a picture, which introduces it; an invalid block when the
// picture follows a heading, a list, a table or another picture.
QTextBlock introduccion(const QTextBlock& imagen)
{
    const QTextBlock antes = imagen.previous();
    const bool texto = antes.isValid() && antes.blockFormat().headingLevel() == 0 && posicion_de_imagen(antes) < 0 &&
                       !QTextCursor(antes).currentTable() && !QTextCursor(antes).currentList() &&
                       antes.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_Auto;
    return texto ? antes : QTextBlock();
}

// The heading just before a paragraph; an invalid block when there is none.
QTextBlock titulo_antes(const QTextBlock& bloque)
{
    const QTextBlock antes = bloque.previous();
    return antes.isValid() && antes.blockFormat().headingLevel() > 0 ? antes : QTextBlock();
}

// The pages a paragraph's first and last lines lie on.
std::pair<int, int> paginas_de_lineas(QAbstractTextDocumentLayout* diseno, const QTextBlock& bloque, qreal alto_pagina)
{
    const QTextLayout* l = bloque.layout();
    if (l->lineCount() == 0)
        return {0, 0};
    const qreal arriba = diseno->blockBoundingRect(bloque).top();
    const QTextLine primera = l->lineAt(0);
    const QTextLine ultima = l->lineAt(l->lineCount() - 1);
    return {static_cast<int>(std::floor((arriba + primera.y()) / alto_pagina)),
            static_cast<int>(std::floor((arriba + ultima.y() + ultima.height() - kBorde) / alto_pagina))};
}

void empieza_pagina(const QTextBlock& bloque)
{
    QTextBlockFormat formato = bloque.blockFormat();
    formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(bloque).setBlockFormat(formato);
}

// The layout is lazy and a change in the middle of it leaves what follows unplaced: after a
// change the whole document is laid out again before the next paragraph is looked at.
void diagrama_de_nuevo(QTextDocument& documento)
{
    documento.markContentsDirty(0, documento.characterCount());
    documento.pageCount();
}

// Keeps every paragraph whole on one page, so that no line is drawn on two pages: a paragraph
// that would cross the foot of a page starts the next one, its heading along. Each picture stays
// on one page with its caption and the paragraph that introduces it: a picture's paragraph that
// would cross the foot of a page is shrunk into the room left on that page, down to kMenorEscala
// of its size; when even that does not fit, it starts the next page. A picture that starts a page
// takes its introduction along.
void acomoda_paginas(QTextDocument& documento, qreal alto_pagina)
{
    QAbstractTextDocumentLayout* diseno = documento.documentLayout();
    auto pagina_de = [alto_pagina](qreal y) { return static_cast<int>(y / alto_pagina); };
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        if (QTextCursor(b).currentTable())
            continue;  // the menus' table keeps its rows whole by itself
        const int posicion = posicion_de_imagen(b);
        if (posicion < 0) {
            const auto [primera, ultima] = paginas_de_lineas(diseno, b, alto_pagina);
            if (primera == ultima || b.blockFormat().pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore)
                continue;
            const QTextBlock titulo = titulo_antes(b);
            empieza_pagina(titulo.isValid() ? titulo : b);
            diagrama_de_nuevo(documento);
            continue;
        }
        const QRectF lugar = diseno->blockBoundingRect(b);
        const int pagina = pagina_de(lugar.top());
        const QTextBlock intro = introduccion(b);
        if (pagina_de(lugar.bottom() - 1) == pagina) {
            if (!intro.isValid() || pagina_de(diseno->blockBoundingRect(intro).bottom() - 1) == pagina)
                continue;
            empieza_pagina(intro);  // the picture went to a new page without its text
        } else {
            QTextCursor cursor(&documento);
            cursor.setPosition(posicion);
            cursor.setPosition(posicion + 1, QTextCursor::KeepAnchor);
            QTextImageFormat imagen = cursor.charFormat().toImageFormat();
            const QImage original = documento.resource(QTextDocument::ImageResource, QUrl(imagen.name())).value<QImage>();
            const qreal ancho = imagen.width() > 0 ? imagen.width() : original.width();
            const qreal alto = imagen.height() > 0 ? imagen.height() : ancho * original.height() / std::max(1, original.width());
            const qreal resto = alto_propio(b) - alto;  // the caption's lines and the margins
            const qreal espacio = (pagina + 1) * alto_pagina - lugar.top() - 1;
            const qreal escala = (espacio - resto) / alto;
            if (escala >= kMenorEscala && escala < 1) {
                imagen.setWidth(ancho * escala);
                imagen.setHeight(alto * escala);
                cursor.setCharFormat(imagen);
            } else {
                empieza_pagina(intro.isValid() ? intro : b);
            }
        }
        diagrama_de_nuevo(documento);
    }
}

// Draws the paragraphs that lie on one page. The layout draws every paragraph that touches the
// area it is given, and a PDF keeps the text of what is drawn outside the clip: a paragraph of
// the page before or after that only touches this one is left out by choosing the paragraphs
// with the page less kBorde at each edge; the clip stays the whole page.
void dibuja_pagina(QTextDocument& documento, QPainter& p, const QRectF& pagina)
{
    p.save();
    p.setClipRect(pagina);
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = pagina.adjusted(0, kBorde, 0, -kBorde);
    documento.documentLayout()->draw(&p, contexto);
    p.restore();
}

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
    // A whole number of pixels, which the layout (positions in 1/64 of a pixel) holds exactly:
    // its page breaks then fall where the pages drawn below begin, however many pages there are.
    const QSizeF pagina(kAnchoTexto, std::floor(hoja.height() / escala - pie));
    documento.setDocumentMargin(0);
    documento.setPageSize(pagina);
    acomoda_paginas(documento, pagina.height());
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
        if (const auto [primera, ultima] = paginas_de_lineas(documento.documentLayout(), b, pagina.height()); primera != ultima) {
            std::fprintf(stderr, "genera_manual: un párrafo no cabe en una página: %s\n", qPrintable(b.text().left(60)));
            return false;
        }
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
        dibuja_pagina(documento, p, QRectF(QPointF(0, i * pagina.height()), pagina));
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
