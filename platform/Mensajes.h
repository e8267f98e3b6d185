#pragma once
#include <QString>

enum class Icono { Ninguno, Critico, Exclamacion, Informacion, Pregunta };
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar };
enum class Respuesta { Aceptar, Cancelar, Si, No };

// Message boxes. The text, title and icon are shown exactly as given. A Yes/No question must be
// answered: Escape and the window's close button leave it up. Where Cancel is offered they
// answer Cancel; a notice takes them as its OK.
class Mensajes {
public:
    virtual ~Mensajes() = default;
    virtual Respuesta muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones) = 0;
};

// Title of the boxes that have no title of their own.
inline QString titulo_aplicacion() { return QStringLiteral("PlurexISR"); }
// Title of nearly every other box.
inline QString titulo_corvalin() { return QStringLiteral("Corvalin"); }
