/*
 * Looks up columns by name without regard to case and reads the current row's values, throwing
 * ErrorBD on a missing column, no current row or a result that is not one column wide.
 */
#include "platform/Recordset.h"
#include "platform/ErrorBD.h"

int Recordset::columna(const QString& nombre) const
{
    // A linear scan: with two names equal but for case, the first one wins.
    for (int i = 0; i < columnas_.size(); ++i)
        if (columnas_[i].compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    throw ErrorBD(QStringLiteral("No existe la columna %1 en el resultado de la consulta").arg(nombre));
}

QVariant Recordset::campo(int indice) const
{
    // Checked before the position, so reading past the last row reports no current row whatever
    // index is given.
    if (eof())
        throw ErrorBD(QStringLiteral("No hay fila actual en el resultado de la consulta"));
    if (indice < 0 || indice >= columnas_.size())
        throw ErrorBD(QStringLiteral("No existe la columna %1 en el resultado de la consulta").arg(indice));
    return filas_[pos_][static_cast<size_t>(indice)];
}

QVariant Recordset::campo(const QString& nombre) const { return campo(columna(nombre)); }

QVariant Recordset::unico() const
{
    if (columnas_.size() != 1)
        throw ErrorBD(QStringLiteral("La consulta devuelve %1 columnas donde se esperaba una").arg(columnas_.size()));
    return campo(0);
}
