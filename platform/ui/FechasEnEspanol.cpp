#include "platform/ui/FechasEnEspanol.h"
#include "platform/ui/TraduccionQt.h"
#include <QDateTime>
#include <QFileSystemModel>

namespace {
// The column of the file browser's list that holds the date of the last change.
constexpr int kColumnaFecha = 3;
}

QVariant FechasEnEspanol::data(const QModelIndex& indice, int rol) const
{
    const auto* archivos = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (rol != Qt::DisplayRole || indice.column() != kColumnaFecha || !archivos)
        return QIdentityProxyModel::data(indice, rol);
    const QDateTime fecha = archivos->lastModified(mapToSource(indice));
    return fecha.isValid() ? idioma_del_programa().toString(fecha, QLocale::ShortFormat) : QString();
}
