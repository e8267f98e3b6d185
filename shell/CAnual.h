#pragma once
#include <QDate>
#include <QStringList>

// Choice of the agent and the annual period worked on (salaried employees).

struct ListasAnual {
    QStringList periodos;  // period texts in the order of their codes
    QStringList nits;      // agents' NITs, sorted
};

// Both lists from the main file. Throws ErrorBD.
ListasAnual lee_listas_anual();

// True unless the period ends after the year of `hoy`. A text without "al" holds no end
// date to judge (nothing chosen yet) and passes.
bool periodo_anual_admisible(const QString& periodo, const QDate& hoy);

// The check on leaving the period list: false, after its message, for a period that ends
// after the current year.
bool comprueba_periodo_anual(const QString& periodo);

// Stores the choice in the settings and the working state and says so; false, after its
// message, when the period is empty or the NIT is not exactly one agent's. The NIT is looked
// up as typed. Throws ErrorBD when the main file cannot be read (nothing stored then).
bool graba_periodo_anual(const QString& nit, const QString& periodo);

// Main window caption for the stored annual choice, read back from the settings.
QString titulo_anual_guardado();
