#pragma once
#include "platform/ErrorBD.h"
#include "shell/Avisos.h"
#include "withholding/comun/ExpatronosDelCalculo.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include "withholding/comun/ui/PiezasDeclaracion.h"
#include "withholding/comun/ui/SalidaDeclaracion.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class MapaEnter;
class PistasEstado;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ValidacionAlSalir;

// What a box is to the window that dresses it.
enum class Papel {
    Lista,           // the employee's NIT list
    Periodo,         // the period's dates in the header
    Empleado,        // the employee's name
    NombrePatrono,   // the agent's name
    NitPatrono,      // the agent's NIT
    Nombre,          // another employer's name
    Nit,             // another or a former employer's NIT
    Calculada,       // a text the program fills (a former employer's name)
    Monto,           // an amount the user types
    MontoCalculado,  // an amount the program fills
};

struct Celda {
    int columna;
    int ancho = 1;
};

// How one declaration window draws what the three share: captions, column spans, fonts and
// colours as each window has them; everything else about those rows is the body's.
struct EstiloDeclaracion {
    Declaracion declaracion;
    const char* barra;                   // the status bar's objectName
    std::array<const char*, 4> rotulos;  // captions: employee list, agent row, other employers, former employers
    int ancho_lista;                     // grid columns the employee list spans
    Celda nombre, nit, renta;            // the columns of a row of name, NIT and net income
    bool botones_con_texto;              // false: picture buttons, the caption only in the tooltip
    void (*rotula)(QLabel*);             // dresses every caption
    void (*viste)(QWidget*, Papel);      // dresses every box
    int espacio_horizontal, espacio_vertical;  // the grid's spacing; -1: the style's own
    std::array<int, 6> estiramiento;          // each column's stretch factor
    std::array<int, 6> ancho_minimo;          // each column's least width, in pixels
    // Leaving an other employer's row: the messages per row (0 to 2) for a name with invalid
    // characters, and whether the third row's refused income is selected but its last digit.
    std::array<const char*, 3> caracteres_invalidos;
    bool selecciona_tercera_renta;
    const char* solo_numeros;  // an amount that is no number; nullptr: the amount box's own message
};

// One line of figures under the rows every declaration has. `una`: a caption across the grid
// and the box in the income column; `par`: two captions and boxes, the right pair in the NIT
// and income columns (a left field of nullptr leaves that half empty).
enum class Rotulo { Leyenda, RentaImponible, Impuesto2 };
template <class M>
struct Cifra {
    QString M::*campo = nullptr;
    const char* leyenda = nullptr;  // nullptr on a common box: its own caption
    bool tecleable = false;
    Rotulo rotulo = Rotulo::Leyenda;
};
template <class M>
struct FilaCifras {
    Cifra<M> izquierda, derecha;
    bool par;
};
template <class M>
FilaCifras<M> una(Cifra<M> c) { return {{}, c, false}; }
template <class M>
FilaCifras<M> par(Cifra<M> izquierda, Cifra<M> derecha) { return {izquierda, derecha, true}; }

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

// The widgets of a declaration window, without its model: the frame and its grid, the rows every
// declaration has, the buttons and the status bar; the checks on leaving the rows they share.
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
    // Leaving the window: the figures the user typed in the boxes below, the question and the
    // save before they are lost.
    SalidaDeclaracion* salida = nullptr;

    // The five buttons' work: each after the pending leaving checks (Grabar as conecta_grabar
    // says), Salir as SalidaDeclaracion says, with the window's own `reglas`. `graba` is true
    // when the declaration was saved (or the stored one kept at the user's word) and the window
    // emptied.
    void conecta_botones(std::function<void()> calcula, std::function<bool()> graba, std::function<void()> elimina,
                         std::function<void()> limpia, ReglasSalida reglas = {});

    // The one way a database error while an employee is chosen ends: shown once, with its
    // explanation, Grabar off and the window emptied by `vacia`, so no half-loaded employee
    // stays to be computed or saved. False then. Either way the window then holds nothing the
    // user typed.
    bool elige_empleado(const std::function<void()>& carga, const std::function<void()>& vacia);

    QLabel* rotulo(const QString& texto, const QString& nombre = QString());
    QLineEdit* crea_caja(const char* nombre, Papel papel);
    void vigila_control(QWidget* control, std::function<bool()> comprobacion);

protected:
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

    using NombreDe = std::function<const char*(QString ModeloDeclaracion::*)>;
    void crea_fila_empleado(const NombreDe& nombre);
    void crea_filas_patronos(const NombreDe& nombre);
    void crea_botones();
    // The row checks with one shape: `fila` 0 to 2.
    bool revisa_nit_otro(QLineEdit* nit);
    bool revisa_nombre_otro(QLineEdit* nombre, int fila);
    bool revisa_renta_otro(int fila, QLineEdit* renta, QLineEdit* nombre, QLineEdit* nit, QLineEdit* renta_propia, const QString& rechazo);
};

// The body of a declaration window on its model M: the pieces above, bound by one table to M's
// fields, with the window's own boxes in its own rows.
template <class M>
class CuerpoDeclaracion : public PiezasCuerpo {
public:
    using Casilla = typename TablaCasillas<M>::Casilla;

    CuerpoDeclaracion(QWidget* ventana, const EstiloDeclaracion& estilo, std::initializer_list<Casilla> propias)
        : PiezasCuerpo(ventana, estilo), filas_(casillas_declaracion<M>(estilo.declaracion, propias))
    {
    }

    // The employee's row: the caption, the NIT list and the name.
    void fila_empleado()
    {
        crea_fila_empleado([this](QString ModeloDeclaracion::*campo) { return nombre(campo); });
    }
    // The agent's row, then the other employers' and the former employers' under their captions.
    void filas_patronos()
    {
        crea_filas_patronos([this](QString ModeloDeclaracion::*campo) { return nombre(campo); });
    }

    void cifras(std::initializer_list<FilaCifras<M>> filas);

    // Ends the build: buttons, status bar, the table over every box, its hints and Enter moves.
    void termina();
    // A control in the tab order: a box by its field, or any other control.
    struct EnOrden {
        EnOrden(QWidget* w) : control(w) {}
        EnOrden(QString M::*c) : campo(c) {}
        QWidget* control = nullptr;
        QString M::*campo = nullptr;
    };
    void tabula(std::initializer_list<EnOrden> orden);

    QLineEdit* caja(QString M::*campo) const { return tabla_->template casilla<QLineEdit>(campo); }
    TablaDeclaracion<M>& tabla() const { return *tabla_; }
    M lee() const { return tabla_->lee(); }
    void muestra(const M& m) { tabla_->muestra(m); }
    // The boxes into the model, `cambia` over it, the model back into the boxes.
    template <class Cambio>
    void cambia(Cambio cambio)
    {
        M m = lee();
        cambio(m);
        muestra(m);
    }
    // As cambia, for a change that empties the boxes the user typed: leaving the window has then
    // nothing to lose.
    template <class Cambio>
    void vacia(Cambio cambio)
    {
        cambia(cambio);
        salida->olvida();
    }

    // A refusal to save (`r`, when it refuses): told, and the focus on the control it names.
    // True when it refused.
    bool rechaza(const RechazoGrabar& r)
    {
        if (!r.rechaza())
            return false;
        avisa(r.texto, r.icono);
        tabla_->casilla(r.control)->setFocus(Qt::OtherFocusReason);
        return true;
    }

    // A change of any of these boxes, typed or written, asks for Calcular before Grabar.
    void cambio_apaga_grabar(std::initializer_list<QString M::*> campos);
    // Leaving any of these boxes asks for Calcular before Grabar, changed or not.
    void salida_apaga_grabar(std::initializer_list<QString M::*> campos);
    // A check run as the box is left (false keeps the focus in it).
    void vigila(QWidget* control, std::function<bool()> comprobacion);
    void vigila(QString M::*campo, std::function<bool()> comprobacion) { vigila(caja(campo), std::move(comprobacion)); }

    // Box 31, the total net income, never stays empty: emptied, it reads 0 again; any other
    // change runs `al_cambiar`.
    void total_nunca_vacio(std::function<void()> al_cambiar = {})
    {
        QLineEdit* total = caja(&M::Casilla31);
        QObject::connect(total, &QLineEdit::textChanged, ventana, [this, total, al_cambiar = std::move(al_cambiar)](const QString& t) {
            if (t.isEmpty())
                total->setText(QStringLiteral("0"));
            else if (al_cambiar && !vaciando_tras_falla_)
                atrapa(al_cambiar);
        });
    }

    // What an accepted amount runs after it (the window's computation).
    void al_recalcular(std::function<void()> recalcula) { recalcula_ = std::move(recalcula); }

    // The other employers' NIT and name boxes, checked as they are left.
    void vigila_nits_y_nombres_otros()
    {
        for (int i = 0; i < 3; ++i) {
            vigila(kFilasOtros[i].nit, [this, i] { return revisa_nit_otro(caja(kFilasOtros[i].nit)); });
            vigila(kFilasOtros[i].nombre, [this, i] { return revisa_nombre_otro(caja(kFilasOtros[i].nombre), i); });
        }
    }
    // The other employers' incomes, checked as the update and the final declaration check them.
    void vigila_rentas_otros()
    {
        for (int i = 0; i < 3; ++i)
            vigila(kFilasOtros[i].renta, [this, i] { return revisa_renta_otro(i); });
    }
    bool revisa_renta_otro(int fila)
    {
        QLineEdit* renta = caja(kFilasOtros[fila].renta);
        const QString rechazo = renta->text().isEmpty() ? QString() : tabla_->rechazo(renta);
        if (!PiezasCuerpo::revisa_renta_otro(fila, renta, caja(kFilasOtros[fila].nombre), caja(kFilasOtros[fila].nit),
                                             caja(&M::casilla21), rechazo))
            return false;
        if (!renta->text().isEmpty() && recalcula_)
            recalcula_();
        return true;
    }
    // The former employers' NIT boxes: the form for a new one, then `recarga` with the employee's NIT.
    void vigila_expatronos(const ExpatronosDelCalculo& calculados, std::function<void(const QString&)> recarga)
    {
        for (const FilaPatrono& f : kFilasExpatronos)
            vigila(f.nit, [this, c = caja(f.nit), &calculados, recarga] {
                const QString nit = lista->currentText();
                return revisa_expatrono_declaracion(c, nit, ventana, grabar, calculados, [&] { recarga(nit); });
            });
    }
    // An amount box: an empty one passes; one that is no number is told and kept (false);
    // else, with `calcula`, the window computes again.
    bool revisa_monto(QString M::*campo, bool calcula = true)
    {
        QLineEdit* c = caja(campo);
        if (c->text().isEmpty())
            return true;
        if (const QString mal = tabla_->rechazo(c); !mal.isEmpty()) {
            avisa(estilo.solo_numeros ? QString::fromUtf8(estilo.solo_numeros) : mal, Icono::Informacion);
            return false;
        }
        if (calcula && recalcula_)
            recalcula_();
        return true;
    }
    void vigila_montos(std::initializer_list<QString M::*> campos)
    {
        for (QString M::*campo : campos)
            vigila(campo, [this, campo] { return revisa_monto(campo); });
    }

private:
    const char* nombre(QString M::*campo) const
    {
        for (const Casilla& c : filas_)
            if (c.texto == campo)
                return c.nombre;
        return nullptr;
    }
    QLabel* rotulo_de(const Cifra<M>& c);

    std::vector<Casilla> filas_;
    std::unique_ptr<TablaDeclaracion<M>> tabla_;
    std::vector<QWidget*> apagan_al_salir_;
    std::function<void()> recalcula_;
};

template <class M>
QLabel* CuerpoDeclaracion<M>::rotulo_de(const Cifra<M>& c)
{
    // The two labels the computations recolour start as the model without figures has them.
    auto recoloreada = [this](const EtiquetaDeclaracion& e, const QString& nombre) {
        QLabel* l = rotulo(e.caption, nombre);
        pinta_etiqueta(l, e);
        return l;
    };
    switch (c.rotulo) {
    case Rotulo::RentaImponible:
        return recoloreada(M().Renta_Imponible, QStringLiteral("Renta_Imponible"));
    case Rotulo::Impuesto2:
        return recoloreada(M().IMPUESTO2, QStringLiteral("IMPUESTO2"));
    case Rotulo::Leyenda:
        break;
    }
    return rotulo(QString::fromUtf8(c.leyenda ? c.leyenda : leyenda_comun(c.campo)));
}

template <class M>
void CuerpoDeclaracion<M>::cifras(std::initializer_list<FilaCifras<M>> filas)
{
    auto caja_de = [this](const Cifra<M>& c) {
        const bool tecleable = c.tecleable || casilla_tecleable(c.campo);
        return crea_caja(nombre(c.campo), tecleable ? Papel::Monto : Papel::MontoCalculado);
    };
    const Celda renta = estilo.renta;
    for (const FilaCifras<M>& f : filas) {
        if (!f.par) {
            QLabel* l = rotulo_de(f.derecha);
            l->setWordWrap(true);
            rejilla->addWidget(l, fila, 0, 1, renta.columna);
            rejilla->addWidget(caja_de(f.derecha), fila++, renta.columna, 1, renta.ancho);
            continue;
        }
        if (f.izquierda.campo) {
            QLabel* l = rotulo_de(f.izquierda);
            l->setWordWrap(true);
            rejilla->addWidget(l, fila, 0);
            rejilla->addWidget(caja_de(f.izquierda), fila, 1, 1, estilo.nit.columna - 1);
        }
        QLabel* l = rotulo_de(f.derecha);
        l->setWordWrap(true);
        rejilla->addWidget(l, fila, estilo.nit.columna);
        rejilla->addWidget(caja_de(f.derecha), fila++, renta.columna, 1, renta.ancho);
    }
}

template <class M>
void CuerpoDeclaracion<M>::termina()
{
    crea_botones();
    tabla_ = std::make_unique<TablaDeclaracion<M>>(ventana, std::move(filas_));
    tabla_->pistas(*pistas);
    tabla_->enter(*enter);
}

template <class M>
void CuerpoDeclaracion<M>::tabula(std::initializer_list<EnOrden> orden)
{
    QWidget* anterior = nullptr;
    for (const EnOrden& e : orden) {
        QWidget* w = e.campo ? tabla_->casilla(e.campo) : e.control;
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

template <class M>
void CuerpoDeclaracion<M>::cambio_apaga_grabar(std::initializer_list<QString M::*> campos)
{
    for (QString M::*campo : campos)
        QObject::connect(caja(campo), &QLineEdit::textChanged, ventana, [this] { grabar->setEnabled(false); });
}

template <class M>
void CuerpoDeclaracion<M>::salida_apaga_grabar(std::initializer_list<QString M::*> campos)
{
    for (QString M::*campo : campos)
        apagan_al_salir_.push_back(caja(campo));
}

template <class M>
void CuerpoDeclaracion<M>::vigila(QWidget* control, std::function<bool()> comprobacion)
{
    const bool apaga = std::find(apagan_al_salir_.begin(), apagan_al_salir_.end(), control) != apagan_al_salir_.end();
    vigila_control(control, [this, apaga, comprobacion = std::move(comprobacion)] {
        if (apaga)
            grabar->setEnabled(false);
        return comprobacion();
    });
}
