/*
 * Qt Test cases that open every menu window from the main window's menu and check what each one
 * does as it loads. The rows for the first test come from the kVentanas table, with one row per
 * window. EntornoPrincipal starts the main window, sets the period and agent, and records each
 * message box in e.mensajes, so the tests can compare the warnings a window raises. The checks
 * cover four things: how a window opens and is reused, how it reacts to the kind of period chosen,
 * and the conditions that Form 107 needs (a saved 108 conciliation and the year's database file).
 */
#include "bd/CreaBaseDatos.h"
#include "shell/Busquedas.h"
#include "app/MDICorvalin.h"
#include "tests/support/ui/VentanaPrueba.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/app/VentanasDelMenu.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QWindow>
#include <QtTest>

namespace {

// These texts are compared whole against the recorded boxes, so each must match a window's warning
// exactly, accents included.
const char* const kAnual = "Para ingresar a esta opción debe seleccionar un periodo anual!";
const char* const kMensual = "Para ingresar a esta opción debe seleccionar un periodo mensual!";
const char* const kAntesMensual = "Para ingresar a esta opción debe seleccionar antes un periodo mensual!";
const char* const kPeriodoYNit = "Para ingresar a esta opción debe seleccionar un periodo y NIT!";
const char* const kPeriodo = "Para ingresar a esta opción debe seleccionar un periodo!";

// Ninguno chooses no period. The mode travels through the test data as an int column and is cast
// back with Modo(modo).
enum Modo { Ninguno, Anual, Mensual };

// Anual first adds agent "124", then sets the 2010 annual period for it. Mensual sets March 2010
// for the same agent. Ninguno leaves the environment untouched.
void elige_periodo(EntornoPrincipal& e, Modo modo)
{
    if (modo == Anual) {
        e.agrega_agente(QStringLiteral("124"));  // the declaration windows show the agent's name
        e.periodo_anual(2010, QStringLiteral("124"));
    }
    else if (modo == Mensual)
        e.periodo_mensual(2010, 3, QStringLiteral("124"));
}

// Counts the visible top-level widgets with this objectName. A hidden widget that still exists
// adds 0, because the bool converts to 0 or 1.
int cuenta_abiertas(const QString& nombre)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->objectName() == nombre && w->isVisible();
    return n;
}

// A failed QVERIFY2 here returns only from this helper, and the calling test runs on after it. The
// control's objectName is the failure message.
void revisa_controles(QWidget* ventana, const QStringList& nombres, bool habilitados)
{
    for (const QString& n : nombres) {
        const QWidget* c = ventana->findChild<QWidget*>(n);
        QVERIFY2(c, qPrintable(n));
        QVERIFY2(c->isEnabled() == habilitados, qPrintable(n));
    }
}

} // namespace

class PruebaVentanasDelMenu : public QObject {
    Q_OBJECT
private slots:
    void cada_item_abre_su_ventana_una_vez_data();
    void cada_item_abre_su_ventana_una_vez();
    void comprobacion_del_periodo_al_cargar_data();
    void comprobacion_del_periodo_al_cargar();
    void formulario_107_pide_antes_el_108();
    void formulario_107_con_el_108_grabado();
    void formulario_107_sin_archivo_del_anio();
};

// Adds one row per kVentanas entry, named after the window. A null titulo becomes a null QString,
// and a null title skips the title check in the test.
void PruebaVentanasDelMenu::cada_item_abre_su_ventana_una_vez_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("titulo");
    for (const VentanaDelMenu& v : kVentanas)
        QTest::newRow(v.ventana) << QString::fromLatin1(v.item) << QString::fromLatin1(v.ventana)
                                 << (v.titulo ? QString::fromUtf8(v.titulo) : QString());
}

void PruebaVentanasDelMenu::cada_item_abre_su_ventana_una_vez()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(QString, titulo);
    EntornoPrincipal e;  // no period chosen: the windows open all the same
    e.arranca();
    // elige returns the window it opened, and the test checks that it is not null.
    QWidget* w = e.elige(item, ventana);
    QVERIFY(w);
    if (!titulo.isNull())
        QCOMPARE(w->windowTitle(), titulo);
    // The window must be a parentless, non-modal top-level window. Its stacking above the main
    // window comes only from the transient parent checked below.
    QVERIFY(w->isWindow());
    QVERIFY(!w->parentWidget());
    QCOMPARE(w->windowModality(), Qt::NonModal);
    // Owned by the main window for the window system, so it stays above it.
    QVERIFY(w->windowHandle());
    QCOMPARE(w->windowHandle()->transientParent(), e.principal().windowHandle());
    QVERIFY(QTest::qWaitForWindowActive(w));

    // Chosen again while open: the same window comes forward and does not load again.
    const qsizetype cajas = e.mensajes.cajas().size();
    // The main window is made active first, so the second choice must bring w forward again; the
    // wait at 101 proves it did.
    QVERIFY(muestra_activa(&e.principal()));
    QCOMPARE(e.elige(item, ventana), w);
    QCOMPARE(cuenta_abiertas(ventana), 1);
    // An unchanged box count shows the window did not load again, since a second load would repeat
    // its warnings.
    QCOMPARE(e.mensajes.cajas().size(), cajas);
    QVERIFY(QTest::qWaitForWindowActive(w));

    // Closed, the next choice opens a fresh one.
    QPointer<QWidget> cerrada(w);
    // After closing, QTRY_VERIFY polls until the QPointer is null. The window must therefore be
    // deleted, not just hidden, before it is chosen again.
    w->close();
    QTRY_VERIFY(!cerrada);
    QWidget* nueva = e.elige(item, ventana);
    QVERIFY(nueva);
    QCOMPARE(cuenta_abiertas(ventana), 1);
    cierra_ventana(ventana);
}

// Each row pairs a period mode with the warning expected at load, the controls that must be
// disabled and enabled, and the radio option that must be checked. Example: FrmCargaDocumento in
// annual mode shows no box, has Retenciones and Cargar disabled, and has Definitiva checked.
void PruebaVentanasDelMenu::comprobacion_del_periodo_al_cargar_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("aviso");          // empty: none
    QTest::addColumn<QStringList>("deshabilitados");
    QTest::addColumn<QStringList>("habilitados");
    QTest::addColumn<QString>("marcada");        // the option set at load, if any

    const QStringList grabar{"Marco", "Grabar", "Limpiar", "Calcular"};
    // Both windows get the same three rows: only an annual period avoids the kAnual warning and
    // enables the saving controls.
    for (const auto& [item, ventana] : {std::pair{"Actualizaciones", "FrmActualizada"}, std::pair{"Definitiva", "FrmDefinitiva"}}) {
        // An empty aviso means no box is expected. An empty marcada means no named radio button
        // may be checked.
        QTest::addRow("%s sin periodo", ventana) << item << ventana << int(Ninguno) << kAnual << grabar << QStringList() << "";
        QTest::addRow("%s mensual", ventana) << item << ventana << int(Mensual) << kAnual << grabar << QStringList() << "";
        QTest::addRow("%s anual", ventana) << item << ventana << int(Anual) << "" << QStringList() << grabar << "";
    }
    const QStringList genera{"Marco", "Generar"};
    QTest::newRow("FrmGeneraCAsalariado sin periodo") << "GeneraConstancias" << "FrmGeneraCAsalariado" << int(Ninguno) << kAnual << genera << QStringList() << "";
    QTest::newRow("FrmGeneraCAsalariado anual") << "GeneraConstancias" << "FrmGeneraCAsalariado" << int(Anual) << "" << QStringList() << genera << "";
    const QStringList imprime{"Frame2", "Imprimir"};
    QTest::newRow("FrmImprimeConstAsalariado sin periodo") << "cu8a" << "FrmImprimeConstAsalariado" << int(Ninguno) << kAnual << imprime << QStringList() << "";
    QTest::newRow("FrmImprimeConstAsalariado anual") << "cu8a" << "FrmImprimeConstAsalariado" << int(Anual) << "" << QStringList() << imprime << "";
    const QStringList f108{"Marco", "Limpiar", "Grabar", "Previsualizar"};
    QTest::newRow("FrmGenera108 sin periodo") << "form108" << "FrmGenera108" << int(Ninguno) << kAnual << f108 << QStringList() << "";
    // Grabar waits for a preview.
    QTest::newRow("FrmGenera108 anual") << "form108" << "FrmGenera108" << int(Anual) << "" << QStringList{"Grabar"}
                                        << QStringList{"Marco", "Limpiar", "Previsualizar"} << "";
    QTest::newRow("FrmGenera107 sin periodo") << "form107" << "FrmGenera107" << int(Ninguno) << kAnual << QStringList{"Frame1", "Grabar", "Imprimir"} << QStringList() << "";
    const QStringList reimprime{"Marco", "cmd_Imprimir", "cmd_Limpiar"};
    for (const auto& [item, ventana] : {std::pair{"Imprimeconcilia", "FrmImprimeConcilia"}, std::pair{"declaracionpatrono", "FrmImprimeDeclaracion"}}) {
        QTest::addRow("%s sin periodo", ventana) << item << ventana << int(Ninguno) << kAnual << reimprime << QStringList() << "";
        QTest::addRow("%s anual", ventana) << item << ventana << int(Anual) << "" << QStringList() << reimprime << "";
    }

    const QStringList ipf{"CmbNitProveedor", "CmbActividad", "CmbConcepto", "TxtMonto", "Grabar", "Limpiar"};
    // The IPF retention window accepts only a monthly period. An annual period still raises
    // kAntesMensual and leaves every field disabled.
    QTest::newRow("FrmRetencionIPF sin periodo") << "constanciaReten" << "FrmRetencionIPF" << int(Ninguno) << kAntesMensual << ipf << QStringList() << "";
    QTest::newRow("FrmRetencionIPF anual") << "constanciaReten" << "FrmRetencionIPF" << int(Anual) << kAntesMensual << ipf << QStringList() << "";
    QTest::newRow("FrmRetencionIPF mensual") << "constanciaReten" << "FrmRetencionIPF" << int(Mensual) << "" << QStringList() << ipf << "";
    QTest::newRow("FrmImprimeConstancia sin periodo") << "cu8p" << "FrmImprimeConstancia" << int(Ninguno) << kMensual << imprime << QStringList() << "";
    QTest::newRow("FrmImprimeConstancia mensual") << "cu8p" << "FrmImprimeConstancia" << int(Mensual) << "" << QStringList() << imprime << "";
    // Saving and printing the annex wait for its preview in every case.
    QTest::newRow("FrmAnexoConstancia sin periodo") << "anexoconstancia" << "FrmAnexoConstancia" << int(Ninguno) << kMensual
                                                    << QStringList{"Frame1", "Previsualizar", "Grabar", "Imprimir"} << QStringList() << "";
    QTest::newRow("FrmAnexoConstancia mensual") << "anexoconstancia" << "FrmAnexoConstancia" << int(Mensual) << ""
                                                << QStringList{"Grabar", "Imprimir"} << QStringList{"Frame1", "Previsualizar"} << "";

    const QStringList proveedor{"Frame1", "Limpiar", "Grabar"};
    // With no period, Command4 stays enabled while the rest are disabled. With either period,
    // Eliminar alone stays disabled.
    QTest::newRow("FrmProveedor sin periodo") << "Proveedores" << "FrmProveedor" << int(Ninguno) << kMensual
                                              << (proveedor + QStringList{"Eliminar"}) << QStringList{"Command4"} << "";
    QTest::newRow("FrmProveedor anual") << "Proveedores" << "FrmProveedor" << int(Anual) << "" << QStringList{"Eliminar"}
                                        << (proveedor + QStringList{"Command4"}) << "";
    QTest::newRow("FrmProveedor mensual") << "Proveedores" << "FrmProveedor" << int(Mensual) << "" << QStringList{"Eliminar"}
                                          << (proveedor + QStringList{"Command4"}) << "";
    const QStringList resumen{"Marco", "Imprimir"};
    QTest::newRow("FrmImprimeResumen sin periodo") << "ResumenISR" << "FrmImprimeResumen" << int(Ninguno) << kPeriodoYNit << resumen << QStringList() << "";
    QTest::newRow("FrmImprimeResumen anual") << "ResumenISR" << "FrmImprimeResumen" << int(Anual) << "" << QStringList() << resumen << "";
    QTest::newRow("FrmImprimeResumen mensual") << "ResumenISR" << "FrmImprimeResumen" << int(Mensual) << "" << QStringList() << resumen << "";
    QTest::newRow("FrmCargaDocumento sin periodo") << "cargaconstancias" << "FrmCargaDocumento" << int(Ninguno) << kPeriodo
                                                   << QStringList{"Marco", "Limpiar", "Cargar"} << QStringList{"Command1"} << "";
    // Cargar waits for a file.
    QTest::newRow("FrmCargaDocumento anual") << "cargaconstancias" << "FrmCargaDocumento" << int(Anual) << ""
                                             << QStringList{"Retenciones", "Cargar"} << QStringList{"Marco", "Limpiar", "Definitiva", "Command1"} << "Definitiva";
    QTest::newRow("FrmCargaDocumento mensual") << "cargaconstancias" << "FrmCargaDocumento" << int(Mensual) << ""
                                               << QStringList{"Definitiva", "Cargar"} << QStringList{"Marco", "Limpiar", "Retenciones", "Command1"} << "Retenciones";
    QTest::newRow("FrmGeneraXML sin periodo") << "generaXML" << "FrmGeneraXML" << int(Ninguno) << kPeriodoYNit
                                              << QStringList{"Marco", "Generar"} << QStringList() << "";
    QTest::newRow("FrmGeneraXML anual") << "generaXML" << "FrmGeneraXML" << int(Anual) << "" << QStringList{"Op_anexo"}
                                        << QStringList{"Marco", "Generar", "Op_1089", "Op_1079"} << "";
    QTest::newRow("FrmGeneraXML mensual") << "generaXML" << "FrmGeneraXML" << int(Mensual) << "" << QStringList{"Op_1089", "Op_1079"}
                                          << QStringList{"Marco", "Generar", "Op_anexo"} << "";
    // This window makes no period check. The row only requires that it opens with no box raised
    // and no radio button checked.
    QTest::newRow("FrmCorrelativoConstancia sin periodo") << "RangosConstancias" << "FrmCorrelativoConstancia" << int(Ninguno) << ""
                                                          << QStringList() << QStringList() << "";
}

void PruebaVentanasDelMenu::comprobacion_del_periodo_al_cargar()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(int, modo);
    QFETCH(QString, aviso);
    QFETCH(QStringList, deshabilitados);
    QFETCH(QStringList, habilitados);
    QFETCH(QString, marcada);
    EntornoPrincipal e;
    e.arranca();  // no period kind stored: the state stays as the test sets it
    // The period is set after start and before the window opens, because the window checks it at
    // load.
    elige_periodo(e, Modo(modo));
    QWidget* w = e.elige(item, ventana);
    QVERIFY(w);
    if (aviso.isEmpty()) {
        QVERIFY(e.mensajes.cajas().isEmpty());
    } else {
        // Exactly one box is expected, and its text must equal aviso.
        QCOMPARE(e.mensajes.textos(), QStringList{aviso});
        QCOMPARE(e.mensajes.cajas().first().icono, Icono::Exclamacion);
        QCOMPARE(e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
    }
    revisa_controles(w, deshabilitados, false);
    revisa_controles(w, habilitados, true);
    // Only the radio button named marcada may be checked. When marcada is empty, every named radio
    // button must be unchecked.
    for (QRadioButton* o : w->findChildren<QRadioButton*>())
        QCOMPARE(o->isChecked(), o->objectName() == marcada);
    cierra_ventana(ventana);
}

// A 2010 annual period with no saved Form 108 conciliation raises an information box, and the
// window keeps its controls disabled.
void PruebaVentanasDelMenu::formulario_107_pide_antes_el_108()
{
    EntornoPrincipal e;
    e.arranca();
    e.periodo_anual(2010, QStringLiteral("124"));
    QWidget* w = e.abre(QStringLiteral("form107"), QStringLiteral("FrmGenera107"));
    QCOMPARE(e.mensajes.textos(), QStringList{QStringLiteral("Antes debe grabar una conciliación Anual Formulario 108")});
    QCOMPARE(e.mensajes.cajas().first().icono, Icono::Informacion);
    QCOMPARE(e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
    revisa_controles(w, {"Frame1", "Grabar", "Imprimir"}, false);
}

void PruebaVentanasDelMenu::formulario_107_con_el_108_grabado()
{
    EntornoPrincipal e;
    e.arranca();
    e.periodo_anual(2010, QStringLiteral("124"));
    // Inserts a conciliation row for agent 124 and the code of the 2010 annual period into year
    // "10"'s database. With that row present, the window opens without a box.
    e.sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo) VALUES (?, ?)"),
               {QStringLiteral("124"), busca_codigo_periodo(texto_periodo_anual(2010))});
    QWidget* w = e.abre(QStringLiteral("form107"), QStringLiteral("FrmGenera107"));
    QVERIFY(e.mensajes.cajas().isEmpty());
    revisa_controles(w, {"Frame1", "Imprimir"}, true);
    revisa_controles(w, {"Grabar"}, false);  // until a preview
}

void PruebaVentanasDelMenu::formulario_107_sin_archivo_del_anio()
{
    EntornoPrincipal e;
    e.arranca();
    e.periodo_anual(2010, QStringLiteral("124"));
    // Deletes the 2010 year file, the one sql_anio reaches as "10". QVERIFY also proves the file
    // was there to remove.
    QVERIFY(QFile::remove(e.carpeta_bd() + QStringLiteral("corvalin10.mdb")));
    QWidget* w = e.abre(QStringLiteral("form107"), QStringLiteral("FrmGenera107"));
    QVERIFY(w);  // the window stays, with nothing to save or print
    QCOMPARE(e.mensajes.cajas().size(), 1);
    // The single box must name the missing file, compared without regard to case, and must show no
    // icon.
    QVERIFY(e.mensajes.textos().first().contains(QStringLiteral("corvalin10.mdb"), Qt::CaseInsensitive));
    QCOMPARE(e.mensajes.cajas().first().icono, Icono::Ninguno);
    revisa_controles(w, {"Frame1", "Grabar", "Imprimir"}, false);
}

// QTEST_MAIN supplies main() and the application object. The moc include is needed because the
// Q_OBJECT class is declared inside this .cpp file.
QTEST_MAIN(PruebaVentanasDelMenu)
#include "test_ventanas_del_menu.moc"
