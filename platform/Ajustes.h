#pragma once
#include <QString>
#include <memory>

class QSettings;

// The per-user settings store: text values by section and name, under the key "Corvalin".
class Ajustes {
public:
    // The user's own store (INI file, organisation and application "Corvalin").
    Ajustes();
    // A store in the given file; tests use a temporary one.
    explicit Ajustes(const QString& archivo);
    ~Ajustes();

    QString lee(const QString& seccion, const QString& nombre, const QString& por_defecto = QString()) const;
    void escribe(const QString& seccion, const QString& nombre, const QString& valor);
    QString archivo() const;

private:
    std::unique_ptr<QSettings> settings_;
};
