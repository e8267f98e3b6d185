#pragma once
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <vector>

// The boxes of a declaration window (projection, update, final) bound to the fields of its
// model, a plain struct of box texts that the window's module computes and stores without
// seeing a widget. One table, written once in the window's constructor, says for every box:
//
//   { "casilla21", &Modelo::casilla21, "Ingrese renta neta...", "Casilla23" }
//     control's objectName, model field (nullptr: a control without one, e.g. a button),
//     status-bar hint (nullptr: none), control Enter moves to (nullptr: Enter does nothing).
//
// and the table then drives the four things every such window does with its boxes:
//   lee(modelo)        copy-out: every bound control's text into its field;
//   muestra(modelo)    copy-in: every field into its control, writing only texts that differ,
//                      so a box's change signal fires exactly when its text really changed;
//   pistas(barra)      the hints, shown in the status bar's third panel on focus-in;
//   enter(mapa)        the Enter chain (the focus moves straight to the named control).
// Usual shape of an event: `tabla.lee(m); calcula_x(m); tabla.muestra(m);`.
//
// Controls are found by objectName under the window when the table is built, so build it
// after the controls. Texts are read and written through the control's `text` property, so any
// line edit (the amount and date boxes included) works; an editable list box uses its edit text.
template <class Modelo>
class TablaCasillas {
public:
    struct Casilla {
        const char* nombre;
        QString Modelo::*campo = nullptr;
        const char* pista = nullptr;
        const char* siguiente = nullptr;
    };

    TablaCasillas(QWidget* ventana, std::vector<Casilla> casillas) : ventana_(ventana), casillas_(std::move(casillas))
    {
        for (const Casilla& c : casillas_) {
            QWidget* w = busca(c.nombre);
            Q_ASSERT_X(w, "TablaCasillas", c.nombre);
            controles_.push_back(w);
        }
    }

    QWidget* control(const char* nombre) const { return busca(nombre); }

    void lee(Modelo& m) const
    {
        for (size_t i = 0; i < casillas_.size(); ++i)
            if (casillas_[i].campo)
                m.*(casillas_[i].campo) = texto(controles_[i]);
    }

    void muestra(const Modelo& m) const
    {
        for (size_t i = 0; i < casillas_.size(); ++i)
            if (casillas_[i].campo)
                pon_texto(controles_[i], m.*(casillas_[i].campo));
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

    static QString texto(const QWidget* w)
    {
        if (auto* lista = qobject_cast<const QComboBox*>(w))
            return lista->currentText();
        return w->property("text").toString();
    }

    // Writes only a text that differs, so nothing changes (and nothing recomputes) otherwise.
    static void pon_texto(QWidget* w, const QString& valor)
    {
        if (texto(w) == valor)
            return;
        if (auto* lista = qobject_cast<QComboBox*>(w)) {
            if (lista->isEditable())
                lista->setEditText(valor);
            else
                lista->setCurrentIndex(lista->findText(valor));
            return;
        }
        w->setProperty("text", valor);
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
