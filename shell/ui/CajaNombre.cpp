#include "shell/ui/CajaNombre.h"

CajaNombre::CajaNombre(QWidget* padre) : CajaMostrada(padre)
{
    setReadOnly(true);
    // A line edit given a text scrolls to its end, which would hide the name's beginning.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& texto) {
        setCursorPosition(0);
        setToolTip(texto);
    });
}

CajaNombre::CajaNombre(const QString& nombre, QWidget* padre) : CajaNombre(padre)
{
    setObjectName(nombre);
}

QString CajaNombre::texto_mostrado() const
{
    return hasFocus() ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, zona_de_texto().width());
}
