#pragma once
#include "shell/HuellaFila.h"
#include "shell/PreguntaOtraCopia.h"
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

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

// What an entry window hands its entry, in one go; each part may be left out.
struct PartesEntrada {
    std::vector<QWidget*> casillas;    // the entry's boxes and lists (see vigila)
    QComboBox* llave = nullptr;        // the key box, which counts on leaving (see vigila_llave)
    std::function<void()> al_volver;   // the emptying for the user's return to the key (see al_volver)
    QAbstractButton* salir = nullptr;  // the exit button, and the window's save (see conecta)
    std::function<bool()> graba;
    ReglasSalida reglas;
    std::function<void()> otra_llave;  // what belonged to the key shown (see al_cambiar_llave)
    bool llave_cuenta_al_salir = true;  // a key typed alone counts on leaving (see vigila_llave)
};

// The entry an entry window shows: the key it stands under, what the window loaded for that key
// (nothing, or the stored row as read) and whether the user has typed since. Every way the entry
// can go passes through here, and typed work leaves the screen only by the user's own No to the
// question "No ha grabado información!\nDesea grabarla?", by a save, or by Limpiar.
//
// Leaving the window by its exit button or the close box of its title bar, and the end of the
// program, ask with Yes/No/Cancel (Escape is Cancel), Cancel keeping the window open with
// everything typed (at the program's end, the program too). No closes with nothing stored. Yes
// leaves the box being left (its check runs), then saves as the window's Grabar does: a refused
// or failed save, or the user declining to replace what is stored, keeps the window and every
// box. With nothing to lose the window closes at once, asking nothing. Only the user's own edits
// count: a text the program writes (a load, a computation, a NIT another window fills in) is
// nothing the user would lose. A close the program asks for itself (close()) asks nothing.
//
// Within the window the same holds for the entry's key (the NIT box, the employee list): the
// user going back to it or choosing another key there asks first, with Cancel (see al_volver,
// cambia_llave); the program giving the key the focus itself (a key refused, a required key
// missing at Grabar) keeps whatever was typed.
class EntradaEnPantalla : public QObject {
    Q_OBJECT
public:
    EntradaEnPantalla(QWidget* ventana, ValidacionAlSalir& validacion);
    EntradaEnPantalla(QWidget* ventana, ValidacionAlSalir& validacion, PartesEntrada partes);
    // The parts of the entry handed over once the window knows them (a window that stores nothing
    // without a period watches nothing typed there).
    void recibe(PartesEntrada partes);

    // A box the user types in: what the user types there counts.
    void vigila(QLineEdit* caja);
    // A list: the item the user chooses counts. (A list that also takes typing is watched
    // through its line edit as a box.)
    void vigila(QComboBox* lista);
    // The boxes and lists of an entry, each as above: a window hands over the boxes its table binds.
    void vigila(const std::vector<QWidget*>& casillas);
    // The box the entry's key is typed in or chosen from (a NIT, an employee's NIT). A key typed
    // alone is no entry that changing the key would lose; it is something to lose on leaving the
    // window when `cuenta_al_salir` (a catalogue's NIT, saved as typed).
    void vigila_llave(QComboBox* llave, bool cuenta_al_salir);
    // A key shown in several boxes (an employee's NIT and a former employer's): `lee` gives the
    // key they show, `muestra` shows another in them. A key typed alone counts on leaving the
    // window, as a catalogue's NIT does.
    void vigila_llave(const std::vector<QLineEdit*>& cajas, std::function<QString()> lee,
                      std::function<void(const QString&)> muestra);

    // The window loaded what is stored under `llave` (`huella`: nullopt when nothing was), or
    // emptied its entry (an empty key, nullopt): nothing typed since.
    void cargada(const QString& llave, HuellaFila huella);
    // A save stored the entry under `llave`, as `huella` now reads: nothing typed is left.
    void grabada(const QString& llave, HuellaFila huella) { cargada(llave, std::move(huella)); }
    // The window's save `graba(Comparacion&)`, compared with what the window loaded under the
    // entry's key (see ::graba_comparando, `que` naming the entry in its question); a save that
    // wrote ends here as grabada, under the entry's key, with what is stored now.
    template <class Graba>
    auto graba_comparando(const EntradaNombrada& que, Graba graba)
    {
        HuellaFila cargada = huella_;
        bool escrita = false;
        auto r = ::graba_comparando(cargada, que, [&](Comparacion& c) {
            auto resultado = graba(c);
            escrita = escrita || c.escrita;
            return resultado;
        });
        if (escrita)
            grabada(llave_, std::move(cargada));
        return r;
    }
    // The entry shown is again what the window loaded under its key: nothing typed since.
    void olvida() { tecleado_ = tecleada_llave_ = conservada_ = false; }
    const QString& llave() const { return llave_; }
    const HuellaFila& huella() const { return huella_; }
    // What is stored under the entry's key, as the window read it or emptied it; what was typed
    // and the key are left as they are.
    void toma_huella(HuellaFila huella) { huella_ = std::move(huella); }
    // An entry typed, or a computation not saved: the work the questions protect.
    bool hay_que_perder() const;

    // The exit button's click leaves the window by the rule; `graba` is the window's own save,
    // the one its Grabar runs, which the Yes to a question here runs too: true when the entry was
    // stored (the save has then told it here).
    void conecta(QAbstractButton* salir, std::function<bool()> graba, ReglasSalida reglas = {});

    // What the user answered when a gesture of theirs would lose the entry.
    enum class Decision {
        Grabada,     // Yes, and the entry was saved
        Descartada,  // No: what was typed is forgotten; also when there was nothing to lose
        Conservada,  // Cancelar or Escape, or Yes with a save refused or failed: all kept
    };
    // The question with a third way, Cancelar, which keeps the entry as it is.
    Decision pregunta_antes_de_perder();

    // The user coming back to the entry's key (a click, Tab, a shortcut) begins another entry:
    // `empieza` is the window's emptying. With an entry to lose the question comes first, once the
    // focus change is over and while the key still has the focus (of several arrivals queued
    // before the program serves them, the last one alone asks); `empieza` runs on Grabada, and on
    // Descartada unless the window gives `tras_no`, its own step after No (a declaration shows
    // the one stored under the entry's key again), which is handed that key. Conservada leaves
    // the entry and the focus in the key, whose text the user may now correct (see cambia_llave). A return with nothing to lose runs `empieza` at once. A
    // focus the program gives the key (a refused key sent back, a required key missing) runs
    // nothing: the entry stays as it is. When the key is a list, its arrow or Alt+Down, Alt+Up
    // or F4 over an entry to lose asks the same question first; the list opens after Grabada
    // or Descartada (and `empieza`), and stays closed on Conservada.
    void al_volver(QWidget* llave, std::function<void()> empieza, std::function<void(const QString&)> tras_no = {});
    // An item of the key list chosen: over an entry to lose, `sobre_entrada` (the window takes
    // the key as leaving the list does: the entry kept, or the question before another loads);
    // with nothing to lose, `carga`.
    void elegida(const std::function<void()>& sobre_entrada, const std::function<void()>& carga);
    // The key's text changing (typed, chosen, written by the window) with nothing to lose:
    // `vacia` empties what belonged to the key shown before. An entry typed stays whole under a
    // key being corrected.
    void al_cambiar_llave(QComboBox* llave, std::function<void()> vacia);
    // The same for a gesture of the user's the window hears itself (a click in a key that has
    // the focus already).
    void vuelve_el_usuario(QWidget* llave, std::function<void()> empieza) { vuelve(llave, {empieza, {}}, Qt::MouseFocusReason); }

    enum class CambioLlave {
        Carga,     // the window loads what is stored for the key, or starts it afresh
        Corrige,   // the typed entry now stands under the new key, which has nothing stored: the
                   // window shows what belongs to the key itself (a name) and keeps the rest
        Conserva,  // the entry on screen stays as it is, under its key
    };
    // The key box `caja` left, or an item of its list chosen, with `llave`. With nothing to lose:
    // Carga. With an entry to lose: the key it stands under again, Conserva; another key with
    // nothing stored (`guardada`, asked only then, false), Corrige; another key with an entry of
    // its own, the question, about the entry under the key it was typed with, which `caja` shows
    // again while it is asked: No, or Yes with the entry saved, Carga (the box back at `llave`);
    // Cancelar or a save refused, Conserva (the box keeps the entry's key). Under another key
    // (Carga, Corrige) the fingerprint of what was loaded goes: a load takes the new key's own.
    CambioLlave cambia_llave(QComboBox* caja, const QString& llave, const std::function<bool()>& guardada);
    // The same for the key of several boxes (see vigila_llave), shown in them as vigila_llave says.
    CambioLlave cambia_llave(const QString& llave, const std::function<bool()>& guardada);
    // Whether that change lets the window load what is stored for `llave` (Carga).
    bool carga_llave(QComboBox* caja, const QString& llave, const std::function<bool()>& guardada)
    {
        return cambia_llave(caja, llave, guardada) == CambioLlave::Carga;
    }

    // A choice of key (the list left, an item chosen) that `carga` makes: until it loads what is
    // stored for its key (cambia_llave's Carga), what was typed stays the user's work, so a key
    // refused on the way leaves it to be asked about; once it loaded, what was typed is
    // forgotten, the entry shown being what the window loaded.
    void elige(const std::function<void()>& carga);

    // A key refused (not valid, or not stored where it must be): the box shows the key the entry
    // on screen stands under again (empty for a new entry), selected to be typed over.
    void rechaza_llave(QComboBox* caja);
    // The same, where the window empties itself (`vacia`) when nothing typed is left to keep: the
    // entry starts afresh, under no key.
    void rechaza_llave(QComboBox* caja, const std::function<void()>& vacia);

    // The focus moves a user makes: a click, the tab keys, a shortcut. Any other (the program's
    // own setFocus) is the window's rule at work, not the user leaving the entry.
    static bool es_del_usuario(Qt::FocusReason razon);

    // The program is ending (the main window closed, the desktop session ending): each window with
    // an entry to lose, brought to the front, asks with Cancel. False, that window left in front
    // with everything typed, on Cancel or a save refused or failed; the windows after it are not asked.
    static bool deja_terminar_programa();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Whether the window may close now, after the question and the save it may lead to. An error
    // on the way is shown and keeps the window.
    bool deja_salir();
    bool pregunta_y_graba();
    // That, or a key typed alone: what leaving the window would lose.
    bool pierde_al_salir() const { return tecleada_llave_ || hay_que_perder(); }
    // Yes to a question: the window's own check, then its save. True when it saved.
    bool graba_por_si();
    // A box of the entry typed in: the entry stands under the key shown, when it begins.
    void marca_tecleado();
    CambioLlave cambia_llave(const QString& llave, const std::function<bool()>& guardada,
                             const std::function<void(const QString&)>& muestra);
    CambioLlave decide_cambio(const QString& llave, const std::function<bool()>& guardada,
                              const std::function<void(const QString&)>& muestra);
    // What a return to the key runs after the question (see al_volver).
    struct Vuelta {
        std::function<void()> empieza;
        std::function<void(const QString&)> tras_no;
    };
    void vuelve(QWidget* llave, const Vuelta& vuelta, Qt::FocusReason razon);
    // The question about leaving the entry for the key `llave`, once the event is over and if
    // the key still has the focus then; the return's step after the answer, then the key's list
    // opened when `abre_lista`.
    void pregunta_en_cola(QWidget* llave, const Vuelta& vuelta, bool abre_lista);

    QWidget* ventana_;
    ValidacionAlSalir& validacion_;
    std::function<bool()> graba_;
    ReglasSalida reglas_;
    bool tecleado_ = false;
    bool tecleada_llave_ = false;
    bool conservada_ = false;  // the choice of key under way has not loaded: what was typed stays
    // The key as its boxes show it, and the way to show another there (see vigila_llave).
    std::function<QString()> lee_llave_;
    std::function<void(const QString&)> muestra_llave_;
    // The key the entry on screen stands under (trimmed, in upper case): the one the window last
    // loaded, saved or was let keep, or the one shown when the user began typing the entry.
    QString llave_;
    HuellaFila huella_;
    int vueltas_ = 0;  // questions queued: only the last one is asked
};
