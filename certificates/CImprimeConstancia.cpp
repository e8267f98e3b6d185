/*
 * Fills the report job of one general-regime certificate on f1068.rpt from the grid row's texts
 * and the certificate's stored amount. The concept number is read back from the row's concept text
 * with numero_de_leyenda. It picks which of the ten base boxes carries the name in formula 6 and
 * which key of the "montos" row gets the amount; the other nine keys are sent empty.
 */
#include "certificates/CImprimeConstancia.h"
#include "certificates/CImprimeConstAsalariado.h"
#include "certificates/CRetencionIPF.h"
#include "platform/TrabajoReporte.h"
#include "shell/Busquedas.h"
#include "shell/Numeros.h"

namespace {

// The form's box of each concept's base; the blank after "=" only for the first two, as written.
const char* const kBases[] = {"BASE12= ", "BASE15= ", "BASE18=", "BASE23=", "BASE26=",
                              "BASE29=",  "BASE32=",  "BASE35=", "BASE40=", "BASE45="};

} // namespace

QString formula_base(int concepto)
{
    // Concept 1 gives "BASE12= " and concept 10 gives "BASE45="; 0, 11 or any other number gives
    // an empty text.
    return (concepto >= 1 && concepto <= 10) ? QString::fromLatin1(kBases[concepto - 1]) : QString();
}

void prepara_constancia_ipf(TrabajoReporte& r, const FilaConstanciaIPF& c, const QStringList& celdas, const QString& nit_agente,
                            const QString& nombre_agente)
{
    // Text 6 is the concept's grid wording, e.g. "4. Servicios profesionales, ..." gives 4.
    const int concepto = numero_de_leyenda(celdas.value(6));
    const FechaImpresa f = fecha_impresa(c.fecha);
    r.plantilla(QStringLiteral("f1068.rpt"));
    r.formula(0, QStringLiteral("CORRELATIVO = '") + celdas.value(4) + QStringLiteral("'"));
    r.formula(1, formula_texto(QStringLiteral("NITCONTRIBUYENTE"), celdas.value(3)));
    r.formula(2, formula_texto(QStringLiteral("NOMBRECONTRIBUYENTE"), busca_nombre_proveedor(celdas.value(3))));
    r.formula(4, formula_texto(QStringLiteral("NITAGENTE"), nit_agente));
    r.formula(5, formula_texto(QStringLiteral("NOMBREAGENTE"), nombre_agente));
    r.formula(7, formula_texto(QStringLiteral("DIA"), f.dia));
    r.formula(8, formula_texto(QStringLiteral("MES"), f.mes));
    r.formula(9, formula_texto(QStringLiteral("ANIO"), f.anio));
    // The concept's base name followed by the Base column's text. For a concept outside 1 to 10,
    // the formula is only the base text.
    r.formula(6, formula_base(concepto) + celdas.value(8));
    // The base as the form shows it, in its concept's box.
    QVariantMap montos;
    for (int i = 1; i <= 10; ++i)
        montos[formula_base(i).section(QLatin1Char('='), 0, 0)] = i == concepto ? formato_quetzales(c.monto) : QString();
    r.filas(QStringLiteral("montos"), {montos});
    r.titulo(QStringLiteral("Constancia de Retención de ISR e IPF"));
}
