#pragma once
#include <QString>
#include <QStringList>

// Parts named in one Spanish sentence: "a", "a y b", "a, b y c".
QString enumera(const QStringList& partes);
