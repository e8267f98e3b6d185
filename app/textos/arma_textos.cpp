// Writes the text documents shipped beside the program:
//   arma_textos ayuda FUENTE.html FORMATOS.json SALIDA.html   the help, with the load lines' fields
//   arma_textos licencia LicenciaISR.txt SALIDA.rtf            the licence as a rich-text document
#include "app/textos/AyudaFormatos.h"
#include "app/textos/LicenciaRtf.h"
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

// Reads the whole file as UTF-8; it fails only when the file cannot be opened.
bool lee(const QString& ruta, QString& texto)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    texto = QString::fromUtf8(f.readAll());
    return true;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
// short write leaves any earlier output in place.
bool escribe(const QString& ruta, const QByteArray& datos)
{
    QSaveFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size() && f.commit();
}

// Exit code 1 marks a failed run; a wrong command line returns 2 instead.
int falla(const QString& texto)
{
    std::fprintf(stderr, "arma_textos: %s\n", qPrintable(texto));
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QString texto;
    // The program's own name is a[0], so the help mode needs five entries and the licence mode
    // four.
    if (a.size() == 5 && a[1] == QLatin1String("ayuda")) {
        QList<FormatoCarga> formatos;
        QString error;
        if (!lee(a[2], texto))
            return falla(QStringLiteral("no se pudo leer ") + a[2]);
        if (!lee_formatos_carga(a[3], formatos, error))
            return falla(error);
        // An empty result is taken to mean the source has no marker.
        const QString ayuda = arma_ayuda(texto, formatos);
        if (ayuda.isEmpty())
            return falla(a[2] + QStringLiteral(" no marca dónde van los formatos de carga"));
        // The help is written as UTF-8, the encoding lee reads the source in.
        return escribe(a[4], ayuda.toUtf8()) ? 0 : falla(QStringLiteral("no se pudo escribir ") + a[4]);
    }
    if (a.size() == 4 && a[1] == QLatin1String("licencia")) {
        if (!lee(a[2], texto))
            return falla(QStringLiteral("no se pudo leer ") + a[2]);
        return escribe(a[3], licencia_rtf(texto)) ? 0 : falla(QStringLiteral("no se pudo escribir ") + a[3]);
    }
    // Any other mode or number of arguments ends here with the usage text.
    std::fprintf(stderr, "uso: arma_textos ayuda FUENTE.html FORMATOS.json SALIDA.html | licencia TEXTO.txt SALIDA.rtf\n");
    return 2;
}
