#pragma once
#include "tests/support/ui/EntornoVentanas.h"
#include <QStringList>
#include <memory>

class MDICorvalin;
class QAction;
class QWidget;

// EntornoVentanas with the main window built on it. Settings stored before `arranca` are what
// the start-up reads. The windows opened with `abre` are closed at the end as the program closes
// a window, asking nothing (see cierra_ventana); any other window the test leaves shown fails it
// (see EntornoVentanas); hidden windows left behind are discarded.
class EntornoPrincipal : public EntornoVentanas {
public:
    explicit EntornoPrincipal(QDate hoy = QDate(2010, 6, 15));
    ~EntornoPrincipal();

    // Configuracion/<nombre> := valor.
    void configura(const QString& nombre, const QString& valor);
    // Builds the main window (its start-up runs) without showing it.
    MDICorvalin& construye();
    // Builds the main window and shows it maximised; it is then the active window (the test
    // fails when it never becomes so).
    MDICorvalin& arranca();
    MDICorvalin& principal() { return *principal_; }

    // Another copy of the program chooses the annual period of `anio` for agent `nit`: it writes
    // the settings file. Then this copy's main window becomes active, reads the settings afresh,
    // and `volver` (a working window) is made the active window again. False when a window never
    // became active.
    bool otra_copia_elige_periodo_anual(const QString& nit, int anio, QWidget* volver);

    // The menu item of that name; nullptr when there is none.
    QAction* item(const QString& nombre) const;
    // Chooses the menu item and returns the open top-level window of that name.
    QWidget* elige(const QString& item, const QString& ventana);
    // Starts the main window when it is not shown yet, chooses the menu item and waits until the
    // window of that name is the active one, as a user finds it. Returns the window, or nullptr
    // when the item opened none (the test checks that); a window that never becomes active fails
    // the test. The fixture closes it at the end.
    QWidget* abre(const QString& item, const QString& ventana);
    // The visible top-level window of that name, or nullptr.
    static QWidget* ventana(const QString& nombre);

private:
    std::unique_ptr<MDICorvalin> principal_;
    QStringList abiertas_;  // names of the windows opened with `abre`
};
