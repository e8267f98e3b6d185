#include "platform/FallaSinMostrar.h"
#include "platform/Contexto.h"
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>
#include <memory>

namespace {

struct FallaSinMostrar;

// Forgets the explanation when the user presses a key or a button: a new action begins.
class OlvidaAlActuar : public QObject {
public:
    explicit OlvidaAlActuar(FallaSinMostrar& falla) : falla_(falla) {}
    bool eventFilter(QObject*, QEvent* evento) override;

private:
    FallaSinMostrar& falla_;
};

struct FallaSinMostrar {
    QString explicacion;
    bool debida = false;  // a box owed to the user, not a mere explanation
    void (*muestra_debida)() = nullptr;
    std::unique_ptr<OlvidaAlActuar> vigia;
};

bool OlvidaAlActuar::eventFilter(QObject*, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Keys the program sends itself (an Enter turned into a Tab) are not the user's.
        if (evento->spontaneous() && !falla_.debida)
            falla_.explicacion.clear();
        break;
    default:
        break;
    }
    return false;
}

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
        r.vigia = std::make_unique<OlvidaAlActuar>(r);
        QCoreApplication::instance()->installEventFilter(r.vigia.get());
    }
    return r;
}

} // namespace

void anota_falla_sin_mostrar(const QString& explicacion)
{
    if (en_hilo_de_ventanas() && !registro().debida)
        registro().explicacion = explicacion;
}

bool anota_falla_debida(const QString& texto, void (*muestra)())
{
    if (!en_hilo_de_ventanas())
        return false;
    FallaSinMostrar& r = registro();
    r.muestra_debida = muestra;
    // A second box owed before the first was shown follows it in the same box.
    if (!r.debida)
        r.explicacion = texto;
    else if (!r.explicacion.contains(texto))
        r.explicacion += QStringLiteral("\n\n") + texto;
    r.debida = true;
    return true;
}

bool hay_falla_debida() { return en_hilo_de_ventanas() && registro().debida; }

void adelanta_falla_debida()
{
    if (hay_falla_debida() && registro().muestra_debida)
        registro().muestra_debida();
}

void olvida_explicacion()
{
    if (en_hilo_de_ventanas() && !registro().debida)
        registro().explicacion.clear();
}

QString toma_falla_sin_mostrar()
{
    if (!en_hilo_de_ventanas())
        return QString();
    FallaSinMostrar& r = registro();
    QString explicacion;
    std::swap(explicacion, r.explicacion);
    r.debida = false;
    return explicacion;
}
