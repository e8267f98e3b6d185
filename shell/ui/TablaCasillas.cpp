#include "shell/ui/TablaCasillas.h"
#include "shell/Validaciones.h"
#include "shell/ui/CajaFecha.h"
#include <QComboBox>
#include <QVariant>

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
    return c == Conversion::Nit ? t.trimmed().toUpper() : t;
}

QDate lee_fecha(const QWidget* w)
{
    auto* caja = qobject_cast<const CajaFecha*>(w);
    Q_ASSERT(caja);
    return caja->fecha();
}

void pon_fecha(QWidget* w, const QDate& fecha)
{
    auto* caja = qobject_cast<CajaFecha*>(w);
    Q_ASSERT(caja);
    caja->muestra_fecha(fecha);
}

QString rechazo(const QWidget* w, Conversion c)
{
    const QString t = texto(w);
    switch (c) {
    case Conversion::Monto:
        if (!t.isEmpty() && !valida_dato(t, QStringLiteral("C")))
            return QStringLiteral("Solo se deben ingresar valores númericos");
        break;
    case Conversion::Fecha:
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
