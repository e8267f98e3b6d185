#include "shell/ui/CajaNombreEditable.h"
#include <QFocusEvent>
#include <utility>

CajaNombreEditable::CajaNombreEditable(QWidget* padre) : CajaMostrada(padre)
{
    // A line edit given a text puts its cursor at the end and scrolls there, which would hide
    // the name's beginning. The user's own typing says so first (textEdited comes before
    // textChanged) and keeps its cursor.
    connect(this, &QLineEdit::textEdited, this, [this] { tecleado_ = true; });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (!std::exchange(tecleado_, false))
            setCursorPosition(0);
        setToolTip(texto);
    });
    // The same text given again moves the cursor to the end without a change of text.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int nueva) {
        if (nueva != 0 && !en_edicion())
            setCursorPosition(0);
    });
}

QString CajaNombreEditable::texto_mostrado() const
{
    return hasFocus() ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, zona_de_texto().width());
}

void CajaNombreEditable::focusInEvent(QFocusEvent* evento)
{
    CajaMostrada::focusInEvent(evento);
    // Tab selects the whole name with the cursor at its end, which scrolls its beginning out of
    // sight: the same selection, taken from the end back, keeps the beginning shown.
    if (hasSelectedText() && selectedText() == text())
        setSelection(text().size(), -text().size());
}

void CajaNombreEditable::focusOutEvent(QFocusEvent* evento)
{
    CajaMostrada::focusOutEvent(evento);
    if (!en_edicion())
        setCursorPosition(0);
}
