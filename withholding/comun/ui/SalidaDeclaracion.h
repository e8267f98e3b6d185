#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;
class ValidacionAlSalir;

// What a declaration window adds to the rule on leaving it; each may be left empty.
struct ReglasSalida {
    // Something to lose besides typed figures (the final declaration: computed, not saved).
    std::function<bool()> sin_grabar;
    // The window's own check once the user has answered Yes, before a pending computation is
    // looked at: false keeps the window (the check has said why).
    std::function<bool()> antes_de_grabar;
};

// Leaving a declaration window, by Salir or by the close box of its title bar, loses no figure
// the user typed since the employee was loaded, the last save or the window's last emptying:
// the window asks "No ha grabado información!\nDesea grabarla?" first. No closes it with nothing
// stored. Yes leaves the box being left (its check runs), then saves as Grabar does: with a
// computation pending (Grabar off) nothing is saved, "Presione Calcular antes de grabar." is
// told and the focus goes to Calcular; a refused or failed save keeps the window and every box;
// a save closes it. With nothing to lose the window closes at once, asking nothing.
// Only the user leaves a window so: a close the program asks for itself (close()) is not the
// user's, asks nothing and closes.
class SalidaDeclaracion : public QObject {
    Q_OBJECT
public:
    SalidaDeclaracion(QWidget* ventana, ValidacionAlSalir& validacion);

    // A box or list the user types figures in: what the user types or chooses there counts.
    void vigila(QLineEdit* caja);
    void vigila(QComboBox* lista);
    // Nothing typed is left to lose (an employee loaded, the window emptied or saved).
    void olvida() { tecleado_ = false; }

    // Salir's click leaves the window by the rule; `graba` is Grabar's work, true when the
    // declaration was saved (or the stored one kept at the user's word) and the window emptied.
    void conecta(QAbstractButton* salir, QAbstractButton* grabar, QWidget* calcular, std::function<bool()> graba,
                 ReglasSalida reglas);
    // Grabar's work; true when the window was emptied by it, and then nothing is left to lose.
    bool graba();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Whether the window may close now, after the question and the save it may lead to. An
    // error on the way is shown and keeps the window.
    bool deja_salir();
    bool pregunta_y_graba();

    QWidget* ventana_;
    ValidacionAlSalir& validacion_;
    QPointer<QAbstractButton> grabar_;
    QPointer<QWidget> calcular_;
    std::function<bool()> graba_;
    ReglasSalida reglas_;
    bool tecleado_ = false;
};
