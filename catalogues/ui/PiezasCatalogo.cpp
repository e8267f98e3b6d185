#include "catalogues/ui/PiezasCatalogo.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/GridConsulta.h"
#include <QComboBox>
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
    const QVariantList valores = valores_fila(grid, fila);
    if (valores.isEmpty())
        return {};
    pestanas->setCurrentIndex(0);
    const QString elegido = valores.first().toString();
    nit->setEditText(elegido);
    return elegido;
}
