#include "withholding/comun/OtrosPatronosDeclarados.h"
#include "shell/AccesoDatos.h"
#include "withholding/comun/ModeloDeclaracion.h"

std::array<Sentencia, 3> filas_otros_patronos(ModeloDeclaracion& m, const FilaOtroPatronoProye& comun,
                                              QVariant (*importe)(const QString&))
{
    const std::array<FilaNitNombreRenta, 3> lineas = otros_patronos(m);
    std::array<Sentencia, 3> filas;
    ConexionPtr principal;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const FilaNitNombreRenta& l = lineas[i];
        if (l.nit.isEmpty() || l.nombre.isEmpty() || l.renta.isEmpty())
            continue;
        const QString nit_otro = l.nit.trimmed();
        if (!principal)
            principal = abre_conexion();
        const Recordset rs = abre_consulta(
            {QStringLiteral("SELECT nit_otro_patrono FROM otro_patrono WHERE nit_otro_patrono = ?"), {nit_otro}}, *principal);
        if (rs.eof())
            ejecuta_sql({QStringLiteral("INSERT INTO otro_patrono (nit_otro_patrono, nombre_patrono) VALUES (?, ?)"),
                         {nit_otro, l.nombre.trimmed()}},
                        *principal);
        FilaOtroPatronoProye fila = comun;
        fila.nit_otro_patrono = nit_otro;
        fila.renta_neta = importe(l.renta);
        filas[i] = kFilaOtroPatronoProye.inserta(fila);
    }
    return filas;
}
