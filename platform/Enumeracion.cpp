/*
 * Joins the parts with commas and a final " y "; a single part is returned as it is, and no parts
 * give empty text.
 */
#include "platform/Enumeracion.h"

QString enumera(const QStringList& partes)
{
    if (partes.size() < 2)
        return partes.join(QString());
    return partes.mid(0, partes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + partes.last();
}
