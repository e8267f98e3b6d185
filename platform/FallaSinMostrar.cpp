#include "platform/FallaSinMostrar.h"
#include "platform/Contexto.h"
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <memory>

namespace {

// Forgets the explanation when the user presses a key or a button: a new action begins.
class OlvidaAlActuar : public QObject {
public:
    explicit OlvidaAlActuar(QString& explicacion) : explicacion_(explicacion) {}
    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Keys the program sends itself (an Enter turned into a Tab) are not the user's.
            if (evento->spontaneous())
                explicacion_.clear();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QString& explicacion_;
};

struct FallaSinMostrar {
    QString explicacion;
    std::unique_ptr<OlvidaAlActuar> vigia;
};

// Boxes are shown on the application's thread: work on any other keeps its failures to itself.
bool en_hilo_de_ventanas()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return hay_contexto() && (!app || QThread::currentThread() == app->thread());
}

FallaSinMostrar& registro()
{
    FallaSinMostrar& r = ctx().estados.de<FallaSinMostrar>();
    if (!r.vigia && QCoreApplication::instance()) {
        r.vigia = std::make_unique<OlvidaAlActuar>(r.explicacion);
        QCoreApplication::instance()->installEventFilter(r.vigia.get());
    }
    return r;
}

} // namespace

void anota_falla_sin_mostrar(const QString& explicacion)
{
    if (en_hilo_de_ventanas())
        registro().explicacion = explicacion;
}

QString toma_falla_sin_mostrar()
{
    if (!en_hilo_de_ventanas())
        return QString();
    QString explicacion;
    std::swap(explicacion, registro().explicacion);
    return explicacion;
}
