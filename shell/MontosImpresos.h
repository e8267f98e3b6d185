#pragma once
#include <QStringList>

class TrabajoReporte;

// The amounts a report shows. Formula entries carry plain numbers; the page shows each amount in
// the one printed form (monto_impreso). This hands the template, as the one row of the list
// "montos", the printed form of each named entry that holds a number, so that a template writes
// an amount as {{#montos}}{{NAME}}{{/montos}}; an entry that is empty or holds no number is left
// out of the row and shows as it stands.
void montos_impresos(TrabajoReporte& reporte, const QStringList& nombres);
