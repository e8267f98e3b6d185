// Writes the spreadsheets shipped beside the program: the two load templates, from the
// description of the load lines, and the department and municipality codes, from the
// installation's reference files.
// genera_plantillas FORMATOS.json DEPARTAMENTOS.csv MUNICIPIOS.csv CARPETA
#include "exchange/plantillas/PlantillasXlsx.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 5) {
        std::fprintf(stderr, "uso: genera_plantillas FORMATOS.json DEPARTAMENTOS.csv MUNICIPIOS.csv CARPETA\n");
        return 2;
    }
    const QDir carpeta(a[4]);
    QList<FormatoCarga> formatos;
    QString error;
    bool ok = lee_formatos_carga(a[1], formatos, error);
    for (qsizetype i = 0; ok && i < formatos.size(); ++i)
        ok = escribe_plantilla(formatos[i], carpeta.filePath(formatos[i].plantilla), error);
    ok = ok && escribe_departamentos(a[2], a[3], carpeta.filePath(QStringLiteral("Departamentos.xlsx")), error);
    if (!ok) {
        std::fprintf(stderr, "genera_plantillas: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
