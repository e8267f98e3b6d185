#pragma once
#include "platform/Mensajes.h"

// Real message boxes.
class MensajesQt : public Mensajes {
public:
    Respuesta muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones) override;
};
