#include "shell/Avisos.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/FallaSinMostrar.h"
#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <new>
#include <utility>

namespace {

// The texts of the boxes shown in the event being handled, forgotten when the event loop turns
// again: a failure a box has told is not told again in the same event (a window that reads the
// same file twice as it opens meets the same failure twice). A box's own loop, while it is open,
// is still within the event that showed it.
struct CajasDelEvento {
    QStringList textos;
    int abiertas = 0;
    bool olvido_pedido = false;
    int avisos = 0;  // every notice shown, never forgotten
};

bool en_hilo_de_ventanas()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

CajasDelEvento& cajas_del_evento() { return ctx().estados.de<CajasDelEvento>(); }

void pide_olvido()
{
    if (std::exchange(cajas_del_evento().olvido_pedido, true))
        return;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (!hay_contexto())
            return;
        CajasDelEvento& cajas = cajas_del_evento();
        cajas.olvido_pedido = false;
        // Turned by an open box's loop: asked again when the box closes.
        if (cajas.abiertas == 0)
            cajas.textos.clear();
    });
}

Respuesta caja(const QString& texto, const QString& titulo, Icono icono, Botones botones)
{
    if (!en_hilo_de_ventanas())
        return ctx().mensajes->muestra(texto, titulo, icono, botones);
    cajas_del_evento().textos << texto;
    ++cajas_del_evento().abiertas;
    if (botones == Botones::Aceptar)
        ++cajas_del_evento().avisos;
    struct Cierra {
        ~Cierra()
        {
            --cajas_del_evento().abiertas;
            pide_olvido();
        }
    } cierra;
    return ctx().mensajes->muestra(texto, titulo, icono, botones);
}

bool ya_mostrada(const QString& falla)
{
    if (!en_hilo_de_ventanas())
        return false;
    const QStringList& textos = cajas_del_evento().textos;
    return std::any_of(textos.begin(), textos.end(), [&](const QString& t) { return t.contains(falla); });
}

// The box still owed about a failure, on its own, unless `siguiente` (the box about to be shown)
// or a box already shown in this event says it.
void muestra_falla_debida_antes_de(const QString& siguiente)
{
    if (!hay_falla_debida())
        return;
    const QString debida = toma_falla_sin_mostrar();
    if (!siguiente.contains(debida) && !ya_mostrada(debida))
        caja(debida, titulo_aplicacion(), Icono::Ninguno, Botones::Aceptar);
}

// Every box below shows what the user needs of a failure not shown yet, or comes after it.
Respuesta muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones)
{
    muestra_falla_debida_antes_de(texto);
    toma_falla_sin_mostrar();
    return caja(texto, titulo, icono, botones);
}

void deja(const QString& texto)
{
    if (ya_mostrada(texto))
        return;
    if (!anota_falla_debida(texto, &muestra_falla_debida)) {
        caja(texto, titulo_aplicacion(), Icono::Ninguno, Botones::Aceptar);
        return;
    }
    // The window's text comes within the same event; a modal window, chooser or report opened
    // first has its layer show the box before it (adelanta_falla_debida); failing both, the box
    // is shown as the event ends, never lost.
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(0, app, [] {
            if (hay_contexto())
                muestra_falla_debida();
        });
}

} // namespace

void muestra_falla_debida() { muestra_falla_debida_antes_de(QString()); }

int avisos_mostrados() { return hay_contexto() && en_hilo_de_ventanas() ? cajas_del_evento().avisos : 0; }

void avisa(const QString& texto, Icono icono, const QString& titulo)
{
    muestra(texto, titulo, icono, Botones::Aceptar);
}

void avisa_falla_bd(const QString& texto, Icono icono, const QString& titulo)
{
    const QString explicacion = toma_falla_sin_mostrar();
    const bool explica = !explicacion.isEmpty() && !ya_mostrada(explicacion);
    caja(explica ? texto + QStringLiteral("\n\n") + explicacion : texto, titulo, icono, Botones::Aceptar);
}

bool confirma(const QString& texto, Botones botones, const QString& titulo)
{
    const Respuesta r = pregunta(texto, botones, titulo);
    return r == Respuesta::Aceptar || r == Respuesta::Si;
}

Respuesta pregunta(const QString& texto, Botones botones, const QString& titulo)
{
    return muestra(texto, titulo, Icono::Ninguno, botones);
}

void muestra_error_bd(const ErrorBD& error)
{
    muestra(error.descripcion(), titulo_aplicacion(), Icono::Ninguno, Botones::Aceptar);
}

void muestra_error_transaccion(const ErrorBD& error)
{
    muestra(QStringLiteral("Error:") + error.descripcion(), titulo_aplicacion(), Icono::Ninguno, Botones::Aceptar);
}

void deja_error_bd(const ErrorBD& error) { deja(error.descripcion()); }

void deja_error_transaccion(const ErrorBD& error) { deja(QStringLiteral("Error:") + error.descripcion()); }

void muestra_error_inesperado(const QString& que)
{
    muestra(QStringLiteral("La operación no se pudo completar por un error interno del programa:\n") + que,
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
