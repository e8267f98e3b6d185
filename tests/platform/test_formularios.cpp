/*
 * Tests the form-number counter kept in the main file. Each call to obtiene_numero_formulario or
 * ObtieneCorrelativo hands out the next number, and a separate FormulariosBD on new handles to the
 * same file continues the same sequence. Two threads, each with its own AlmacenConexiones, draw
 * numbers at once and must never receive the same one. Failures return 0, leave the stored counter
 * unchanged and show one warning box each. The fixture's EntornoPrueba supplies the files and
 * records the boxes.
 */
#include "platform/ErrorBD.h"
#include "platform/Formularios.h"
#include "tests/support/EntornoPrueba.h"
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace {

class NumerosFormulario : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    // Reads the stored counter straight from the main file, so the tests check what was written
    // and not only what was returned.
    qint64 contador() { return entorno.consulta_principal(QStringLiteral("SELECT ultimo FROM contador_formulario")).campo(QStringLiteral("ultimo")).toLongLong(); }
};

TEST_F(NumerosFormulario, CadaNumeroEsNuevoYQuedaEnElArchivo)
{
    EXPECT_EQ(obtiene_numero_formulario(), 1);
    EXPECT_EQ(obtiene_numero_formulario(), 2);
    // A program started afresh (new handles on the same files) goes on from there.
    AlmacenConexiones otra;
    FormulariosBD otro([&] { return otra.abre(ruta_principal(), clave_bd(), TipoArchivoBD::Principal); });
    // The file holds 2 after the first two calls, so this new handle must give 3; the global call
    // then sees 3 stored and gives 4.
    EXPECT_EQ(otro.ObtieneCorrelativo(), 3);
    EXPECT_EQ(obtiene_numero_formulario(), 4);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

TEST_F(NumerosFormulario, DosProgramasALaVezNuncaRecibenElMismo)
{
    // Two threads of 150 each must together cover exactly 1 to 300, with no repeats and no gaps.
    constexpr int kPorHilo = 150;
    const QString ruta = ruta_principal();
    const QString clave = clave_bd();
    std::vector<qint32> recibidos[2];
    // Each thread opens its own store, so the two draws meet only in the shared file and not in a
    // shared handle.
    auto toma = [&](std::vector<qint32>* destino) {
        AlmacenConexiones propia;  // a program of its own: its own handles on the file
        FormulariosBD formularios([&] { return propia.abre(ruta, clave, TipoArchivoBD::Principal); });
        for (int i = 0; i < kPorHilo; ++i)
            destino->push_back(formularios.ObtieneCorrelativo());
    };
    std::thread a(toma, &recibidos[0]);
    std::thread b(toma, &recibidos[1]);
    a.join();
    b.join();
    std::set<qint32> todos(recibidos[0].begin(), recibidos[0].end());
    todos.insert(recibidos[1].begin(), recibidos[1].end());
    // A repeated number collapses in the set, leaving fewer than 300 entries.
    EXPECT_EQ(todos.size(), 2u * kPorHilo);
    EXPECT_EQ(*todos.begin(), 1);
    EXPECT_EQ(*todos.rbegin(), 2 * kPorHilo);
    // The stored counter must equal the highest number handed out, so no number was drawn without
    // being kept.
    EXPECT_EQ(contador(), 2 * kPorHilo);
}

TEST_F(NumerosFormulario, UnaFallaNoDaNumeroNiGastaNinguno)
{
    const QString aviso = QStringLiteral("No se pudo obtener un número de formulario.\n");
    // The last number there is: the next would not fit.
    entorno.sql_principal(QStringLiteral("UPDATE contador_formulario SET ultimo = 2147483647"));
    EXPECT_EQ(obtiene_numero_formulario(), 0);
    EXPECT_EQ(contador(), 2147483647);
    // A counter that cannot be written.
    entorno.sql_principal(QStringLiteral("UPDATE contador_formulario SET ultimo = 9"));
    // The trigger aborts every update of the counter, so reading it works and only the write
    // fails; the counter must stay at 9.
    entorno.sql_principal(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON contador_formulario BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    EXPECT_EQ(obtiene_numero_formulario(), 0);
    EXPECT_EQ(contador(), 9);
    // A main file without the counter.
    entorno.sql_principal(QStringLiteral("DROP TABLE contador_formulario"));
    EXPECT_EQ(obtiene_numero_formulario(), 0);

    // Each of the three failures shows exactly one box.
    ASSERT_EQ(entorno.mensajes.cajas().size(), 3);
    for (const auto& caja : entorno.mensajes.cajas()) {
        EXPECT_TRUE(caja.texto.startsWith(aviso)) << qPrintable(caja.texto);
        EXPECT_GT(caja.texto.size(), aviso.size());  // with the reason
        EXPECT_EQ(caja.icono, Icono::Exclamacion);
        EXPECT_EQ(caja.titulo, QStringLiteral("Corvalin"));
    }
    // The second box, from the trigger, carries the same reason text that rechazo_al_guardar gives
    // for the main file.
    EXPECT_EQ(entorno.mensajes.cajas()[1].texto, aviso + rechazo_al_guardar(entorno.archivo_principal()));
}

} // namespace
