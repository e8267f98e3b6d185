#include "shell/ui/RechazoTecleo.h"
#include "shell/Avisos.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Keys that neither type nor edit: moving about, modifiers, function keys.
bool tecla_neutra(const QKeyEvent* e)
{
    const int k = e->key();
    switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Escape:
    case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_Right: case Qt::Key_Down:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_AltGr: case Qt::Key_Meta:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock: case Qt::Key_Menu:
    case Qt::Key_unknown:
        return true;
    default:
        return k >= Qt::Key_F1 && k <= Qt::Key_F35;
    }
}

// The text the list would hold once `tecleado` replaces its selection or goes in at the cursor.
QString texto_resultante(const QLineEdit* edicion, const QString& tecleado)
{
    QString t = edicion->text();
    if (edicion->hasSelectedText())
        return t.replace(edicion->selectionStart(), edicion->selectedText().size(), tecleado);
    return t.insert(edicion->cursorPosition(), tecleado);
}

} // namespace

RechazoTecleo::RechazoTecleo(QComboBox* lista, const QString& texto, Icono icono, bool al_soltar)
    : QObject(lista), lista_(lista), texto_(texto), icono_(icono), al_soltar_(al_soltar)
{
    lista->installEventFilter(this);
    if (QLineEdit* edicion = lista->lineEdit())
        edicion->setAcceptDrops(false);
}

void RechazoTecleo::al_teclear(QComboBox* lista, const QString& texto, Icono icono, std::function<bool(const QString&)> admite)
{
    auto* r = new RechazoTecleo(lista, texto, icono, false);
    r->admite_ = std::move(admite);
}

void RechazoTecleo::al_soltar(QComboBox* lista, const QString& texto, Icono icono, std::function<void()> despues)
{
    auto* r = new RechazoTecleo(lista, texto, icono, true);
    r->despues_ = std::move(despues);
}

bool RechazoTecleo::eventFilter(QObject*, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress)
        return tecla_pulsada(static_cast<QKeyEvent*>(evento));
    if (evento->type() == QEvent::KeyRelease)
        return tecla_soltada(static_cast<QKeyEvent*>(evento));
    return false;
}

void RechazoTecleo::avisa_rechazo() { avisa(texto_, icono_); }

bool RechazoTecleo::tecla_pulsada(QKeyEvent* tecla)
{
    if (tecla_neutra(tecla))
        return false;
    if (al_soltar_)
        return true;  // refused when it comes up; it must not edit the list meanwhile
    const QString tecleado = tecla->text();
    if (tecleado.isEmpty())
        return false;  // Delete and the like: they only take characters away
    avisa_rechazo();
    if (tecla->key() == Qt::Key_Backspace)
        return false;
    if (!tecleado.at(0).isPrint())
        return true;  // paste, cut, undo: nothing is entered but what is typed
    const QLineEdit* edicion = lista_->lineEdit();
    return edicion && admite_ && !admite_(texto_resultante(edicion, tecleado));
}

bool RechazoTecleo::tecla_soltada(QKeyEvent* tecla)
{
    if (!al_soltar_ || tecla_neutra(tecla) || tecla->isAutoRepeat())
        return false;
    avisa_rechazo();
    if (despues_)
        atrapa_errores(despues_);
    return true;
}
