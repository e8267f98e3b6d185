#pragma once
#include "shell/ModoPeriodo.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/VentanaFija.h"
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <initializer_list>

// The first form of a window whose work comes later: its name and caption, and the frames,
// options and buttons its load check works on, under the names the rest of the program uses.
// It is built with the same helpers as the real windows (a fixed window of its own, the command
// buttons with picture, tool tip and Enter), so growing it into its window starts from there.
class VentanaProvisional : public QWidget {
protected:
    VentanaProvisional(const QString& nombre, const QString& titulo, QWidget* parent)
        : QWidget(parent), marcos_(new QVBoxLayout), botones_(new QHBoxLayout)
    {
        setObjectName(nombre);
        setWindowTitle(titulo);
        setMinimumSize(480, 240);
        prepara_ventana_fija(this);
        auto* columna = new QVBoxLayout(this);
        columna->addLayout(marcos_, 1);
        botones_->addStretch();
        columna->addLayout(botones_);
    }

    QGroupBox* marco(const QString& nombre, const QString& titulo = QString())
    {
        auto* m = new QGroupBox(titulo, this);
        m->setObjectName(nombre);
        auto* contenido = new QVBoxLayout(m);
        contenido->addStretch();  // options gather at the top
        marcos_->addWidget(m, 1);
        return m;
    }

    QRadioButton* opcion(QGroupBox* dentro, const QString& nombre, const QString& texto)
    {
        auto* o = new QRadioButton(texto, dentro);
        o->setObjectName(nombre);
        auto* contenido = static_cast<QVBoxLayout*>(dentro->layout());
        contenido->insertWidget(contenido->count() - 1, o);
        return o;
    }

    QPushButton* boton(const QString& nombre, const QString& texto)
    {
        QPushButton* b = texto == QLatin1String("Grabar")    ? crea_boton_grabar(this, nombre)
                         : texto == QLatin1String("Limpiar") ? crea_boton_limpiar(this, nombre)
                         : texto == QLatin1String("Salir")   ? crea_boton_salir(this, nombre)
                                                               : crea_boton(this, nombre, texto, texto + QStringLiteral("..."),
                                                                            QStyle::SP_DialogApplyButton);
        botones_->addWidget(b);
        return b;
    }

    // The subclass has added its frames and buttons by the time the window is first shown:
    // its fixed size is worked out then.
    bool event(QEvent* evento) override
    {
        if (evento->type() == QEvent::Polish)
            fija_tamano_ventana(this);
        return QWidget::event(evento);
    }

    static void deshabilita(std::initializer_list<QWidget*> controles)
    {
        for (QWidget* c : controles)
            c->setEnabled(false);
    }

    // The check at load of a window that needs a period: without one, the warning shows and
    // the controls are disabled. Returns whether the period is there.
    static bool exige_periodo(bool elegido, AvisoPeriodo aviso, std::initializer_list<QWidget*> controles)
    {
        if (!elegido) {
            avisa_falta_periodo(aviso);
            deshabilita(controles);
        }
        return elegido;
    }

private:
    QVBoxLayout* marcos_;
    QHBoxLayout* botones_;
};
