#pragma once
#include "platform/Conexion.h"
#include "platform/Recordset.h"
#include "platform/Sentencia.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <vector>

// What a blank typed value (a box left empty) stores in its column.
enum class SiVacia {
    Nulo,     // NULL
    Cero,     // 0
    Rechaza,  // the empty text, which an amount column's check refuses: the statement fails
};

// One column of a table and the field of the row struct that carries its value, with the rule
// for a blank typed value. Write it with COLUMNA_DE, which names the column after the field.
template <class Fila>
struct ColumnaTabla {
    const char* nombre;
    QVariant Fila::*campo;
    SiVacia vacia = SiVacia::Nulo;
};

// One column of a definition, named as the row's field that carries it, so the two cannot
// differ; the blank rule may follow (COLUMNA_DE(FilaX, monto, SiVacia::Cero)).
#define COLUMNA_DE(Fila, campo, ...) ColumnaTabla<Fila>{#campo, &Fila::campo __VA_OPT__(, ) __VA_ARGS__}

namespace detalle_tabla {

// Stands for a value of any type, so an aggregate's fields can be counted by initialising it.
struct Cualquiera {
    template <class T>
    operator T() const;
};

template <class Fila, class... Previos>
consteval std::size_t cuenta_campos(Previos... previos)
{
    if constexpr (requires { Fila{previos..., Cualquiera{}}; })
        return cuenta_campos<Fila>(previos..., Cualquiera{});
    else
        return sizeof...(Previos);
}

} // namespace detalle_tabla

// How many fields a row struct has, counted by the compiler. A row that extends another one
// (a derived struct counts its base as one field) states its count by specialising this.
template <class Fila>
inline constexpr std::size_t kCamposDeFila = detalle_tabla::cuenta_campos<Fila>();

// Everything the program writes to and reads from one table, from one list of its columns:
// the select list, the insert, the update, and a row read back by column name. The statements'
// column lists and their values come from this one list in the same order, so they cannot fall
// out of step; a caller reaches a value by its field, never by its place. A field left unset is
// stored as NULL. Adding a column to the table is adding it here and to the row struct, whose
// fields must match the columns one for one (checked when the definition is compiled).
template <class Fila, std::size_t N>
class DefinicionTabla {
    static_assert(N == kCamposDeFila<Fila>, "the row struct and its table definition must have the same fields");

public:
    using Columna = ColumnaTabla<Fila>;
    using Campo = QVariant Fila::*;

    // Defined constexpr, a field named twice stops the compile (the throw cannot be evaluated);
    // with as many columns as fields, every field then has exactly one column.
    constexpr DefinicionTabla(const char* tabla, const Columna (&columnas)[N]) : tabla_(tabla)
    {
        for (std::size_t i = 0; i < N; ++i) {
            for (std::size_t j = 0; j < i; ++j)
                if (columnas[j].campo == columnas[i].campo)
                    throw "a field has two columns";
            columnas_[i] = columnas[i];
        }
    }

    constexpr const char* tabla() const { return tabla_; }
    constexpr const std::array<Columna, N>& columnas() const { return columnas_; }
    constexpr const char* nombre(Campo campo) const { return columna(campo).nombre; }
    // Where a field's column stands in the definition, and its value in valores(): a run of rows
    // that differ in one field changes only that value between statements. Every field has
    // exactly one column (see the constructor).
    constexpr qsizetype posicion(Campo campo) const
    {
        for (std::size_t i = 0; i < N; ++i)
            if (columnas_[i].campo == campo)
                return static_cast<qsizetype>(i);
        return 0;
    }
    constexpr SiVacia vacia(Campo campo) const { return columna(campo).vacia; }

    // "col, col, ...": every column, in the definition's order.
    QString lista() const
    {
        QStringList nombres;
        for (const Columna& c : columnas_)
            nombres << QLatin1String(c.nombre);
        return nombres.join(QStringLiteral(", "));
    }

    // "SELECT <lista> FROM [esquema.]tabla [WHERE <donde>] ORDER BY <orden>"; rowid keeps the
    // file's order, so the first row is the first stored.
    QString texto_selecciona(const char* donde = nullptr, const char* orden = "rowid", const char* esquema = nullptr) const
    {
        return selecciona_columnas(lista(), donde, orden, esquema);
    }
    // The same with the columns of some fields only, for a reader of a few fields of many rows;
    // lee() leaves the other fields null.
    QString texto_selecciona_solo(std::initializer_list<Campo> campos, const char* donde = nullptr, const char* orden = "rowid") const
    {
        QStringList nombres;
        for (Campo c : campos)
            nombres << QLatin1String(nombre(c));
        return selecciona_columnas(nombres.join(QStringLiteral(", ")), donde, orden, nullptr);
    }
    Sentencia selecciona(const char* donde, const QVariantList& clave, const char* orden = "rowid") const
    {
        return Sentencia(texto_selecciona(donde, orden), clave);
    }
    Sentencia selecciona_solo(std::initializer_list<Campo> campos, const char* donde, const QVariantList& clave,
                              const char* orden = "rowid") const
    {
        return Sentencia(texto_selecciona_solo(campos, donde, orden), clave);
    }

    // The row at the result's current position, each field read by its column's name; a field
    // whose column the result lacks (a select of some fields) stays null.
    Fila lee(const Recordset& rs) const
    {
        const std::array<int, N> posiciones = posiciones_en(rs);
        Fila f{};
        for (std::size_t i = 0; i < N; ++i)
            if (posiciones[i] >= 0)
                f.*columnas_[i].campo = rs.campo(posiciones[i]);
        return f;
    }

    // Every row of a result, the columns found by name once.
    std::vector<Fila> lee_todas(const Recordset& rs) const
    {
        const std::array<int, N> posiciones = posiciones_en(rs);
        std::vector<Fila> filas;
        filas.reserve(rs.filas().size());
        for (const std::vector<QVariant>& valores : rs.filas()) {
            Fila& f = filas.emplace_back();  // filled in place: a row of many fields is costly to move
            for (std::size_t i = 0; i < N; ++i)
                if (posiciones[i] >= 0)
                    f.*columnas_[i].campo = valores[static_cast<std::size_t>(posiciones[i])];
        }
        return filas;
    }

    // The first stored row that matches, or nothing.
    std::optional<Fila> primera(Conexion& cn, const char* donde, const QVariantList& clave) const
    {
        const Recordset rs = cn.consulta(selecciona(donde, clave));
        if (rs.eof())
            return std::nullopt;
        return lee(rs);
    }
    // Every row that matches, in the order given.
    std::vector<Fila> todas(Conexion& cn, const char* donde, const QVariantList& clave, const char* orden = "rowid") const
    {
        return lee_todas(cn.consulta(selecciona(donde, clave, orden)));
    }

    // "INSERT INTO [esquema.]tabla (...) VALUES (?, ...)", for a statement prepared once and run
    // with valores() for each row.
    QString texto_inserta(const char* esquema = nullptr) const
    {
        QStringList marcas;
        for (std::size_t i = 0; i < N; ++i)
            marcas << QStringLiteral("?");
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(nombre_tabla(esquema), lista(), marcas.join(QStringLiteral(", ")));
    }

    QVariantList valores(const Fila& f) const
    {
        QVariantList v;
        v.reserve(static_cast<qsizetype>(N));
        for (const Columna& c : columnas_)
            v << f.*c.campo;
        return v;
    }

    Sentencia inserta(const Fila& f) const { return Sentencia(texto_inserta(), valores(f)); }

    // "UPDATE tabla SET <every column but those kept> = ? WHERE <donde>", `clave` binding the
    // condition's marks.
    Sentencia actualiza(const Fila& f, const char* donde, const QVariantList& clave, std::initializer_list<Campo> se_quedan = {}) const
    {
        std::vector<Campo> cambian;
        for (const Columna& c : columnas_)
            if (!contiene(se_quedan, c.campo))
                cambian.push_back(c.campo);
        return actualiza_campos(f, cambian, donde, clave);
    }
    // "UPDATE [esquema.]tabla SET <only the columns of these fields> = ? WHERE <donde>".
    Sentencia actualiza_solo(const Fila& f, std::initializer_list<Campo> cambian, const char* donde, const QVariantList& clave,
                             const char* esquema = nullptr) const
    {
        return actualiza_campos(f, std::vector<Campo>(cambian), donde, clave, esquema);
    }

private:
    QString selecciona_columnas(const QString& columnas, const char* donde, const char* orden, const char* esquema) const
    {
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columnas, nombre_tabla(esquema));
        if (donde)
            sql += QStringLiteral(" WHERE ") + QLatin1String(donde);
        return sql + QStringLiteral(" ORDER BY ") + QLatin1String(orden);
    }

    // Where each column stands in the result, found by name without regard to case (-1: not in
    // it); a result of this definition's select list has them in order, which is tried first.
    std::array<int, N> posiciones_en(const Recordset& rs) const
    {
        std::array<int, N> posiciones{};
        const QStringList& nombres = rs.nombres();
        for (std::size_t i = 0; i < N; ++i) {
            const QLatin1String nombre(columnas_[i].nombre);
            const qsizetype k = static_cast<qsizetype>(i);
            auto es = [&](qsizetype j) { return nombres[j].size() == nombre.size() && nombres[j].compare(nombre, Qt::CaseInsensitive) == 0; };
            posiciones[i] = -1;
            if (k < nombres.size() && es(k))
                posiciones[i] = static_cast<int>(k);
            for (qsizetype j = 0; j < nombres.size() && posiciones[i] < 0; ++j)
                if (es(j))
                    posiciones[i] = static_cast<int>(j);
        }
        return posiciones;
    }

    static bool contiene(std::initializer_list<Campo> campos, Campo campo)
    {
        for (Campo c : campos)
            if (c == campo)
                return true;
        return false;
    }

    constexpr const Columna& columna(Campo campo) const { return columnas_[static_cast<std::size_t>(posicion(campo))]; }

    Sentencia actualiza_campos(const Fila& f, const std::vector<Campo>& cambian, const char* donde, const QVariantList& clave,
                               const char* esquema = nullptr) const
    {
        QStringList asignaciones;
        QVariantList v;
        for (Campo campo : cambian) {
            asignaciones << QLatin1String(nombre(campo)) + QStringLiteral(" = ?");
            v << f.*campo;
        }
        return Sentencia(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(nombre_tabla(esquema), asignaciones.join(QStringLiteral(", ")), QLatin1String(donde)),
                         v + clave);
    }

    QString nombre_tabla(const char* esquema) const
    {
        return esquema ? QLatin1String(esquema) + u'.' + QLatin1String(tabla_) : QString::fromLatin1(tabla_);
    }

    const char* tabla_;
    std::array<Columna, N> columnas_{};
};
