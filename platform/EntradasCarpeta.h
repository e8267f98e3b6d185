#pragma once
#include <QByteArray>
#include <QList>

// The names in the folder open as `carpeta`, as the disk has them (bytes), without "." and "..";
// read through a descriptor of its own, so `carpeta` stays as it was. Empty when it cannot be read.
QList<QByteArray> entradas_de_carpeta(int carpeta);
