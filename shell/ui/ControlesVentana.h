#pragma once
#include <QStyle>
#include <initializer_list>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QString;
class QWidget;

// The pieces the working windows are built of, alike in every window.

// A frame, named as the window names it.
QGroupBox* crea_marco(QWidget* padre, const QString& nombre, const QString& titulo);

// The command buttons: picture and caption, tooltip, and Enter clicks the one that has the
// focus. They take the focus, so a field's check on leaving runs first.
QPushButton* crea_boton(QWidget* padre, const QString& nombre, const QString& texto, const QString& ayuda,
                        QStyle::StandardPixmap imagen);
QPushButton* crea_boton_grabar(QWidget* padre, const QString& nombre);
QPushButton* crea_boton_limpiar(QWidget* padre, const QString& nombre);
QPushButton* crea_boton_eliminar(QWidget* padre, const QString& nombre);
QPushButton* crea_boton_salir(QWidget* padre, const QString& nombre);
// The buttons in a row, centred in their frame.
void alinea_botones(QGroupBox* marco, std::initializer_list<QPushButton*> botones);

// A list of fixed choices, starting with nothing chosen. An editable one never adds what is
// typed to its items and completes nothing: its text is exactly what the user chose or typed.
QComboBox* crea_lista(QWidget* padre, const QString& nombre, bool editable);

// A tab strip that never takes the focus itself, so a window opens on its first field.
QTabWidget* crea_pestanas(QWidget* padre, const QString& nombre);

// A text box that takes at most `largo` characters (0: no limit), its text aligned as asked.
QLineEdit* crea_caja(QWidget* padre, const QString& nombre, int largo, Qt::Alignment alineacion = Qt::AlignLeft);
// The same for a box of a kind of its own (a name's box, say), already made.
QLineEdit* dispone_caja(QLineEdit* caja, const QString& nombre, int largo, Qt::Alignment alineacion = Qt::AlignLeft);

// The window's parts top to bottom (frames, then the status bar).
void apila(QWidget* ventana, std::initializer_list<QWidget*> partes);
// Tab moves through the controls in this order.
void orden_tabulacion(std::initializer_list<QWidget*> controles);
