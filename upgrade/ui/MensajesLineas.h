#pragma once
#include "platform/ui/MensajesQt.h"

// The updater keeps its texts with a bare carriage return between lines; the real boxes
// break the line there.
class MensajesLineas : public MensajesQt {
public:
    Respuesta muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones) override
    {
        QString lineas = texto;
        lineas.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return MensajesQt::muestra(lineas, titulo, icono, botones);
    }
};
