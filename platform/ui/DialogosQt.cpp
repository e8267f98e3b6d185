#include "platform/ui/DialogosQt.h"
#include <QApplication>
#include <QDialog>
#include <QFileDialog>

int DialogosQt::ejecuta(QDialog& ventana) { return ventana.exec(); }

QString DialogosQt::elige_carpeta(const QString& titulo, const QString& inicial)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titulo, inicial);
}

QString DialogosQt::elige_archivo(const QString& titulo, const QString& filtro, const QString& inicial)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, inicial, filtro);
}

QString DialogosQt::elige_destino(const QString& titulo, const QString& filtro, const QString& inicial)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, inicial, filtro);
}
