#include "bd/CreaBaseDatos.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
const QString kAgente = QStringLiteral("124");
const QString kPregunta =
    QStringLiteral("La base de datos a donde desea copiar la información ya contiene datos...\nDesea reemplazar la información existente?");
} // namespace

class PruebaFrmExportaProyectada : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrincipal> entorno;
    QPointer<QWidget> ventana;

    QComboBox* periodos() const { return ventana->findChild<QComboBox*>(QStringLiteral("Cmb_periodo")); }
    QPushButton* generar() const { return ventana->findChild<QPushButton*>(QStringLiteral("Generar")); }
    QStringList textos() const { return entorno->mensajes.textos(); }

    void abre()
    {
        entorno->arranca();
        ventana = entorno->abre(QStringLiteral("Exp_Proyectada"), QStringLiteral("FrmExportaProyectada"));
        QVERIFY(ventana);
    }
    void genera_hacia(int anio)
    {
        periodos()->setCurrentIndex(periodos()->findText(texto_periodo_anual(anio)));
        QTest::mouseClick(generar(), Qt::LeftButton);
        QApplication::processEvents();
    }
    void proyectada(const QString& yy, const QString& nit)
    {
        entorno->inserta(yy, filas::proyectada(nit, kAgente)
                                 .con({{"periodo", 5}, {"renta_neta", 100000}, {"total_renta_neta", 100000}, {"deduccion_personal", 36000},
                                       {"total_deducciones", 36000}, {"renta_imponible", 64000}, {"impuesto_anual_pagar", 9600},
                                       {"credito_estimado_iva", 6000}, {"impuesto_anual_retencion", 3600}, {"retencion_mensaul", 300}}));
    }

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoPrincipal>();
        entorno->agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
        entorno->configura(QStringLiteral("PERACT"), QStringLiteral("1"));
        entorno->configura(QStringLiteral("PER"), texto_periodo_anual(2010));
        entorno->configura(QStringLiteral("NIT"), kAgente);
    }
    void cleanup() { entorno.reset(); }

    void abreConElAgenteYLosPeriodosPosteriores()
    {
        abre();
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Exportar Proyectadas al siguiente periodo fiscal..."));
        QCOMPARE(ventana->findChild<QLineEdit*>(QStringLiteral("TxtNit"))->text(), kAgente);
        QCOMPARE(ventana->findChild<QLineEdit*>(QStringLiteral("Nombre"))->text(), QStringLiteral("Patrono Uno"));
        QCOMPARE(ventana->findChild<QLineEdit*>(QStringLiteral("TxtDel"))->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(ventana->findChild<QLineEdit*>(QStringLiteral("TxtAl"))->text(), QStringLiteral("31/12/2010"));
        QCOMPARE(periodos()->itemText(0), texto_periodo_anual(2011));
        QCOMPARE(periodos()->currentText(), QString());
        QCOMPARE(generar()->toolTip(), QStringLiteral("Iniciar proceso..."));
        guarda_captura(ventana, QStringLiteral("FrmExportaProyectada"));

        QTest::mouseClick(generar(), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"Seleccione periodo"});
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Critico);
        entorno->mensajes.olvida();
        // A typed text that names no listed period is no target either.
        periodos()->setEditText(QStringLiteral("Del 01/01/2010 al 31/12/2010"));
        QTest::mouseClick(generar(), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{"Seleccione periodo"});
    }

    void sinPeriodoAnualQuedaDeshabilitada()
    {
        entorno->configura(QStringLiteral("PERACT"), QStringLiteral("0"));
        entorno->arranca();
        entorno->contexto.estado.periodo_actual.clear();
        ventana = entorno->abre(QStringLiteral("Exp_Proyectada"), QStringLiteral("FrmExportaProyectada"));
        QVERIFY(ventana);
        QCOMPARE(textos(), QStringList{"Para ingresar a esta opción debe seleccionar un periodo anual!"});
        QVERIFY(!generar()->isEnabled());
        QVERIFY(!ventana->findChild<QGroupBox*>(QStringLiteral("Marco"))->isEnabled());
    }

    void copiaPreguntaYReemplaza()
    {
        abre();
        genera_hacia(2011);
        QCOMPARE(textos(), QStringList{"El periodo seleccionado no contiene información"});
        entorno->mensajes.olvida();

        proyectada(QStringLiteral("10"), QStringLiteral("19"));
        genera_hacia(2011);
        QCOMPARE(textos(), QStringList{"La información ha sido almacenada con éxito"});
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Exclamacion);
        QCOMPARE(entorno->cuenta_anio(QStringLiteral("11"), QStringLiteral("retenciones")), 12LL);
        entorno->mensajes.olvida();

        proyectada(QStringLiteral("10"), QStringLiteral("35"));
        entorno->mensajes.responde(Respuesta::No);
        genera_hacia(2011);
        QCOMPARE(textos(), QStringList{kPregunta});
        QCOMPARE(entorno->cuenta_anio(QStringLiteral("11"), QStringLiteral("proyectada")), 1LL);
        entorno->mensajes.olvida();

        entorno->mensajes.responde(Respuesta::Si);
        genera_hacia(2011);
        QCOMPARE(textos(), (QStringList{kPregunta, "La información ha sido almacenada con éxito"}));
        QCOMPARE(entorno->cuenta_anio(QStringLiteral("11"), QStringLiteral("proyectada")), 2LL);
        QCOMPARE(entorno->cuenta_anio(QStringLiteral("11"), QStringLiteral("retenciones")), 24LL);
    }

    void unaFallaEnElDestinoDiceErrorEnLaBD()
    {
        abre();
        proyectada(QStringLiteral("10"), QStringLiteral("19"));
        entorno->sql_anio(QStringLiteral("12"), QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON retenciones BEGIN SELECT RAISE(ABORT, 'x'); END"));
        genera_hacia(2012);
        QCOMPARE(textos(), QStringList{"Error en la BD"});
        QCOMPARE(entorno->cuenta_anio(QStringLiteral("12"), QStringLiteral("proyectada")), 0LL);
    }
};

QTEST_MAIN(PruebaFrmExportaProyectada)
#include "test_frm_exporta_proyectada.moc"
