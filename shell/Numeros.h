#pragma once
#include <QString>
#include <QVariant>

// Number reading and writing: every box, computation and stored text goes through these, so a
// figure typed, computed, stored and printed reads the same everywhere and the rules live in
// one place.

// The number a text begins with: blanks are skipped wherever they stand; an optional sign,
// digits, one decimal point and an exponent (E or D) make the number; the first character
// that cannot continue it ends it. A text that begins with no number reads 0
// ("Q5" reads 0, "1,000" reads 1, "1 2" reads 12).
double lee_numero_inicial(const QString& texto);

// Signed form: at most 15 significant digits, a leading blank when zero or positive,
// no zero before the point (" 12.5", "-3", " .25", " 0").
QString texto_con_signo(double valor);

// Plain form: at most 15 significant digits, no leading blank, "0.25" keeps its zero.
QString texto_simple(double valor);

// Rounds to two decimals, half to even, deciding ties on the value as written with
// 15 significant digits (2.675 gives 2.68 and 0.125 gives 0.12).
double redondea2(double valor);

// The amount boxes' display form "Q"##,###,##0.00 ("Q1,234.50", "-Q3.00").
QString formato_quetzales(double valor);

// An amount as every printed document shows it: rounded to cents, half to even, in the amount
// format (2.125 prints "Q2.12", 449.166666666667 prints "Q449.17").
QString monto_impreso(double valor);

// What a stored value that reads as no number shows in an amount box: 0, or the value as it stands.
enum class SiNoEsNumero { Cero, ComoEsta };

// A stored amount as its box shows it: null is an empty box, a number its plain form
// ("1234.5"; 0.1 + 0.2 shows "0.3"); a text that reads as no number shows as `si_no` says.
QString texto_de_monto(const QVariant& valor, SiNoEsNumero si_no = SiNoEsNumero::Cero);

// Whether a box's text may group thousands with commas ("1,000").
enum class Miles { Rechaza, Admite };

// A box's text as its number column receives it: the number the trimmed text spells; otherwise
// that trimmed text itself, which the column's check refuses, so the save fails instead of
// storing something else. A blank box gives an empty text: what blank means is the caller's.
QVariant valor_de_monto(const QString& texto, Miles miles = Miles::Rechaza);

// Any stored column as text: null is empty, a real its plain form, anything else (texts,
// integers) as it stands, so a code "0123" keeps its zero.
QString texto_de_campo(const QVariant& valor);
