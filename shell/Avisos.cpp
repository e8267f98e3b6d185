#include "shell/Avisos.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include <exception>
#include <new>

void avisa(const QString& texto, Icono icono, const QString& titulo)
{
    ctx().mensajes->muestra(texto, titulo, icono, Botones::Aceptar);
}

bool confirma(const QString& texto, Botones botones, const QString& titulo)
{
    const Respuesta r = ctx().mensajes->muestra(texto, titulo, Icono::Ninguno, botones);
    return r == Respuesta::Aceptar || r == Respuesta::Si;
}

void muestra_error_bd(const ErrorBD& error)
{
    ctx().mensajes->muestra(error.descripcion(), titulo_aplicacion(), Icono::Ninguno, Botones::Aceptar);
}

void muestra_error_transaccion(const ErrorBD& error)
{
    ctx().mensajes->muestra(QStringLiteral("Error:") + error.descripcion(), titulo_aplicacion(), Icono::Ninguno, Botones::Aceptar);
}

void muestra_error_inesperado(const QString& que)
{
    ctx().mensajes->muestra(QStringLiteral("La operación no se pudo completar por un error interno del programa:\n") + que,
                            titulo_aplicacion(), Icono::Critico, Botones::Aceptar);
}

bool atrapa_errores(const std::function<void()>& trabajo)
{
    try {
        trabajo();
        return true;
    } catch (const ErrorBD& e) {
        muestra_error_bd(e);
    } catch (const std::bad_alloc&) {
        muestra_error_inesperado(QStringLiteral("no hay memoria suficiente"));
    } catch (const std::exception& e) {
        muestra_error_inesperado(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        muestra_error_inesperado(QStringLiteral("error desconocido"));
    }
    return false;
}
