#pragma once
#include "exchange/plantillas/FormatosCarga.h"
#include <QString>

// The help's account of the load lines, field by field, from their description.
QString html_formatos_carga(const QList<FormatoCarga>& formatos);

// The help source with its marker replaced by that account; empty when the marker is missing.
QString arma_ayuda(const QString& fuente, const QList<FormatoCarga>& formatos);
