#pragma once
#include "platform/Mensajes.h"
#include <QList>
#include <QQueue>
#include <QString>

// Scripted message boxes: every box is recorded exactly as shown; questions are answered
// from a queue. A question with no answer queued is an unexpected box.
class MensajesGuion : public Mensajes {
public:
    struct Caja {
        QString texto;
        QString titulo;
        Icono icono;
        Botones botones;
    };

    Respuesta muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones) override;

    void responde(Respuesta r) { respuestas_.enqueue(r); }
    const QList<Caja>& cajas() const { return cajas_; }
    const QList<Caja>& inesperadas() const { return inesperadas_; }
    QStringList textos() const;
    void olvida() { cajas_.clear(); inesperadas_.clear(); respuestas_.clear(); }

private:
    QList<Caja> cajas_;
    QList<Caja> inesperadas_;
    QQueue<Respuesta> respuestas_;
};
