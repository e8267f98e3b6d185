/*
 * Implements the scripted message boxes. muestra records each box, takes the next queued answer
 * and checks it against the box's buttons with ofrece. revisa_sin_usar, run by olvida and by the
 * destructor, reports answers that were never taken.
 */
#include "tests/support/MensajesGuion.h"
#include "tests/support/FallaPrueba.h"
#include <QStringList>

namespace {

bool ofrece(Botones botones, Respuesta r)
{
    switch (botones) {
    case Botones::Aceptar:
        return r == Respuesta::Aceptar;
    case Botones::AceptarCancelar:
        return r == Respuesta::Aceptar || r == Respuesta::Cancelar;
    case Botones::SiNo:
        return r == Respuesta::Si || r == Respuesta::No;
    case Botones::SiNoCancelar:
        return r == Respuesta::Si || r == Respuesta::No || r == Respuesta::Cancelar;
    }
    return false;
}

} // namespace

Respuesta MensajesGuion::muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones)
{
    const Caja caja{texto, titulo, icono, botones};
    // Recorded before any check, so cajas() also holds the boxes that failed the test.
    cajas_ << caja;
    if (!respuestas_.isEmpty()) {
        // Dequeued even when it does not fit, so a wrong answer is not handed on to the next box.
        const Guion g = respuestas_.dequeue();
        const Respuesta r = g.respuesta;
        if (ofrece(botones, r)) {
            if (g.mientras)
                g.mientras();
            return r;
        }
        inesperadas_ << caja;
        falla_prueba(QStringLiteral("La caja \"%1\" no ofrece la respuesta del guion").arg(texto));
    } else if (botones == Botones::Aceptar) {
        return Respuesta::Aceptar;  // a notice has one answer: the test checks its text afterwards
    } else {
        inesperadas_ << caja;
        falla_prueba(QStringLiteral("Pregunta sin respuesta en el guion: \"%1\"").arg(texto));
    }
    // The answer that changes least, so the rest of the test does no harm.
    return botones == Botones::Aceptar ? Respuesta::Aceptar : botones == Botones::AceptarCancelar ? Respuesta::Cancelar : Respuesta::No;
}

QStringList MensajesGuion::textos() const
{
    QStringList t;
    for (const Caja& c : cajas_)
        t << c.texto;
    return t;
}

void MensajesGuion::olvida()
{
    revisa_sin_usar();
    cajas_.clear();
    inesperadas_.clear();
}

void MensajesGuion::revisa_sin_usar()
{
    if (respuestas_.isEmpty())
        return;
    const int sin_usar = respuestas_.size();
    // Cleared so the destructor does not report the same answers a second time.
    respuestas_.clear();
    // When the test has already failed, that earlier failure stays the only one reported.
    if (!prueba_ya_fallo())
        falla_prueba(QStringLiteral("El guion tiene %1 respuesta(s) que ninguna caja pidió; la última caja fue: \"%2\"")
                         .arg(sin_usar)
                         .arg(cajas_.isEmpty() ? QString() : cajas_.constLast().texto));
}
