/*
 * Holds the installed context in one file-level pointer: ctx() aborts with a message when none is
 * installed, and clave_bd falls back to the fixed default when there is no context, no settings or
 * an empty setting.
 */
#include "platform/Contexto.h"
#include "platform/Ajustes.h"
#include <cstdio>
#include <cstdlib>

namespace {
Contexto* actual = nullptr;
}

Contexto& ctx()
{
    if (!actual) {
        std::fputs("Corvalin: no application context installed\n", stderr);
        std::abort();
    }
    return *actual;
}

void instala_contexto(Contexto* contexto) { actual = contexto; }

bool hay_contexto() { return actual != nullptr; }

QString clave_bd_por_defecto() { return QStringLiteral("Crv4l1nIsr7"); }

QString clave_bd()
{
    if (!actual || !actual->ajustes)
        return clave_bd_por_defecto();
    const QString clave = actual->ajustes->clave_bd();
    return clave.isEmpty() ? clave_bd_por_defecto() : clave;
}
