/*
 * Finds the top-level widget whose object name is MDICorvalin and sets its caption, stopping at
 * the first match.
 */
#include "shell/ui/TituloPrincipal.h"
#include <QApplication>
#include <QWidget>

void fija_titulo_principal(const QString& titulo)
{
    const auto ventanas = QApplication::topLevelWidgets();
    for (QWidget* w : ventanas) {
        if (w->objectName() == QLatin1String("MDICorvalin")) {
            w->setWindowTitle(titulo);
            return;
        }
    }
}
