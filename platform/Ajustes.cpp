/*
 * A wrapper around a `QSettings` INI store. Every accessor builds a "section/name" key, and every
 * write goes through `guarda`. `guarda` sets all of its values, syncs, and on success restricts
 * the file to its owner. On failure it puts each key back as it was before the call, so memory
 * never holds values the file lacks. `ruta_` is the store's file, used for the permissions and for
 * the failure message.
 */
#include "platform/Ajustes.h"
#include <QFile>
#include <QSettings>

namespace {
const QString kBD = QStringLiteral("BD");
const QString kConfiguracion = QStringLiteral("Configuracion");

// For example, `clave("BD", "Path")` gives "BD/Path", which `QSettings` reads as key Path in group
// BD.
QString clave(const QString& seccion, const QString& nombre) { return seccion + QLatin1Char('/') + nombre; }

QString clave_carpeta(CarpetaDialogo dialogo)
{
    // Every value other than `Carga` maps to DIRENVIO.
    return dialogo == CarpetaDialogo::Carga ? QStringLiteral("DIRCARGA") : QStringLiteral("DIRENVIO");
}
} // namespace

Ajustes::Ajustes()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Corvalin"), QStringLiteral("Corvalin")))
{
    ruta_ = settings_->fileName();
}

Ajustes::Ajustes(const QString& archivo) : ruta_(archivo), settings_(std::make_unique<QSettings>(archivo, QSettings::IniFormat)) {}

Ajustes::~Ajustes() = default;

QString Ajustes::lee(const QString& seccion, const QString& nombre, const QString& por_defecto) const
{
    return settings_->value(clave(seccion, nombre), por_defecto).toString();
}

bool Ajustes::escribe(const QString& seccion, const QString& nombre, const QString& valor)
{
    return guarda({{clave(seccion, nombre), valor}});
}

bool Ajustes::guarda(const QList<QPair<QString, QString>>& valores)
{
    // `antes` holds each key's value before this call; an invalid `QVariant` means the key did not
    // exist.
    QList<QPair<QString, QVariant>> antes;
    for (const auto& [nombre, valor] : valores) {
        antes.append({nombre, settings_->value(nombre)});
        settings_->setValue(nombre, valor);
    }
    settings_->sync();
    if (settings_->status() == QSettings::NoError) {
        // The store may hold the database password: its owner alone reads it.
        QFile::setPermissions(ruta_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    }
    // What could not be written must not be read back from memory as if it were kept.
    for (auto it = antes.crbegin(); it != antes.crend(); ++it) {
        if (it->second.isValid())
            settings_->setValue(it->first, it->second);
        else
            settings_->remove(it->first);
    }
    return false;
}

QString Ajustes::archivo() const { return ruta_; }

// `QSettings::sync` writes pending changes and reloads what another process has saved.
void Ajustes::relee() { settings_->sync(); }

QString Ajustes::carpeta_bd() const { return lee(kBD, QStringLiteral("Path")); }

bool Ajustes::guarda_carpeta_bd(const QString& carpeta) { return escribe(kBD, QStringLiteral("Path"), carpeta); }

QString Ajustes::clave_bd() const { return lee(kBD, QStringLiteral("Clave")); }

QString Ajustes::carpeta_dialogo(CarpetaDialogo dialogo) const { return lee(kConfiguracion, clave_carpeta(dialogo)); }

bool Ajustes::guarda_carpeta_dialogo(CarpetaDialogo dialogo, const QString& carpeta)
{
    return escribe(kConfiguracion, clave_carpeta(dialogo), carpeta);
}

PeriodoGuardado Ajustes::periodo() const
{
    // A key that is missing reads as an empty text.
    return {lee(kConfiguracion, QStringLiteral("PERACT")), lee(kConfiguracion, QStringLiteral("PER")),
            lee(kConfiguracion, QStringLiteral("NIT")), lee(kConfiguracion, QStringLiteral("ANIO")),
            lee(kConfiguracion, QStringLiteral("MES"))};
}

bool Ajustes::guarda_periodo_anual(const QString& nit, const QString& periodo)
{
    // The period kind is written together with its values, so either all of them are kept or none.
    return guarda({{clave(kConfiguracion, QStringLiteral("NIT")), nit},
                   {clave(kConfiguracion, QStringLiteral("PER")), periodo},
                   {clave(kConfiguracion, QStringLiteral("PERACT")), QStringLiteral("1")}});
}

bool Ajustes::guarda_periodo_mensual(const QString& anio, const QString& mes, const QString& nit)
{
    return guarda({{clave(kConfiguracion, QStringLiteral("ANIO")), anio},
                   {clave(kConfiguracion, QStringLiteral("MES")), mes},
                   {clave(kConfiguracion, QStringLiteral("NIT")), nit},
                   {clave(kConfiguracion, QStringLiteral("PERACT")), QStringLiteral("2")}});
}

QString Ajustes::mensaje_no_guardado() const
{
    return QStringLiteral("No se pudo guardar la configuración en el archivo:\n") + ruta_ +
           QStringLiteral("\nRevise que el archivo y su carpeta se puedan escribir.");
}
