/*
 * Helpers that act on windows the way a user or the window system does, then serve queued events
 * so the effects are in place before the test checks. Closing comes in three strengths: close(), a
 * close event sent to the QWindow, and a close queued through QWindowSystemInterface. The typing
 * helpers focus a field, type with QTest, and leave with Tab. Control lookups go through
 * control_de, which stops the run when a name is missing.
 */
#include "tests/support/ui/VentanaPrueba.h"
#include "shell/ui/CajaFecha.h"
#include "tests/support/FallaPrueba.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QTest>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

void atiende_eventos()
{
    // A served event may queue another (a check that gives the focus back): a few rounds.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are named on their own because a call with no event type leaves them
        // queued outside an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void cierra_ventana(const QString& nombre)
{
    const auto mostrada = [&]() -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == nombre && w->isVisible())
                return w;
        return nullptr;
    };
    QWidget* ventana = mostrada();
    if (!ventana)
        return;
    // The window's closeEvent may refuse this; the search below then finds it still shown.
    ventana->close();
    atiende_eventos();
    // The search is by name again instead of reusing the pointer, because the close may have
    // deleted the window.
    if (mostrada())
        falla_prueba(QStringLiteral("La ventana %1 no se cerró").arg(nombre));
}

void pulsa_cierre(QWidget* ventana)
{
    QCloseEvent cierre;
    // The event is sent to the QWindow, not the widget, so it takes the platform window's close
    // path; the window must have a handle, so it must have been shown.
    QCoreApplication::sendEvent(ventana->windowHandle(), &cierre);
    atiende_eventos();
}

void cierra_por_el_sistema(QWidget* ventana)
{
    // Queued and then flushed, so Qt's modal blocking applies as it does to a real close box.
    QWindowSystemInterface::handleCloseEvent(ventana->windowHandle());
    QWindowSystemInterface::flushWindowSystemEvents();
    atiende_eventos();
}

bool muestra_activa(QWidget* ventana)
{
    ventana->show();
    ventana->activateWindow();
    // A window owned by another counts as active while its owner is (isActiveWindow): it is the
    // active window once the application's own active window is it.
    return QTest::qWaitForWindowActive(ventana) &&
           QTest::qWaitFor([ventana] { return QApplication::activeWindow() == ventana->window(); });
}

void espera_activa(QWidget* ventana)
{
    // The failure is recorded and the test goes on.
    if (!muestra_activa(ventana))
        falla_prueba(QStringLiteral("La ventana %1 no llegó a ser la activa").arg(ventana->objectName()));
}

std::unique_ptr<QWidget> principal_de_prueba()
{
    auto principal = std::make_unique<QWidget>();
    principal->setObjectName(QStringLiteral("MDICorvalin"));
    principal->setWindowTitle(QStringLiteral("Corvalin"));
    return principal;
}

QStringList etiquetas(const QWidget* marco)
{
    QStringList textos;
    // findChildren searches recursively, so labels nested in inner frames are included.
    for (const QLabel* l : marco->findChildren<QLabel*>())
        textos << l->text();
    return textos;
}

QStringList elementos(const QComboBox* lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->itemText(i);
    return textos;
}

QLabel* panel_estado(const QWidget* ventana, const QString& barra, int numero)
{
    // For example, numero 2 looks up the label "Panel2" inside the named status bar.
    return control_de<QLabel>(control_de<QStatusBar>(ventana, barra), QStringLiteral("Panel%1").arg(numero));
}

bool elige_de_lista(QComboBox* lista, const QString& texto)
{
    const int i = lista->findText(texto);
    if (i < 0)
        return false;
    lista->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, so it is emitted by hand; both run even when the
    // item was already current.
    emit lista->activated(i);
    return true;
}

void guarda_captura(QWidget* ventana, const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("CORVALIN_CAPTURAS");
    // When the variable is unset or the folder is missing, nothing is saved and nothing fails.
    if (carpeta.isEmpty() || !QDir(carpeta).exists())
        return;
    ventana->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

void da_foco(QWidget* campo)
{
    campo->setFocus();
    QTRY_VERIFY(campo->hasFocus());
    QApplication::processEvents();
}

void sustituye_y_sale(QWidget* campo, const QString& texto)
{
    // A date box is neither selected nor cleared here; teclea_y_sale types it from its first
    // place.
    if (!qobject_cast<CajaFecha*>(campo)) {
        da_foco(campo);
        // An editable combo box keeps its text in its line edit, so that is what gets selected.
        if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
        else if (auto* caja = qobject_cast<QLineEdit*>(campo))
            caja->selectAll();
        // Typing nothing would leave the selected text in place; Delete removes it.
        if (texto.isEmpty())
            QTest::keyClick(campo, Qt::Key_Delete);
    }
    teclea_y_sale(campo, texto);
    atiende_eventos();  // the check on leaving and what it queues in turn (a box, a cleared box)
}

void pulsa_boton(const QWidget* ventana, const char* nombre)
{
    QTest::mouseClick(control_de<QAbstractButton>(ventana, nombre), Qt::LeftButton);
    QApplication::processEvents();
}

void teclea_y_sale(QWidget* campo, const QString& texto)
{
    campo->setFocus();
    QTRY_VERIFY(campo->hasFocus());
    if (auto* fecha = qobject_cast<CajaFecha*>(campo))
        fecha->home(false);
    QTest::keyClicks(campo, texto);
    // Tab moves the focus to the next control, which runs the field's check on leaving.
    QTest::keyClick(campo, Qt::Key_Tab);
    QApplication::processEvents();
}

QRect parte_a_la_vista(const QWidget* control)
{
    const QWidget* ventana = control->window();
    QRect vista(control->mapTo(ventana, QPoint(0, 0)), control->size());
    // For example, a 100x30 control at (10,200) inside a viewport at (0,0) sized 300x210 leaves
    // (10,200) sized 100x10.
    for (const QWidget* w = control->parentWidget(); w && w != ventana; w = w->parentWidget())
        vista &= QRect(w->mapTo(ventana, QPoint(0, 0)), w->size());
    // The window's own rectangle clips last.
    return vista & ventana->rect();
}
