/*
 * Drives the FrmExportaProyectada window, opened as "Exp_Proyectada", which copies the projections
 * of the working period's year file into a later annual period chosen in Cmb_periodo. init builds
 * a fresh MundoVentana for each test, with agent 124 and period 2010 in the settings, and cleanup
 * destroys it, so no state passes between tests. The helpers choose a target period by its text
 * and click Generar. Checks read the messages shown, the state of the widgets and the row counts
 * in the target year file, whose two-digit key is the target year's.
 */
#include "bd/CreaBaseDatos.h"
#include "tests/support/ui/MundoVentana.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
const QString kAgente = QStringLiteral("124");
// Question asked when the target year file already holds projections; the scripted answer decides
// whether they are replaced.
const QString kPregunta =
    QStringLiteral("La base de datos a donde desea copiar la información ya contiene datos...\nDesea reemplazar la información existente?");
} // namespace

class PruebaFrmExportaProyectada : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;

    QComboBox* periodos() const { return m->lista("Cmb_periodo"); }
    QPushButton* generar() const { return m->boton("Generar"); }
    QStringList textos() const { return m->e.mensajes.textos(); }

    void abre()
    {
        m->e.arranca();
        QVERIFY(m->abre(QStringLiteral("Exp_Proyectada")));
    }
    // findText gives -1 for a year that is not listed, and setCurrentIndex(-1) then leaves nothing
    // selected. atiende_eventos lets the click's handlers run before the caller checks.
    void genera_hacia(int anio)
    {
        periodos()->setCurrentIndex(periodos()->findText(texto_periodo_anual(anio)));
        QTest::mouseClick(generar(), Qt::LeftButton);
        atiende_eventos();
    }
    // Inserts one projection for nit under kAgente into year file yy, with fixed amounts.
    // "retencion_mensaul" is the column name exactly as the table has it.
    void proyectada(const QString& yy, const QString& nit)
    {
        m->e.inserta(yy, filas::proyectada(nit, kAgente)
                                 .con({{"periodo", 5}, {"renta_neta", 100000}, {"total_renta_neta", 100000}, {"deduccion_personal", 36000},
                                       {"total_deducciones", 36000}, {"renta_imponible", 64000}, {"impuesto_anual_pagar", 9600},
                                       {"credito_estimado_iva", 6000}, {"impuesto_anual_retencion", 3600}, {"retencion_mensaul", 300}}));
    }

private slots:
    // The PERACT, PER and NIT settings give the window an active annual period 2010 and agent
    // kAgente to open with.
    void init()
    {
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmExportaProyectada"));
        m->e.agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
        m->e.configura(QStringLiteral("PERACT"), QStringLiteral("1"));
        m->e.configura(QStringLiteral("PER"), texto_periodo_anual(2010));
        m->e.configura(QStringLiteral("NIT"), kAgente);
    }
    // Resetting the pointer destroys the MundoVentana after each slot, so the next init builds a
    // new one.
    void cleanup() { m.reset(); }

    void abreConElAgenteYLosPeriodosPosteriores()
    {
        abre();
        QCOMPARE(m->w->windowTitle(), QStringLiteral("Exportar Proyectadas al siguiente periodo fiscal..."));
        QCOMPARE(m->caja("TxtNit")->text(), kAgente);
        QCOMPARE(m->caja("Nombre")->text(), QStringLiteral("Patrono Uno"));
        QCOMPARE(m->caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(m->caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
        // Only years after the 2010 period are offered, and none is selected when the window
        // opens.
        QCOMPARE(periodos()->itemText(0), texto_periodo_anual(2011));
        QCOMPARE(periodos()->currentText(), QString());
        QCOMPARE(generar()->toolTip(), QStringLiteral("Iniciar proceso..."));
        guarda_captura(m->w, QStringLiteral("FrmExportaProyectada"));

        QTest::mouseClick(generar(), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"Seleccione periodo"});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Critico);
        m->e.mensajes.olvida();
        // A typed text that names no listed period is no target either.
        periodos()->setEditText(QStringLiteral("Del 01/01/2010 al 31/12/2010"));
        QTest::mouseClick(generar(), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"Seleccione periodo"});
    }

    void sinPeriodoAnualQuedaDeshabilitada()
    {
        // With PERACT 0 and no current period the window still opens, but it warns once and
        // disables both Generar and its frame.
        m->e.configura(QStringLiteral("PERACT"), QStringLiteral("0"));
        m->e.arranca();
        m->e.contexto.estado.periodo_actual.clear();
        QVERIFY(m->abre(QStringLiteral("Exp_Proyectada")));
        QCOMPARE(textos(), QStringList{"Para ingresar a esta opción debe seleccionar un periodo anual!"});
        QVERIFY(!generar()->isEnabled());
        QVERIFY(!m->c<QGroupBox>("Marco")->isEnabled());
    }

    void copiaPreguntaYReemplaza()
    {
        abre();
        genera_hacia(2011);
        // An empty source year is reported and nothing is copied.
        QCOMPARE(textos(), QStringList{"El periodo seleccionado no contiene información"});
        m->e.mensajes.olvida();

        proyectada(QStringLiteral("10"), QStringLiteral("19"));
        genera_hacia(2011);
        QCOMPARE(textos(), QStringList{"La información ha sido almacenada con éxito"});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Exclamacion);
        // One copied projection brings twelve rows into retenciones of the 2011 file, one for each
        // month.
        QCOMPARE(m->e.cuenta_anio(QStringLiteral("11"), QStringLiteral("retenciones")), 12LL);
        m->e.mensajes.olvida();

        proyectada(QStringLiteral("10"), QStringLiteral("35"));
        m->e.mensajes.responde(Respuesta::No);
        genera_hacia(2011);
        // Answering No to kPregunta leaves the target with its single earlier projection.
        QCOMPARE(textos(), QStringList{kPregunta});
        QCOMPARE(m->e.cuenta_anio(QStringLiteral("11"), QStringLiteral("proyectada")), 1LL);
        m->e.mensajes.olvida();

        m->e.mensajes.responde(Respuesta::Si);
        genera_hacia(2011);
        // Answering Yes replaces the target's data: 2 projections and 24 monthly rows, twelve per
        // projection.
        QCOMPARE(textos(), (QStringList{kPregunta, "La información ha sido almacenada con éxito"}));
        QCOMPARE(m->e.cuenta_anio(QStringLiteral("11"), QStringLiteral("proyectada")), 2LL);
        QCOMPARE(m->e.cuenta_anio(QStringLiteral("11"), QStringLiteral("retenciones")), 24LL);
    }

    // The window's text says what failed, the failure's own words follow it in its box.
    void unaFallaEnElDestinoDiceErrorEnLaBD()
    {
        abre();
        proyectada(QStringLiteral("10"), QStringLiteral("19"));
        // The trigger aborts every insert into retenciones of the 2012 file. The zero projections
        // counted afterwards show that the projection's own insert does not stay either.
        m->e.sql_anio(QStringLiteral("12"), QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON retenciones BEGIN SELECT RAISE(ABORT, 'x'); END"));
        genera_hacia(2012);
        QCOMPARE(textos(), QStringList{QStringLiteral("Error en la BD\n\n") + rechazo_al_guardar(m->e.archivo_anio(QStringLiteral("12")))});
        QCOMPARE(m->e.cuenta_anio(QStringLiteral("12"), QStringLiteral("proyectada")), 0LL);
    }
};

// QTEST_MAIN supplies main and creates the application object the widgets need; Qt Test calls init
// and cleanup around each private slot.
QTEST_MAIN(PruebaFrmExportaProyectada)
#include "test_frm_exporta_proyectada.moc"
