#pragma once
#include <QStringList>
#include <QVariant>
#include <vector>

// A static, read-only result set: every row is read when it opens, so the row count is exact.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList columnas, std::vector<std::vector<QVariant>> filas)
        : columnas_(std::move(columnas)), filas_(std::move(filas)) {}

    bool eof() const { return pos_ >= filas_.size(); }
    int cuenta() const { return static_cast<int>(filas_.size()); }
    void siguiente() { if (pos_ < filas_.size()) ++pos_; }
    void primero() { pos_ = 0; }
    int columnas() const { return columnas_.size(); }
    const QStringList& nombres() const { return columnas_; }

    // Value of the current row by position (0 = first column) or by name, without regard to case.
    // A position or name that does not exist, or reading past the end, throws ErrorBD.
    QVariant campo(int indice) const;
    QVariant campo(const QString& nombre) const;
    // The value of a result of one column (a count, a single looked-up value): a result of more
    // or fewer columns throws, so a widened SELECT is refused instead of read at the wrong place.
    QVariant unico() const;
    // Position of a column by name, without regard to case; loops over filas() resolve it once.
    // A name that does not exist throws ErrorBD.
    int columna(const QString& nombre) const;
    const std::vector<std::vector<QVariant>>& filas() const { return filas_; }

private:
    QStringList columnas_;
    std::vector<std::vector<QVariant>> filas_;
    size_t pos_ = 0;
};
