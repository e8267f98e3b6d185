/*
 * Builds the quick guide as a column of titled frames, each an optional picture beside a
 * word-wrapped plain-text paragraph. The constructor stacks four frames, then fixes the width and
 * derives the height from it, so the guide neither stretches nor leaves space under the last
 * paragraph.
 */
#include "shell/ui/Welcome.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Width in pixels that both fixes the guide's width and is passed to heightForWidth.
constexpr int kAnchoGuia = 560;

// The frame has no parent until the caller adds it to a layout; an empty image path adds no
// picture, so the text takes the whole row.
QGroupBox* bloque(const QString& titulo, const QString& texto, const QString& imagen = QString())
{
    auto* marco = new QGroupBox(titulo);
    auto* fila = new QHBoxLayout(marco);
    if (!imagen.isEmpty()) {
        auto* dibujo = new QLabel;
        dibujo->setPixmap(QPixmap(imagen));
        dibujo->setAlignment(Qt::AlignTop);
        fila->addWidget(dibujo);
    }
    auto* etiqueta = new QLabel(texto);
    etiqueta->setTextFormat(Qt::PlainText);  // keeps the texts' double blanks
    etiqueta->setWordWrap(true);
    // Stretch 1 gives the text every pixel of width the picture leaves.
    fila->addWidget(etiqueta, 1);
    return marco;
}

} // namespace

Welcome::Welcome(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Welcome"));
    setWindowTitle(QStringLiteral("Guía Rápida para el uso de Corvalin..."));
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(bloque(QStringLiteral("Primero..."),
                              QStringLiteral("Debe ingresar al menú de \"Catálogos\" y seleccionar la opción \"Agente Retenedor\" "
                                             "para crear el o los Agentes de Retención que utilizará para trabajar."),
                              QStringLiteral(":/imagenes/GuiaPrimero.png")));
    columna->addWidget(bloque(
        QStringLiteral("Segundo..."),
        QStringLiteral("Debe dirigirse al menú \"Archivo\"  y seleccionar la opción \"Contribuyente y periodo a trabajar\". "
                       "Luego seleccionar la opción del régimen (Anual o Mensual)  \"Retención a Empleados\" o  "
                       "\"Retención a proveedores\" en cualquiera de las opciones debe seleccionar el NIT del Agente de "
                       "Retención y el periodo con el que desea trabajar."),
        QStringLiteral(":/imagenes/GuiaSegundo.png")));
    columna->addWidget(bloque(QStringLiteral("Listo..."),
                              QStringLiteral("Ahora ya puede seleccionar cualquiera de las opciones que incluyen el régimen que "
                                             "selecciono, como por ejemplo catálogo de Retenido Asalariado y/o Proveedores.  ")));
    // An empty title draws a frame without a caption.
    columna->addWidget(bloque(QString(),
                              QStringLiteral("Puede consultar la ayuda disponible desde cualquier pantalla presionando F1 o "
                                             "dirigiéndose al menú \"Ayuda\" y seleccionando la opción \"Ayuda en Linea\".")));
    // Word-wrapped texts: the height follows from the fixed width.
    setFixedWidth(kAnchoGuia);
    // Asks the layout how tall the wrapped labels are at kAnchoGuia pixels wide, so the height
    // follows the texts and pictures rather than a set number.
    setFixedHeight(columna->heightForWidth(kAnchoGuia));
}
