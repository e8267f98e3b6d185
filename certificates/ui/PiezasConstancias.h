#pragma once
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// Pieces the certificate windows share.

// A caption white on blue, as the certificate windows label their fields.
QLabel* etiqueta_azul(QWidget* padre, const QString& texto);
// A locked header box (light yellow), filled once at load.
QLineEdit* caja_fija(QWidget* padre, const QString& nombre);
// Empties a list, its text included.
void vacia_lista(QComboBox* lista);
// Appends to a list; its text stays as it was (filling raises no change of its own).
void agrega_sin_elegir(QComboBox* lista, const QStringList& elementos);
