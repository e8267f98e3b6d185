#include "tests/support/ui/VentanaPrueba.h"
#include "shell/ui/CajaFecha.h"
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QTest>
#include <QWidget>

void atiende_eventos()
{
    // A served event may queue another (a check that gives the focus back): a few rounds.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

bool muestra_activa(QWidget* ventana)
{
    ventana->show();
    ventana->activateWindow();
    return QTest::qWaitForWindowActive(ventana);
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
    const auto* b = ventana->findChild<QStatusBar*>(barra);
    return b ? b->findChild<QLabel*>(QStringLiteral("Panel%1").arg(numero)) : nullptr;
}

void guarda_captura(QWidget* ventana, const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("CORVALIN_CAPTURAS");
    if (carpeta.isEmpty() || !QDir(carpeta).exists())
        return;
    ventana->grab().save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
}

void teclea_y_sale(QWidget* campo, const QString& texto)
{
    campo->setFocus();
    QTRY_VERIFY(campo->hasFocus());
    if (auto* fecha = qobject_cast<CajaFecha*>(campo))
        fecha->home(false);
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
    QApplication::processEvents();
}
