#pragma once
#include "shell/ui/TablaCasillas.h"
#include "withholding/comun/ModeloDeclaracion.h"
#include <QLabel>
#include <array>
#include <initializer_list>
#include <vector>

// The boxes and buttons every declaration window has, bound once to the fields of
// ModeloDeclaracion: the employee, the incomes (own, other and former employers), the totals, the
// deductions the three share, and Calcular, Grabar, Eliminar, Limpiar, Command4. Where the
// windows' hints or Enter links differ, each box says what each window has. A window's table is
// these, then its own boxes (CuerpoDeclaracion builds a window's body on it):
//
//   casillas_declaracion<ModeloX>(Declaracion::X, {{"Casilla43", &ModeloX::Casilla43}, ...});

enum class Declaracion { Proyectada, Actualizada, Definitiva };

// The labels the computations recolour: the caption on its colour, in white letters.
void pinta_etiqueta(QLabel* etiqueta, const EtiquetaDeclaracion& estado);

// The caption of a common figure box (totals and deductions).
struct LeyendaComun {
    QString ModeloDeclaracion::*campo;
    const char* leyenda;
};
const std::vector<LeyendaComun>& leyendas_comunes();
template <class M>
const char* leyenda_comun(QString M::*campo)
{
    for (const LeyendaComun& l : leyendas_comunes())
        if (static_cast<QString M::*>(l.campo) == campo)
            return l.leyenda;
    return nullptr;
}

struct CasillaComun {
    const char* nombre;
    QString ModeloDeclaracion::*campo;  // nullptr: a button
    Conversion conversion;
    std::array<const char*, 3> pista;      // by Declaracion; nullptr: none
    std::array<const char*, 3> siguiente;  // by Declaracion; nullptr: Enter does nothing
};
const std::vector<CasillaComun>& casillas_comunes();

template <class M>
std::vector<typename TablaCasillas<M>::Casilla> casillas_declaracion(Declaracion d,
                                                                     std::initializer_list<typename TablaCasillas<M>::Casilla> propias)
{
    const auto i = static_cast<size_t>(d);
    std::vector<typename TablaCasillas<M>::Casilla> casillas;
    for (const CasillaComun& c : casillas_comunes()) {
        if (c.campo)
            casillas.emplace_back(c.nombre, static_cast<QString M::*>(c.campo), c.pista[i], c.siguiente[i], c.conversion);
        else
            casillas.emplace_back(c.nombre, nullptr, c.pista[i], c.siguiente[i]);
    }
    casillas.insert(casillas.end(), propias);
    return casillas;
}

// A declaration window's table: the common boxes and the window's own ones, plus the two labels
// the computations recolour (Renta_Imponible, IMPUESTO2), whose state is copied with the boxes
// and painted the one way the three windows paint them.
template <class M>
class TablaDeclaracion : public TablaCasillas<M> {
public:
    using Casilla = typename TablaCasillas<M>::Casilla;

    TablaDeclaracion(QWidget* ventana, std::vector<Casilla> casillas)
        : TablaCasillas<M>(ventana, std::move(casillas)),
          renta_imponible_(etiqueta(ventana, QStringLiteral("Renta_Imponible"))),
          impuesto2_(etiqueta(ventana, QStringLiteral("IMPUESTO2")))
    {
    }

    using TablaCasillas<M>::lee;
    M lee() const
    {
        M m;
        TablaCasillas<M>::lee(m);
        m.Renta_Imponible = renta_estado_;
        m.IMPUESTO2 = impuesto_estado_;
        return m;
    }

    void muestra(const M& m)
    {
        TablaCasillas<M>::muestra(m);
        pinta_etiquetas(m);
    }

    // The usual event: the boxes into a model, a routine over it, the model back into the boxes.
    // Returns what the routine returns.
    template <class Rutina>
    auto aplica(Rutina rutina)
    {
        M m = lee();
        auto r = rutina(m);
        muestra(m);
        return r;
    }

    void pinta_etiquetas(const ModeloDeclaracion& m)
    {
        renta_estado_ = m.Renta_Imponible;
        impuesto_estado_ = m.IMPUESTO2;
        pinta_etiqueta(renta_imponible_, renta_estado_);
        pinta_etiqueta(impuesto2_, impuesto_estado_);
    }

private:
    // The two labels are found by name as the boxes are: a missing one stops as a row does.
    static QLabel* etiqueta(QWidget* ventana, const QString& nombre)
    {
        auto* l = ventana->findChild<QLabel*>(nombre);
        if (!l)
            enlace::falla_enlace(ventana, QStringLiteral("no label \"%1\"").arg(nombre));
        return l;
    }

    QLabel* renta_imponible_;
    QLabel* impuesto2_;
    EtiquetaDeclaracion renta_estado_ = M().Renta_Imponible;  // as the window opens
    EtiquetaDeclaracion impuesto_estado_ = M().IMPUESTO2;
};
