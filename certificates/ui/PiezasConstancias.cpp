#include "certificates/ui/PiezasConstancias.h"
#include "shell/ui/ControlesVentana.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

QLabel* etiqueta_azul(QWidget* padre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: #3E6DEA; color: white; padding: 1px 3px;"));
    return l;
}

QLineEdit* caja_fija(QWidget* padre, const QString& nombre)
{
    QLineEdit* c = crea_caja(padre, nombre, 0);
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    c->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    return c;
}

void vacia_lista(QComboBox* lista)
{
    lista->clear();
    if (lista->isEditable())
        lista->setEditText(QString());
}

void agrega_sin_elegir(QComboBox* lista, const QStringList& elementos)
{
    const QSignalBlocker quieta(lista);
    const QString texto = lista->currentText();
    lista->addItems(elementos);
    if (lista->isEditable())
        lista->setEditText(texto);
    else if (texto.isEmpty())
        lista->setCurrentIndex(-1);
}
