/*
 * Backs the choice of the annual period: it reads the period and NIT lists from the main file,
 * refuses a period that ends after the current year, and stores a choice in the settings before
 * copying it into the working state. The year check sits in periodo_anual_admisible, which takes
 * the date as an argument, so it can be tried with any date; comprueba_periodo_anual gives it the
 * clock's date and shows the refusal.
 */
#include "shell/CAnual.h"
#include "platform/Ajustes.h"
#include "platform/Contexto.h"
#include "platform/Reloj.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/CMDICorvalin.h"
#include "shell/Fechas.h"
#include "shell/NitsAgentes.h"
#include <algorithm>


ListasAnual lee_listas_anual()
{
    ListasAnual listas;
    auto cn = abre_conexion();
    // Periods come in the order of codigo_periodo, not in alphabetical order.
    Recordset rs = abre_consulta(Sentencia(QStringLiteral("SELECT periodo FROM periodo_anual ORDER BY codigo_periodo")), *cn);
    for (; !rs.eof(); rs.siguiente())
        listas.periodos << rs.campo("periodo").toString();
    listas.nits = nits_agentes(*cn);
    // The list is kept sorted as text, without regard to case.
    std::stable_sort(listas.nits.begin(), listas.nits.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return listas;
}

bool periodo_anual_admisible(const QString& periodo, const QDate& hoy)
{
    // The end date is "dd/mm/yyyy": its year from the seventh character on, compared as text.
    const QString anio_fin = fin_de_periodo(periodo).mid(6);
    // The comparison is on text: a period ending "31/12/2025" with today in 2024 gives "2024" <
    // "2025", so it is refused. An empty year text never sorts above the current year, so it
    // passes.
    return !(QString::number(hoy.year()) < anio_fin);
}

bool comprueba_periodo_anual(const QString& periodo)
{
    if (periodo_anual_admisible(periodo, ctx().reloj->hoy()))
        return true;
    avisa(QStringLiteral("El periodo a predeterminar no puede ser \nmayor al año fiscal en curso"), Icono::Exclamacion);
    return false;
}

bool graba_periodo_anual(const QString& nit, const QString& periodo)
{
    if (periodo.isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un período"), Icono::Informacion);
        return false;
    }
    if (!existe_agente(nit)) {
        avisa(QStringLiteral("El NIT que selecciono no es válido o no esta registrado"), Icono::Critico);
        return false;
    }
    Contexto& c = ctx();
    // The settings are written first. When that fails, the working state keeps its previous
    // choice.
    if (!c.ajustes->guarda_periodo_anual(nit, periodo)) {
        avisa(c.ajustes->mensaje_no_guardado(), Icono::Critico);
        return false;
    }
    c.estado.nit_agente_actual = nit;
    c.estado.periodo_actual = periodo;
    avisa(QStringLiteral("Se ha establecido el período ") + periodo + QStringLiteral("\ny el NIT ") + nit +
              QStringLiteral(" como predeterminados para trabajar "),
          Icono::Informacion);
    // An annual choice clears the monthly year and month, so only one kind of period is active.
    c.estado.anio_actual = 0;
    c.estado.mes_actual = 0;
    return true;
}

QString titulo_anual_guardado()
{
    const PeriodoGuardado guardado = ctx().ajustes->periodo();
    return titulo_periodo_anual(guardado.periodo, guardado.nit);
}
