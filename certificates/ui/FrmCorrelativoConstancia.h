#pragma once
#include <QWidget>

class CajaFecha;
class CajaMascara;
class EntradaEnPantalla;
class QLineEdit;
class QTabWidget;
class QTableWidget;

// The agent's ranges of authorised certificate numbers: entry, list of the ranges in use or
// waiting, and deletion of a range with the certificates numbered in it.
class FrmCorrelativoConstancia : public QWidget {
    Q_OBJECT
public:
    explicit FrmCorrelativoConstancia(QWidget* parent = nullptr);

private:
    bool comprueba_limite(QLineEdit* campo);
    // True when the range typed was stored.
    bool graba();
    void limpia();
    void elimina();
    void prepara_grid();
    void llena_grid();
    void ensancha_a_columnas();

    QTabWidget* SSTab1;
    QLineEdit* TxtDe;
    QLineEdit* TxtA;
    CajaMascara* no_res;
    CajaFecha* fecha;
    QTableWidget* grid;
    EntradaEnPantalla* entrada_;
};
