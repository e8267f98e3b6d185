#pragma once
#include <QIdentityProxyModel>

// Stands between a file browser and its list of files so that the date each entry was last
// changed reads as Qt writes it under the program's own locale (idioma_del_programa),
// "15/12/10 14:03", whatever the system's locale: Qt writes that column in the system's
// language (its default locale does not count there), which may not be the program's.
class FechasEnEspanol : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int rol) const override;
};
