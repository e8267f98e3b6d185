/*
 * A date box built on a fixed "99/99/9999" mask that converts between the typed text and QDate.
 */
#include "shell/ui/CajaFecha.h"
#include "shell/Fechas.h"

CajaFecha::CajaFecha(QWidget* padre) : CajaMascara(QStringLiteral("99/99/9999"), padre) {}

QDate CajaFecha::fecha() const
{
    // An empty box gives an invalid date without parsing "__/__/____".
    return esta_vacia() ? QDate() : fecha_de_texto(texto());
}

void CajaFecha::muestra_fecha(const QDate& fecha)
{
    if (fecha.isValid())
        setText(texto_de_fecha(fecha));
    else
        reinicia();
}
