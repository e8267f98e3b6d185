/*
 * Paints the shown text in the line edit's frame when it differs from the real text, and otherwise
 * paints as a plain line edit; every focus change repaints.
 */
#include "shell/ui/CajaMostrada.h"
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

QRect CajaMostrada::zona_de_texto() const
{
    QStyleOptionFrame opcion;
    initStyleOption(&opcion);
    const QRect zona = style()->subElementRect(QStyle::SE_LineEditContents, &opcion, this);
    // Contents rect less the text margins, inset 2 px a side and 1 px top and bottom: a 100 px
    // wide rect with no margins leaves 96.
    return zona.marginsRemoved(textMargins()).adjusted(2, 1, -2, -1);
}

void CajaMostrada::paintEvent(QPaintEvent* evento)
{
    const QString mostrado = texto_mostrado();
    if (mostrado == text()) {
        QLineEdit::paintEvent(evento);
        return;
    }
    // The frame as the line edit draws it, with the shown text in place of its own.
    QPainter pintor(this);
    QStyleOptionFrame opcion;
    initStyleOption(&opcion);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcion, &pintor, this);
    const QRect zona = zona_de_texto();
    pintor.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    pintor.drawText(zona, static_cast<int>(horizontal | Qt::AlignVCenter),
                    fontMetrics().elidedText(mostrado, Qt::ElideRight, zona.width()));
}

void CajaMostrada::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    // The text itself has not changed, so without this the box would keep showing what it showed
    // before the focus came.
    update();
}

void CajaMostrada::focusOutEvent(QFocusEvent* evento)
{
    QLineEdit::focusOutEvent(evento);
    update();
}
