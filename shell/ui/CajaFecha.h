#pragma once
#include <QDate>
#include <QLineEdit>
#include <QVariant>

// The masked date box of every window: "##/##/####" with "_" in each empty place, so an empty
// box reads "__/__/____" (texto()). Dates are typed and shown as dd/mm/yyyy and stored as
// yyyy-mm-dd; the conversions are here, so windows never handle either form by hand.
class CajaFecha : public QLineEdit {
    Q_OBJECT
public:
    explicit CajaFecha(QWidget* padre = nullptr);

    static QString vacia() { return QStringLiteral("__/__/____"); }

    // The box as it reads, empty places included ("__/__/____", "12/0_/____").
    QString texto() const { return displayText(); }
    bool esta_vacia() const { return texto() == vacia(); }
    // Empties the box: mask off, text empty, mask on again.
    void reinicia();

    // The date typed; invalid when the box holds no whole, real date.
    QDate fecha() const;
    // Shows a date; an invalid one empties the box.
    void muestra_fecha(const QDate& fecha);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
