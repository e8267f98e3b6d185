#pragma once

class QComboBox;

// The month and year lists of the windows that choose a month: emptied, text included, and
// filled with the twelve month names and the years offered (2006 to the year after today's),
// with nothing chosen.
void llena_meses_y_anios(QComboBox* meses, QComboBox* anios);
