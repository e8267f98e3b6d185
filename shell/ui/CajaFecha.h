#pragma once
#include "shell/ui/CajaMascara.h"
#include <QDate>

// The masked date box of every window: "##/##/####" with "_" in each empty place, so an empty
// box reads "__/__/____" (texto()). Dates are typed and shown as dd/mm/yyyy and stored as
// yyyy-mm-dd; the conversions are here, so windows never handle either form by hand.
class CajaFecha : public CajaMascara {
    Q_OBJECT
public:
    explicit CajaFecha(QWidget* padre = nullptr);

    static QString vacia() { return QStringLiteral("__/__/____"); }

    // The date typed; invalid when the box holds no whole, real date.
    QDate fecha() const;
    // Shows a date; an invalid one empties the box.
    void muestra_fecha(const QDate& fecha);
};
