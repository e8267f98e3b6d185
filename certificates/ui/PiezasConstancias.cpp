#include "certificates/ui/PiezasConstancias.h"
#include "shell/ui/ControlesVentana.h"
#include <QComboBox>
#include <QGridLayout>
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

CabeceraAgente coloca_cabecera_agente(QWidget* marco, const std::array<QString, 5>& rotulos,
                                      const std::array<QString, 4>& nombres_cajas)
{
    const CabeceraAgente c{caja_fija(marco, nombres_cajas[0]), caja_fija(marco, nombres_cajas[1]),
                           caja_fija(marco, nombres_cajas[2]), caja_fija(marco, nombres_cajas[3])};
    auto* r = new QGridLayout(marco);
    r->addWidget(etiqueta_azul(marco, rotulos[0]), 0, 0);
    r->addWidget(etiqueta_azul(marco, rotulos[1]), 0, 1);
    r->addWidget(c.periodo_1, 0, 2);
    r->addWidget(etiqueta_azul(marco, rotulos[2]), 0, 3);
    r->addWidget(c.periodo_2, 0, 4);
    r->addWidget(etiqueta_azul(marco, rotulos[3]), 1, 0);
    r->addWidget(etiqueta_azul(marco, rotulos[4]), 1, 1, 1, 4);
    r->addWidget(c.nit, 2, 0);
    r->addWidget(c.nombre, 2, 1, 1, 4);
    return c;
}
