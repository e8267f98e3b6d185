#pragma once
#include <QStringList>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// Pieces the certificate windows share.

// A caption white on blue, as the certificate windows label their fields.
QLabel* etiqueta_azul(QWidget* padre, const QString& texto);
// Locks a header box (light yellow), filled once at load.
QLineEdit* caja_fija(QLineEdit* caja);
// Empties a list, its text included.
void vacia_lista(QComboBox* lista);
// Appends to a list; its text stays as it was (filling raises no change of its own).
void agrega_sin_elegir(QComboBox* lista, const QStringList& elementos);

// The locked header the certificate windows open with: the period's two boxes on the first
// row, the agent's NIT and name below. Each window keeps its own captions and box names.
struct CajaCabecera {
    QString nombre;
    QLineEdit** caja;
};
// rotulos: the period's caption, the captions before its two boxes, then "NIT" and the name's;
// cajas: the period's two boxes, the NIT's and the name's.
void coloca_cabecera_agente(QWidget* marco, const std::array<QString, 5>& rotulos, const std::array<CajaCabecera, 4>& cajas);
// The captions of the windows that work on the monthly period.
std::array<QString, 5> rotulos_periodo_mensual();
