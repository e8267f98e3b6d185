#include "exchange/CGeneraXML.h"
#include "reconciliation/MesesDeclaracion.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/FilasDeCasos.h"
#include "withholding/comun/FechasSujeto.h"
#include "withholding/updated/CalculoActualizada.h"
#include <QtTest>

namespace {

// What each subsystem keeps between events: a mark left in the record, and whether it is there.
struct Registro {
    const char* nombre;
    void (*marca)();
    bool (*marcado)();
};

const Registro kRegistros[] = {
    {"fechas_sujeto", [] { fechas_sujeto().tiene_fecha_fin = true; }, [] { return fechas_sujeto().tiene_fecha_fin; }},
    {"estado_actualizada", [] { estado_actualizada().credito_iva_automatico = false; },
     [] { return !estado_actualizada().credito_iva_automatico; }},
    {"meses_declaracion", [] { meses_declaracion().meses_nuevos[2].COL_A = QStringLiteral("1000"); },
     [] { return !meses_declaracion().meses_nuevos[2].vacio(); }},
    {"estado_envio", [] { estado_envio().codigo_envio = QStringLiteral("1078"); }, [] { return !estado_envio().codigo_envio.isEmpty(); }},
};

} // namespace

// The records belong to the context that was installed when they were written: a new one (the
// program's at start-up, each test's) starts them afresh, and the one it replaced keeps its own.
class EstadosDelPrograma : public QObject {
    Q_OBJECT

private slots:
    void unContextoNuevoEmpiezaDeCero_data()
    {
        una_fila_por_caso("i", kRegistros, &Registro::nombre);
    }
    void unContextoNuevoEmpiezaDeCero()
    {
        QFETCH(int, i);
        const Registro& r = kRegistros[i];
        EntornoSinBD primero;
        primero.periodo_anual(2010, QStringLiteral("124"));
        QVERIFY(!r.marcado());
        r.marca();
        QVERIFY(r.marcado());
        {
            // The same folder, agent and period: only the context is new.
            EntornoSinBD segundo;
            segundo.contexto.estado = primero.contexto.estado;
            QVERIFY(!r.marcado());
        }
        instala_contexto(&primero.contexto);
        QVERIFY(r.marcado());
    }
};

QTEST_MAIN(EstadosDelPrograma)
#include "test_estados_del_programa.moc"
