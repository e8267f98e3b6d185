#include "platform/ui/VisorAyuda.h"
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>

namespace {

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
    : QWidget(parent, Qt::Window), Indice(new QListWidget), Contenido(new QTextBrowser)
{
    setObjectName(QStringLiteral("VisorAyuda"));
    setWindowTitle(QStringLiteral("Ayuda de Corvalin"));
    Indice->setObjectName(QStringLiteral("Indice"));
    Contenido->setObjectName(QStringLiteral("Contenido"));
    Contenido->setOpenLinks(true);
    Contenido->setOpenExternalLinks(false);
    auto* division = new QSplitter(this);
    division->addWidget(Indice);
    division->addWidget(Contenido);
    division->setStretchFactor(1, 1);
    division->setSizes({300, 700});
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addWidget(division);
    resize(1000, 680);
    connect(Indice, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        Contenido->scrollToAnchor(item->data(Qt::UserRole).toString());
    });
    connect(Indice, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Contenido->scrollToAnchor(item->data(Qt::UserRole).toString());
    });
}

bool VisorAyuda::muestra(const QString& ruta, const QString& pagina)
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
    if (!isVisible())
        show();
    else if (isMinimized())
        showNormal();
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
