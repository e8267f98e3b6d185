/*
 * Builds the widgets the catalogue windows share: the button row, the jump from the Consulta grid
 * back to a NIT, and the department and municipality lists. Each helper works only on the widgets
 * passed to it and keeps no state.
 */
#include "catalogues/ui/PiezasCatalogo.h"
#include "catalogues/CAgente.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/GridConsulta.h"
#include <QComboBox>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

QGroupBox* crea_botones_catalogo(QWidget* ventana, QPushButton** grabar, QPushButton** limpiar, QPushButton** eliminar,
                                 QPushButton** salir)
{
    QGroupBox* marco = crea_marco(ventana, QStringLiteral("Botones"), QString());
    *grabar = crea_boton_grabar(marco, QStringLiteral("Grabar"));
    *limpiar = crea_boton_limpiar(marco, QStringLiteral("Limpiar"));
    *eliminar = crea_boton_eliminar(marco, QStringLiteral("Eliminar"));
    *salir = crea_boton_salir(marco, QStringLiteral("Command4"));
    alinea_botones(marco, {*grabar, *limpiar, *eliminar, *salir});
    return marco;
}

std::optional<QString> elige_nit_del_grid(QTableWidget* grid, int fila, QTabWidget* pestanas, QComboBox* nit)
{
    // When valores_fila gives nothing for the row, the tabs and the NIT box are left as they were.
    // Otherwise the row's first value is taken as its NIT.
    const QVariantList valores = valores_fila(grid, fila);
    if (valores.isEmpty())
        return {};
    pestanas->setCurrentIndex(0);
    const QString elegido = valores.first().toString();
    nit->setEditText(elegido);
    return elegido;
}

void llena_municipios(QComboBox* depto, QComboBox* muni)
{
    const QString mostrado = muni->currentText();
    const QStringList municipios = municipios_de(depto->currentText());
    muni->clear();
    muni->addItems(municipios);
    // The municipality read before clear() is looked up in the new list. If it is found it stays
    // chosen; an empty or missing one gives -1, and the edit text is cleared too, since an
    // editable list would keep showing it.
    const int i = mostrado.isEmpty() ? -1 : static_cast<int>(municipios.indexOf(mostrado));
    muni->setCurrentIndex(i);
    if (i < 0)
        muni->clearEditText();
}

void elige_mostrados(std::initializer_list<QComboBox*> listas)
{
    for (QComboBox* lista : listas) {
        const int i = lista->findText(lista->currentText());
        if (i >= 0 && i != lista->currentIndex()) {
            // Blocked so that taking the item fires no change signal that would count as the
            // user's own work.
            const QSignalBlocker quieta(lista);
            lista->setCurrentIndex(i);
        }
    }
}
