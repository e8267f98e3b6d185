#pragma once
#include <QDate>

// The system date; tests fix it.
class Reloj {
public:
    virtual ~Reloj() = default;
    virtual QDate hoy() const { return QDate::currentDate(); }
};

class RelojFijo : public Reloj {
public:
    explicit RelojFijo(QDate fecha) : fecha_(fecha) {}
    QDate hoy() const override { return fecha_; }
    void fija(QDate fecha) { fecha_ = fecha; }

private:
    QDate fecha_;
};
