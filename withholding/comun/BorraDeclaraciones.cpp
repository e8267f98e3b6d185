/*
 * Deletes the working agent's update or final declaration of an employee on a year connection,
 * then that agent's other-employer rows of the matching status.
 */
#include "withholding/comun/BorraDeclaraciones.h"
#include "platform/Conexion.h"
#include "platform/Contexto.h"

namespace {

// The table and the status come from the two routines below, never from input.
int borra_en(Conexion& anio, const char* borra_declaracion, const char* estado, const QString& nit_sujeto)
{
    const QString& agente = ctx().estado.nit_agente_actual;
    const int borradas = anio.ejecuta({QString::fromLatin1(borra_declaracion), {nit_sujeto, agente}});
    // The other-employer rows go even when no declaration row was found.
    anio.ejecuta({QStringLiteral("DELETE FROM otro_patrono_proye WHERE nit_sujeto = ? AND nit_agente = ? AND status = ?"),
                  {nit_sujeto, agente, QString::fromLatin1(estado)}});
    // Only the declaration rows count; the other-employer rows removed are not returned.
    return borradas;
}

} // namespace

int borra_actualizada_en(Conexion& anio, const QString& nit_sujeto)
{
    return borra_en(anio, "DELETE FROM actualizada WHERE nit_sujeto = ? AND nit_agente = ?", "A", nit_sujeto);
}

int borra_definitiva_en(Conexion& anio, const QString& nit_sujeto)
{
    return borra_en(anio, "DELETE FROM definitiva WHERE nit_sujeto = ? AND nit_agente = ?", "D", nit_sujeto);
}
