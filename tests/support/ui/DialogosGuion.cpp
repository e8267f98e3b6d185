#include "tests/support/ui/DialogosGuion.h"

int DialogosGuion::ejecuta(QDialog& ventana)
{
    modales << ventana.objectName();
    if (acciones_.isEmpty()) {
        inesperados << ventana.objectName();
        return QDialog::Rejected;
    }
    return acciones_.dequeue()(ventana);
}

QString DialogosGuion::elige_carpeta(const QString& titulo, const QString&)
{
    pedidos << titulo;
    return carpetas_.isEmpty() ? QString() : carpetas_.dequeue();
}

QString DialogosGuion::elige_archivo(const QString& titulo, const QString&, const QString&)
{
    pedidos << titulo;
    return archivos_.isEmpty() ? QString() : archivos_.dequeue();
}

QString DialogosGuion::elige_destino(const QString& titulo, const QString&, const QString&)
{
    pedidos << titulo;
    return destinos_.isEmpty() ? QString() : destinos_.dequeue();
}
