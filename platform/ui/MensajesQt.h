#pragma once
#include "platform/Mensajes.h"
#include <memory>

// Real message boxes. Each opens over the active window or, when for a moment none is active,
// over the window the user last worked in: a box with no window under it may open behind the
// others, where the user never sees it.
class MensajesQt : public Mensajes {
public:
    MensajesQt();
    ~MensajesQt() override;
    Respuesta muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones) override;

private:
    class Vigia;
    std::unique_ptr<Vigia> vigia_;
};
