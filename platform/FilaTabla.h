#pragma once
#include "platform/Sentencia.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>
#include <vector>

// The columns a module writes to one of its tables, each named beside the field of the row that
// carries its value. The statement's column list and its values both come from this one list, in
// the same order, so they cannot fall out of step; a caller sets a value by its field's name,
// never by its place. A field left unset is stored as NULL.
template <class Fila>
class DefinicionFila {
public:
    struct Columna {
        const char* nombre;
        QVariant Fila::*campo;
    };

    DefinicionFila(const char* tabla, std::initializer_list<Columna> columnas) : tabla_(tabla), columnas_(columnas) {}

    // "INSERT INTO [esquema.]tabla (...) VALUES (?, ...)", for a statement prepared once and run
    // with valores() for each row.
    QString texto_inserta(const char* esquema = nullptr) const
    {
        QStringList nombres, marcas;
        for (const Columna& c : columnas_) {
            nombres << QLatin1String(c.nombre);
            marcas << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(nombre_tabla(esquema), nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    }

    QVariantList valores(const Fila& f) const
    {
        QVariantList v;
        v.reserve(static_cast<qsizetype>(columnas_.size()));
        for (const Columna& c : columnas_)
            v << f.*c.campo;
        return v;
    }

    Sentencia inserta(const Fila& f) const { return Sentencia(texto_inserta(), valores(f)); }

    // "UPDATE tabla SET <every column but those kept> = ? WHERE <donde>", `clave` binding the
    // condition's marks.
    Sentencia actualiza(const Fila& f, const char* donde, const QVariantList& clave,
                        std::initializer_list<const char*> se_quedan = {}) const
    {
        QStringList asignaciones;
        QVariantList v;
        for (const Columna& c : columnas_) {
            bool queda = false;
            for (const char* q : se_quedan)
                queda = queda || qstrcmp(q, c.nombre) == 0;
            if (queda)
                continue;
            asignaciones << QLatin1String(c.nombre) + QStringLiteral(" = ?");
            v << f.*c.campo;
        }
        return Sentencia(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(nombre_tabla(nullptr), asignaciones.join(QStringLiteral(", ")), QLatin1String(donde)),
                         v + clave);
    }

private:
    QString nombre_tabla(const char* esquema) const
    {
        return esquema ? QLatin1String(esquema) + u'.' + QLatin1String(tabla_) : QString::fromLatin1(tabla_);
    }

    const char* tabla_;
    std::vector<Columna> columnas_;
};

// One column of a definition, named as the row's field that carries it, so the two cannot differ.
#define COLUMNA_DE(Fila, campo) DefinicionFila<Fila>::Columna{#campo, &Fila::campo}
