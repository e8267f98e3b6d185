#include "shell/ui/CajaFecha.h"
#include "shell/Fechas.h"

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
