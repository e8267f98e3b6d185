#pragma once
#include "platform/ErrorBD.h"
#include "shell/EliminaComparando.h"
#include "shell/PeriodoDeVentana.h"
#include "shell/ui/EntradaEnPantalla.h"
#include "withholding/comun/ExpatronosDelCalculo.h"
#include "withholding/comun/ModeloDeclaracion.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include "withholding/comun/ui/EstiloDeclaracion.h"
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class ClicDelUsuario;

class MapaEnter;
class PistasEstado;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ValidacionAlSalir;

// One of the three rows of other employers or of former employers, by model field.
struct FilaPatrono {
    QString ModeloDeclaracion::*nombre;
    QString ModeloDeclaracion::*nit;
    QString ModeloDeclaracion::*renta;
};
extern const std::array<FilaPatrono, 3> kFilasOtros;
extern const std::array<FilaPatrono, 3> kFilasExpatronos;
// The agent's boxes, which the window fills from the period it works on.
extern const char* const kNombrePatrono;
extern const char* const kNitPatrono;

// What a window adds to the opening the three share (see CuerpoDeclaracion::abre).
struct AperturaDeclaracion {
    const char* del;  // the header's boxes of the period's first and last days, by name
    const char* al;
    std::function<void()> carga_nits;  // fills the employee list
    std::function<void()> propia;      // the window's own part, once the header is shown
};

// What a window's Eliminar checks before it deletes (see PiezasCuerpo::admite_eliminar).
struct EliminaDeclaracion {
    // The employee's NIT as the window reads it from the list: an empty one is told first, the
    // focus on the list. None: the window asks for no NIT.
    std::optional<QString> nit;
    const char* pregunta;   // asked before deleting
    const char* cancelada;  // told when the user does not confirm
    std::function<bool()> existe;  // the declaration shown is still stored
    const char* ya_no_existe;      // told when it is not, then `sin_declaracion` runs
    Icono icono_ya_no_existe = Icono::Critico;
    std::function<void()> sin_declaracion;
    bool pregunta_antes_de_buscar = false;  // the question comes before the declaration is looked for
};

// An other employer's row as its boxes, with the declarant's own income beside them.
struct CajasRentaOtro {
    QLineEdit* nombre;
    QLineEdit* nit;
    QLineEdit* renta;
    QLineEdit* renta_propia;
};

// The widgets of a declaration window, without its model: the frame and its grid, the rows every
// declaration has, the buttons and the status bar; the checks on leaving the rows they share, and
// the openings of the window and of its Eliminar. The rows are laid, then termina() makes the
// buttons; a call made out of that order stops with a std::logic_error that names it.
class PiezasCuerpo {
public:
    PiezasCuerpo(QWidget* ventana, const EstiloDeclaracion& estilo);
    virtual ~PiezasCuerpo() = default;

    QWidget* ventana;
    const EstiloDeclaracion& estilo;
    QGroupBox* marco;
    QGridLayout* rejilla;
    int fila = 0;  // the grid's next free row
    QComboBox* lista = nullptr;  // the employee's NIT
    QLineEdit* nombre_patrono = nullptr;
    QLineEdit* nit_patrono = nullptr;
    QPushButton* grabar = nullptr;
    QPushButton* limpiar = nullptr;
    QPushButton* calcular = nullptr;
    QPushButton* eliminar = nullptr;
    QPushButton* salir = nullptr;
    PistasEstado* pistas = nullptr;
    ValidacionAlSalir* validacion = nullptr;
    MapaEnter* enter = nullptr;
    // The entry on screen: the employee it stands under, the figures the user typed in the boxes
    // below, and every way they can go (the questions, the save before they are lost).
    EntradaEnPantalla* entrada = nullptr;
    // The agent and period the window opened on, which its header shows and its Grabar and
    // Eliminar check are still the working ones.
    PeriodoDeVentana periodo;
    // The former employers the figures Grabar would save were computed with.
    ExpatronosDelCalculo expatronos;

    // The five buttons' work: each after the pending leaving checks (Grabar as conecta_grabar
    // says), Salir as EntradaEnPantalla says, with the window's own `reglas`; Yes to its question
    // with a computation pending saves nothing and tells "Presione Calcular antes de grabar.".
    // `graba` is the window's save, which Grabar runs and that Yes runs too: true when the
    // declaration was saved (or the stored one kept at the user's word), as tras_grabar says.
    // After termina().
    void conecta_botones(std::function<void()> calcula, std::function<bool()> graba, std::function<void()> elimina,
                         std::function<void()> limpia, ReglasSalida reglas = {});
    // How the window's save ends, once the store has answered `r`: true when the window empties
    // now, the declaration stored (the save has ended through the entry: nothing typed is left)
    // or, at Grabar, the stored one kept at the user's word (vacia_tras_grabar), the window's
    // emptying starting the entry afresh; false when a refusal or a failure keeps every box, and
    // when the save was the Yes to a question (Salir, the close box, the program's end, a return
    // to the list) and the user chose not to replace the stored declaration.
    bool tras_grabar(ResultadoGrabacion r);
    // The window's save `graba(Comparacion&)`, compared with what the window loaded (see
    // EntradaEnPantalla::graba_comparando, `que` naming the declaration in its question), then
    // ended by tras_grabar: true when it emptied.
    template <class Graba>
    bool graba_comparando(const EntradaNombrada& que, Graba graba)
    {
        const std::optional<ResultadoGrabacion> r = entrada->graba_comparando(que, graba);
        return r && tras_grabar(*r);
    }

    // The one way a database error while an employee is chosen ends: shown once, with its
    // explanation, Grabar off and the window emptied by `vacia`, so no half-loaded employee
    // stays to be computed or saved. False then. A choice that failed before it loaded anything
    // over typed figures empties nothing: the figures stay under the key they were typed with.
    bool elige_empleado(const std::function<void()>& carga, const std::function<void()>& vacia);
    // What choosing an item of the employee list runs: over typed figures `toma`, when given,
    // which takes the NIT chosen as leaving the list takes it (the figures kept, or asked for
    // before another employee shows); else `elige` (see EntradaEnPantalla::elegida). Any error
    // it raises is shown and the window stays usable. After fila_empleado().
    void al_elegir_de_lista(std::function<void()> elige, std::function<void()> toma = {});

    // The user coming back to the employee list, as EntradaEnPantalla::al_volver says (a click,
    // Tab, a shortcut, the list's arrow or keys; of arrivals typed ahead, the last one alone
    // asks): Yes saves, then `empieza` (the window's got-focus emptying); No drops the figures,
    // then `recarga` with the employee's NIT (that employee's stored declaration shown again);
    // Cancelar keeps it all. With nothing typed, `empieza`. After fila_empleado().
    void al_volver_a_la_lista(std::function<void()> empieza, std::function<void(const QString& nit)> recarga);
    // A NIT refused in the list: the entry on screen stays, the list showing its employee again,
    // selected to be typed over (true); with no employee shown, the list and the name are
    // emptied (false).
    bool rechaza_nit(QLineEdit* nombre);
    // A NIT with any of the signs no NIT holds: told in the same words in the three windows,
    // then refused as above, the focus left in the list (true). False when it holds none.
    bool rechaza_signos(QLineEdit* nombre);
    // Where the focus goes once a choice of employee has loaded: to `caja`, unless the user has
    // meanwhile clicked into another control of the window, where it stays.
    void enfoca_tras_eleccion(QWidget* caja);

    // Eliminar's opening, one for the three windows: the agent and period shown are still the
    // working ones; then, as the window says, an employee chosen, the question (not confirmed:
    // `cancelada` told) and the declaration shown still stored (else `ya_no_existe` told and
    // `sin_declaracion` run). True when the deletion may go on.
    bool admite_eliminar(const EliminaDeclaracion& e);
    // The declaration was gone when the deletion began (another copy deleted it meanwhile):
    // `ya_no_existe` told and `sin_declaracion` run, as when admite_eliminar finds it gone.
    void dice_ya_no_existe(const EliminaDeclaracion& e);
    // The deletion `elimina(Comparacion&)`, decided against what the window loaded (see
    // elimina_comparando): No to the question about a change since tells `cancelada` and gives
    // nothing.
    template <class Elimina>
    auto elimina_comparada(const EliminaDeclaracion& e, Elimina elimina)
    {
        auto r = elimina_comparando(entrada->huella(), kEstaDeclaracion, elimina);
        if (!r)
            dice_cancelada(e);
        return r;
    }
    void dice_cancelada(const EliminaDeclaracion& e);

    QLabel* rotulo(const QString& texto, const QString& nombre = QString());
    QLineEdit* crea_caja(const char* nombre, Papel papel);
    // A control of the window's own whose value the user gives like any figure (a list): the
    // entry watches it with the boxes once the rows are laid. Before termina().
    void cuenta_como_cifra(QWidget* control);
    // A check run as the control is left (false keeps the focus in it); a control that turns
    // Grabar off when left does so first, whenever that was asked for.
    void vigila_control(QWidget* control, std::function<bool()> comprobacion);
    // Leaving this control asks for Calcular before Grabar, changed or not.
    void apaga_grabar_al_salir(QWidget* control);

protected:
    // A call made in the wrong order stops here, named with what must come first.
    [[noreturn]] void falla_orden(const char* llamada, const char* requisito) const;
    void exige_terminado(const char* llamada) const;
    void exige_sin_terminar(const char* llamada) const;

    // The opening (see CuerpoDeclaracion::abre) once the window's boxes are found.
    void abre_con(QLineEdit* deduccion, QLineEdit* del, QLineEdit* al, const AperturaDeclaracion& a);

    // An event's work: a database error is shown, unless an employee is being chosen, when the
    // choice tells it once and empties the window.
    void atrapa(const std::function<void()>& trabajo);
    bool eligiendo_ = false;
    std::optional<ErrorBD> falla_;  // the first error while an employee was chosen
    // The NIT whose choice last failed, until the list changes: a list item chosen and the list
    // left load the same employee twice, and the user is told the failure once.
    QString nit_fallido_;
    // While a failed choice empties the window: nothing is computed again from a database that
    // has just failed.
    bool vaciando_tras_falla_ = false;
    bool grabando_al_preguntar_ = false;  // the save runs for the Yes to a question

    using NombreDe = std::function<const char*(QString ModeloDeclaracion::*)>;
    void crea_fila_empleado(const NombreDe& nombre);
    void crea_filas_patronos(const NombreDe& nombre);
    // The buttons and the status bar, which end the build.
    void crea_botones();
    bool terminado() const { return grabar != nullptr; }
    // The row checks with one shape: `fila` 0 to 2.
    bool revisa_nit_otro(QLineEdit* nit);
    bool revisa_nombre_otro(QLineEdit* nombre, int fila);
    // An other employer's income as `r` says; `rechazo` is the amount box's message for a text
    // that is no number (empty for a number), `tras_aceptar` what an accepted income runs.
    bool revisa_renta_otro(const RevisionRentaOtro& r, const CajasRentaOtro& c, const QString& rechazo,
                           const std::function<void()>& tras_aceptar);

private:
    bool pide_patrono_y_renta(const RevisionRentaOtro& r, const CajasRentaOtro& c);
    bool confirma_eliminar(const EliminaDeclaracion& e);
    bool sigue_guardada(const EliminaDeclaracion& e);

    std::vector<QWidget*> apagan_al_salir_;
    // The boxes the user types the figures in, which the entry watches once the rows are laid.
    std::vector<QWidget*> tecleadas_;
    std::vector<QWidget*> vigilados_;
    ClicDelUsuario* clic_;
};
