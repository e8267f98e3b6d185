#pragma once
#include "platform/Documentos.h"

class DocumentosQt : public Documentos {
public:
    bool abre(const QString& ruta) override;
};
