#pragma once
#include <QString>
#include <initializer_list>
#include <utility>

// The boxes the three declaration models share, as a computed declaration shows them: a test
// names only those it cares about ({.nit = ..., .renta = ...}); the others stay empty, and the
// boxes of one declaration kind follow as {&Modelo::Casilla45, "500"} pairs.
struct CasillasComunes {
    QString nit;          // Casilla3
    QString renta;        // casilla21: net income from this employer
    QString otro_nit;     // Casilla22: other employer 1
    QString otro_nombre;  // Casilla23
    QString otra_renta;   // casilla24
    QString total_renta;  // Casilla31
    QString deducciones;  // Casilla39
    QString imponible;    // Casilla40
    QString impuesto;     // Casilla42
};

template <class Modelo>
Modelo con_casillas(const CasillasComunes& c, std::initializer_list<std::pair<QString Modelo::*, const char*>> propias = {})
{
    Modelo m;
    m.Casilla3 = c.nit;
    m.casilla21 = c.renta;
    m.Casilla22 = c.otro_nit;
    m.Casilla23 = c.otro_nombre;
    m.casilla24 = c.otra_renta;
    m.Casilla31 = c.total_renta;
    m.Casilla39 = c.deducciones;
    m.Casilla40 = c.imponible;
    m.Casilla42 = c.impuesto;
    for (const auto& [casilla, texto] : propias)
        m.*casilla = QString::fromUtf8(texto);
    return m;
}
