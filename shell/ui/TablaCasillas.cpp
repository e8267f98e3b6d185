/*
 * Reads, writes and checks the text of a bound control whatever its class: a combo box through its
 * current text, a date box through its own text and date calls, and anything else through its
 * "text" property. A binding fault ends in a std::logic_error naming the window.
 */
#include "shell/ui/TablaCasillas.h"
#include "shell/Validaciones.h"
#include "shell/ui/CajaFecha.h"
#include <QComboBox>
#include <QVariant>
#include <stdexcept>

namespace enlace {

QString texto(const QWidget* w)
{
    if (auto* lista = qobject_cast<const QComboBox*>(w))
        return lista->currentText();
    if (auto* fecha = qobject_cast<const CajaFecha*>(w))
        return fecha->texto();
    return w->property("text").toString();
}

void pon_texto(QWidget* w, const QString& valor)
{
    if (texto(w) == valor)
        return;
    if (auto* lista = qobject_cast<QComboBox*>(w)) {
        // An editable list takes any text. A fixed list selects the matching item instead, and a
        // text it lacks gives findText -1, which leaves no item selected.
        if (lista->isEditable())
            lista->setEditText(valor);
        else
            lista->setCurrentIndex(lista->findText(valor));
        return;
    }
    w->setProperty("text", valor);
}

QString lee(const QWidget* w, Conversion c)
{
    const QString t = texto(w);
    return c == Conversion::Nit ? normaliza_nit(t) : t;
}

bool es_caja_fecha(const QWidget* w) { return qobject_cast<const CajaFecha*>(w) != nullptr; }

void falla_enlace(const QWidget* ventana, const QString& que)
{
    const QString nombre = ventana ? ventana->objectName() : QString();
    throw std::logic_error(QStringLiteral("TablaCasillas (window \"%1\"): %2").arg(nombre, que).toStdString());
}

namespace {

CajaFecha* caja_fecha(const QWidget* w)
{
    auto* caja = qobject_cast<CajaFecha*>(const_cast<QWidget*>(w));
    // A null widget also fails here, with an empty window name and "(none)" as the box's name.
    if (!caja)
        falla_enlace(w ? w->window() : nullptr,
                     QStringLiteral("\"%1\" is no date box").arg(w ? w->objectName() : QStringLiteral("(none)")));
    return caja;
}

}  // namespace

QDate lee_fecha(const QWidget* w) { return caja_fecha(w)->fecha(); }

void pon_fecha(QWidget* w, const QDate& fecha) { caja_fecha(w)->muestra_fecha(fecha); }

QString rechazo(const QWidget* w, Conversion c)
{
    const QString t = texto(w);
    switch (c) {
    case Conversion::Monto:
        if (!t.isEmpty() && !valida_dato(t, QStringLiteral("C")))
            return QStringLiteral("Solo se deben ingresar valores númericos");
        break;
    case Conversion::Fecha:
        // An empty date box shows CajaFecha::vacia() rather than an empty string, so that text
        // counts as empty and passes.
        if (t != CajaFecha::vacia() && !valida_dato(t, QStringLiteral("D")))
            return QStringLiteral("No es una fecha válida, favor verifique");
        break;
    case Conversion::Texto:
    case Conversion::Nit:
        break;
    }
    return {};
}

}  // namespace enlace
