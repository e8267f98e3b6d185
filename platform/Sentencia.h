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
    // Built explicitly, so that a text with a value pasted into it is never taken for a statement
    // on the quiet: values go in the list.
    explicit Sentencia(const char* texto) : sql(QString::fromUtf8(texto)) {}
    explicit Sentencia(const QString& texto) : sql(texto) {}
    Sentencia(const QString& texto, QVariantList valores) : sql(texto), parametros(std::move(valores)) {}

    bool vacia() const { return sql.trimmed().isEmpty(); }
};
