#pragma once
#include "platform/Dialogos.h"

class DialogosQt : public Dialogos {
public:
    int ejecuta(QDialog& ventana) override;
    void ejecuta_ventana(QWidget& ventana, QWidget* sobre) override;
    QString elige_carpeta(const QString& titulo, const QString& inicial) override;
    QString elige_archivo(const QString& titulo, const QString& filtro, const QString& inicial) override;
    QString elige_destino(const QString& titulo, const QString& filtro, const QString& inicial) override;
};
