/*
 * An amount box that keeps the raw typed text and shows it in quetzal form only while it lacks the
 * focus.
 */
#include "shell/ui/CajaMonto.h"
#include "shell/Numeros.h"

CajaMonto::CajaMonto(QWidget* padre) : CajaMostrada(padre) {}

QString CajaMonto::formato(const QString& texto)
{
    bool numero = false;
    // The whole trimmed text must parse as a double, so "12a" stays as typed.
    const double valor = texto.trimmed().toDouble(&numero);
    return numero ? formato_quetzales(valor) : texto;
}

QString CajaMonto::texto_mostrado() const
{
    // While focused, the box shows exactly the text being edited.
    return hasFocus() ? text() : formato(text());
}
