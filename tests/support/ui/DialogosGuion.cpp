#include "tests/support/ui/DialogosGuion.h"
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

int DialogosGuion::ejecuta(QDialog& ventana)
{
    modales << ventana.objectName();
    if (acciones_.isEmpty()) {
        inesperados << ventana.objectName();
        return QDialog::Rejected;
    }
    return acciones_.dequeue()(ventana);
}

QString DialogosGuion::elige_carpeta(const QString& titulo, const QString&)
{
    pedidos << titulo;
    return carpetas_.isEmpty() ? QString() : carpetas_.dequeue();
}

QString DialogosGuion::elige_archivo(const QString& titulo, const QString&, const QString&)
{
    pedidos << titulo;
    return archivos_.isEmpty() ? QString() : archivos_.dequeue();
}

QString DialogosGuion::elige_destino(const QString& titulo, const QString&, const QString&)
{
    pedidos << titulo;
    return destinos_.isEmpty() ? QString() : destinos_.dequeue();
}

void DialogosGuion::ejecuta_ventana(QWidget& ventana, QWidget* sobre)
{
    modales << ventana.objectName();
    duenios << (sobre ? sobre->window()->objectName() : QString());
    QPointer<QWidget> vigilada(&ventana);
    ventana.setWindowModality(Qt::ApplicationModal);
    ventana.show();
    ventana.activateWindow();
    QTest::qWaitForWindowActive(&ventana);
    if (acciones_ventana_.isEmpty())
        inesperados << ventana.objectName();
    else
        acciones_ventana_.dequeue()(ventana);
    if (vigilada) {
        vigilada->close();
        if (vigilada)
            vigilada->setWindowModality(Qt::NonModal);
    }
    QApplication::processEvents();
}
