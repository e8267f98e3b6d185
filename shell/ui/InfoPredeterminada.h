#pragma once
#include "shell/ModoPeriodo.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// The disabled frame "Información predeterminada" of the windows that work in either kind of
// period: the agent's NIT and name and the period, as dates (annual) or as month and year.
struct InfoPredeterminada {
    QGroupBox* marco = nullptr;
    QLabel* del = nullptr;
    QLabel* al = nullptr;
    QLineEdit* TxtDel = nullptr;
    QLineEdit* TxtAl = nullptr;
    QLineEdit* txt_Nit = nullptr;
    QLineEdit* txt_Nombre = nullptr;
};

InfoPredeterminada crea_info_predeterminada(QWidget* padre, const QString& nombre_marco);
// Fills the frame from the working period and agent and returns the kind of period found.
// Annual: start and end date; monthly: month name and year, the labels reading "Mes" and "Año".
// With none it shows the warning that a period and NIT are needed and fills nothing.
ModoPeriodo llena_info_predeterminada(const InfoPredeterminada& info);
