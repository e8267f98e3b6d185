#pragma once
#include "platform/Mensajes.h"
#include <QList>
#include <QQueue>
#include <QString>
#include <functional>

// Scripted message boxes: every box is recorded exactly as shown; boxes take their answers from
// a queue, in order. A question (a box with a choice) with no answer queued, or an answer the
// box does not offer, fails the test; a notice with nothing queued is answered with its button.
// An answer scripted and never asked for fails the test too (when forgotten or at the end): the
// box the test meant to answer did not come.
class MensajesGuion : public Mensajes {
public:
    MensajesGuion() = default;
    MensajesGuion(const MensajesGuion&) = delete;
    MensajesGuion& operator=(const MensajesGuion&) = delete;
    ~MensajesGuion() override { revisa_sin_usar(); }

    struct Caja {
        QString texto;
        QString titulo;
        Icono icono;
        Botones botones;
    };

    Respuesta muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones) override;

    void responde(Respuesta r) { respuestas_.enqueue({r, {}}); }
    // The same, and `mientras` runs while the box is open, before it is answered: what happens
    // elsewhere (another copy of the program at work) while the user reads the question.
    void responde(Respuesta r, std::function<void()> mientras) { respuestas_.enqueue({r, std::move(mientras)}); }
    const QList<Caja>& cajas() const { return cajas_; }
    const QList<Caja>& inesperadas() const { return inesperadas_; }
    QStringList textos() const;
    // Forgets the boxes shown so far; answers still queued fail the test.
    void olvida();

private:
    void revisa_sin_usar();
    QList<Caja> cajas_;
    QList<Caja> inesperadas_;
    struct Guion {
        Respuesta respuesta;
        std::function<void()> mientras;
    };
    QQueue<Guion> respuestas_;
};
