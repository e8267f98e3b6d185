#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class QSettings;

// The working period as the store keeps it (section Configuracion): the texts as written.
struct PeriodoGuardado {
    QString tipo;     // PERACT: "1" annual, "2" monthly, anything else none chosen
    QString periodo;  // PER: the annual period text
    QString nit;      // NIT: the working agent
    QString anio;     // ANIO and MES: the monthly period
    QString mes;
};

// The dialogs that open where the user last chose.
enum class CarpetaDialogo { Carga, Envio };

// The per-user settings store, under the key "Corvalin". Every key the program uses is named
// here once, behind a typed accessor; `lee`/`escribe` reach any key (tests set up stores with them).
class Ajustes {
public:
    // The user's own store (INI file, organisation and application "Corvalin").
    Ajustes();
    // A store in the given file; tests use a temporary one.
    explicit Ajustes(const QString& archivo);
    ~Ajustes();

    QString lee(const QString& seccion, const QString& nombre, const QString& por_defecto = QString()) const;
    // Writes one value at once; false when the file could not be written (the value is then
    // not kept, in the file nor in memory).
    bool escribe(const QString& seccion, const QString& nombre, const QString& valor);
    QString archivo() const;

    // Reads the file afresh: another running copy of the program may have changed it.
    void relee();

    QString carpeta_bd() const;                      // BD/Path
    bool guarda_carpeta_bd(const QString& carpeta);
    QString clave_bd() const;                        // BD/Clave (never written by the program)

    // The folder last chosen in a dialog, where it opens next time: the load file's folder
    // (Configuracion/DIRCARGA), the submission's destination (Configuracion/DIRENVIO).
    QString carpeta_dialogo(CarpetaDialogo dialogo) const;
    bool guarda_carpeta_dialogo(CarpetaDialogo dialogo, const QString& carpeta);

    PeriodoGuardado periodo() const;
    bool guarda_periodo_anual(const QString& nit, const QString& periodo);
    bool guarda_periodo_mensual(const QString& anio, const QString& mes, const QString& nit);

    // The message a failed write shows, naming the file.
    QString mensaje_no_guardado() const;

private:
    // Writes the values together and syncs; on failure every one is put back as it was.
    bool guarda(const QList<QPair<QString, QString>>& valores);

    QString ruta_;
    std::unique_ptr<QSettings> settings_;
};
