#include "tests/support/MensajesGuion.h"
#include <QStringList>

Respuesta MensajesGuion::muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones)
{
    const Caja caja{texto, titulo, icono, botones};
    cajas_ << caja;
    if (!respuestas_.isEmpty())
        return respuestas_.dequeue();
    if (botones == Botones::Aceptar)
        return Respuesta::Aceptar;
    inesperadas_ << caja;
    return botones == Botones::AceptarCancelar ? Respuesta::Cancelar : Respuesta::No;
}

QStringList MensajesGuion::textos() const
{
    QStringList t;
    for (const Caja& c : cajas_)
        t << c.texto;
    return t;
}
