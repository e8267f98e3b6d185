#pragma once
#include <QString>

// Opens a document (the help file, the user manual) with the desktop's viewer.
class Documentos {
public:
    virtual ~Documentos() = default;
    virtual bool abre(const QString& ruta) = 0;
};
