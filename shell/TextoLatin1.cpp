#include "shell/TextoLatin1.h"
#include "platform/ArchivoEntero.h"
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

bool escribe_lineas_latin1(const QString& ruta, const QStringList& lineas, QString* razon)
{
    QByteArray texto;
    for (const QString& l : lineas)
        texto += linea_latin1(l);
    return escribe_archivo_entero(ruta, texto, razon);
}
