#pragma once
#include <QString>

class QWidget;

// The help and the user manual.
class Documentos {
public:
    virtual ~Documentos() = default;
    // Opens a document (the user manual) with the desktop's viewer; false when the desktop has
    // nothing to open it with.
    virtual bool abre(const QString& ruta) = 0;
    // Shows the help file inside the program at the page of one window (its object name); a
    // page the file does not have shows its beginning. The help goes beside `junto_a`, the
    // window it explains, which it may move aside to make room.
    virtual bool abre_ayuda(const QString& ruta, const QString& pagina, QWidget* junto_a) = 0;
};
