#pragma once
#include "platform/Documentos.h"
#include <QPointer>

class VisorAyuda;

// The desktop's viewer for the manual; the program's own help viewer for the help.
class DocumentosQt : public Documentos {
public:
    ~DocumentosQt() override;
    bool abre(const QString& ruta) override;
    bool abre_ayuda(const QString& ruta, const QString& pagina, QWidget* junto_a) override;

private:
    QPointer<VisorAyuda> visor_;
};
