#include "shell/ui/ValidacionAlSalir.h"
#include "shell/Avisos.h"
#include <QAbstractButton>
#include <QFocusEvent>
#include <QScopedValueRollback>
#include <QWidget>

ValidacionAlSalir::ValidacionAlSalir(QObject* padre) : QObject(padre) {}

void ValidacionAlSalir::vigila(QWidget* campo, Comprobacion comprobacion)
{
    comprobaciones_.insert(campo, std::move(comprobacion));
    campo->installEventFilter(this);
    connect(campo, &QObject::destroyed, this, [this](QObject* o) { comprobaciones_.remove(o); });
}

void ValidacionAlSalir::comprueba_y_ejecuta(QAbstractButton* boton, std::function<void()> accion, std::function<void()> si_lo_apagan)
{
    connect(boton, &QAbstractButton::clicked, this,
            [this, boton = QPointer<QAbstractButton>(boton), accion = std::move(accion), si_lo_apagan = std::move(si_lo_apagan)] {
                // A refused check has said why. One that passed may have disabled the button it
                // was clicked through (a changed amount turns Grabar off until Calcular): then
                // the click does nothing but what `si_lo_apagan` says, when no check has said it.
                const int avisos = avisos_mostrados();
                if (!resuelve_pendientes() || !boton)
                    return;
                if (boton->isEnabled())
                    atrapa_errores(accion);
                else if (si_lo_apagan && avisos_mostrados() == avisos)
                    atrapa_errores(si_lo_apagan);
            });
}

bool ValidacionAlSalir::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::FocusOut || en_curso_ || !comprobaciones_.contains(objeto))
        return false;
    const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
    if (razon == Qt::PopupFocusReason || razon == Qt::ActiveWindowFocusReason)
        return false;
    auto* campo = static_cast<QWidget*>(objeto);
    if (!pendientes_.contains(campo)) {
        pendientes_ << campo;
        QMetaObject::invokeMethod(this, &ValidacionAlSalir::resuelve_pendientes, Qt::QueuedConnection);
    }
    return false;
}

bool ValidacionAlSalir::resuelve_pendientes()
{
    if (en_curso_)
        return false;
    while (!pendientes_.isEmpty()) {
        const QPointer<QWidget> campo = pendientes_.takeFirst();
        // A window closed meanwhile has nothing left to check.
        if (!campo || !campo->isVisible() || !comprobaciones_.contains(campo))
            continue;
        const Comprobacion comprobacion = comprobaciones_.value(campo);
        bool admitido = true;
        {
            // Reset on every way out, so that no failure can switch off the later checks.
            const QScopedValueRollback<bool> en_curso(en_curso_, true);
            // A check that fails says so and lets the user go on.
            atrapa_errores([&] { admitido = comprobacion(); });
            if (!admitido && campo)
                campo->setFocus(Qt::OtherFocusReason);
        }
        if (!admitido) {
            pendientes_.clear();
            return false;
        }
    }
    return true;
}

bool ValidacionAlSalir::resuelve_al_dejar(QWidget* ventana)
{
    // The field itself, or the list whose line edit has the focus.
    for (QWidget* w = ventana->focusWidget(); w && w != ventana; w = w->parentWidget()) {
        if (!comprobaciones_.contains(w))
            continue;
        if (!pendientes_.contains(w))
            pendientes_ << w;
        break;
    }
    return resuelve_pendientes();
}

void ValidacionAlSalir::en_espera(const std::function<void()>& trabajo)
{
    const QScopedValueRollback<bool> en_curso(en_curso_, true);
    trabajo();
}
