#pragma once
#include <QStringList>

// While one lives, a warning or critical message from Qt fails the running test, naming the
// message: in a window test it is a fault of the window (a layout set twice, a signal
// connected to nothing, a widget parented across windows) or of the test, never noise. The
// message still reaches Qt Test's log. The window fixtures hold one; a window test without a
// fixture holds one from initTestCase to cleanupTestCase. Watches nest: the outermost one
// decides when watching ends.
//
// Only what the offscreen platform itself says is let through (kMensajesDeLaPlataforma in the
// .cpp): it has no window manager to pass size hints to, raise a window with or hand the
// keyboard or the mouse to, and says so, however right the window is.
class VigiaAvisosQt {
public:
    VigiaAvisosQt();
    ~VigiaAvisosQt();
    VigiaAvisosQt(const VigiaAvisosQt&) = delete;
    VigiaAvisosQt& operator=(const VigiaAvisosQt&) = delete;

    // Whether the message is one of the offscreen platform's own, which no window can avoid.
    static bool es_de_la_plataforma(const QString& mensaje);
};
