#include "shell/ui/VentanaFija.h"
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

void prepara_ventana_fija(QWidget* ventana)
{
    ventana->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    fija_tamano_ventana(ventana);
}

void fija_tamano_ventana(QWidget* ventana)
{
    // Layouts not yet shown keep the sizes they first worked out (a status bar's panels before
    // their texts were known): have each work them out again, inner ones first.
    const QList<QWidget*> hijos = ventana->findChildren<QWidget*>();
    for (auto it = hijos.crbegin(); it != hijos.crend(); ++it) {
        if (QLayout* disposicion = (*it)->layout())
            disposicion->activate();
        (*it)->updateGeometry();
    }
    ventana->setFixedSize(ventana->sizeHint().expandedTo(ventana->minimumSize()));
    centra_en_pantalla(ventana);
}

void centra_en_pantalla(QWidget* ventana)
{
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        QRect marco(QPoint(0, 0), ventana->size());
        marco.moveCenter(pantalla->availableGeometry().center());
        ventana->move(marco.topLeft());
    }
}
