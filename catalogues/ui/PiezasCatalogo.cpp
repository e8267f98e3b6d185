#include "catalogues/ui/PiezasCatalogo.h"
#include "shell/ui/ControlesVentana.h"
#include <QGroupBox>
#include <QPushButton>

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
