#pragma once
#include "platform/Dialogos.h"
#include <QDialog>
#include <QQueue>
#include <QStringList>
#include <functional>

// Scripted modal windows and choosers. A modal dialog is not run: the next queued action
// receives it (to inspect or fill it) and returns its result; with none queued the test fails
// and the dialog is rejected. A modal working window (ejecuta_ventana) is shown for real and
// made active, the next queued window action drives it (keys, clicks, boxes), and whatever the
// action left open is closed as the user's close box would; with none queued the test fails and
// the window is closed at once. The choosers answer from their own queues (an empty text is a
// cancelled chooser); with nothing queued the test fails. Whatever was unexpected is also kept
// in `inesperados`.
class DialogosGuion : public Dialogos {
public:
    using Accion = std::function<int(QDialog&)>;
    using AccionVentana = std::function<void(QWidget&)>;

    void al_mostrar(Accion accion) { acciones_.enqueue(std::move(accion)); }
    void al_mostrar_ventana(AccionVentana accion) { acciones_ventana_.enqueue(std::move(accion)); }
    void responde_carpeta(const QString& carpeta) { carpetas_.enqueue(carpeta); }
    void responde_archivo(const QString& archivo) { archivos_.enqueue(archivo); }
    void responde_destino(const QString& archivo) { destinos_.enqueue(archivo); }

    QStringList modales;      // objectName of every modal window shown
    QStringList duenios;      // objectName of the window each modal working window was shown over
    QStringList inesperados;  // modal windows shown with no action queued
    QStringList pedidos;      // title of every chooser shown
    QStringList iniciales;    // the folder or file each chooser opened on

protected:
    int abre_modal(QDialog& ventana) override;
    void abre_ventana_modal(QWidget& ventana, QWidget* sobre) override;
    QString pide_carpeta(const QString& titulo, const QString& inicial) override;
    QString pide_archivo(const QString& titulo, const QString& filtro, const QString& inicial) override;
    QString pide_destino(const QString& titulo, const QString& filtro, const QString& inicial) override;

private:
    QQueue<Accion> acciones_;
    QQueue<AccionVentana> acciones_ventana_;
    QQueue<QString> carpetas_;
    QQueue<QString> archivos_;
    QQueue<QString> destinos_;
};
