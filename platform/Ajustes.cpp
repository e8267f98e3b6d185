#include "platform/Ajustes.h"
#include <QSettings>

Ajustes::Ajustes()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Corvalin"), QStringLiteral("Corvalin")))
{
}

Ajustes::Ajustes(const QString& archivo) : settings_(std::make_unique<QSettings>(archivo, QSettings::IniFormat)) {}

Ajustes::~Ajustes() = default;

QString Ajustes::lee(const QString& seccion, const QString& nombre, const QString& por_defecto) const
{
    return settings_->value(seccion + QLatin1Char('/') + nombre, por_defecto).toString();
}

void Ajustes::escribe(const QString& seccion, const QString& nombre, const QString& valor)
{
    settings_->setValue(seccion + QLatin1Char('/') + nombre, valor);
    settings_->sync();
}

QString Ajustes::archivo() const { return settings_->fileName(); }
