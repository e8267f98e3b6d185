#include "shell/ui/CajaMonto.h"
#include "shell/Numeros.h"
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

CajaMonto::CajaMonto(QWidget* padre) : QLineEdit(padre) {}

QString CajaMonto::formato(const QString& texto)
{
    bool numero = false;
    const double valor = texto.trimmed().toDouble(&numero);
    return numero ? formato_quetzales(valor) : texto;
}

QString CajaMonto::texto_mostrado() const
{
    return hasFocus() ? text() : formato(text());
}

void CajaMonto::paintEvent(QPaintEvent* evento)
{
    const QString mostrado = texto_mostrado();
    if (mostrado == text()) {
        QLineEdit::paintEvent(evento);
        return;
    }
    // The frame as the line edit draws it, with the display form in place of the text.
    QPainter pintor(this);
    QStyleOptionFrame opcion;
    initStyleOption(&opcion);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opcion, &pintor, this);
    QRect zona = style()->subElementRect(QStyle::SE_LineEditContents, &opcion, this);
    zona = zona.marginsRemoved(textMargins()).adjusted(2, 1, -2, -1);
    pintor.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    pintor.drawText(zona, static_cast<int>(horizontal | Qt::AlignVCenter),
                    fontMetrics().elidedText(mostrado, Qt::ElideRight, zona.width()));
}

void CajaMonto::focusInEvent(QFocusEvent* evento)
{
    QLineEdit::focusInEvent(evento);
    update();
}

void CajaMonto::focusOutEvent(QFocusEvent* evento)
{
    QLineEdit::focusOutEvent(evento);
    update();
}
