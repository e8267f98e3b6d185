#pragma once
#include <QString>

// The help and the user manual.
class Documentos {
public:
    virtual ~Documentos() = default;
    // Opens a document (the user manual) with the desktop's viewer.
    virtual bool abre(const QString& ruta) = 0;
    // Shows the help file inside the program at the page of one window (its object name); a
    // page the file does not have shows its beginning.
    virtual bool abre_ayuda(const QString& ruta, const QString& pagina) = 0;
};
