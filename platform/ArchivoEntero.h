#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;

// Every file the program writes (text, zip, log, PDF) goes through here, so that it stands on
// disk whole or not at all. The bytes go unbuffered to a new hidden file beside the destination
// (a working name, see ApoyoArchivos, that a later run removes if this one is killed),
// each write checked; confirma() syncs the data to the disk, compares the size on disk with what
// was written and only then renames the new file over the destination. Until then the
// destination keeps its previous content (or stays absent); on any failure the new file is
// removed. The first failure is kept with its reason, in Spanish.
class ArchivoEntero {
public:
    // A file that replaces another keeps its mode; a new one gets what the user's mask leaves of
    // rw-rw-rw- (of rwxrwxrwx when `ejecutable`).
    explicit ArchivoEntero(const QString& ruta, bool ejecutable = false);
    // The file `nombre` of the folder open as `carpeta`: made, renamed into place and synced
    // relative to that descriptor (a copy of it is kept), so nothing is looked up by name from
    // the root again and a folder on the way swapped for a link cannot lead the file elsewhere.
    // `ruta` names the file to the user; the hidden file carries the program's working name.
    ArchivoEntero(int carpeta, const QString& nombre, const QString& ruta, bool ejecutable = false);
    ~ArchivoEntero();  // without confirma(), nothing is put in place
    ArchivoEntero(const ArchivoEntero&) = delete;
    ArchivoEntero& operator=(const ArchivoEntero&) = delete;

    // Creates the new file; false when it cannot (a missing folder, no permission, a folder of
    // that name...).
    bool abre();
    // Appends the bytes; false once anything has failed (what comes after is not written).
    bool escribe(const QByteArray& datos);
    // The same writing as a device, open for writing, for writers that take one (the PDF
    // writer): a write that fails there fails the file.
    QIODevice* dispositivo();
    // Puts the file in place; false, with the destination untouched, when anything failed.
    bool confirma();

    const QString& ruta() const { return ruta_; }
    qint64 escritos() const;  // bytes written so far
    // Why the file could not be written ("el disco está lleno"); empty while nothing failed.
    const QString& razon() const;

private:
    class Dispositivo;
    QString ruta_;
    bool ejecutable_;
    std::unique_ptr<Dispositivo> d_;
};

// The box line for a file that could not be written: "No se pudo escribir el archivo <ruta>"
// and, on a line of its own, "Motivo: <razón>."; for a folder (a path ending in "/"), "No se
// pudo escribir en la carpeta <ruta>" and the same reason.
QString texto_falla_escritura(const QString& ruta, const QString& razon);

// Writes `datos` as the whole file `ruta`; false, with the reason, when it could not.
bool escribe_archivo_entero(const QString& ruta, const QByteArray& datos, QString* razon = nullptr);

// Called once at start-up: a file-size limit then makes a write fail, to be reported with the
// file's name, instead of ending the program in the middle of it.
void escrituras_sin_senal_de_limite();
