#pragma once
#include <QString>

// The program folder (without a final "/"); tests point it elsewhere.
class Rutas {
public:
    Rutas() = default;
    explicit Rutas(QString carpeta) : carpeta_(std::move(carpeta)) {}
    QString carpeta_programa() const;

private:
    QString carpeta_;
};
