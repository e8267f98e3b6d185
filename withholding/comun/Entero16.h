#pragma once
#include <QDate>
#include <QtGlobal>
#include <stdexcept>

// The whole-number steps of the tax computations keep the signed 16-bit range they always had.
// Leaving it is this error, never a value that wrapped round.
class DesbordamientoEntero : public std::overflow_error {
public:
    DesbordamientoEntero() : std::overflow_error("desbordamiento de entero de 16 bits") {}
};

inline qint16 i16(qint64 valor)
{
    if (valor < -32768 || valor > 32767)
        throw DesbordamientoEntero();
    return static_cast<qint16>(valor);
}
inline qint16 suma16(qint16 a, qint16 b) { return i16(qint64(a) + b); }
inline qint16 resta16(qint16 a, qint16 b) { return i16(qint64(a) - b); }
inline qint16 producto16(qint16 a, qint16 b) { return i16(qint64(a) * b); }

inline qint16 anio16(const QDate& f) { return i16(f.year()); }
inline qint16 mes16(const QDate& f) { return i16(f.month()); }
inline qint16 dia_del_anio16(const QDate& f) { return i16(f.dayOfYear()); }
