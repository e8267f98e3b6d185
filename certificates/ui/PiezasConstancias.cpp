#include "certificates/ui/PiezasConstancias.h"
#include "platform/Contexto.h"
#include "shell/Busquedas.h"
#include "shell/Periodos.h"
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

void coloca_cabecera_agente(QWidget* marco, const std::array<QString, 5>& rotulos, const std::array<CajaCabecera, 4>& cajas)
{
    for (const CajaCabecera& c : cajas)
        *c.caja = caja_fija(marco, c.nombre);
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

PeriodoDeVentana PeriodoDeVentana::actual()
{
    const EstadoTrabajo& e = ctx().estado;
    return {e.nit_agente_actual, e.mes_actual, e.anio_actual};
}

bool PeriodoDeVentana::vigente() const
{
    const EstadoTrabajo& e = ctx().estado;
    return e.nit_agente_actual == agente && e.mes_actual == mes && e.anio_actual == anio;
}

void PeriodoDeVentana::muestra(QLineEdit* nit, QLineEdit* mes_caja, QLineEdit* anio_caja, QLineEdit* nombre) const
{
    nit->setText(agente);
    mes_caja->setText(nombre_mes(mes));
    anio_caja->setText(QString::number(anio));
    nombre->setText(busca_nombre_agente(agente));
}
