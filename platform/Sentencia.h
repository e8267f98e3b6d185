#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

// One SQL text with its values. Values always travel as bound parameters ("?"),
// never pasted into the text.
struct Sentencia {
    QString sql;
    QVariantList parametros;

    Sentencia() = default;
    Sentencia(const char* texto) : sql(QString::fromUtf8(texto)) {}
    Sentencia(const QString& texto) : sql(texto) {}
    Sentencia(const QString& texto, QVariantList valores) : sql(texto), parametros(std::move(valores)) {}

    bool vacia() const { return sql.trimmed().isEmpty(); }
};
