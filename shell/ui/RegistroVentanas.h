#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

// The working windows the menu opens: one instance of each, modeless and without parent, so
// that disabling the main window leaves them alone, yet owned by the main window for the
// window system, so that they stay above it (see trae_al_frente). Asking for a window that is
// open brings it to the front as it stands, without loading it again; a closed window is
// created anew.
class RegistroVentanas {
public:
    using Fabrica = std::function<QWidget*()>;

    // Shows the window registered as `nombre`, creating it with `crea` when none is open.
    QWidget* muestra(const QString& nombre, const Fabrica& crea);

    // The window of a class, registered under its class name, which is also its object name.
    template <class Ventana>
    Ventana* muestra()
    {
        return static_cast<Ventana*>(
            muestra(QString::fromLatin1(Ventana::staticMetaObject.className()), [] { return new Ventana(); }));
    }

private:
    // The open window registered as `nombre`, or nullptr.
    QWidget* abierta(const QString& nombre) const;

    QHash<QString, QPointer<QWidget>> ventanas_;
};
