/*
 * Factories for the widgets the working windows share: each crea_ function makes its widget with
 * `padre` as parent, names it and sets the look and focus the windows rely on. Layout helpers then
 * place frames and buttons, and orden_tabulacion chains the Tab order through the controls.
 */
#include "shell/ui/ControlesVentana.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

QGroupBox* crea_marco(QWidget* padre, const QString& nombre, const QString& titulo)
{
    auto* marco = new QGroupBox(titulo, padre);
    marco->setObjectName(nombre);
    return marco;
}

QPushButton* crea_boton(QWidget* padre, const QString& nombre, const QString& texto, const QString& ayuda,
                        QStyle::StandardPixmap imagen)
{
    // The icon comes from the parent's style, so it matches the window's look.
    auto* boton = new QPushButton(padre->style()->standardIcon(imagen), texto, padre);
    boton->setObjectName(nombre);
    boton->setToolTip(ayuda);
    boton->setFocusPolicy(Qt::StrongFocus);
    boton->setAutoDefault(true);
    return boton;
}

QPushButton* crea_boton_grabar(QWidget* padre, const QString& nombre)
{
    return crea_boton(padre, nombre, QStringLiteral("Grabar"), QStringLiteral("Grabar..."), QStyle::SP_DialogSaveButton);
}

QPushButton* crea_boton_limpiar(QWidget* padre, const QString& nombre)
{
    return crea_boton(padre, nombre, QStringLiteral("Limpiar"), QStringLiteral("Limpiar..."), QStyle::SP_DialogResetButton);
}

QPushButton* crea_boton_eliminar(QWidget* padre, const QString& nombre)
{
    return crea_boton(padre, nombre, QStringLiteral("Eliminar"), QStringLiteral("Eliminar..."), QStyle::SP_TrashIcon);
}

QPushButton* crea_boton_salir(QWidget* padre, const QString& nombre)
{
    return crea_boton(padre, nombre, QStringLiteral("Salir"), QStringLiteral("Salir..."), QStyle::SP_DialogCloseButton);
}

void alinea_botones(QGroupBox* marco, std::initializer_list<QPushButton*> botones)
{
    auto* fila = new QHBoxLayout(marco);
    // Stretches on both sides centre the buttons; the row becomes the frame's own layout, so the
    // frame must not have one already.
    fila->addStretch();
    for (QPushButton* b : botones)
        fila->addWidget(b);
    fila->addStretch();
}

QComboBox* crea_lista(QWidget* padre, const QString& nombre, bool editable)
{
    auto* lista = new QComboBox(padre);
    lista->setObjectName(nombre);
    lista->setEditable(editable);
    if (editable) {
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->setCompleter(nullptr);
    }
    lista->setCurrentIndex(-1);
    return lista;
}

QTabWidget* crea_pestanas(QWidget* padre, const QString& nombre)
{
    auto* pestanas = new QTabWidget(padre);
    pestanas->setObjectName(nombre);
    pestanas->setFocusPolicy(Qt::NoFocus);
    // The tab bar is a child widget with a focus policy of its own, apart from the tab widget's;
    // findChild may return null, hence the check.
    if (auto* barra = pestanas->findChild<QTabBar*>())
        barra->setFocusPolicy(Qt::NoFocus);
    return pestanas;
}

QLineEdit* crea_caja(QWidget* padre, const QString& nombre, int largo, Qt::Alignment alineacion)
{
    return dispone_caja(new QLineEdit(padre), nombre, largo, alineacion);
}

QLineEdit* dispone_caja(QLineEdit* caja, const QString& nombre, int largo, Qt::Alignment alineacion)
{
    caja->setObjectName(nombre);
    // Zero or a negative `largo` leaves the line edit's default limit in place.
    if (largo > 0)
        caja->setMaxLength(largo);
    // Vertical centring is always added to whatever horizontal alignment is asked.
    caja->setAlignment(alineacion | Qt::AlignVCenter);
    return caja;
}

void apila(QWidget* ventana, std::initializer_list<QWidget*> partes)
{
    auto* columna = new QVBoxLayout(ventana);
    for (QWidget* p : partes)
        columna->addWidget(p);
}

void orden_tabulacion(std::initializer_list<QWidget*> controles)
{
    QWidget* anterior = nullptr;
    for (QWidget* c : controles) {
        if (anterior)
            QWidget::setTabOrder(anterior, c);
        anterior = c;
    }
}
