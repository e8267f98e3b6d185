#include "shell/ui/CajaFecha.h"
#include "shell/Fechas.h"
#include <QKeyEvent>

namespace {
const QString mascara = QStringLiteral("99/99/9999;_");
}

CajaFecha::CajaFecha(QWidget* padre) : QLineEdit(padre)
{
    setInputMask(mascara);
}

void CajaFecha::reinicia()
{
    setInputMask(QString());
    setText(QString());
    setInputMask(mascara);
}

QDate CajaFecha::fecha() const
{
    return esta_vacia() ? QDate() : fecha_de_texto(texto());
}

void CajaFecha::muestra_fecha(const QDate& fecha)
{
    if (fecha.isValid())
        setText(texto_de_fecha(fecha));
    else
        reinicia();
}

void CajaFecha::keyPressEvent(QKeyEvent* evento)
{
    // A click into an empty box leaves the cursor where it landed; typed there, the mask would
    // keep only the digits that fit after it. An empty box is filled from its first place.
    const QString tecla = evento->text();
    if (esta_vacia() && !tecla.isEmpty() && tecla.at(0).isPrint())
        setCursorPosition(0);
    QLineEdit::keyPressEvent(evento);
}
