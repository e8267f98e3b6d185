#include "app/MDICorvalin.h"
#include "platform/ui/DocumentoReporte.h"
#include "tests/printing/Plantillas.h"
#include "tests/printing/ui/PaginaReporte.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>
#include <memory>

namespace {
const QString kNoAlterar = QStringLiteral("No puede alterar los valores \r\ndebe seleccionar los predeterminados");
const QStringList kMeses{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
}

// The monthly summary window driven through the main menu; today is 15 June 2010.
class PruebaFrmImprimeResumen : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrincipal> entorno;
    QPointer<QWidget> ventana;

    QComboBox* meses() const { return ventana->findChild<QComboBox*>(QStringLiteral("CmbMes")); }
    QComboBox* anios() const { return ventana->findChild<QComboBox*>(QStringLiteral("CmbAno")); }
    QLineEdit* caja(const char* n) const { return ventana->findChild<QLineEdit*>(QString::fromLatin1(n)); }
    QLabel* etiqueta(const char* n) const { return ventana->findChild<QLabel*>(QString::fromLatin1(n)); }
    QPushButton* boton(const char* n) const { return ventana->findChild<QPushButton*>(QString::fromLatin1(n)); }
    QStringList textos() const { return entorno->mensajes.textos(); }

    void abre()
    {
        ventana = entorno->abre(QStringLiteral("ResumenISR"), QStringLiteral("FrmImprimeResumen"));
        QVERIFY(ventana);
    }
    void elige(QComboBox* l, const QString& texto)
    {
        da_foco(l);
        l->setCurrentIndex(l->findText(texto));
    }
    // Leaves the list with Tab and serves its check on leaving, queued.
    void sal_con_tab(QComboBox* l)
    {
        da_foco(l);
        QTest::keyClick(l, Qt::Key_Tab);
        QTRY_VERIFY(!l->hasFocus());
        atiende_eventos();
    }
    void pulsa(const char* nombre) { pulsa_boton(ventana, nombre); }

private slots:
    void init()
    {
        entorno = std::make_unique<EntornoPrincipal>();
        QVERIFY(copia_plantilla(entorno->carpeta(), QStringLiteral("ResumenISR.rpt")));
        entorno->agrega_agente(QStringLiteral("124"), QStringLiteral("Patrono Uno"));
        entorno->agrega_sujeto(QStringLiteral("6K"), QStringLiteral("124"), QStringLiteral("Ana"), QStringLiteral("2009-01-01"));
        entorno->sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO proyectada (nit_sujeto, nit_agente, renta_neta) VALUES ('6K', '124', 90000)"));
        entorno->sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO retenciones (nit_agente, nit_retenido, mes, retencion_mensual) "
                                                               "VALUES ('124', '6K', 3, 5390.0 / 12)"));
        entorno->sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO retencion_mercantil (nit_agente, mes, anio, "
                                                               "nit_proveedor, correlativo_utilizado, actividad, concepto, tarifa, monto, "
                                                               "impuesto, fecha_constancia) "
                                                               "VALUES ('124', 3, 2010, '35', 7, 2, 5, 5, 4000, 200, '10/03/2010')"));
        entorno->arranca();
    }
    void cleanup() { entorno.reset(); }

    void modoAnual()
    {
        entorno->periodo_anual(2010, QStringLiteral("124"));
        abre();
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Reporte Resumen del ISR Mensual"));
        QCOMPARE(ventana->findChild<QGroupBox*>(QStringLiteral("Marco"))->title(), QStringLiteral("Impresión Resumen del ISR"));
        auto* frame2 = ventana->findChild<QGroupBox*>(QStringLiteral("Frame2"));
        QCOMPARE(frame2->title(), QStringLiteral("Información predeterminada"));
        QVERIFY(!frame2->isEnabled());
        QCOMPARE(caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
        QCOMPARE(etiqueta("del")->text(), QStringLiteral("Del:"));
        QCOMPARE(etiqueta("al")->text(), QStringLiteral("Al:"));
        QCOMPARE(caja("txt_Nit")->text(), QStringLiteral("124"));
        QCOMPARE(caja("txt_Nombre")->text(), QStringLiteral("Patrono Uno"));
        QCOMPARE(elementos(meses()), kMeses);
        QCOMPARE(elementos(anios()), (QStringList{" 2006", " 2007", " 2008", " 2009", " 2010", " 2011"}));
        QCOMPARE(meses()->toolTip(), QStringLiteral("Seleccione el mes que desea imprimir..."));
        QCOMPARE(anios()->toolTip(), QStringLiteral("Seleccione el año..."));
        QCOMPARE(boton("Imprimir")->toolTip(), QStringLiteral("Imprimir..."));
        QCOMPARE(boton("Salir")->toolTip(), QStringLiteral("Salir..."));
        QVERIFY(textos().isEmpty());
        guarda_captura(ventana, QStringLiteral("FrmImprimeResumen"));

        // A year after the working period's is refused on leaving the list.
        elige(anios(), QStringLiteral(" 2011"));
        sal_con_tab(anios());
        QTRY_COMPARE(textos(), QStringList{QStringLiteral("Seleccione un periodo actual o anterior")});
        QCOMPARE(entorno->mensajes.cajas()[0].icono, Icono::Exclamacion);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(anios()));
        QCOMPARE(anios()->currentText(), QStringLiteral(" 2011"));
        entorno->mensajes.olvida();
        elige(anios(), QStringLiteral(" 2010"));
        sal_con_tab(anios());
        QVERIFY(textos().isEmpty());
    }

    void modoMensualImprime()
    {
        entorno->periodo_mensual(2010, 6, QStringLiteral("124"));
        abre();
        QCOMPARE(etiqueta("del")->text(), QStringLiteral("Mes"));
        QCOMPARE(etiqueta("al")->text(), QStringLiteral("Año"));
        QCOMPARE(caja("TxtDel")->text(), QStringLiteral("Junio"));
        QCOMPARE(caja("TxtAl")->text(), QStringLiteral("2010"));
        elige(meses(), QStringLiteral("Marzo"));
        QTest::keyClick(meses(), Qt::Key_Return);  // Enter moves to the year list
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(anios()));
        anios()->setCurrentIndex(anios()->findText(QStringLiteral(" 2010")));
        pulsa("Imprimir");
        QVERIFY(textos().isEmpty());
        QCOMPARE(entorno->reportes.corridas.size(), 1);
        const TrabajoReporte& t = entorno->reportes.corridas[0].trabajo;
        QCOMPARE(t.titulo(), QStringLiteral("Resumen Mensual del ISR"));
        QCOMPARE(t.formula(0), QStringLiteral("NIT= '124'"));
        QCOMPARE(t.formula(1), QStringLiteral("NOMBRE= 'Patrono Uno'"));
        QCOMPARE(t.formula(2), QStringLiteral("MES= 'Marzo'"));
        QCOMPARE(t.formula(3), QString());
        QCOMPARE(t.formula(4), QStringLiteral("ANIO= ' 2010'"));
        QCOMPARE(t.formula(5), QStringLiteral("A1= '1'"));
        QCOMPARE(t.formula(6), QStringLiteral("A3= 449.166666666667"));
        QCOMPARE(t.formula(15), QStringLiteral("N2B= 4000"));
        QCOMPARE(t.formula(16), QStringLiteral("N2I= 200"));
        QCOMPARE(t.formula(27), QStringLiteral("CANT1= 1"));
        QCOMPARE(t.formula(28), QStringLiteral("CANT2= 0"));
        // The working month stays.
        QCOMPARE(entorno->contexto.estado.mes_actual, qint16(6));
        QCOMPARE(entorno->contexto.estado.anio_actual, qint16(2010));

        const QString falta = revisa_pdf(entorno->reportes.corridas.last().html, entorno->carpeta(), QStringLiteral("ResumenISR"),
                                         QStringList{"Patrono Uno", "Marzo", "Q449.17", "Q4,000.00"});
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
    }

    void sinPeriodoSoloSeSale()
    {
        entorno->contexto.estado = EstadoTrabajo{entorno->carpeta_bd()};
        abre();
        QCOMPARE(textos(), QStringList{QStringLiteral("Para ingresar a esta opción debe seleccionar un periodo y NIT!")});
        QCOMPARE(entorno->mensajes.cajas()[0].icono, Icono::Exclamacion);
        QVERIFY(!ventana->findChild<QGroupBox*>(QStringLiteral("Marco"))->isEnabled());
        QVERIFY(!boton("Imprimir")->isEnabled());
        QVERIFY(boton("Salir")->isEnabled());
        QCOMPARE(meses()->count(), 12);
    }

    void teclearEnElMesVaciaAmbos()
    {
        entorno->periodo_anual(2010, QStringLiteral("124"));
        abre();
        elige(anios(), QStringLiteral(" 2009"));
        elige(meses(), QStringLiteral("Marzo"));
        // Moving on is not typing.
        QTest::keyClick(meses(), Qt::Key_Tab);
        QTRY_VERIFY(!meses()->hasFocus());
        atiende_eventos();  // the check on leaving, queued, has run
        QVERIFY(textos().isEmpty());
        QCOMPARE(meses()->currentText(), QStringLiteral("Marzo"));
        meses()->setFocus();
        QTRY_VERIFY(meses()->hasFocus());
        QTest::keyClick(meses(), Qt::Key_A);
        QCOMPARE(textos(), QStringList{kNoAlterar});
        QCOMPARE(entorno->mensajes.cajas()[0].icono, Icono::Informacion);
        QCOMPARE(meses()->currentText(), QString());
        QCOMPARE(anios()->currentText(), QString());
        QCOMPARE(meses()->count(), 12);
        QCOMPARE(anios()->count(), 6);
    }

    void imprimirRevisaMesYAnio()
    {
        entorno->periodo_anual(2010, QStringLiteral("124"));
        abre();
        pulsa("Imprimir");
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe seleccionar un Mes")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(meses()));
        entorno->mensajes.olvida();
        meses()->setCurrentIndex(0);
        pulsa("Imprimir");
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe seleccionar un Año")});
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(anios()));
        entorno->mensajes.olvida();
        // A typed year that is not offered names no year file.
        anios()->setFocus();
        QTRY_VERIFY(anios()->hasFocus());
        QTest::keyClicks(anios(), QStringLiteral("19"));
        pulsa("Imprimir");
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe seleccionar un Año de la lista")});
        QCOMPARE(entorno->mensajes.cajas()[0].icono, Icono::Exclamacion);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(anios()));
        QVERIFY(entorno->reportes.corridas.isEmpty());
    }
};

QTEST_MAIN(PruebaFrmImprimeResumen)
#include "test_frm_imprime_resumen.moc"
