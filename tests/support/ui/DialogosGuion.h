#pragma once
#include "platform/Dialogos.h"
#include <QDialog>
#include <QQueue>
#include <QStringList>
#include <functional>

// Scripted modal windows and choosers. A modal window is not run: the next queued action
// receives it (to inspect or fill it) and returns its result; with none queued it is
// recorded as unexpected and rejected. The choosers answer from their own queues; an
// empty queue answers as a cancelled chooser.
class DialogosGuion : public Dialogos {
public:
    using Accion = std::function<int(QDialog&)>;

    int ejecuta(QDialog& ventana) override;
    QString elige_carpeta(const QString& titulo, const QString& inicial) override;
    QString elige_archivo(const QString& titulo, const QString& filtro, const QString& inicial) override;
    QString elige_destino(const QString& titulo, const QString& filtro, const QString& inicial) override;

    void al_mostrar(Accion accion) { acciones_.enqueue(std::move(accion)); }
    void responde_carpeta(const QString& carpeta) { carpetas_.enqueue(carpeta); }
    void responde_archivo(const QString& archivo) { archivos_.enqueue(archivo); }
    void responde_destino(const QString& archivo) { destinos_.enqueue(archivo); }

    QStringList modales;      // objectName of every modal window shown
    QStringList inesperados;  // modal windows shown with no action queued
    QStringList pedidos;      // title of every chooser shown

private:
    QQueue<Accion> acciones_;
    QQueue<QString> carpetas_;
    QQueue<QString> archivos_;
    QQueue<QString> destinos_;
};
