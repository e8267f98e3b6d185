#pragma once
#include <QString>
#include <QStringList>

// Lines of ".isr" load files for tests and benchmarks, built independently of the program.

// A NIT with its right check character.
inline QString nit(const QString& cuerpo)
{
    int suma = 0, peso = 2;
    for (int i = cuerpo.size() - 1; i >= 0; --i, ++peso)
        if (cuerpo[i].isDigit())
            suma += peso * (cuerpo[i].unicode() - '0');
    const int r = suma % 11;
    return cuerpo + (r == 1 ? QStringLiteral("K") : r == 0 ? QStringLiteral("0") : QString::number(11 - r));
}

// Fields 1 to 36 of a valid final-declaration line for a new employee, without certificate;
// index 0 unused.
inline QStringList definitiva_valida(const QString& nit_sujeto)
{
    QStringList f{QString(), nit_sujeto, QStringLiteral("Ana Pérez"), QStringLiteral("Calle 1"), QStringLiteral("5-20"), QString(),
                  QStringLiteral("10"), QStringLiteral("Centro"), QStringLiteral("1"), QStringLiteral("2"),
                  QStringLiteral("2222"), QString(), QStringLiteral("01010"), QStringLiteral("a@b.com"),
                  QStringLiteral("01/02/2009"), QString()};
    for (int i = 16; i <= 34; ++i)
        f << QString::number(i * 10);
    f << QString() << QString();
    return f;
}

// The fields of a line joined as the file holds them.
inline QString une(const QStringList& f) { return f.mid(1).join(u'|'); }
