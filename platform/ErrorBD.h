#pragma once
#include <QString>
#include <stdexcept>

// A failure of the database layer: the file could not be opened, the key is wrong,
// or a statement failed. `descripcion` is what the user is shown.
class ErrorBD : public std::runtime_error {
public:
    explicit ErrorBD(const QString& descripcion, int codigo = 0)
        : std::runtime_error(descripcion.toStdString()), descripcion_(descripcion), codigo_(codigo) {}
    const QString& descripcion() const { return descripcion_; }
    int codigo() const { return codigo_; }

private:
    QString descripcion_;
    int codigo_;
};
