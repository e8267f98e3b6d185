#pragma once
#include <QString>

// The figures the law fixes for the three declarations.

// Personal deduction (box 32): what every declaration window shows from its opening.
inline constexpr double kDeduccionPersonal = 36000.0;
inline QString texto_deduccion_personal() { return QStringLiteral("36000"); }

// VAT rate: a VAT credit may not exceed this share of the total net income.
inline constexpr double kTasaIva = 0.12;

// The VAT credit the projection and the update estimate: half the rate on the total net income,
// the multiplication first.
inline double credito_iva_estimado(double total_renta_neta) { return total_renta_neta * kTasaIva / 2; }
// The most VAT credit the total net income allows.
inline double limite_credito_iva(double total_renta_neta) { return total_renta_neta * kTasaIva; }
