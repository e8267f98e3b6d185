// Draws the program's own pictures (menu pictures, quick-guide pictures, background and
// about picture) into PNG files. Not part of the build; run it again after changing a drawing:
//   g++ -std=c++20 -fPIC dibuja_imagenes.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/dibuja_imagenes
//   QT_QPA_PLATFORM=offscreen /tmp/dibuja_imagenes shell/ui/imagenes
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>
#include <map>

namespace {

// Palette shared by every drawing; kTinta is the outline colour trazo uses by default and kPapel
// fills sheets.
const QColor kTinta(40, 44, 52);
const QColor kAzul(46, 109, 180);
const QColor kVerde(60, 141, 64);
const QColor kNaranja(224, 138, 30);
const QColor kRojo(192, 57, 43);
const QColor kGris(120, 130, 140);
const QColor kAmarillo(244, 208, 63);
const QColor kPapel(252, 252, 248);

// Every menu picture is drawn on a 16 by 16 grid; larger sizes only scale it.
using Dibujo = std::function<void(QPainter&)>;

// Pen with round caps and joins; widths are in units of the 16 by 16 grid, so in a 32-pixel
// picture a width of 1.0 draws 2 pixels wide.
QPen trazo(const QColor& c = kTinta, qreal ancho = 1.0)
{
    return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper; the default rectangle spans x 3.5 to 12.5 and y 1.5 to 14.5. The half-unit
// edges put a 1-wide outline on whole pixels at 16 pixels: it covers 3 to 4 rather than straddling
// two pixels at half strength.
void hoja(QPainter& p, const QRectF& r = QRectF(3.5, 1.5, 9, 13))
{
    p.setPen(trazo());
    p.setBrush(kPapel);
    p.drawRect(r);
}

void renglones(QPainter& p, qreal x0, qreal x1, qreal y0, int n, qreal paso = 2.0)
{
    p.setPen(trazo(kGris));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x0, y0 + i * paso), QPointF(x1, y0 + i * paso));
}

// A calendar page with a coloured top band, two rings and a 3 by 4 grid of day squares. With mes
// false every square takes the band colour; with mes true only the square in row 1, column 2 does
// and the rest are grey.
void calendario(QPainter& p, const QColor& banda, bool mes)
{
    p.setPen(trazo());
    p.setBrush(kPapel);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.setBrush(banda);
    p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
    p.setPen(trazo(kTinta, 1.2));
    p.drawLine(QPointF(4.5, 1), QPointF(4.5, 3.5));
    p.drawLine(QPointF(11.5, 1), QPointF(11.5, 3.5));
    p.setPen(Qt::NoPen);
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 4; ++c) {
            const bool marcado = mes ? (f == 1 && c == 2) : true;
            p.setBrush(marcado ? banda : kGris);
            // Square f, c sits at x 3 + 2.6c and y 7.3 + 2.3f: the last column runs from 10.8 to
            // 12.4 and the last row from 11.9 to 13.3, inside the page edges at 14.5.
            p.drawRect(QRectF(3 + c * 2.6, 7.3 + f * 2.3, 1.6, 1.4));
        }
}

// A head and shoulders on the 16 grid, moved by dx, dy and scaled by escala; save and restore keep
// this transform from reaching later drawings. The scale applies inside the translation, so at
// escala 0.8 the head's centre 8,5 lands at dx + 6.4, dy + 4.
void persona(QPainter& p, const QColor& c, qreal dx = 0, qreal dy = 0, qreal escala = 1.0)
{
    p.save();
    p.translate(dx, dy);
    p.scale(escala, escala);
    p.setPen(trazo());
    p.setBrush(c.lighter(150));
    p.drawEllipse(QPointF(8, 5), 3, 3);
    p.setBrush(c);
    QPainterPath cuerpo;
    cuerpo.moveTo(2.5, 15);
    // The body is a curved hump from 2.5,15 to 13.5,15, closed back along the bottom edge.
    cuerpo.cubicTo(2.5, 9.5, 13.5, 9.5, 13.5, 15);
    cuerpo.closeSubpath();
    p.drawPath(cuerpo);
    p.restore();
}

// Line from desde to hasta with a head at hasta: each barb starts at hasta, runs 3.2 units back
// toward desde and is turned 35 degrees to one side of the shaft.
void flecha(QPainter& p, QPointF desde, QPointF hasta, const QColor& c)
{
    p.setPen(trazo(c, 1.6));
    p.drawLine(desde, hasta);
    const QLineF l(hasta, desde);
    QLineF a = l;
    a.setLength(3.2);
    a.setAngle(l.angle() + 35);
    QLineF b = l;
    b.setLength(3.2);
    b.setAngle(l.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

// An office block with a 2 by 3 grid of yellow windows and a dark door at the bottom centre.
void edificio(QPainter& p, const QColor& c)
{
    p.setPen(trazo());
    p.setBrush(c);
    p.drawRect(QRectF(3.5, 2.5, 9, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kAmarillo);
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 2; ++k)
            p.drawRect(QRectF(5 + k * 4, 4 + f * 3, 2, 1.8));
    p.setBrush(kTinta);
    p.drawRect(QRectF(7, 12, 2, 2.5));
}

// A printer painted back to front: the sheet in the tray, the grey body, then the outgoing sheet
// in the colour papel, whose top at 10.5 lies over the body's lower edge at 12.5.
void impresora(QPainter& p, const QColor& papel)
{
    p.setPen(trazo());
    p.setBrush(kPapel);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(kGris.lighter(130));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.2, 1.2);
    p.setBrush(papel);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kVerde);
    p.drawEllipse(QPointF(12.2, 8.4), 0.8, 0.8);
}

// A form: a sheet whose coloured header holds marcas small squares stepping 2.2 units from x 4
// (with 2 they start at 4 and 6.2), and three rows of a box followed by a line.
void formulario(QPainter& p, const QColor& banda, int marcas)
{
    hoja(p, QRectF(2.5, 1.5, 11, 13));
    p.setPen(trazo());
    p.setBrush(banda);
    p.drawRect(QRectF(2.5, 1.5, 11, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(kPapel);
    for (int i = 0; i < marcas; ++i)
        p.drawRect(QRectF(4 + i * 2.2, 2.4, 1.3, 1.3));
    p.setPen(trazo(kGris));
    for (int i = 0; i < 3; ++i) {
        p.drawRect(QRectF(4.5, 6.5 + i * 2.6, 2, 1.5));
        p.drawLine(QPointF(8, 7.2 + i * 2.6), QPointF(12, 7.2 + i * 2.6));
    }
}

// Axes and two bars, the second taller; the callers add an arrow over them.
void grafica(QPainter& p)
{
    p.setPen(trazo());
    p.drawLine(QPointF(2, 1.5), QPointF(2, 14));
    p.drawLine(QPointF(2, 14), QPointF(14.5, 14));
    p.setBrush(kAzul);
    p.drawRect(QRectF(3.5, 10.5, 2.2, 3.5));
    p.setBrush(kVerde);
    p.drawRect(QRectF(7, 8, 2.2, 6));
}

// A shaded disc with a white letter. The gradient's centre at 6,5 lies up and left of the disc's
// centre 8,8, so the light side falls toward the top left. The pixel size 10 is in grid units, so
// the letter scales with the picture.
void circulo_letra(QPainter& p, const QColor& c, const QString& letra)
{
    QRadialGradient g(QPointF(6, 5), 9);
    g.setColorAt(0, c.lighter(140));
    g.setColorAt(1, c);
    p.setPen(trazo(c.darker(150)));
    p.setBrush(g);
    p.drawEllipse(QPointF(8, 8), 6.6, 6.6);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, letra);
}

// A check mark ending at 14.3,7.8 near the grid's right edge, so it sits beside or over a sheet
// drawn further left.
void marca(QPainter& p, const QColor& c)
{
    p.setPen(trazo(c, 1.8));
    p.drawPolyline(QPolygonF({QPointF(8, 11), QPointF(10, 13.3), QPointF(14.3, 7.8)}));
}

// Maps each menu picture's name to its drawing; main writes each one as that name plus .png, so
// the keys are the file names, and std::map writes them in name order.
std::map<QString, Dibujo> dibujos()
{
    std::map<QString, Dibujo> d;
    d["PicAnual"] = [](QPainter& p) { calendario(p, kAzul, false); };
    d["PicMensual"] = [](QPainter& p) { calendario(p, kVerde, true); };
    // Three cards, each 2 right and 3 down from the last, the third yellow and drawn on top; the
    // four short lines then go over it.
    d["PicRango"] = [](QPainter& p) {
        for (int i = 0; i < 3; ++i) {
            p.setPen(trazo());
            p.setBrush(i == 2 ? kAmarillo : kPapel);
            p.drawRect(QRectF(1.5 + i * 2, 2.5 + i * 3, 10, 5));
        }
        p.setPen(trazo(kTinta, 0.9));
        p.drawLine(QPointF(7.5, 9.8), QPointF(6.8, 13.2));
        p.drawLine(QPointF(9.3, 9.8), QPointF(8.6, 13.2));
        p.drawLine(QPointF(6.3, 10.8), QPointF(10.2, 10.8));
        p.drawLine(QPointF(6, 12.2), QPointF(9.9, 12.2));
    };
    // A cylinder: the side path runs down the left, along the lower half of an ellipse and up the
    // right, then the top ellipse is filled over it and two open arcs mark bands. drawArc takes
    // angles in sixteenths of a degree, hence 180 * 16, while arcTo takes plain degrees.
    d["PicDB"] = [](QPainter& p) {
        p.setPen(trazo());
        QLinearGradient g(2, 0, 14, 0);
        g.setColorAt(0, kAzul.lighter(150));
        g.setColorAt(1, kAzul);
        p.setBrush(g);
        QPainterPath cil;
        cil.moveTo(2.5, 3.5);
        cil.lineTo(2.5, 12.5);
        cil.arcTo(QRectF(2.5, 10.5, 11, 4), 180, 180);
        cil.lineTo(13.5, 3.5);
        p.drawPath(cil);
        p.setBrush(kAzul.lighter(170));
        p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(2.5, 5.5, 11, 4), 180 * 16, 180 * 16);
        p.drawArc(QRectF(2.5, 8.5, 11, 4), 180 * 16, 180 * 16);
    };
    d["PicAgente"] = [](QPainter& p) { edificio(p, kAzul); };
    // Two figures shrunk and offset; the grey one is painted first, so the blue one stands in
    // front.
    d["PicAsalariados"] = [](QPainter& p) {
        persona(p, kGris, 3.5, -1.5, 0.8);
        persona(p, kAzul, -1.5, 1.5, 0.85);
    };
    d["PicProveedores"] = [](QPainter& p) {
        p.setPen(trazo());
        p.setBrush(kNaranja);
        p.drawRect(QRectF(1.5, 4.5, 8.5, 7));
        p.setBrush(kNaranja.lighter(140));
        p.drawPolygon(QPolygonF({QPointF(10, 7.5), QPointF(12.8, 7.5), QPointF(14.5, 9.8), QPointF(14.5, 11.5), QPointF(10, 11.5)}));
        p.setBrush(kTinta);
        p.drawEllipse(QPointF(4.5, 12.5), 1.6, 1.6);
        p.drawEllipse(QPointF(12, 12.5), 1.6, 1.6);
    };
    d["PicEx"] = [](QPainter& p) {
        persona(p, kGris, 2.5, 0, 0.85);
        flecha(p, QPointF(8, 3.5), QPointF(1.5, 3.5), kRojo);
    };
    d["PicProyecta"] = [](QPainter& p) {
        grafica(p);
        flecha(p, QPointF(3.5, 8.5), QPointF(13.5, 2), kNaranja);
    };
    d["PicIngDoc"] = [](QPainter& p) {
        hoja(p, QRectF(1.5, 1.5, 9, 13));
        renglones(p, 3.5, 8.5, 4.5, 4);
        p.setPen(trazo());
        p.setBrush(kAmarillo);
        QPolygonF lapiz({QPointF(13.8, 5), QPointF(15, 6.2), QPointF(8.6, 12.6), QPointF(7, 13.5), QPointF(7.4, 11.8)});
        p.drawPolygon(lapiz);
    };
    d["PicDefinitiva"] = [](QPainter& p) {
        hoja(p, QRectF(1.5, 1.5, 9, 13));
        renglones(p, 3.5, 8.5, 4.5, 3);
        marca(p, kVerde);
    };
    d["PicGenera1"] = [](QPainter& p) {
        hoja(p, QRectF(1.5, 2.5, 9, 12));
        renglones(p, 3.5, 8.5, 5.5, 3);
        p.setPen(trazo(kNaranja.darker(120)));
        p.setBrush(kAmarillo);
        QPolygonF estrella;
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2) ? 1.6 : 3.8;
            // Ten points alternating radius 3.8 and 1.6, 36 degrees apart, starting at -90
            // degrees, which is straight up because y grows downward: point 0 is at 11.5, 1.2.
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            estrella << QPointF(11.5 + r * std::cos(a), 5 + r * std::sin(a));
        }
        p.drawPolygon(estrella);
    };
    // Three sheets, each one unit left of and lower than the last, painted back to front so the
    // front sheet covers the others; only it gets lines.
    d["PicDocumentos"] = [](QPainter& p) {
        hoja(p, QRectF(5.5, 1.5, 9, 11));
        hoja(p, QRectF(3.5, 2.5, 9, 11));
        hoja(p, QRectF(1.5, 3.5, 9, 11));
        renglones(p, 3.5, 8.5, 6.5, 4);
    };
    d["PicDecla1"] = [](QPainter& p) {
        hoja(p, QRectF(2.5, 1.5, 11, 13));
        renglones(p, 4.5, 11.5, 4.5, 3);
        p.setPen(trazo(kRojo.darker(120)));
        p.setBrush(kRojo);
        p.drawEllipse(QPointF(10.5, 11.5), 2.4, 2.4);
    };
    d["PicPrinter"] = [](QPainter& p) { impresora(p, kPapel); };
    d["PicImpcon"] = [](QPainter& p) {
        impresora(p, kPapel);
        p.setPen(Qt::NoPen);
        p.setBrush(kAzul);
        p.drawRect(QRectF(5, 2, 6, 1.5));
    };
    d["PicForm1"] = [](QPainter& p) { formulario(p, kAzul, 1); };
    d["PicForm2"] = [](QPainter& p) { formulario(p, kVerde, 2); };
    d["PicAnexo"] = [](QPainter& p) {
        hoja(p, QRectF(2.5, 2.5, 10, 12));
        renglones(p, 4.5, 10.5, 7.5, 3);
        p.setPen(trazo(kGris.darker(130), 1.2));
        p.setBrush(Qt::NoBrush);
        // A clip over the sheet's top: an open rounded outline with a line inside it.
        p.drawRoundedRect(QRectF(4.5, 0.8, 3, 7), 1.5, 1.5);
        p.drawLine(QPointF(6, 3), QPointF(6, 6.5));
    };
    d["PicGeneracion"] = [](QPainter& p) {
        p.setPen(trazo());
        p.setBrush(kPapel);
        p.drawRect(QRectF(1.5, 5.5, 11, 8));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(1.5, 5.5), QPointF(7, 10), QPointF(12.5, 5.5)}));
        flecha(p, QPointF(9, 4), QPointF(15, 1.5), kVerde);
    };
    d["PicCargar"] = [](QPainter& p) {
        p.setPen(trazo());
        p.setBrush(kGris.lighter(140));
        // A tray whose top edge dips between x 4.5 and 11.5; the arrow then points down into that
        // dip.
        p.drawPolygon(QPolygonF({QPointF(1.5, 10.5), QPointF(4.5, 10.5), QPointF(5.5, 12), QPointF(10.5, 12),
                                 QPointF(11.5, 10.5), QPointF(14.5, 10.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)}));
        flecha(p, QPointF(8, 1.5), QPointF(8, 10), kAzul);
    };
    d["PicExPro"] = [](QPainter& p) {
        grafica(p);
        flecha(p, QPointF(6, 4.5), QPointF(15, 4.5), kNaranja);
    };
    d["PicAyuda"] = [](QPainter& p) { circulo_letra(p, kAzul, QStringLiteral("?")); };
    d["PicAcerca"] = [](QPainter& p) { circulo_letra(p, kVerde, QStringLiteral("i")); };
    return d;
}

// Renders a drawing lado pixels square on a transparent background: the scale maps the 16-unit
// grid onto the image, so at lado 32 every coordinate and pen width doubles.
QImage icono(const Dibujo& dibujo, int lado)
{
    QImage img(lado, lado, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 16.0, lado / 16.0);
    dibujo(p);
    return img;
}

// A soft emblem: a shield with a ledger line and a check, the program's own mark.
void emblema(QPainter& p, const QPointF& centro, qreal alto, const QColor& borde, const QColor& relleno)
{
    // The shield is drawn in a 100-unit box centred on the origin, y from -50 to 50, then moved to
    // centro and scaled so that it is alto pixels tall; save and restore undo this afterwards.
    p.save();
    p.translate(centro);
    p.scale(alto / 100.0, alto / 100.0);
    QPainterPath escudo;
    escudo.moveTo(0, -50);
    escudo.cubicTo(20, -40, 35, -40, 42, -42);
    escudo.cubicTo(44, 5, 30, 32, 0, 50);
    escudo.cubicTo(-30, 32, -44, 5, -42, -42);
    escudo.cubicTo(-35, -40, -20, -40, 0, -50);
    p.setPen(QPen(borde, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(relleno);
    p.drawPath(escudo);
    p.setPen(QPen(borde, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The check's stroke is thicker than the shield's outline, 8 units against 5.
    p.drawPolyline(QPolygonF({QPointF(-20, 0), QPointF(-5, 16), QPointF(22, -18)}));
    p.restore();
}

// The background picture, 1600 by 900 and opaque: a diagonal gradient, five faint bands, the
// emblem and the name in translucent white toward the bottom right.
QImage fondo()
{
    const QSize tam(1600, 900);
    QImage img(tam, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, tam.width(), tam.height());
    g.setColorAt(0, QColor(28, 64, 104));
    g.setColorAt(0.55, QColor(52, 104, 150));
    g.setColorAt(1, QColor(96, 146, 182));
    p.fillRect(img.rect(), g);
    // Broad translucent bands give depth without drawing attention.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        QPainterPath banda;
        // Band i starts at y 520 + 70i, so from 520 to 800; each is a strip 40 units thick between
        // two curves, and its alpha grows from 10 to 26 down the picture.
        const qreal y = 520 + i * 70;
        banda.moveTo(0, y);
        banda.cubicTo(500, y - 160, 1000, y + 120, 1600, y - 80);
        banda.lineTo(1600, y - 40);
        banda.cubicTo(1000, y + 160, 500, y - 120, 0, y + 40);
        banda.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 10 + i * 4));
        p.drawPath(banda);
    }
    emblema(p, QPointF(1340, 640), 260, QColor(255, 255, 255, 60), QColor(255, 255, 255, 18));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setBold(true);
    f.setPixelSize(96);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255, 55));
    // The text box ends at x 1540, leaving a 60-pixel right margin, and its bottom at 790 + 100 is
    // the picture's lower edge.
    p.drawText(QRectF(0, 790, 1540, 100), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Corvalin"));
    return img;
}

// The about picture, 480 by 300: a dark band over the top 110 pixels, a pale gradient below it, a
// 3-pixel orange line at the join, the emblem at the band's left and the name beside it.
QImage acerca()
{
    const QSize tam(480, 300);
    QImage img(tam, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient banda(0, 0, tam.width(), 0);
    banda.setColorAt(0, QColor(28, 64, 104));
    banda.setColorAt(1, QColor(70, 124, 170));
    p.fillRect(QRect(0, 0, tam.width(), 110), banda);
    QLinearGradient pie(0, 110, 0, tam.height());
    pie.setColorAt(0, Qt::white);
    pie.setColorAt(1, QColor(226, 236, 246));
    p.fillRect(QRect(0, 110, tam.width(), tam.height() - 110), pie);
    p.fillRect(QRect(0, 110, tam.width(), 3), QColor(224, 138, 30));
    emblema(p, QPointF(62, 55), 78, Qt::white, QColor(255, 255, 255, 40));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setBold(true);
    f.setPixelSize(40);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(112, 14, 340, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvalin"));
    // The version number follows the "Versión" label, which the window lays over x 112..190.
    QFont v(QStringLiteral("DejaVu Sans"));
    v.setBold(true);
    v.setPixelSize(15);
    p.setFont(v);
    p.drawText(QRectF(196, 68, 80, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("3.2"));
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // QGuiApplication must exist before fonts and text drawing can be used; the offscreen platform
    // in the run line means no display is needed.
    QGuiApplication app(argc, argv);
    // The output folder is the first argument, or else the current directory.
    const QString destino = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const auto d = dibujos();
    // bien gathers every save's result with &=, so a single failure makes the exit status 1 while
    // the remaining files are still written.
    bool bien = true;
    for (const auto& [nombre, dibujo] : d)
        bien &= icono(dibujo, 16).save(destino + "/" + nombre + ".png");
    // The guide pictures reuse two menu drawings at 32 pixels; at() throws when the key is not in
    // the map.
    bien &= icono(d.at("PicAgente"), 32).save(destino + "/GuiaPrimero.png");
    bien &= icono(d.at("PicAnual"), 32).save(destino + "/GuiaSegundo.png");
    bien &= fondo().save(destino + "/Sk1.png");
    bien &= acerca().save(destino + "/About.png");
    return bien ? 0 : 1;
}
