#pragma once
#include <QStringList>

class Conexion;

// The NITs of every withholding agent on the main file, in the order they were stored.
// Throws ErrorBD.
QStringList nits_agentes(Conexion& conexion);
