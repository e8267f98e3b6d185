#pragma once
#include <QString>

// The licence text as a rich-text document: the same lines, the first (its title) in bold.
// Characters outside ASCII are written as RTF Unicode escapes, so any reader shows them.
QByteArray licencia_rtf(const QString& texto);
