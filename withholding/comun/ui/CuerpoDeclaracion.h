#pragma once
#include "shell/Avisos.h"
#include "withholding/comun/CasillaDescrita.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include "withholding/comun/ui/PiezasCuerpo.h"
#include "withholding/comun/ui/PiezasDeclaracion.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// One line of figures under the rows every declaration has. `una`: a caption across the grid
// and the box in the income column; `par`: two captions and boxes, the right pair in the NIT
// and income columns (a left field of nullptr leaves that half empty). The user types in a box
// the declaration's description says the user fills; Calcular or the window fills the others.
enum class Rotulo { Leyenda, RentaImponible, Impuesto2 };
template <class M>
struct Cifra {
    QString M::*campo = nullptr;
    const char* leyenda = nullptr;  // nullptr on a common box: its own caption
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

// The body of a declaration window on its model M: the pieces of PiezasCuerpo, bound by one
// table to M's fields, with the window's own boxes in its own rows; the declaration's description
// says which boxes the user types and what each holds. The build lays the rows
// (the window's own, fila_empleado, filas_patronos, cifras), then termina(); everything that
// reaches a box by its field comes after termina(). Any other order stops with a
// std::logic_error naming the call.
template <class M>
class CuerpoDeclaracion : public PiezasCuerpo {
public:
    using Casilla = typename TablaCasillas<M>::Casilla;

    // `descritas`: the declaration's description (kCasillasX); `propias`: the window's own
    // boxes of its table.
    template <class Descritas>
    CuerpoDeclaracion(QWidget* ventana, const EstiloDeclaracion& estilo, const Descritas& descritas, std::initializer_list<Casilla> propias)
        : PiezasCuerpo(ventana, estilo), descritas_(casillas_en_ventana<M>(descritas)),
          filas_(casillas_declaracion<M>(estilo.declaracion, propias))
    {
    }

    // The employee's row: the caption, the NIT list and the name.
    void fila_empleado()
    {
        exige_sin_terminar("fila_empleado()");
        crea_fila_empleado([this](QString ModeloDeclaracion::*campo) { return nombre(campo); });
    }
    // The agent's row, then the other employers' and the former employers' under their captions.
    void filas_patronos()
    {
        exige_sin_terminar("filas_patronos()");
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
    // The tab order through every box the user types, row by row and left to right as the body
    // lays them, then through `despues`.
    void tabula_tecleadas(std::initializer_list<QWidget*> despues);

    QLineEdit* caja(QString M::*campo) const { return hecha("caja()").template casilla<QLineEdit>(campo); }
    TablaDeclaracion<M>& tabla() const { return hecha("tabla()"); }
    M lee() const { return hecha("lee()").lee(); }
    void muestra(const M& m) { hecha("muestra()").muestra(m); }
    // The boxes into the model, `cambia` over it, the model back into the boxes.
    template <class Cambio>
    void cambia(Cambio cambio)
    {
        M m = lee();
        cambio(m);
        muestra(m);
    }
    // As cambia, for a change that empties the boxes the user typed: leaving the window has then
    // nothing to lose, and a save stores a new declaration for the employee still shown (none:
    // the window shows no entry).
    template <class Cambio>
    void vacia(Cambio cambio)
    {
        M m = lee();
        cambio(m);
        muestra(m);
        entrada->cargada(m.Casilla3, std::nullopt);
    }

    // The window's opening, one for the three windows: Eliminar off, the personal deduction in
    // box 32, the working agent and period taken for the window's life. Without an annual period
    // chosen that is told, and the window stays without its working controls (Salir still
    // works). With one, the header: the period's dates, the employee list, the agent; then the
    // window's own part. An error on the way is shown.
    void abre(const AperturaDeclaracion& a)
    {
        const TablaDeclaracion<M>& t = hecha("abre()");
        abre_con(caja(&M::Casilla32), t.template casilla<QLineEdit>(a.del), t.template casilla<QLineEdit>(a.al), a);
    }

    // A refusal to save (`r`, when it refuses): told, and the focus on the control it names.
    // True when it refused.
    bool rechaza(const RechazoGrabar& r)
    {
        if (!r.rechaza())
            return false;
        avisa(r.texto, r.icono);
        tabla().casilla(r.control)->setFocus(Qt::OtherFocusReason);
        return true;
    }

    // Grabar's opening, one for the three windows: the agent and period shown are still the
    // working ones, the boxes pass the declaration's check `comprueba` (a refusal told, the
    // focus on the box it names) and the employee's former employers are still those Calcular
    // counted. The boxes as a model when the save may go on; nothing when it may not, and every
    // box stays as it was.
    template <class Comprueba>
    std::optional<M> admite_grabar(Comprueba comprueba)
    {
        if (!periodo.comprueba_vigente())
            return std::nullopt;
        M m = lee();
        if (rechaza(comprueba(m)) || rechaza_expatronos_cambiados(expatronos, m.Casilla3, grabar, calcular))
            return std::nullopt;
        return m;
    }

    // A change of any amount the user types, typed or written, asks for Calcular before Grabar.
    void cambio_apaga_grabar()
    {
        hecha("cambio_apaga_grabar()");
        for (QString M::*campo : tecleadas([](Clase c) { return es_monto(c); }))
            QObject::connect(caja(campo), &QLineEdit::textChanged, ventana, [this] { grabar->setEnabled(false); });
    }
    // Leaving any box the user types figures in asks for Calcular before Grabar, changed or not;
    // before or after the boxes' own checks are set. The choices of the employee and of a former
    // employer to add change no figure themselves.
    void salida_apaga_grabar()
    {
        hecha("salida_apaga_grabar()");
        for (QString M::*campo : tecleadas([](Clase c) { return c != Clase::Eleccion; }))
            apaga_grabar_al_salir(caja(campo));
    }
    // A check run as the box is left (false keeps the focus in it).
    void vigila(QWidget* control, std::function<bool()> comprobacion) { vigila_control(control, std::move(comprobacion)); }
    void vigila(QString M::*campo, std::function<bool()> comprobacion)
    {
        hecha("vigila()");
        vigila(caja(campo), std::move(comprobacion));
    }

    // Box 31, the total net income, never stays empty: emptied, it reads 0 again; any other
    // change runs `al_cambiar`.
    void total_nunca_vacio(std::function<void()> al_cambiar = {})
    {
        hecha("total_nunca_vacio()");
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
        hecha("vigila_nits_y_nombres_otros()");
        for (int i = 0; i < 3; ++i) {
            vigila(kFilasOtros[i].nit, [this, i] { return revisa_nit_otro(caja(kFilasOtros[i].nit)); });
            vigila(kFilasOtros[i].nombre, [this, i] { return revisa_nombre_otro(caja(kFilasOtros[i].nombre), i); });
        }
    }
    // The other employers' incomes, checked as they are left, each row as the style's
    // rentas_otros says; an accepted one runs `tras_aceptar`, else the window's computation.
    void vigila_rentas_otros(std::function<void()> tras_aceptar = {})
    {
        hecha("vigila_rentas_otros()");
        for (size_t i = 0; i < 3; ++i)
            vigila(kFilasOtros[i].renta, [this, i, tras_aceptar] {
                const FilaPatrono& f = kFilasOtros[i];
                QLineEdit* renta = caja(f.renta);
                const QString rechazo = renta->text().isEmpty() ? QString() : tabla().rechazo(renta);
                return revisa_renta_otro(estilo.rentas_otros[i], {caja(f.nombre), caja(f.nit), renta, caja(&M::casilla21)}, rechazo,
                                         tras_aceptar ? tras_aceptar : recalcula_);
            });
    }
    // The former employers' NIT boxes: the form for a new one, then `recarga` with the employee's NIT.
    void vigila_expatronos(std::function<void(const QString&)> recarga)
    {
        hecha("vigila_expatronos()");
        for (const FilaPatrono& f : kFilasExpatronos)
            vigila(f.nit, [this, c = caja(f.nit), recarga] {
                const QString nit = lista->currentText();
                return revisa_expatrono_declaracion(c, nit, ventana, grabar, expatronos, [&] { recarga(nit); });
            });
    }
    // An amount box: an empty one passes; one that is no number is told and kept (false);
    // else, with `calcula`, the window computes again.
    bool revisa_monto(QString M::*campo, bool calcula = true)
    {
        QLineEdit* c = caja(campo);
        if (c->text().isEmpty())
            return true;
        if (const QString mal = tabla().rechazo(c); !mal.isEmpty()) {
            avisa(estilo.solo_numeros ? QString::fromUtf8(estilo.solo_numeros) : mal, Icono::Informacion);
            return false;
        }
        if (calcula && recalcula_)
            recalcula_();
        return true;
    }
    // The deductions the user types, each so as it is left.
    void vigila_montos()
    {
        hecha("vigila_montos()");
        for (QString M::*campo : tecleadas([](Clase c) { return c == Clase::Deduccion; }))
            vigila(campo, [this, campo] { return revisa_monto(campo); });
    }

private:
    TablaDeclaracion<M>& hecha(const char* llamada) const
    {
        if (!tabla_)
            falla_orden(llamada, "called before termina(), which makes the table of boxes it needs");
        return *tabla_;
    }
    const char* nombre(QString M::*campo) const
    {
        for (const Casilla& c : filas_)
            if (c.texto == campo)
                return c.nombre;
        return nullptr;
    }
    QLabel* rotulo_de(const Cifra<M>& c);
    // Each control of `orden` after the one before it in the tab order.
    template <class Controles>
    void encadena(const Controles& orden);
    QWidget* control_de(QWidget* w) const { return w; }
    QWidget* control_de(const EnOrden& e) const { return e.campo ? tabla().casilla(e.campo) : e.control; }
    // The boxes the user types whose kind `de_la_clase` takes, in the description's order.
    template <class Filtro>
    std::vector<QString M::*> tecleadas(Filtro de_la_clase) const
    {
        std::vector<QString M::*> r;
        for (const CasillaEnVentana<M>& d : descritas_)
            if (d.origen == Origen::Tecleada && de_la_clase(d.clase))
                r.push_back(d.casilla);
        return r;
    }
    bool tecleada(QString M::*campo) const
    {
        for (const CasillaEnVentana<M>& d : descritas_)
            if (d.casilla == campo)
                return d.origen == Origen::Tecleada;
        return false;
    }

    std::vector<CasillaEnVentana<M>> descritas_;
    std::vector<Casilla> filas_;
    std::unique_ptr<TablaDeclaracion<M>> tabla_;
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
    exige_sin_terminar("cifras()");
    auto caja_de = [this](const Cifra<M>& c) {
        return crea_caja(nombre(c.campo), tecleada(c.campo) ? Papel::Monto : Papel::MontoCalculado);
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
    exige_sin_terminar("termina()");
    crea_botones();
    tabla_ = std::make_unique<TablaDeclaracion<M>>(ventana, std::move(filas_));
    tabla_->pistas(*pistas);
    tabla_->enter(*enter);
}

template <class M>
void CuerpoDeclaracion<M>::tabula(std::initializer_list<EnOrden> orden)
{
    hecha("tabula()");
    encadena(orden);
}

template <class M>
void CuerpoDeclaracion<M>::tabula_tecleadas(std::initializer_list<QWidget*> despues)
{
    hecha("tabula_tecleadas()");
    struct EnRejilla {
        int fila, columna;
        QWidget* control;
    };
    std::vector<EnRejilla> tecleados;
    for (QString M::*campo : tecleadas([](Clase) { return true; })) {
        QWidget* w = tabla().casilla(campo);
        const int lugar = rejilla->indexOf(w);
        // A typed box the body did not lay in its grid has no place in this order: the window's
        // build went wrong, and the box would otherwise be tabbed to first.
        if (lugar < 0)
            falla_orden("tabula_tecleadas()", QStringLiteral("found typed box \"%1\" outside the body's grid, where the order is taken from")
                                                  .arg(w->objectName())
                                                  .toUtf8()
                                                  .constData());
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        rejilla->getItemPosition(lugar, &fila, &columna, &filas, &columnas);
        tecleados.push_back({fila, columna, w});
    }
    std::ranges::sort(tecleados, [](const EnRejilla& a, const EnRejilla& b) {
        return std::pair(a.fila, a.columna) < std::pair(b.fila, b.columna);
    });
    std::vector<QWidget*> orden;
    for (const EnRejilla& t : tecleados)
        orden.push_back(t.control);
    orden.insert(orden.end(), despues);
    encadena(orden);
}

template <class M>
template <class Controles>
void CuerpoDeclaracion<M>::encadena(const Controles& orden)
{
    QWidget* anterior = nullptr;
    for (const auto& e : orden) {
        QWidget* w = control_de(e);
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}
