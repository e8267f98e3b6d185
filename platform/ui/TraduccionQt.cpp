#include "platform/ui/TraduccionQt.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace {

// Qt's own texts its Spanish translation lacks: the file dialogs' type column asks them under a
// context the translation does not know (it has them under QFileDialog, where Qt asked before).
struct TextoFaltante {
    const char* contexto;
    const char* original;
    const char* desambiguacion;  // Qt's, byte for byte; "" for none
    const char* espanol;
};

constexpr TextoFaltante kFaltantes[] = {
    {"QAbstractFileIconProvider", "Drive", "", "Unidad"},
    {"QAbstractFileIconProvider", "Folder", "All other platforms", "Carpeta"},
    {"QAbstractFileIconProvider", "Shortcut", "All other platforms", "Acceso directo"},
    {"QAbstractFileIconProvider", "File", "", "Archivo"},
    {"QAbstractFileIconProvider", "Unknown", "", "Desconocido"},
};

bool igual(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

// Answers those texts only; every other text goes on to Qt's translation.
class TraduccionFaltantes : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* contexto, const char* original, const char* desambiguacion, int) const override
    {
        for (const TextoFaltante& t : kFaltantes)
            if (igual(contexto, t.contexto) && igual(original, t.original) && igual(desambiguacion, t.desambiguacion))
                return QString::fromUtf8(t.espanol);
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

QLocale idioma_del_programa() { return QLocale(QLocale::Spanish, QLocale::Guatemala); }

bool instala_traduccion_qt(QCoreApplication& app)
{
    // The program's own numbers and dates follow its own rules (shell/Numeros, shell/Fechas),
    // never a locale: only what Qt writes by itself changes.
    QLocale::setDefault(idioma_del_programa());
    auto* traduccion = new QTranslator(&app);
    const bool cargada = traduccion->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!cargada) {
        delete traduccion;
        return false;
    }
    QCoreApplication::installTranslator(traduccion);
    // Installed after Qt's, so it is asked first.
    return QCoreApplication::installTranslator(new TraduccionFaltantes(&app));
}
