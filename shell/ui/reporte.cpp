#include "shell/ui/reporte.h"
#include <QFile>
#include <QListWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// Reads the whole device in blocks. A block read is 0 only at the end and -1 only on an
// error, so, unlike a line read, the two cannot be mistaken and the loop always ends.
bool lee_todo(QIODevice& origen, QByteArray& leido)
{
    char bloque[4096];
    for (;;) {
        const qint64 n = origen.read(bloque, sizeof bloque);
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        leido.append(bloque, n);
    }
}

} // namespace

reporte::reporte(QWidget* parent) : QDialog(parent), Lista(new QListWidget(this))
{
    setObjectName(QStringLiteral("reporte"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Lista->setObjectName(QStringLiteral("Lista"));
    QPalette colores = Lista->palette();
    colores.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    colores.setColor(QPalette::Text, QToolTip::palette().color(QPalette::ToolTipText));
    Lista->setPalette(colores);
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(Lista);
    setFixedSize(640, 440);
}

bool reporte::carga(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return false;
    return carga(archivo);
}

bool reporte::carga(QIODevice& origen)
{
    QByteArray texto;
    const bool completo = lee_todo(origen, texto);
    QList<QByteArray> lineas = texto.split('\n');
    if (lineas.last().isEmpty())
        lineas.removeLast();  // what follows the last line break is no line
    for (QByteArray& linea : lineas) {
        if (linea.endsWith('\r'))
            linea.chop(1);
        Lista->addItem(QString::fromUtf8(linea));
    }
    return completo;
}
