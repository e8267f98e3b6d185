/*
 * Qt's dialogs for the program: a modal window runs its own loop until hidden or destroyed; each
 * path request opens Qt's browser, empty on cancel.
 */
#pragma once
#include "platform/Dialogos.h"

class DialogosQt : public Dialogos {
protected:
    int abre_modal(QDialog& ventana) override;
    void abre_ventana_modal(QWidget& ventana, QWidget* sobre) override;
    QString pide_carpeta(const QString& titulo, const QString& inicial) override;
    QString pide_archivo(const QString& titulo, const QString& filtro, const QString& inicial) override;
    QString pide_destino(const QString& titulo, const QString& filtro, const QString& inicial) override;
};
