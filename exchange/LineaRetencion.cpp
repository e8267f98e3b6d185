// The general-regime withholdings' load line: seven fields, numbered from 0.
#include "bd/tablas/FilaProveedor.h"
#include "bd/tablas/FilaRetencionMercantil.h"
#include "catalogues/CProveedor.h"
#include "certificates/Correlativos.h"
#include "exchange/LecturaCarga.h"
#include "exchange/LineaCarga.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Reloj.h"
#include "platform/Transaccion.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include <array>
#include <cmath>

namespace {

constexpr ReglaCampo kNombreRetenido{2, "Nombre Retenido", SiVacio::Pasa, Caracteres::DeNombre, kLargoNombreProveedor};

// A line that passed its checks, and what they read from it.
struct LineaRetencion {
    QStringList f;
    bool proveedor_nuevo = false;
    NumeroLeido actividad_leida, concepto_leido;  // fields 3 and 4, read once
    double actividad = 0, concepto = 0, base = 0, impuesto = 0;
    int tarifa = 5;
};

QString parte_linea(const QString& linea, LineaRetencion& l)
{
    l.f = sin_blancos(linea).split(u'|');
    if (l.f.size() != 7)
        return QStringLiteral(": Número de Registros Incorrecto!");
    for (QString& v : l.f)
        v = limpia_campo(v);
    return {};
}

QString revisa_retenido(LineaRetencion& l, ContextoCarga& c)
{
    const QString& nit = l.f[1];
    if (const QString mal = caracteres_de_nit(nit); !mal.isEmpty())
        return QStringLiteral(": El NIT del retenido es inválido") + mal;
    if (!valida_nit(nit) || nit == QStringLiteral("0"))
        return QStringLiteral(": El NIT del retenido es inválido");
    l.proveedor_nuevo =
        prepara(c.busca_proveedor, *c.bd, "SELECT 1 FROM main.proveedor WHERE nit_proveedor = ? AND nit_agente = ? LIMIT 1")
            .consulta({nit, c.agente})
            .eof();
    std::array<CampoLeido, kNombreRetenido.numero + 1> leidos{};
    return revisa_campo(kNombreRetenido, l.f, c.lugares, leidos);
}

// A code of the line (activity, concept): a number, rounded half to even, from 1 to `mayor`. A
// control character refuses the line, as in a code of the final declarations; so does a text that
// is no number, "abc" as "2x": a code is stored as a number, and one bad field refuses its line
// rather than stop the load.
QString revisa_codigo(const QString& texto, int mayor, const QString& rechazo, NumeroLeido& leido, double& valor)
{
    if (tiene_caracteres_de_control(texto))
        return rechazo + con_control();
    leido = lee_numero_de_carga(texto);
    if (!leido.valor)
        return rechazo;
    valor = std::nearbyint(leido.inicial);
    return valor >= 1 && valor <= mayor ? QString() : rechazo;
}

QString revisa_clase(LineaRetencion& l)
{
    QString r = revisa_codigo(l.f[3], 3, QStringLiteral(": El campo 3 (Actividad) Debe de ser un número del 1 al 3"), l.actividad_leida,
                              l.actividad);
    if (r.isEmpty())
        r = revisa_codigo(l.f[4], 10, QStringLiteral(": El campo 4 (Concepto) Debe de ser un número del 1 al 10"), l.concepto_leido,
                          l.concepto);
    return r;
}

QString revisa_montos(LineaRetencion& l)
{
    const NumeroLeido base = lee_numero_de_carga(l.f[5]);
    if (l.f[5].isEmpty() || !base.es_importe())
        return QStringLiteral(": El campo 5 (Base) No es un número válido");
    const NumeroLeido impuesto = lee_numero_de_carga(l.f[6]);
    if (l.f[6].isEmpty() || !impuesto.es_importe())
        return QStringLiteral(": El campo 6(Impuesto) No es un número válido");
    // Converted before the number is taken: a value that cannot be stored uses up no number.
    l.base = numero_a_guardar(base, l.f[5]);
    l.impuesto = numero_a_guardar(impuesto, l.f[6]);
    l.tarifa = l.actividad_leida.inicial == 3 ? 10 : 5;
    return {};
}

// Field 0's refusal when no number could be taken, with the number routine's result.
QString texto_correlativos(qint64 resultado)
{
    return QStringLiteral(": Hubo un problema con los correlativos, favor revise!! Codigo de error=%1").arg(resultado) +
           QStringLiteral("0023");
}

// The next number of the agent's active range, taken inside the line's transaction: a line that
// does not end stored keeps no number.
QString toma_numero(ContextoCarga& c, qint64& numero)
{
    CorrelativoTomado t;
    try {
        Transaccion toma(*c.bd);
        t = toma_correlativo(*c.bd, c.agente);
        toma.confirma();
    } catch (const ErrorBD& e) {
        if (!c.bd->transaccion_viva())
            throw;  // the engine dropped the batch: the load stops
        return texto_correlativos(kFallaCorrelativo) + QStringLiteral(" (") + e.descripcion() + u')';
    }
    if (t.numero <= 0)
        return texto_correlativos(t.numero);
    numero = t.numero;
    c.aviso = aviso_pocos_correlativos(t.restantes);
    return {};
}

// A given number is checked as the final declarations' field 35 is: both are numbers of the
// agent's ranges.
QString numero_de_constancia(const LineaRetencion& l, ContextoCarga& c, qint64& numero)
{
    if (l.f[0].isEmpty())
        return toma_numero(c, numero);
    return revisa_entero(0, "Numero de constancia", l.f[0], 1, kMayorConstancia, numero);
}

void guarda_linea(const LineaRetencion& l, qint64 numero, ContextoCarga& c)
{
    prepara_insercion(c.inserta_retencion, *c.bd, kTablaRetencionMercantil, "anio")
        .ejecuta(kTablaRetencionMercantil.valores({.nit_agente = c.agente,
                                                  .mes = c.mes,
                                                  .anio = c.anio,
                                                  .nit_proveedor = l.f[1],
                                                  .correlativo_utilizado = numero,
                                                  .actividad = static_cast<qint64>(l.actividad),
                                                  .concepto = static_cast<qint64>(l.concepto),
                                                  .tarifa = l.tarifa,
                                                  .monto = l.base,
                                                  .impuesto = l.impuesto,
                                                  .fecha_constancia = fecha_para_bd(ctx().reloj->hoy())}));
    if (l.proveedor_nuevo)
        prepara_insercion(c.inserta_proveedor, *c.bd, kTablaProveedor, "main")
            .ejecuta(kTablaProveedor.valores({.nit_proveedor = l.f[1], .nombre_proveedor = l.f[2], .nit_agente = c.agente}));
}

}  // namespace

QList<ReglaCampo> reglas_retencion() { return {kNombreRetenido}; }

QString carga_linea_retencion(const QString& linea, ContextoCarga& c, int n)
{
    LineaRetencion l;
    QString r = parte_linea(linea, l);
    if (r.isEmpty())
        r = revisa_retenido(l, c);
    if (r.isEmpty())
        r = revisa_clase(l);
    if (r.isEmpty())
        r = revisa_montos(l);
    qint64 numero = 0;
    if (r.isEmpty())
        r = numero_de_constancia(l, c, numero);
    if (!r.isEmpty())
        return linea_n(n, r);
    guarda_linea(l, numero, c);
    return {};
}
