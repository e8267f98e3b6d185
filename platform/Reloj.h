/*
 * Reloj reads the system date and time through virtual calls. RelojFijo answers with a set date,
 * and ahora() joins it to a set hour.
 */
#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

// The system date and time; tests fix them.
class Reloj {
public:
    virtual ~Reloj() = default;
    virtual QDate hoy() const { return QDate::currentDate(); }
    // Local date and time.
    virtual QDateTime ahora() const { return QDateTime::currentDateTime(); }
};

class RelojFijo : public Reloj {
public:
    explicit RelojFijo(QDate fecha) : fecha_(fecha) {}
    QDate hoy() const override { return fecha_; }
    QDateTime ahora() const override { return QDateTime(fecha_, hora_); }
    void fija(QDate fecha) { fecha_ = fecha; }
    void fija_hora(QTime hora) { hora_ = hora; }

private:
    QDate fecha_;
    // Midnight until fija_hora is called, so ahora() starts at the first moment of the date.
    QTime hora_{0, 0};
};
