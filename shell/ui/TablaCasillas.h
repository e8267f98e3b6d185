#pragma once
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include <QDate>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <stdexcept>
#include <vector>

// How a box's text becomes a model field and back.
enum class Conversion {
    Texto,  // the text as it stands: a line edit's text, a list's current or typed text
    Nit,    // a NIT: read trimmed and in upper case, the one form every NIT is kept in
    Monto,  // an amount box: its plain number as text; a text that is no number is refused
    Fecha,  // a masked date box: a QDate, invalid while the box holds no whole, real date
};

// What the table does with one control, whatever its model: read, write, check.
namespace enlace {
QString texto(const QWidget* w);
// Writes only a text that differs, so nothing changes (and nothing recomputes) otherwise.
void pon_texto(QWidget* w, const QString& valor);
QString lee(const QWidget* w, Conversion c);
QDate lee_fecha(const QWidget* w);
void pon_fecha(QWidget* w, const QDate& fecha);
// The message a window shows today for a value its kind refuses; empty when the value is
// good (an empty box is good: whether it may be empty is the window's own check).
QString rechazo(const QWidget* w, Conversion c);
bool es_caja_fecha(const QWidget* w);
// A slip in a window's binding code (a row naming no control, a date field on a box that is no
// date box, a question about a control the table does not bind) stops at once in every build:
// Q_ASSERT is compiled out of ours, and the slip would otherwise crash later, far from its cause.
// Throws std::logic_error whose text names the window and `que`.
[[noreturn]] void falla_enlace(const QWidget* ventana, const QString& que);
}  // namespace enlace

// The boxes of a window bound to the fields of its model, a plain struct (a declaration's box
// texts, a catalogue's row) that the window's module reads and writes without seeing a widget.
// One table, written once in the window's constructor, says for every box:
//
//   { "casilla21", &Modelo::casilla21, "Ingrese renta neta...", "Casilla23", Conversion::Monto }
//     control's objectName, model field (QString or, for a date box, QDate; nullptr: a control
//     without one, e.g. a button), status-bar hint (nullptr: none), control Enter moves to
//     (nullptr: Enter does nothing), and how the text converts (Texto unless said).
//
// and the table then drives what every such window does with its boxes:
//   lee(modelo)        copy-out: every bound control into its field;
//   muestra(modelo)    copy-in: every field into its control, writing only texts that differ,
//                      so a box's change signal fires exactly when its text really changed;
//   rechazo(control)   the message for a value the box's kind refuses (see enlace::rechazo);
//   pistas(barra)      the hints, shown in the status bar's third panel on focus-in;
//   enter(mapa)        the Enter chain (the focus moves straight to the named control).
// Usual shape of an event: `tabla.lee(m); calcula_x(m); tabla.muestra(m);`.
//
// Controls are found by objectName under the window when the table is built, so build it
// after the controls. A row that names no control (as its box or as its Enter target), or binds
// a date to a box that is no date box, stops the build of the table (enlace::falla_enlace).
template <class Modelo>
class TablaCasillas {
public:
    struct Casilla {
        Casilla(const char* n, QString Modelo::*c, const char* p = nullptr, const char* s = nullptr,
                Conversion k = Conversion::Texto)
            : nombre(n), texto(c), pista(p), siguiente(s), conversion(k)
        {
        }
        Casilla(const char* n, QDate Modelo::*c, const char* p = nullptr, const char* s = nullptr)
            : nombre(n), fecha(c), pista(p), siguiente(s), conversion(Conversion::Fecha)
        {
        }
        Casilla(const char* n, std::nullptr_t, const char* p = nullptr, const char* s = nullptr)
            : nombre(n), pista(p), siguiente(s)
        {
        }
        const char* nombre;
        QString Modelo::*texto = nullptr;
        QDate Modelo::*fecha = nullptr;
        const char* pista = nullptr;
        const char* siguiente = nullptr;
        Conversion conversion = Conversion::Texto;
    };

    TablaCasillas(QWidget* ventana, std::vector<Casilla> casillas) : ventana_(ventana), casillas_(std::move(casillas))
    {
        for (const Casilla& c : casillas_) {
            QWidget* w = busca(c.nombre);
            if (!w)
                enlace::falla_enlace(ventana_, QStringLiteral("row \"%1\" names no control").arg(QString::fromUtf8(c.nombre)));
            if (c.fecha && !enlace::es_caja_fecha(w))
                enlace::falla_enlace(ventana_, QStringLiteral("row \"%1\" binds a date to a box that is no date box")
                                                   .arg(QString::fromUtf8(c.nombre)));
            if (c.siguiente && !busca(c.siguiente))
                enlace::falla_enlace(ventana_, QStringLiteral("row \"%1\" moves Enter to \"%2\", which names no control")
                                                   .arg(QString::fromUtf8(c.nombre), QString::fromUtf8(c.siguiente)));
            controles_.push_back(w);
        }
    }

    // A control the table binds, by its objectName and of the class the window uses it as. A
    // name the table does not bind (or bound to another class) is a fault of the window, never a
    // null: it throws, naming the box.
    template <class W = QWidget>
    W* casilla(QAnyStringView nombre) const
    {
        for (size_t i = 0; i < casillas_.size(); ++i)
            if (QAnyStringView::equal(nombre, QLatin1StringView(casillas_[i].nombre)))
                if (W* w = qobject_cast<W*>(controles_[i]))
                    return w;
        enlace::falla_enlace(ventana_, QStringLiteral("no bound box \"%1\" of that class").arg(nombre.toString()));
    }

    // The control bound to a model field, of the class the window uses it as: the compiler
    // checks the field, and a field no row binds is a fault of the window, as above.
    template <class W = QWidget>
    W* casilla(QString Modelo::*campo) const
    {
        for (size_t i = 0; i < casillas_.size(); ++i)
            if (casillas_[i].texto == campo)
                if (W* w = qobject_cast<W*>(controles_[i]))
                    return w;
        enlace::falla_enlace(ventana_, QStringLiteral("no bound box of that class for a field"));
    }

    // The controls bound to a field of the model, in the table's order, but `llave` (the
    // entry's key, which the windows treat apart; nullptr: none): the boxes of one entry. A
    // window's other lists of those boxes (what counts as typed, what its emptying clears) come
    // from here, so a box added to the table is in all of them.
    std::vector<QWidget*> campos(const QWidget* llave = nullptr) const
    {
        std::vector<QWidget*> r;
        for (size_t i = 0; i < casillas_.size(); ++i)
            if ((casillas_[i].texto || casillas_[i].fecha) && controles_[i] != llave)
                r.push_back(controles_[i]);
        return r;
    }

    void lee(Modelo& m) const
    {
        for (size_t i = 0; i < casillas_.size(); ++i) {
            const Casilla& c = casillas_[i];
            if (c.texto)
                m.*(c.texto) = enlace::lee(controles_[i], c.conversion);
            else if (c.fecha)
                m.*(c.fecha) = enlace::lee_fecha(controles_[i]);
        }
    }

    void muestra(const Modelo& m) const
    {
        for (size_t i = 0; i < casillas_.size(); ++i) {
            const Casilla& c = casillas_[i];
            if (c.texto)
                enlace::pon_texto(controles_[i], m.*(c.texto));
            else if (c.fecha)
                enlace::pon_fecha(controles_[i], m.*(c.fecha));
        }
    }

    QString rechazo(const QWidget* control) const
    {
        for (size_t i = 0; i < casillas_.size(); ++i)
            if (controles_[i] == control)
                return enlace::rechazo(controles_[i], casillas_[i].conversion);
        enlace::falla_enlace(ventana_, QStringLiteral("control \"%1\" is not bound by the table")
                                           .arg(control ? control->objectName() : QStringLiteral("(none)")));
    }

    void pistas(PistasEstado& barra) const
    {
        for (size_t i = 0; i < casillas_.size(); ++i)
            if (casillas_[i].pista)
                barra.pista(controles_[i], QString::fromUtf8(casillas_[i].pista));
    }

    void enter(MapaEnter& mapa) const
    {
        for (size_t i = 0; i < casillas_.size(); ++i)
            if (casillas_[i].siguiente)
                mapa.enlaza(controles_[i], busca(casillas_[i].siguiente));
    }

private:
    QWidget* busca(const char* nombre) const
    {
        const QString n = QString::fromUtf8(nombre);
        return ventana_->objectName() == n ? ventana_ : ventana_->findChild<QWidget*>(n);
    }

    QWidget* ventana_;
    std::vector<Casilla> casillas_;
    std::vector<QWidget*> controles_;
};
