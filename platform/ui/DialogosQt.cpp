#include "platform/ui/DialogosQt.h"
#include "platform/ui/DuenioVentana.h"
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QPointer>
#include <QWindow>

namespace {

// Ends the modal loop when the window is hidden (closed) or destroyed.
class FinDeVentana : public QObject {
public:
    FinDeVentana(QWidget& ventana, QEventLoop& bucle) : bucle_(bucle)
    {
        ventana.installEventFilter(this);
        connect(&ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::Hide)
            bucle_.quit();
        return false;
    }

private:
    QEventLoop& bucle_;
};

} // namespace

int DialogosQt::abre_modal(QDialog& ventana) { return ventana.exec(); }

void DialogosQt::abre_ventana_modal(QWidget& ventana, QWidget* sobre)
{
    QPointer<QWidget> vigilada(&ventana);
    ventana.setWindowModality(Qt::ApplicationModal);
    QEventLoop bucle;
    FinDeVentana fin(ventana, bucle);
    muestra_sobre(&ventana, sobre);  // it stands over the window that waits for it
    ventana.raise();
    ventana.activateWindow();
    if (vigilada && vigilada->isVisible())
        bucle.exec(QEventLoop::DialogExec);
    if (vigilada)
        vigilada->setWindowModality(Qt::NonModal);
}

QString DialogosQt::pide_carpeta(const QString& titulo, const QString& inicial)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, inicial);
}

QString DialogosQt::pide_archivo(const QString& titulo, const QString& filtro, const QString& inicial)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, inicial, filtro);
}

QString DialogosQt::pide_destino(const QString& titulo, const QString& filtro, const QString& inicial)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, inicial, filtro);
}
