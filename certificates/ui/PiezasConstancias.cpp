/*
 * Helpers the certificate windows share for building their screens: blue captions, locked yellow
 * header boxes, and lists that are emptied or filled without firing their change signals.
 * coloca_cabecera_agente uses the first two to build the locked agent-and-period header on a given
 * frame.
 */
#include "certificates/ui/PiezasConstancias.h"
#include "shell/ui/CajaNombre.h"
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

QLineEdit* caja_fija(QLineEdit* c)
{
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
    // The blocker keeps addItems from sending change signals. A non-editable list that was empty
    // would select its first item, so it is set back to no selection.
    const QSignalBlocker quieta(lista);
    const QString texto = lista->currentText();
    lista->addItems(elementos);
    if (lista->isEditable())
        lista->setEditText(texto);
    else if (texto.isEmpty())
        lista->setCurrentIndex(-1);
}

void coloca_cabecera_agente(QWidget* marco, const std::array<QString, 5>& rotulos, const std::array<CajaCabecera, 4>& cajas)
{
    // Only the last box, the name, is a CajaNombre. All four are locked by caja_fija before being
    // placed.
    for (const CajaCabecera& c : cajas)
        *c.caja = caja_fija(&c == &cajas.back() ? new CajaNombre(c.nombre, marco) : crea_caja(marco, c.nombre, 0));
    // Captions sit on rows 0 and 1, and the NIT and name boxes on row 2. The name's caption and
    // box span columns 1 to 4.
    auto* r = new QGridLayout(marco);
    r->addWidget(etiqueta_azul(marco, rotulos[0]), 0, 0);
    r->addWidget(etiqueta_azul(marco, rotulos[1]), 0, 1);
    r->addWidget(*cajas[0].caja, 0, 2);
    r->addWidget(etiqueta_azul(marco, rotulos[2]), 0, 3);
    r->addWidget(*cajas[1].caja, 0, 4);
    r->addWidget(etiqueta_azul(marco, rotulos[3]), 1, 0);
    r->addWidget(etiqueta_azul(marco, rotulos[4]), 1, 1, 1, 4);
    r->addWidget(*cajas[2].caja, 2, 0);
    r->addWidget(*cajas[3].caja, 2, 1, 1, 4);
}

std::array<QString, 5> rotulos_periodo_mensual()
{
    return {QStringLiteral(" Periodo a declarar:"), QStringLiteral("Mes:"), QStringLiteral("Año:"), QStringLiteral("NIT"),
            QStringLiteral(" Nombre")};
}
