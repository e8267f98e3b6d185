#include "shell/CMDICorvalin.h"
#include "platform/Ajustes.h"
#include "platform/Contexto.h"
#include "platform/RestosDeTrabajo.h"
#include "platform/Rutas.h"
#include "shell/Periodos.h"

namespace {

const QString kSinSeleccion = QStringLiteral("Corvalin - PERIODO Y NIT NO SELECCIONADO");

} // namespace

int tipo_periodo_guardado()
{
    qint16 tipo = 0;
    // A missing or unreadable value means no period chosen yet.
    return lee_entero16(ctx().ajustes->periodo().tipo, tipo) ? tipo : 0;
}

QString titulo_periodo_anual(const QString& periodo, const QString& nit)
{
    return QStringLiteral("Corvalin - Periodo Anual ") + periodo + QStringLiteral(" - NIT ") + nit;
}

QString titulo_periodo_mensual(const QString& mes, const QString& anio, const QString& nit)
{
    return QStringLiteral("Corvalin - Mes de ") + mes + QStringLiteral(" - Año ") + anio + QStringLiteral(" - NIT '") + nit +
           QStringLiteral("'");
}

QString nombre_ayuda() { return QStringLiteral("Corvalin.html"); }
QString nombre_manual() { return QStringLiteral("Manual Corvalin3.2EL2Def.pdf"); }

Arranque inicia_programa()
{
    Contexto& c = ctx();
    c.ajustes->relee();
    const int tipo = tipo_periodo_guardado();
    const QString carpeta = c.ajustes->carpeta_bd();
    if (carpeta.trimmed().isEmpty()) {
        c.estado.carpeta_bd = c.rutas->carpeta_programa() + QStringLiteral("/db/");
        // Not kept when the store cannot be written: the next start works it out again.
        c.ajustes->guarda_carpeta_bd(c.estado.carpeta_bd);
    } else {
        c.estado.carpeta_bd = carpeta;  // used as it stands
    }
    // What a killed run left among the database files goes; the settings keep no other folder.
    limpia_restos_de_trabajo(c.estado.carpeta_bd);
    Arranque r;
    r.muestra_guia = tipo < 1;
    r.archivo_ayuda = c.rutas->carpeta_programa() + QStringLiteral("/") + nombre_ayuda();
    return r;
}

QString activa_programa()
{
    EstadoTrabajo& e = ctx().estado;
    // Every activation reads the store afresh: another running copy may have chosen a period.
    ctx().ajustes->relee();
    const PeriodoGuardado guardado = ctx().ajustes->periodo();
    const int tipo = tipo_periodo_guardado();
    const QString& nit = guardado.nit;
    if (tipo == 1) {
        const QString& periodo = guardado.periodo;
        e.nit_agente_actual = nit;
        e.periodo_actual = periodo;
        e.anio_actual = 0;
        e.mes_actual = 0;
        return titulo_periodo_anual(periodo, nit);
    }
    if (tipo == 2) {
        const QString& anio = guardado.anio;
        const QString& mes = guardado.mes;
        qint16 anio16 = 0, mes16 = 0;
        // Both are stored together with the kind; unreadable values count as no period chosen.
        if (!lee_entero16(anio, anio16) || !lee_entero16(mes, mes16))
            return kSinSeleccion;
        e.anio_actual = anio16;
        e.mes_actual = mes16;
        e.nit_agente_actual = nit;
        e.periodo_actual.clear();
        return titulo_periodo_mensual(nombre_mes(mes16), anio, nit);
    }
    return kSinSeleccion;
}
