#pragma once
#include <QObject>
#include <functional>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;
class ValidacionAlSalir;

// What a window adds to the rule on leaving it; each may be left empty.
struct ReglasSalida {
    // Something to lose besides what the user typed (a declaration computed, not saved).
    std::function<bool()> sin_grabar;
    // The window's own check once the user has answered Yes and the box being left has passed
    // its check, before the save: false keeps the window (the check has said why).
    std::function<bool()> antes_de_grabar;
};

// Leaving a window that stores what the user types, by its exit button or by the close box of
// its title bar, loses nothing the user typed since the window last loaded, saved or emptied its
// entry: the window asks "No ha grabado información!\nDesea grabarla?" first. No closes it with
// nothing stored. Yes leaves the box being left (its check runs), then saves as the window's
// Grabar does: a refused or failed save keeps the window and every box; a save closes it. With
// nothing to lose the window closes at once, asking nothing.
// Only the user's own edits count: a text the program writes (a load, a computation, a NIT
// another window fills in) is nothing the user would lose. And only the user leaves a window so:
// a close the program asks for itself (close()) is not the user's, asks nothing and closes.
class SalidaConCambios : public QObject {
    Q_OBJECT
public:
    SalidaConCambios(QWidget* ventana, ValidacionAlSalir& validacion);

    // A box the user types in: what the user types there counts.
    void vigila(QLineEdit* caja);
    // A list: the item the user chooses counts. (A list that also takes typing is watched
    // through its line edit as a box.)
    void vigila(QComboBox* lista);
    // Nothing typed is left to lose (an entry loaded, the window emptied or saved).
    void olvida() { tecleado_ = false; }

    // The exit button's click leaves the window by the rule; `graba` is the window's Grabar,
    // true when the entry was stored and the window emptied.
    void conecta(QAbstractButton* salir, std::function<bool()> graba, ReglasSalida reglas = {});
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
    std::function<bool()> graba_;
    ReglasSalida reglas_;
    bool tecleado_ = false;
};
