#pragma once
#include <QList>
#include <QString>

// The fields of the two bulk-load lines as exchange/FormatosCarga.json describes them: the
// spreadsheet templates, the help's load page and the load tests are made from it.

struct CampoCarga {
    int numero = 0;  // as the load's refusal texts number it
    QString nombre;  // as the refusal texts name it
    QString uso;     // required or optional, in words
    QString descripcion;
    QString ejemplo;  // the template's sample row
};

struct FormatoCarga {
    QString clave;      // "definitiva" or "retencion"
    QString plantilla;  // file name of its spreadsheet template
    QString hoja;       // sheet name in it
    QString titulo;
    QString cuando;     // when and how the line is loaded
    QString guardar;    // how a filled template becomes a load file (the same for every format)
    QList<CampoCarga> campos;
};

// Reads the description; false with `error` set when it cannot be read or is malformed.
bool lee_formatos_carga(const QString& ruta, QList<FormatoCarga>& formatos, QString& error);

// The sample row as one line of a load file.
QString linea_ejemplo(const FormatoCarga& formato);
