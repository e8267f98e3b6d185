#pragma once
#include <QString>

// The engine's result code in Spanish: what it means, then the code itself, "el disco está lleno
// (código 13)". An extended code is told by its primary code, its meaning made more precise where
// the extended code tells more (a repeated key, an empty required value).
QString detalle_codigo_bd(int codigo);
