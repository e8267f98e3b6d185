#include "platform/ui/VisorAyuda.h"
#include "platform/LugarJunto.h"
#include "platform/ui/LugarVentana.h"
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

namespace {

// The size the viewer asks for, and the narrowest it gets beside a window with little room.
constexpr QSize kTamano(1000, 680);
constexpr int kAnchoMinimo = 440;
// The share of the width the list of pages takes.
constexpr double kParteIndice = 0.3;

// The anchor a second-level heading carries, or the empty text.
QString ancla_de_titulo(const QTextBlock& bloque)
{
    if (bloque.blockFormat().headingLevel() != 2)
        return {};
    for (auto it = bloque.begin(); !it.atEnd(); ++it) {
        const QStringList anclas = it.fragment().charFormat().anchorNames();
        if (!anclas.isEmpty())
            return anclas.first();
    }
    return {};
}

}  // namespace

VisorAyuda::VisorAyuda(QWidget* parent)
    : QWidget(parent, Qt::Window), division_(new QSplitter(this)), Indice(new QListWidget), Contenido(new QTextBrowser)
{
    setObjectName(QStringLiteral("VisorAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de Corvalin"));
    Indice->setObjectName(QStringLiteral("Indice"));
    // A topic's name longer than the list is wide goes on over more lines, whole: the list keeps
    // its share of a help that stays narrow beside the window it explains. Rows of alternate
    // shades tell where one wrapped name ends and the next begins.
    Indice->setWordWrap(true);
    Indice->setAlternatingRowColors(true);
    Indice->setTextElideMode(Qt::ElideNone);
    Indice->setResizeMode(QListView::Adjust);
    Indice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Contenido->setObjectName(QStringLiteral("Contenido"));
    Contenido->setOpenLinks(true);
    Contenido->setOpenExternalLinks(false);
    division_->addWidget(Indice);
    division_->addWidget(Contenido);
    division_->setStretchFactor(1, 1);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(division_);
    resize(kTamano);
    reparte(kTamano.width());
    // Escape closes the help, as it closes a dialog: the user goes back to the window it explains.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(Indice, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        Contenido->scrollToAnchor(item->data(Qt::UserRole).toString());
    });
    connect(Indice, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Contenido->scrollToAnchor(item->data(Qt::UserRole).toString());
    });
}

bool VisorAyuda::muestra(const QString& ruta, const QString& pagina, QWidget* junto_a)
{
    const QFileInfo archivo(ruta);
    if (!archivo.isFile() || !archivo.isReadable())
        return false;
    if (archivo.absoluteFilePath() != ruta_) {
        Contenido->setSource(QUrl::fromLocalFile(archivo.absoluteFilePath()));
        if (Contenido->document()->isEmpty())
            return false;
        ruta_ = archivo.absoluteFilePath();
        llena_indice();
    }
    // Placed before it shows, and again once shown: only then does the window system tell the
    // size of the frame it puts around the viewer.
    coloca_junto_a(junto_a);
    if (!isVisible())
        show();
    else if (isMinimized())
        showNormal();
    coloca_junto_a(junto_a);
    // After the show, so the page lies out at the window's own size before it is scrolled to.
    if (!pagina.isEmpty() && tiene_ancla(pagina)) {
        Contenido->scrollToAnchor(pagina);
    } else {
        Contenido->verticalScrollBar()->setValue(0);
    }
    marca_en_indice(pagina);
    raise();
    activateWindow();
    return true;
}

void VisorAyuda::coloca_junto_a(QWidget* ventana)
{
    if (!ventana)
        return;
    // The room the working windows open in, on the screen of the window explained: the help
    // leaves the main window's menu in reach as they do.
    const QRect area = area_bajo_el_menu(area_libre(ventana));
    const QRect explicada = marco_en_pantalla(ventana);
    if (!area.isValid() || !explicada.isValid())
        return;
    // The frame around the viewer counts in its room: until the window manager tells it (only
    // once the viewer shows, and on some desktops a while later), a frame as large as the usual
    // desktops draw, so that the real one never reaches past the room.
    const QMargins margenes = marco_de(this);
    const QSize marco(margenes.left() + margenes.right(), margenes.top() + margenes.bottom());
    const int minimo = kAnchoMinimo + marco.width();
    // The window explained stays where it is, now and when the help closes: the user's pointer
    // may rest on one of its buttons, and a window that slid under it would take the click
    // aimed at another. With too little room on either side the help covers part of it.
    const QRect lugar = lugar_junto_a(explicada, kTamano + marco, minimo, area);
    move(lugar.topLeft());
    resize(lugar.size() - marco);
    reparte(width());
}

void VisorAyuda::reparte(int ancho)
{
    const int indice = static_cast<int>(ancho * kParteIndice);
    division_->setSizes({indice, ancho - indice});
}

QStringList VisorAyuda::paginas() const
{
    QStringList r;
    for (QTextBlock b = Contenido->document()->begin(); b.isValid(); b = b.next()) {
        const QString ancla = ancla_de_titulo(b);
        if (!ancla.isEmpty())
            r << ancla;
    }
    return r;
}

bool VisorAyuda::tiene_ancla(const QString& ancla) const
{
    for (QTextBlock b = Contenido->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(ancla))
                return true;
    return false;
}

void VisorAyuda::llena_indice()
{
    Indice->clear();
    for (QTextBlock b = Contenido->document()->begin(); b.isValid(); b = b.next()) {
        const QString ancla = ancla_de_titulo(b);
        if (ancla.isEmpty())
            continue;
        auto* item = new QListWidgetItem(b.text().trimmed(), Indice);
        item->setData(Qt::UserRole, ancla);
    }
}

void VisorAyuda::marca_en_indice(const QString& pagina)
{
    for (int i = 0; i < Indice->count(); ++i)
        if (Indice->item(i)->data(Qt::UserRole).toString() == pagina) {
            Indice->setCurrentRow(i);
            return;
        }
    Indice->setCurrentRow(-1);
}
