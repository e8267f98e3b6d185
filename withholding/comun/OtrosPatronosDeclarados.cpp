/*
 * Turns the model's other-employer rows into statements for a save, runs them, and reads stored
 * rows back into the model. filas_otros_patronos builds one catalogue insert and one
 * otro_patrono_proye insert at the same index for each complete row. escribe_otros_patronos runs
 * every catalogue insert before any row insert. lee_otros_patronos and muestra_otros_patronos
 * bring at most three rows back into the model.
 */
#include "withholding/comun/OtrosPatronosDeclarados.h"
#include "platform/Conexion.h"
#include "shell/Busquedas.h"
#include "withholding/comun/CasillaGuardada.h"
#include "withholding/comun/ModeloDeclaracion.h"

OtrosPatronosAGrabar filas_otros_patronos(ModeloDeclaracion& m, const FilaOtroPatronoProye& comun)
{
    const std::array<FilaNitNombreRenta, 3> lineas = otros_patronos(m);
    OtrosPatronosAGrabar otros;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const FilaNitNombreRenta& l = lineas[i];
        // A row that lacks its NIT, name or net income is skipped, which leaves empty statements
        // at that index for escribe_otros_patronos to pass over.
        if (l.nit.isEmpty() || l.nombre.isEmpty() || l.renta.isEmpty())
            continue;
        const QString nit_otro = l.nit.trimmed();
        // Whether the catalogue has the NIT is settled as the statement runs, under the save's lock.
        otros.catalogo[i] = Sentencia(QStringLiteral("INSERT INTO otro_patrono (nit_otro_patrono, nombre_patrono) SELECT ?, ? "
                                                     "WHERE NOT EXISTS (SELECT 1 FROM otro_patrono WHERE nit_otro_patrono = ?)"),
                                      {nit_otro, l.nombre.trimmed(), nit_otro});
        FilaOtroPatronoProye fila = comun;
        fila.nit_otro_patrono = nit_otro;
        fila.renta_neta = monto_guardado(l.renta, kTablaOtroPatronoProye.vacia(&FilaOtroPatronoProye::renta_neta));
        otros.filas[i] = kTablaOtroPatronoProye.inserta(fila);
    }
    return otros;
}

void escribe_otros_patronos(Conexion& cn, const OtrosPatronosAGrabar& otros)
{
    for (const Sentencia& s : otros.catalogo)
        if (!s.vacia())
            cn.ejecuta(s);
    for (const Sentencia& s : otros.filas)
        if (!s.vacia())
            cn.ejecuta(s);
}

std::vector<FilaOtroPatronoProye> lee_otros_patronos(Conexion& anio, const QString& nit_sujeto, const QString& nit_agente,
                                                     const QString& status)
{
    std::vector<FilaOtroPatronoProye> filas =
        kTablaOtroPatronoProye.todas(anio, "nit_sujeto = ? AND nit_agente = ? AND status = ?", {nit_sujeto, nit_agente, status});
    // The model has only three rows, so any further stored rows are dropped, keeping the order
    // that todas returns.
    if (filas.size() > 3)
        filas.resize(3);
    return filas;
}

void muestra_otros_patronos(ModeloDeclaracion& m, const std::vector<FilaOtroPatronoProye>& filas, SiNoEsNumero si_no)
{
    const std::array<FilaNitNombreRenta, 3> lineas = otros_patronos(m);
    // With fewer than three stored rows, the remaining model rows keep their earlier texts and are
    // not cleared.
    for (std::size_t i = 0; i < filas.size() && i < lineas.size(); ++i) {
        lineas[i].nit = filas[i].nit_otro_patrono.toString();
        // The name is looked up from the NIT through busca_nombre_patrono and is not taken from
        // the stored row.
        lineas[i].nombre = busca_nombre_patrono(lineas[i].nit);
        lineas[i].renta = texto_de_monto(filas[i].renta_neta, si_no);
    }
}
