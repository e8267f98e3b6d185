#pragma once
#include "shell/ui/RegistroVentanas.h"
#include <QMainWindow>
#include <QPixmap>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;
class QWindow;

// The main window: the menu that opens every working window, the quick guide, the caption
// with the working agent and period, F1 help in every window, and the end of the program.
class MDICorvalin : public QMainWindow {
    Q_OBJECT
public:
    explicit MDICorvalin(QWidget* parent = nullptr);
    ~MDICorvalin() override;

    // What ends the program once this window has closed: every event loop ends, unless another
    // end is given (a test program closes its main window again and again).
    void al_terminar(std::function<void()> termina) { termina_ = std::move(termina); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void crea_menu();
    void pone_imagenes();
    void muestra_guia();
    void activa();
    void ajusta_fondo();
    void abre_ayuda(QWidget* ventana);
    void abre_manual();
    void acerca_de();
    void cambia_ventana_activa(QWindow* ventana);

    QMenu* menu(QMenu* padre, const char* nombre, const QString& texto);
    QAction* item(QMenu* padre, const char* nombre, const QString& texto, void (MDICorvalin::*accion)());
    template <class Ventana>
    QAction* item(QMenu* padre, const char* nombre, const QString& texto);
    void separador(QMenu* padre, const char* nombre);

    QMdiArea* area_;
    QPixmap Sk1;  // the background at its own size
    QPixmap Map;  // the background scaled to the client area, kept until the next resize
    QString archivo_ayuda_;
    RegistroVentanas ventanas_;
    bool mostrada_ = false;
    bool en_ayuda_ = false;
    // Which window of the program was active last; none after the user went to another program.
    enum class Anterior { Ninguna, Principal, Otra } anterior_ = Anterior::Ninguna;
    std::function<void()> termina_;
};
