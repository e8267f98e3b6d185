// The employee catalogue's two fillings for an agent with 10,000 employees, as the window runs
// them (its grid from the employee rows, its NIT list from the same rows, each reading them
// itself), against the bare query of the same rows through the same connections, once per
// filling; prints the ratio (target: at most 3; a window must open at once for a large employer).
#include "bench/ContextoBench.h"
#include "bd/CreaBaseDatos.h"
#include "catalogues/CAsalariado.h"
#include "shell/ui/GridConsulta.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "platform/Mensajes.h"
#include "platform/Reloj.h"
#include "shell/AccesoDatos.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// The NITs run from 100001 to 110000 (the CTE counts i from 1), one per employee.
constexpr int kEmpleados = 10000;
// Each side keeps its best time over these rounds.
constexpr int kVueltas = 10;
const QString kAgente = QStringLiteral("124");

// A message box during the run is unexpected: its text is printed and it is accepted, so the run
// does not stop.
class SinCajas : public Mensajes {
public:
    Respuesta muestra(const QString& texto, const QString&, Icono, Botones) override
    {
        std::fprintf(stderr, "caja inesperada: %s\n", qPrintable(texto));
        return Respuesta::Aceptar;
    }
};

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The baseline opens a connection and reads the same NIT and name rows once; the open is inside
// the measured span.
double consulta_sola()
{
    QElapsedTimer t;
    t.start();
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT nit_sujeto, nombre_sujeto FROM sujeto_retencion WHERE nit_agente = ? ORDER BY nit_sujeto"), {kAgente}},
        *cn);
    if (rs.cuenta() != kEmpleados)
        std::fprintf(stderr, "filas inesperadas: %d\n", rs.cuenta());
    return ms(t);
}

// Times both fillings together, the grid from filas_grid_asalariados and the list from
// lista_asalariados, each of which reads the rows itself.
double llenados()
{
    QTableWidget* grid = crea_grid(nullptr, QStringLiteral("Consulta"));
    QComboBox lista;
    lista.setEditable(true);
    QElapsedTimer t;
    t.start();
    // The grid's column widths, 1500 and 4745, are the same as those of columnas_grid_agentes.
    llena_grid(grid, {{QStringLiteral("NIT"), 1500}, {QStringLiteral("EMPLEADO"), 4745}}, filas_grid_asalariados());
    QStringList nits;
    for (const FilaAsalariado& f : lista_asalariados())
        nits << f.nit.trimmed();
    lista.addItems(nits);
    const double tiempo = ms(t);
    if (grid->rowCount() != kEmpleados || lista.count() != kEmpleados)
        std::fprintf(stderr, "grid %d, lista %d\n", grid->rowCount(), lista.count());
    // The grid was made with no parent, so it is deleted here.
    delete grid;
    return tiempo;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the widgets be built without a display, and it must be set
    // before QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    crea_base_datos(dir.path(), clave_bd_por_defecto(), 2010, 2010);

    SinCajas mensajes;
    ContextoBench entorno(dir.path(), kAgente, &mensajes);
    {
        auto cn = abre_conexion();
        cn->ejecuta({QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                    "INSERT INTO sujeto_retencion (nit_sujeto, nit_agente, nombre_sujeto, calle_sujeto, casa_sujeto, "
                                    "apto_sujeto, zona_sujeto, colonia_sujeto, municipio_sujeto, depto_sujeto, telefonos_sujeto, "
                                    "fax_sujeto, postal_sujeto, email_sujeto, finicio_sujeto, ffin_sujeto) "
                                    "SELECT printf('%d', 100000 + i), ?, 'Empleado número ' || i, "
                                    "'Calle', '1', ' ', 1, 'Centro', 1, 1, '2222', ' ', ' ', ' ', '2010-01-01', NULL FROM n"),
                     {kEmpleados, kAgente}});
    }

    double base = 1e300, programa = 1e300;
    for (int i = 0; i < kVueltas; ++i) {
        // The window reads the rows twice, so the baseline is two queries; for example a best of
        // 30 ms for the fillings against 2 × 6 ms prints 2.50.
        base = std::min(base, consulta_sola() + consulta_sola());
        programa = std::min(programa, llenados());
    }
    std::printf("catálogo de %d empleados: grid y lista %.1f ms, la consulta sola de cada uno %.1f ms, proporción %.2f (meta <= 3)\n",
                kEmpleados, programa, base, programa / base);
    return 0;
}
