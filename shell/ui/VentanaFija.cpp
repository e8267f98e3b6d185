#include "shell/ui/VentanaFija.h"
#include "shell/ui/RuedaConFoco.h"
#include <QApplication>
#include <QBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

namespace {

// The scrolled part of a window taller than its screen. It asks for its content's whole size,
// so the window's natural size is the drawn one, and it brings a control that takes the focus
// into sight (Tab, Enter and the checks on leaving a field move the focus). The wheel over a
// list or number box the user is not in scrolls it (RuedaConFoco).
class PartePorDesplazar : public QScrollArea {
public:
    PartePorDesplazar(QWidget* ventana, QWidget* contenido) : QScrollArea(ventana)
    {
        setObjectName(QStringLiteral("PartePorDesplazar"));
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);  // the focus goes from field to field as drawn, never to the scrolling
        setWidgetResizable(true);
        setWidget(contenido);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
            if (ahora && widget() && widget()->isAncestorOf(ahora))
                ensureWidgetVisible(ahora);
        });
    }

    QSize sizeHint() const override
    {
        return widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QScrollArea::sizeHint();
    }

    // The content never shrinks below its drawn size: what does not fit scrolls.
    void ajusta_contenido() const
    {
        if (widget())
            widget()->setMinimumSize(widget()->sizeHint());
    }
};

// Layouts not yet shown keep the sizes they first worked out (a status bar's panels before
// their texts were known): have each work them out again, inner ones first.
void recalcula_disposiciones(QWidget* ventana)
{
    const QList<QWidget*> hijos = ventana->findChildren<QWidget*>();
    for (auto it = hijos.crbegin(); it != hijos.crend(); ++it) {
        if (QLayout* disposicion = (*it)->layout())
            disposicion->activate();
        (*it)->updateGeometry();
    }
}

// The window's scrolled part, made the first time the window does not fit: the tallest of the
// parts its layout stacks, or the widest when the window is too wide only. Null for a window
// whose layout stacks no parts.
PartePorDesplazar* parte_por_desplazar(QWidget* ventana, bool por_alto)
{
    auto* columna = qobject_cast<QBoxLayout*>(ventana->layout());
    if (!columna)
        return nullptr;
    const auto medida = [por_alto](const QWidget* w) {
        return por_alto ? w->sizeHint().height() : w->sizeHint().width();
    };
    int mayor = -1;
    QWidget* contenido = nullptr;
    for (int i = 0; i < columna->count(); ++i) {
        QWidget* parte = columna->itemAt(i)->widget();
        if (parte && !parte->isHidden() && (!contenido || medida(parte) > medida(contenido))) {
            mayor = i;
            contenido = parte;
        }
    }
    if (!contenido)
        return nullptr;
    columna->removeWidget(contenido);
    auto* parte = new PartePorDesplazar(ventana, contenido);
    columna->insertWidget(mayor, parte);
    return parte;
}

// The window's size inside `libre`: its natural size, with what does not fit scrolled.
QSize tamano_dentro(QWidget* ventana, const QSize& libre)
{
    QSize tamano = ventana->sizeHint().expandedTo(ventana->minimumSize());
    PartePorDesplazar* parte = ventana->findChild<PartePorDesplazar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!parte && tamano.width() <= libre.width() && tamano.height() <= libre.height())
        return tamano;
    if (!parte && !(parte = parte_por_desplazar(ventana, tamano.height() > libre.height())))
        return tamano.boundedTo(libre);
    parte->ajusta_contenido();
    recalcula_disposiciones(ventana);
    tamano = ventana->sizeHint();
    if (tamano.height() > libre.height())
        tamano = QSize(tamano.width() + parte->verticalScrollBar()->sizeHint().width(), libre.height());
    if (tamano.width() > libre.width())
        tamano = QSize(libre.width(),
                       std::min(tamano.height() + parte->horizontalScrollBar()->sizeHint().height(), libre.height()));
    return tamano;
}

} // namespace

void prepara_ventana_fija(QWidget* ventana)
{
    ventana->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    instala_rueda_con_foco();
    fija_tamano_ventana(ventana);
}

void fija_tamano_ventana(QWidget* ventana)
{
    recalcula_disposiciones(ventana);
    const QRect area = area_de_trabajo(ventana);
    ventana->setFixedSize(area.isValid() ? tamano_dentro(ventana, area.marginsRemoved(marco_de(ventana)).size())
                                         : ventana->sizeHint().expandedTo(ventana->minimumSize()));
    // Once in sight, the window is where the user wants it: it moves only to stay in its room.
    if (ventana->isVisible())
        mete_en(ventana, area);
    else
        centra_en(ventana, area);
}

void centra_en_pantalla(QWidget* ventana) { centra_en(ventana, area_libre(ventana)); }
