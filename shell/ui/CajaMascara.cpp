/*
 * A QLineEdit with an input mask whose blank is "_", which records its empty reading and returns
 * to it on reset.
 */
#include "shell/ui/CajaMascara.h"
#include <QKeyEvent>

// ";_" sets "_" as the mask's blank character, so untyped places read as "_".
CajaMascara::CajaMascara(const QString& mascara, QWidget* padre) : QLineEdit(padre), mascara_(mascara + QStringLiteral(";_"))
{
    setInputMask(mascara_);
    // Read after the mask is set, this is the empty box's text, which esta_vacia compares against.
    vacia_ = displayText();
}

void CajaMascara::reinicia()
{
    // The mask is dropped before clearing and then set again, so the box returns to its empty-mask
    // reading.
    setInputMask(QString());
    setText(QString());
    setInputMask(mascara_);
}

void CajaMascara::keyPressEvent(QKeyEvent* evento)
{
    const QString tecla = evento->text();
    // Only a printable key moves the cursor to the start of an empty box; arrows and other
    // navigation keys keep the cursor's place.
    if (esta_vacia() && !tecla.isEmpty() && tecla.at(0).isPrint())
        setCursorPosition(0);
    QLineEdit::keyPressEvent(evento);
}

void vacia_caja(QLineEdit* caja)
{
    // A masked box is reset to its empty mask, while any other line edit is simply cleared.
    if (auto* mascara = qobject_cast<CajaMascara*>(caja))
        mascara->reinicia();
    else
        caja->clear();
}
