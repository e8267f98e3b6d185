#pragma once
#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// A window test's world: the program on an EntornoPrincipal and the one working window the test
// opens from the menu, with the moves a user makes on it. A test's own world derives from it and
// adds only its data. The window is closed when the world goes (see EntornoPrincipal::abre).
// A world that works on several windows names none and opens each by its name.
class MundoVentana {
public:
    explicit MundoVentana(QString ventana = {}, QDate hoy = QDate(2010, 6, 15)) : e(hoy), nombre_(std::move(ventana)) {}

    // Opens the window through that menu item (see EntornoPrincipal::abre); nullptr when it did
    // not open. It is then the window `w` the moves below work on.
    QWidget* abre(const QString& item) { return abre(item, nombre_); }
    QWidget* abre(const QString& item, const QString& ventana) { return w = e.abre(item, ventana); }

    // The window's control of that name; the test stops when there is none.
    template <class T = QWidget>
    T* c(QAnyStringView nombre) const { return control_de<T>(w, nombre); }
    // The kinds of control almost every window test reaches.
    QLineEdit* caja(const char* nombre) const { return c<QLineEdit>(nombre); }
    QPushButton* boton(const char* nombre) const { return c<QPushButton>(nombre); }
    QComboBox* lista(const char* nombre) const { return c<QComboBox>(nombre); }
    // Clicks the button of that name.
    void pulsa(const char* boton) const { pulsa_boton(w, boton); }
    // Replaces the text of the box of that name with the typed one and leaves it with Tab.
    void teclea(const char* caja, const QString& texto) const { sustituye_y_sale(c(caja), texto); }

    EntornoPrincipal e;
    QWidget* w = nullptr;

private:
    QString nombre_;
};
