#include "platform/ui/DialogosQt.h"
#include "platform/ui/DuenioVentana.h"
#include "platform/ui/FechasEnEspanol.h"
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

// Qt's own file browser over the active window, its dates in Spanish (a browser of the
// desktop's, where there is one, keeps the desktop's): the chosen path, or the empty text when
// the user cancels.
QString elige_con_explorador(const QString& titulo, const QString& inicial, const QString& filtro,
                             QFileDialog::FileMode modo, QFileDialog::AcceptMode aceptar = QFileDialog::AcceptOpen)
{
    QFileDialog explorador(QApplication::activeWindow(), titulo, inicial, filtro);
    explorador.setFileMode(modo);
    explorador.setAcceptMode(aceptar);
    if (modo == QFileDialog::Directory)
        explorador.setOption(QFileDialog::ShowDirsOnly);
    explorador.setProxyModel(new FechasEnEspanol(&explorador));
    if (explorador.exec() != QDialog::Accepted)
        return {};
    return explorador.selectedFiles().value(0);
}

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
    return elige_con_explorador(titulo, inicial, QString(), QFileDialog::Directory);
}

QString DialogosQt::pide_archivo(const QString& titulo, const QString& filtro, const QString& inicial)
{
    return elige_con_explorador(titulo, inicial, filtro, QFileDialog::ExistingFile);
}

QString DialogosQt::pide_destino(const QString& titulo, const QString& filtro, const QString& inicial)
{
    return elige_con_explorador(titulo, inicial, filtro, QFileDialog::AnyFile, QFileDialog::AcceptSave);
}
