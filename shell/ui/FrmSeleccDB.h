#pragma once
#include <QWidget>

class QLineEdit;

// Choice of the folder that holds the database files.
class FrmSeleccDB : public QWidget {
    Q_OBJECT
public:
    explicit FrmSeleccDB(QWidget* parent = nullptr);

private:
    void carga();

    QLineEdit* Path_viejo;
    QLineEdit* Path_nuevo;
};
