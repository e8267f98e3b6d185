#include "shell/Avisos.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"

void avisa(const QString& texto, Icono icono)
{
    ctx().mensajes->muestra(texto, titulo_corvalin(), icono, Botones::Aceptar);
}

void muestra_error_bd(const ErrorBD& error)
{
    ctx().mensajes->muestra(error.descripcion(), titulo_aplicacion(), Icono::Ninguno, Botones::Aceptar);
}

bool atrapa_error_bd(const std::function<void()>& trabajo)
{
    try {
        trabajo();
        return true;
    } catch (const ErrorBD& e) {
        muestra_error_bd(e);
        return false;
    }
}
