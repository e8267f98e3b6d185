#include "platform/ui/DuenioVentana.h"
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace {

// Qt hands the owner to an X11 window manager only for dialogs and tool windows, and takes
// it back each time it maps any other window: it is written here, after the window shows.
void anuncia_duenio_x11(const QWindow* ventana)
{
    // Only the X11 platform itself: others (offscreen) may offer the interface without a server.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* duenio = ventana->transientParent();
    if (!x11 || !x11->connection() || !duenio || !ventana->handle() || !duenio->handle())
        return;
    const auto id = static_cast<xcb_window_t>(ventana->winId());
    const auto id_duenio = static_cast<xcb_window_t>(duenio->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &id_duenio);
    xcb_flush(x11->connection());
}

} // namespace

void muestra_sobre(QWidget* ventana, const QWidget* duenio)
{
    const QWidget* propia = duenio ? duenio->window() : nullptr;
    if (propia && propia != ventana && propia->windowHandle()) {
        ventana->winId();  // the native window, which carries the owner
        if (!ventana->windowHandle()->transientParent())
            ventana->windowHandle()->setTransientParent(propia->windowHandle());
    }
    ventana->show();
    anuncia_duenio_x11(ventana->windowHandle());
}
