#include "platform/ui/DocumentosQt.h"
#include "platform/ui/VisorAyuda.h"
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

DocumentosQt::~DocumentosQt() { delete visor_; }

bool DocumentosQt::abre(const QString& ruta) { return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)); }

bool DocumentosQt::abre_ayuda(const QString& ruta, const QString& pagina, QWidget* junto_a)
{
    if (!visor_)
        visor_ = new VisorAyuda;
    // Over a modal window the help must take input too: it is then modal itself, and the
    // window under it goes on once the help is closed.
    const QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modo = modal && modal != visor_ ? Qt::ApplicationModal : Qt::NonModal;
    if (visor_->windowModality() != modo && !(modal == visor_)) {
        visor_->hide();
        visor_->setWindowModality(modo);
    }
    // Beside the window it explains; F1 in the help itself leaves it where it is.
    return visor_->muestra(ruta, pagina, visor_->isActiveWindow() ? nullptr : junto_a);
}
