/*
 * Builds a window's status bar of three sunken label panels and keeps them filled. A one-second
 * timer writes the time and date into the first two unless texto_fijo has pinned them. An event
 * filter on registered controls and frames puts the focused control's hint in the third panel, or
 * clears it when the mouse moves. Hints and frames are kept by object and dropped when their
 * object is destroyed.
 */
#include "shell/ui/PistasEstado.h"
#include "platform/Contexto.h"
#include "platform/Reloj.h"
#include <QEvent>
#include <QTime>
#include <QLabel>
#include <QStatusBar>

PistasEstado::PistasEstado(QWidget* ventana, const QString& nombre_barra) : QObject(ventana)
{
    barra_ = new QStatusBar(ventana);
    barra_->setObjectName(nombre_barra);
    barra_->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        paneles_[i] = new QLabel(barra_);
        paneles_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        paneles_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        paneles_[i]->setMinimumWidth(24);
        // The hint panel takes what the other two leave.
        barra_->addWidget(paneles_[i], i == 2 ? 1 : 0);
    }
    // The time changes by the minute; a tick each second keeps it no more than a second late.
    reloj_.setInterval(1000);
    connect(&reloj_, &QTimer::timeout, this, &PistasEstado::muestra_hora_fecha);
    reloj_.start();
    muestra_hora_fecha();
}

namespace {

// Makes a panel wide enough for a text it will show, so that none is cut.
void ensancha(QLabel* panel, const QString& texto)
{
    const QString antes = panel->text();
    panel->setText(texto);
    // The width is measured with the new text in place and the old text is then put back, so a
    // panel widens to the longest text it was ever asked for and never narrows; the 4 pixels add a
    // margin.
    const int ancho = panel->sizeHint().width() + 4;
    panel->setText(antes);
    panel->setMinimumWidth(qMax(panel->minimumWidth(), ancho));
}

} // namespace

void PistasEstado::muestra_hora_fecha()
{
    // The program's clock decides the date when a context with a clock exists, otherwise the
    // system date; the time always comes from the system.
    const QDate hoy = hay_contexto() && ctx().reloj ? ctx().reloj->hoy() : QDate::currentDate();
    if (!fijo_[0])
        paneles_[0]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    if (!fijo_[1])
        paneles_[1]->setText(hoy.toString(QStringLiteral("dd/MM/yyyy")));
}

void PistasEstado::texto_fijo(int indice, const QString& texto)
{
    // Panel 2 has no flag, so a text set there lasts only until the next hint or clearing.
    if (indice < 2)
        fijo_[indice] = true;
    ensancha(paneles_[indice], texto);
    paneles_[indice]->setText(texto);
}

void PistasEstado::pista(QWidget* control, const QString& texto)
{
    pistas_.insert(control, texto);
    ensancha(paneles_[2], texto);
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject* o) { pistas_.remove(o); });
}

void PistasEstado::limpia_sobre(QWidget* marco)
{
    marcos_.insert(marco);
    connect(marco, &QObject::destroyed, this, [this](QObject* o) { marcos_.remove(o); });
    marco->setMouseTracking(true);
    marco->installEventFilter(this);
}

bool PistasEstado::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn && pistas_.contains(objeto))
        paneles_[2]->setText(pistas_.value(objeto));
    else if (evento->type() == QEvent::MouseMove && marcos_.contains(objeto))
        paneles_[2]->clear();
    // Returning false means the filter only watches, so focus and mouse events still reach the
    // control.
    return false;
}
