#include "tests/support/ui/FinDeSesion.h"
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qsessionmanager_p.h>
#include <qpa/qplatformsessionmanager.h>
#include <utility>

namespace {

// The session manager's side, as the desktop's would answer and hear it.
class SesionGuion : public QPlatformSessionManager {
public:
    explicit SesionGuion(bool permite) : QPlatformSessionManager(QString(), QString()), permite_(permite) {}
    bool allowsInteraction() override { return permite_; }
    bool allowsErrorInteraction() override { return permite_; }
    void release() override { respuestas << QStringLiteral("release"); }
    void cancel() override { respuestas << QStringLiteral("cancel"); }

    QStringList respuestas;

private:
    bool permite_;
};

} // namespace

QStringList termina_sesion(bool permite_preguntar)
{
    // The program's session manager speaks to the scripted one for this request only.
    QGuiApplicationPrivate* aplicacion = QGuiApplicationPrivate::instance();
    auto* sesion = static_cast<QSessionManagerPrivate*>(QObjectPrivate::get(aplicacion->session_manager));
    SesionGuion guion(permite_preguntar);
    struct Devuelve {
        QSessionManagerPrivate* sesion;
        QPlatformSessionManager* propio;
        ~Devuelve() { sesion->platformSessionManager = propio; }
    } devuelve{sesion, std::exchange(sesion->platformSessionManager, &guion)};
    aplicacion->commitData();
    return guion.respuestas;
}
