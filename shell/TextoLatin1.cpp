#include "shell/TextoLatin1.h"
#include <QList>

QByteArray a_latin1(const QString& texto)
{
    QByteArray salida;
    salida.reserve(texto.size());
    for (const uint c : texto.toUcs4())
        salida.append(c <= 0xFF ? static_cast<char>(static_cast<unsigned char>(c)) : '?');
    return salida;
}

QByteArray linea_latin1(const QString& texto) { return a_latin1(texto) + "\r\n"; }
