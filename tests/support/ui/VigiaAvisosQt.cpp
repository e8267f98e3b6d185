#include "tests/support/ui/VigiaAvisosQt.h"
#include "tests/support/FallaPrueba.h"
#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The offscreen platform's own words for what it has no window manager to do, the only ones
// the suite meets. Each comes from the platform's stand-in for a call a right window makes:
const char* const kMensajesDeLaPlataforma[] = {
    // a window tells the window manager its size limits when it is shown;
    "This plugin does not support propagateSizeHints()",
    // an open window is brought forward (one instance each, activation) by raising it;
    "This plugin does not support raise()",
    // a combo box's list, opened, takes the keyboard while it is open;
    "This plugin does not support grabbing the keyboard",
    // a window inside the main window (the quick guide), moved or sized from its system menu
    // with the keys, takes the mouse until it is put down.
    "This plugin does not support grabbing the mouse",
};

QtMessageHandler anterior = nullptr;
int vigias = 0;
// Messages from another thread, where a test cannot be failed: reported when the watch ends.
QMutex candado;
QStringList de_otros_hilos;

bool hay_prueba_en_curso()
{
    return ::testing::UnitTest::GetInstance()->current_test_info() || QTest::currentTestFunction();
}

bool en_hilo_principal()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void atiende(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje)
{
    // Qt Test's log first, so the failure below follows the message with its place.
    if (anterior)
        anterior(tipo, contexto, mensaje);
    else
        std::fprintf(stderr, "%s\n", qPrintable(mensaje));
    if ((tipo != QtWarningMsg && tipo != QtCriticalMsg) || VigiaAvisosQt::es_de_la_plataforma(mensaje))
        return;
    const QString motivo = QStringLiteral("Qt avisó: ") + mensaje;
    if (en_hilo_principal() && hay_prueba_en_curso()) {
        falla_prueba(motivo);
        return;
    }
    QMutexLocker g(&candado);
    de_otros_hilos << motivo;
}

} // namespace

bool VigiaAvisosQt::es_de_la_plataforma(const QString& mensaje)
{
    for (const char* m : kMensajesDeLaPlataforma)
        if (mensaje == QLatin1StringView(m))
            return true;
    return false;
}

VigiaAvisosQt::VigiaAvisosQt()
{
    if (vigias++ == 0)
        anterior = qInstallMessageHandler(atiende);
}

VigiaAvisosQt::~VigiaAvisosQt()
{
    if (--vigias > 0)
        return;
    // Put back what was there, unless another handler came after this one meanwhile.
    const QtMessageHandler actual = qInstallMessageHandler(anterior);
    if (actual != atiende)
        qInstallMessageHandler(actual);
    QStringList pendientes;
    {
        QMutexLocker g(&candado);
        pendientes.swap(de_otros_hilos);
    }
    for (const QString& motivo : std::as_const(pendientes))
        falla_prueba(motivo);
}
