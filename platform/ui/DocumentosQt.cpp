#include "platform/ui/DocumentosQt.h"
#include <QDesktopServices>
#include <QUrl>

bool DocumentosQt::abre(const QString& ruta) { return QDesktopServices::openUrl(QUrl::fromLocalFile(ruta)); }
