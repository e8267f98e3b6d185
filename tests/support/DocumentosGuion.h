#pragma once
#include "platform/Documentos.h"
#include <QPair>
#include <QStringList>

// Records the documents the program asked to open, and the help pages it asked to show.
class DocumentosGuion : public Documentos {
public:
    bool abre(const QString& ruta) override
    {
        abiertos << ruta;
        return resultado;
    }
    bool abre_ayuda(const QString& ruta, const QString& pagina, QWidget*) override
    {
        ayudas << qMakePair(ruta, pagina);
        return resultado;
    }
    QStringList abiertos;
    QList<QPair<QString, QString>> ayudas;  // (help file, page)
    bool resultado = true;
};
