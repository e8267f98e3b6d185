#pragma once
#include "platform/Documentos.h"
#include <QStringList>

// Records the documents the program asked to open.
class DocumentosGuion : public Documentos {
public:
    bool abre(const QString& ruta) override
    {
        abiertos << ruta;
        return resultado;
    }
    QStringList abiertos;
    bool resultado = true;
};
