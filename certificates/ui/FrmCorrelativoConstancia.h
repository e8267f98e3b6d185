#pragma once
#include <QWidget>

class CajaFecha;
class CajaMascara;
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
    void graba();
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
};
