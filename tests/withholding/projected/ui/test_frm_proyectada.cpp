/*
 * Drives the FrmProyectada window, opened as "Proyectada". There the user picks an employee NIT,
 * types own and other-employer income and deductions, computes the projected annual withholding
 * with Calcular and stores it with Grabar, or removes a stored one with Eliminar. init builds a
 * fresh MundoVentana for each test with agent 124, period 2010 and six catalogue employees whose
 * dates decide which NITs are listed or refused; cleanup destroys it. Helpers type, leave boxes to
 * fire their checks, and read back rows of the year file "10". The tests fix the order the window
 * requires: a NIT first, then Calcular, then Grabar, with any later change disabling Grabar until
 * Calcular runs again.
 */
#include "app/MDICorvalin.h"
#include "bd/CreaBaseDatos.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include "withholding/comun/FechasSujeto.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Key of the year file for the 2010 period that init configures.
const QString kAnio = QStringLiteral("10");
const QString kAgente = QStringLiteral("124");
// Valid NITs: 19 and 35 work the whole year, 43 starts on 1 July, 51 left in the period year,
// 78 starts on 2 December, 86 leaves in a later year; 94 is not in the catalogue.
const QString kTodoElAnio = QStringLiteral("19");
// Shown on Grabar when the annual period was changed elsewhere after the window opened.
const QString kCambiado = QStringLiteral("El periodo de trabajo cambió desde que abrió esta ventana. "
                                         "Ciérrela y vuelva a abrirla para trabajar en el periodo elegido.");
// Refusal shown when the employee's or the former employers' dates span more months than the
// computation can count; expatronos_desbordados provokes it.
const QString kDesbordado = QStringLiteral("No se puede calcular la declaración: las fechas del empleado o de sus expatronos "
                                           "quedan fuera del intervalo que admite el cálculo.");

} // namespace

class PruebaFrmProyectada : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;

    // The NIT combo box; its edit text is what elige_nit replaces.
    QComboBox* nit() const { return m->lista("Casilla3"); }
    // Fourth panel of the status bar, where the window writes its hint for the next step.
    QLabel* pista() const { return panel_estado(m->w, QStringLiteral("StatusBar"), 3); }
    QStringList textos() const { return m->e.mensajes.textos(); }
    QWidget* foco() const { return QApplication::focusWidget(); }

    // The window gives the NIT list focus when it opens, and QTRY waits for that, so every test
    // starts from the same state.
    void abre()
    {
        m->e.arranca();
        QVERIFY(m->abre(QStringLiteral("Proyectada")));
        QTRY_COMPARE(foco(), static_cast<QWidget*>(nit()));
    }

    // Replacing the text and then leaving the box fires the window's NIT check, as a user tabbing
    // out would.
    void elige_nit(const QString& texto) { sustituye_y_sale(nit(), texto); }

    // An employee chosen, own income typed and computed.
    void calcula_para(const QString& sujeto, const QString& renta)
    {
        elige_nit(sujeto);
        // A valid NIT moves focus to the own-income box, so this check stops the test early if the
        // NIT was refused.
        QCOMPARE(foco(), static_cast<QWidget*>(m->caja("casilla21")));
        m->teclea("casilla21", renta);
        m->pulsa("Calcular");
    }

    // Number of stored projections in the 2010 year file.
    long long proyectadas() { return m->e.cuenta_anio(kAnio, QStringLiteral("proyectada")); }

    // Gives a box the focus and types into it without leaving it: the click that follows leaves it.
    void escribe(const char* nombre, const QString& texto)
    {
        QLineEdit* c = m->caja(nombre);
        // The mouse focus reason and selectAll make the typed text replace the old one, as a click
        // into the box would. Leaving the box is left to the caller's next click.
        c->setFocus(Qt::MouseFocusReason);
        atiende_eventos();
        c->selectAll();
        QTest::keyClicks(c, texto);
    }

    // Two former employers of two thousand years each: no 16-bit count holds their months.
    void expatronos_desbordados(const QString& sujeto)
    {
        // Both rows run from year 1 to 2009, for NITs 19 and 27, far beyond any month count the
        // computation can hold.
        for (const char* nit : {"19", "27"})
            m->e.inserta(kAnio, filas::expatrono(kAgente, sujeto, QString::fromLatin1(nit))
                                    .con({{"nombreexpatrono", QStringLiteral("Antiguo")}, {"rentaneta", 10}, {"retencion", 1},
                                          {"fechadesde", QStringLiteral("0001-01-01")}, {"fechahasta", QStringLiteral("2009-12-31")}}));
    }

    // Employee 35's former employer 19, "Viejo S.A.".
    static Fila viejo(double renta, const QString& desde, const QString& hasta)
    {
        return filas::expatrono(kAgente, QStringLiteral("35"), QStringLiteral("19"))
            .con({{"nombreexpatrono", QStringLiteral("Viejo S.A.")}, {"rentaneta", renta}, {"retencion", 100},
                  {"fechadesde", desde}, {"fechahasta", hasta}});
    }

    // Reads one column of the employee's stored projection as a double. The column name is pasted
    // into the SQL, so callers pass only literal names.
    double guardado(const char* columna, const QString& sujeto)
    {
        return m->e.consulta_anio(kAnio, QStringLiteral("SELECT %1 AS valor FROM proyectada WHERE nit_sujeto = ?").arg(QLatin1String(columna)),
                                      {sujeto})
            .campo(QStringLiteral("valor"))
            .toDouble();
    }

private slots:
    // Creates six employees of agent kAgente whose start and end dates are the ones the comment on
    // kTodoElAnio describes.
    void init()
    {
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmProyectada"));
        m->e.agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
        m->e.configura(QStringLiteral("PERACT"), QStringLiteral("1"));
        m->e.configura(QStringLiteral("PER"), texto_periodo_anual(2010));
        m->e.configura(QStringLiteral("NIT"), kAgente);
        m->e.agrega_sujeto(kTodoElAnio, kAgente, QStringLiteral("Ana"), QStringLiteral("2008-03-01"));
        m->e.agrega_sujeto(QStringLiteral("35"), kAgente, QStringLiteral("Beto"), QStringLiteral("2009-01-01"));
        m->e.agrega_sujeto(QStringLiteral("43"), kAgente, QStringLiteral("Carla"), QStringLiteral("2010-07-01"));
        // Dora's end date, 31/5/2010, falls inside the period year, which gets her NIT refused as
        // dado de baja.
        m->e.agrega_sujeto(QStringLiteral("51"), kAgente, QStringLiteral("Dora"), QStringLiteral("2009-01-01"),
                               QStringLiteral("2010-05-31"));
        m->e.agrega_sujeto(QStringLiteral("78"), kAgente, QStringLiteral("Eva"), QStringLiteral("2010-12-02"));
        // Fito's end date falls in 2011, after the period, so he stays listed and can be chosen.
        m->e.agrega_sujeto(QStringLiteral("86"), kAgente, QStringLiteral("Fito"), QStringLiteral("2009-01-01"),
                               QStringLiteral("2011-02-28"));
    }
    void cleanup()
    {
        m.reset();
    }

    void abreConElPeriodoYLaLista()
    {
        abre();
        QCOMPARE(m->w->windowTitle(), QStringLiteral("Ingreso de información para la Proyectada"));
        QCOMPARE(m->caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(m->caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
        QCOMPARE(m->caja("Casilla19")->text(), kAgente);
        QCOMPARE(m->caja("Casilla20")->text(), QStringLiteral("Patrono Uno"));
        // The personal deduction box is already filled with 36000 before any employee is chosen.
        QCOMPARE(m->caja("Casilla32")->text(), QStringLiteral("36000"));
        // There is nothing to save or delete until a projection has been computed or loaded.
        QVERIFY(!m->boton("Grabar")->isEnabled());
        QVERIFY(!m->boton("Eliminar")->isEnabled());
        // Left out: 51 leaves in the period year, 78 starts on 2 December.
        QCOMPARE(elementos(nit()), (QStringList{"19", "35", "43", "86"}));
        QCOMPARE(pista()->text(), QStringLiteral("Seleccione NIT del empleado..."));
        QVERIFY(textos().isEmpty());
        guarda_captura(m->w, QStringLiteral("FrmProyectada"));
    }

    void sinPeriodoAnualQuedaDeshabilitada()
    {
        m->e.configura(QStringLiteral("PERACT"), QStringLiteral("0"));
        m->e.configura(QStringLiteral("PER"), QString());
        m->e.arranca();
        m->e.contexto.estado.periodo_actual.clear();
        QVERIFY(m->abre(QStringLiteral("Proyectada")));
        QCOMPARE(textos(), QStringList{"Para ingresar a esta opción debe seleccionar un periodo anual!"});
        QVERIFY(!m->c<QGroupBox>("Marco")->isEnabled());
        QVERIFY(!m->boton("Calcular")->isEnabled());
        QVERIFY(!m->boton("Limpiar")->isEnabled());
        QCOMPARE(m->caja("Casilla32")->text(), QStringLiteral("36000"));
        // Command4 stays enabled, the only way out of a window opened without a period.
        QVERIFY(m->boton("Command4")->isEnabled());
        const QPointer<QWidget> ventana = m->w;  // the window may go when it closes
        m->pulsa("Command4");
        // QTRY gives the close time to happen; the window is then either gone or hidden.
        QTRY_VERIFY(!ventana || !ventana->isVisible());
    }

    void eligeDeLaListaCalculaYGraba()
    {
        abre();
        nit()->setFocus();
        QTest::keyClick(nit(), Qt::Key_Down);  // the first NIT of the list
        atiende_eventos();
        QCOMPARE(nit()->currentText(), kTodoElAnio);
        // Choosing by arrow moves focus to own income and fills in the name, as typing the NIT
        // does.
        QTRY_COMPARE(foco(), static_cast<QWidget*>(m->caja("casilla21")));
        QCOMPARE(m->caja("Casilla4")->text(), QStringLiteral("Ana"));
        QCOMPARE(pista()->text(), QStringLiteral("Ingrese renta neta..."));
        QTest::keyClicks(m->caja("casilla21"), QStringLiteral("120000"));
        // Return in the income box moves on to Casilla23 and updates the total in Casilla31, which
        // is shown with a leading blank.
        QTest::keyClick(m->caja("casilla21"), Qt::Key_Return);
        atiende_eventos();
        QCOMPARE(foco(), static_cast<QWidget*>(m->caja("Casilla23")));
        QCOMPARE(m->caja("Casilla31")->text(), QStringLiteral(" 120000"));
        // Grabar stays off until Calcular has run.
        QVERIFY(!m->boton("Grabar")->isEnabled());
        m->pulsa("Calcular");
        QVERIFY(m->boton("Grabar")->isEnabled());
        QCOMPARE(m->caja("Casilla39")->text(), QStringLiteral(" 36000"));
        // Taxable income is 120000 less the 36000 of deductions, which is 84000.
        QCOMPARE(m->caja("Casilla40")->text(), QStringLiteral(" 84000"));
        QVERIFY(!m->caja("Casilla45")->text().isEmpty());
        const QString mensual = m->caja("Casilla45")->text();
        guarda_captura(m->w, QStringLiteral("FrmProyectada-calculada"));

        // A successful save empties the NIT and the income and gives the NIT list focus again.
        m->pulsa("Grabar");
        QCOMPARE(textos(), QStringList{"La información fue grabada con éxito"});
        QCOMPARE(nit()->currentText(), QString());
        QCOMPARE(m->caja("casilla21")->text(), QString());
        QTRY_COMPARE(foco(), static_cast<QWidget*>(nit()));
        QCOMPARE(guardado("renta_neta", kTodoElAnio), 120000.0);
        // The stored monthly withholding equals what box 45 showed, and the plan holds twelve
        // monthly rows.
        QCOMPARE(guardado("retencion_mensaul", kTodoElAnio), mensual.toDouble());
        QCOMPARE(m->e.consulta_anio(kAnio, QStringLiteral("SELECT count(*) AS valor FROM retenciones")).campo(QStringLiteral("valor")).toInt(), 12);
    }

    // A NIT typed in lower case ("6k") is the employee "6K": the box shows it so, and the saved
    // projection, its other employer's row and every month of its plan name her so, letter for
    // letter (the columns compare without case, so only the letters read back tell).
    void unNitTecleadoEnMinusculaSeGuardaEnMayuscula()
    {
        m->e.agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("Gina"), QStringLiteral("2009-01-01"));
        abre();
        elige_nit(QStringLiteral("6k"));
        // The lookup shows the catalogue's own spelling, "6K".
        QCOMPARE(nit()->currentText(), QStringLiteral("6K"));
        QCOMPARE(m->caja("Casilla4")->text(), QStringLiteral("Gina"));
        m->teclea("casilla21", QStringLiteral("120000"));
        // Fills row 1 of the other employers with a name, NIT 19 and income 5000, so that
        // otro_patrono_proye gets a row on save.
        m->teclea("Casilla23", QStringLiteral("Otra S.A."));
        m->teclea("Casilla22", kTodoElAnio);
        m->teclea("casilla24", QStringLiteral("5000"));
        m->pulsa("Calcular");
        QVERIFY(m->boton("Grabar")->isEnabled());
        m->e.mensajes.olvida();
        m->pulsa("Grabar");
        QCOMPARE(textos(), QStringList{"La información fue grabada con éxito"});
        const auto nits = [this](const char* sql) { return m->e.lista_anio(kAnio, QString::fromLatin1(sql)); };
        QCOMPARE(nits("SELECT nit_sujeto AS fila FROM proyectada"), QStringList{"6K"});
        QCOMPARE(nits("SELECT nit_sujeto AS fila FROM otro_patrono_proye"), QStringList{"6K"});
        const QStringList plan = nits("SELECT nit_retenido AS fila FROM retenciones");
        QCOMPARE(plan.size(), 12);
        // QStringList(n, value) builds 12 copies of "6K", so every month of the plan must name her
        // in upper case.
        QCOMPARE(plan, QStringList(plan.size(), QStringLiteral("6K")));
    }

    void cargaReemplazaYEliminaConActualizadaYDefinitiva()
    {
        abre();
        calcula_para(kTodoElAnio, QStringLiteral("120000"));
        m->pulsa("Grabar");
        m->e.mensajes.olvida();

        // Typed: the stored projection comes back computed, Eliminar enabled, Grabar not.
        elige_nit(kTodoElAnio);
        QCOMPARE(m->caja("casilla21")->text(), QStringLiteral("120000"));
        QCOMPARE(m->caja("Casilla31")->text(), QStringLiteral(" 120000"));
        QVERIFY(m->boton("Eliminar")->isEnabled());
        QVERIFY(!m->boton("Grabar")->isEnabled());
        QCOMPARE(m->caja("Casilla4")->text(), QStringLiteral("Ana"));

        // Changing the deduction and computing again enables Grabar. The stored projection then
        // brings an overwrite question, which Si accepts.
        m->teclea("Casilla33", QStringLiteral("2000"));
        m->pulsa("Calcular");
        m->e.mensajes.responde(Respuesta::Si);
        m->pulsa("Grabar");
        QCOMPARE(textos(), (QStringList{"La declaración ya existe! Desea modificarla?\nesto eliminará su actualización y definitiva si tuviera...",
                                        "La información fue actualizada con éxito"}));
        // The stored deduction is now the typed 2000.
        QCOMPARE(guardado("deduccion_cuotas", kTodoElAnio), 2000.0);
        m->e.mensajes.olvida();

        // Stored update and final declaration rows, which the deletion must take away together
        // with the projection.
        m->e.inserta(kAnio, filas::actualizada(kTodoElAnio, kAgente));
        m->e.inserta(kAnio, filas::definitiva(kTodoElAnio, kAgente));
        elige_nit(kTodoElAnio);
        // Cancelar on the confirmation deletes nothing, and the last message says the operation
        // was cancelled.
        m->e.mensajes.responde(Respuesta::Cancelar);
        m->pulsa("Eliminar");
        QCOMPARE(textos().last(), QStringLiteral("Usted cancelo la operación"));
        m->e.mensajes.olvida();
        m->e.mensajes.responde(Respuesta::Aceptar);
        m->pulsa("Eliminar");
        QCOMPARE(textos(), (QStringList{"Desea eliminar la proyectada? al ser eliminada esta declaración \ntambién se eliminará su actualización y definitiva si tuviera",
                                        "La información fue eliminada con éxito"}));
        // Aceptar removes the projection, its monthly plan, and the employee's update and final
        // rows.
        for (const char* t : {"proyectada", "retenciones", "actualizada", "definitiva"})
            QCOMPARE(m->e.cuenta_anio(kAnio, QString::fromLatin1(t)), 0LL);
        // Eliminar turns off again and focus goes back to the NIT list.
        QVERIFY(!m->boton("Eliminar")->isEnabled());
        QTRY_COMPARE(foco(), static_cast<QWidget*>(nit()));
    }

    // The NIT typed with a blank before or after it names the employee in every statement of the
    // deletion: her update, final declaration, their rows and her plan go with the projection.
    void eliminarConElNitEntreBlancos_data()
    {
        // Each row gives the NIT typed with a blank before or after it.
        QTest::addColumn<QString>("tecleado");
        QTest::newRow("blanco delante") << QStringLiteral(" 19");
        QTest::newRow("blanco detras") << QStringLiteral("19 ");
    }
    void eliminarConElNitEntreBlancos()
    {
        QFETCH(QString, tecleado);
        // Builds a full stored set for employee 19: the projection, update and final rows, one
        // other-employer row for each status P, A and D, and twelve monthly plan rows of 250.
        m->e.inserta(kAnio, filas::proyectada_calculada(kTodoElAnio, kAgente));
        m->e.inserta(kAnio, filas::actualizada(kTodoElAnio, kAgente));
        m->e.inserta(kAnio, filas::definitiva(kTodoElAnio, kAgente));
        for (const char* status : {"P", "A", "D"})
            m->e.inserta(kAnio, filas::otro_patrono_proye(kTodoElAnio, kAgente, QString::fromLatin1(status)));
        for (int mes = 1; mes <= 12; ++mes)
            m->e.inserta(kAnio, filas::retencion_mes(kAgente, kTodoElAnio, mes, 250));
        m->e.inserta(kAnio, filas::actualizada(QStringLiteral("35"), kAgente));  // another employee's stays
        abre();
        elige_nit(tecleado);
        // Eliminar turns on only once the typed NIT has loaded the stored projection.
        QTRY_VERIFY(m->boton("Eliminar")->isEnabled());
        m->e.mensajes.olvida();
        m->e.mensajes.responde(Respuesta::Aceptar);
        m->pulsa("Eliminar");
        QCOMPARE(textos(), (QStringList{"Desea eliminar la proyectada? al ser eliminada esta declaración \ntambién se eliminará su actualización y definitiva si tuviera",
                                        "La información fue eliminada con éxito"}));
        // Each table is counted for 19 alone, so the other employee's update row cannot hide a
        // leftover.
        for (const char* tabla : {"proyectada", "actualizada", "definitiva", "otro_patrono_proye"})
            QCOMPARE(m->e.consulta_anio(kAnio, QStringLiteral("SELECT count(*) AS n FROM %1 WHERE nit_sujeto = ?").arg(QLatin1String(tabla)),
                                        {kTodoElAnio})
                         .campo(QStringLiteral("n"))
                         .toInt(),
                     0);
        QCOMPARE(m->e.consulta_anio(kAnio, QStringLiteral("SELECT count(*) AS n FROM retenciones WHERE nit_retenido = ?"), {kTodoElAnio})
                     .campo(QStringLiteral("n"))
                     .toInt(),
                 0);
        // That other employee's update is the only row left in actualizada.
        QCOMPARE(m->e.cuenta_anio(kAnio, QStringLiteral("actualizada")), 1LL);
    }

    void rechazosDelNitTecleado_data()
    {
        // Each row gives the NIT typed, the messages expected and the text the NIT box keeps,
        // which is empty for every refusal here.
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("queda");
        QTest::newRow("caracteres") << "1#9" << QStringList{"El campo que ingreso contiene caracteres inválidos !#$%&/()=?¿¡[]@"} << "";
        QTest::newRow("digito") << "125" << QStringList{"Debe ingresar un NIT válido"} << "";
        QTest::newRow("baja") << "51" << QStringList{"NIT dado de baja!!!"} << "";
        QTest::newRow("dos de diciembre") << "78"
                                          << QStringList{"El empleado inicia labores demasiado tarde en el año para hacerle una proyección: "
                                                         "a partir del 2 de diciembre ya no queda ningún mes en el que se le pueda retener."}
                                          << "";
    }
    void rechazosDelNitTecleado()
    {
        QFETCH(QString, tecleado);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, queda);
        abre();
        elige_nit(tecleado);
        QCOMPARE(textos(), mensajes);
        // Every refusal empties both the NIT and the name box.
        QCOMPARE(nit()->currentText(), queda);
        QCOMPARE(m->caja("Casilla4")->text(), QString());
        // The own title of the baja refusal's box is checked, and only for that row.
        if (tecleado == QLatin1String("51"))
            QCOMPARE(m->e.mensajes.cajas().first().titulo, QStringLiteral("PlurexISR"));
    }

    void unNitQueNoEstaEnElCatalogo()
    {
        abre();
        // Cancelar on the offer to add the employee brings a second message and empties the NIT.
        m->e.mensajes.responde(Respuesta::Cancelar);
        elige_nit(QStringLiteral("94"));
        QCOMPARE(textos(), (QStringList{"El NIT ingresado no existe, desea agregarlo al catalogo?",
                                        "El NIT no existe, debe ingresarlo antes al catalogo"}));
        QTRY_COMPARE(nit()->currentText(), QString());
        m->e.mensajes.olvida();

        // Accepted: the employee form opens modally over this window, and the employee saved
        // there is read afterwards.
        m->e.mensajes.responde(Respuesta::Aceptar);
        // Runs when the employee form is shown and stores employee 94 as if she were saved there,
        // so the window's read after the form closes finds her.
        m->e.dialogos.al_mostrar_ventana([this](QWidget&) {
            m->e.agrega_sujeto(QStringLiteral("94"), kAgente, QStringLiteral("Gabi"), QStringLiteral("2010-01-01"));
        });
        elige_nit(QStringLiteral("94"));
        // The form opened modally, with this window as its owner.
        QCOMPARE(m->e.dialogos.modales, QStringList{"FrmAsalariado"});
        QCOMPARE(m->e.dialogos.duenios, QStringList{"FrmProyectada"});
        // Only the offer was shown: no refusal follows once the employee exists.
        QCOMPARE(textos(), QStringList{"El NIT ingresado no existe, desea agregarlo al catalogo?"});
        QCOMPARE(nit()->currentText(), QStringLiteral("94"));
        QCOMPARE(m->caja("Casilla4")->text(), QStringLiteral("Gabi"));
        QTRY_COMPARE(foco(), static_cast<QWidget*>(m->caja("casilla21")));
        // The list's arrow shows the catalogue as it is now, Gabi included.
        QVERIFY(nit()->findText(QStringLiteral("94")) >= 0);
    }

    void ofreceAgregarExpatronos()
    {
        abre();
        elige_nit(QStringLiteral("35"));
        // Aceptar answers the offer of former-employer data, and the hook stores one row while
        // that form is open.
        m->e.mensajes.responde(Respuesta::Aceptar);
        m->e.dialogos.al_mostrar_ventana([this](QWidget&) {
            m->e.inserta(kAnio, viejo(5000, QStringLiteral("2010-01-01"), QStringLiteral("2010-01-31")));
        });
        // Typing a former-employer NIT for an employee with none stored brings the offer.
        m->teclea("txt_nitex1", QStringLiteral("19"));
        QCOMPARE(textos(), QStringList{"Desea agregar información de expatronos para este colaborador?"});
        QCOMPARE(m->e.dialogos.modales, QStringList{"FrmAgregaExpatronos"});
        QCOMPARE(m->caja("txt_nitex1")->text(), QStringLiteral("19"));  // emptied, then the rows loaded again
        // After the form closes, the row stored there fills row 1 of the former employers.
        QCOMPARE(m->caja("txt_nomex1")->text(), QStringLiteral("Viejo S.A."));
        QCOMPARE(m->caja("txt_renex1")->text(), QStringLiteral("5000"));
    }

    void rechazosAlSalirDeLasCasillas_data()
    {
        // Columns: the box, own income typed first (empty to skip it), the text typed, the single
        // message expected and the text the box keeps.
        QTest::addColumn<QString>("casilla");
        QTest::addColumn<QString>("renta21");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("queda");
        QTest::newRow("21 texto") << "casilla21" << "" << "abc" << "Solo debe ingresar números" << "";
        QTest::newRow("21 cero") << "casilla21" << "" << "0" << "El valor de la Renta Neta no puede ser menor o igual a cero" << "";
        // The 2000 typed in row 1 exceeds the 1000 of own income, so Article 33 refuses it.
        QTest::newRow("24 articulo 33") << "casilla24" << "1000" << "2000"
                                        << "Esta Renta no puede ser mayor a la reportada por el declarante\nRefierase al Artículo 33 del Reglamento del ISR"
                                        << "";
        // In casilla24, non-numeric text is refused as such and kept.
        QTest::newRow("24 texto") << "casilla24" << "1000" << "5000x" << "Solo debe ingresar números" << "5000x";
        // The same text in casilla27 gets the Article 33 message instead and is emptied.
        QTest::newRow("27 texto grande") << "casilla27" << "1000" << "5000x"
                                         << "Esta Renta no puede ser mayor a la reportada por el declarante\nRefierase al Artículo 33 del Reglamento del ISR"
                                         << "";
        QTest::newRow("22 nit") << "Casilla22" << "1000" << "125" << "El NIT  es inválido" << "";
        QTest::newRow("29 nombre") << "Casilla29" << "1000" << "A&B" << "No debe ingresar los siguientes caracteres !#$%&/()=?¡¿¡[]" << "";
        // A comma does not count as a number here, and the text is kept.
        QTest::newRow("33 coma") << "Casilla33" << "1000" << "1,000" << "Solo debe ingresar números" << "1,000";
    }
    void rechazosAlSalirDeLasCasillas()
    {
        QFETCH(QString, casilla);
        QFETCH(QString, renta21);
        QFETCH(QString, tecleado);
        QFETCH(QString, mensaje);
        QFETCH(QString, queda);
        abre();
        elige_nit(QStringLiteral("35"));
        // Income is typed first only in the rows whose check compares against it.
        if (!renta21.isEmpty())
            m->teclea("casilla21", renta21);
        m->e.mensajes.olvida();
        // The box name comes from a QString data column and is converted for m->caja.
        QLineEdit* c = m->caja(casilla.toLatin1().constData());
        sustituye_y_sale(c, tecleado);
        QCOMPARE(textos(), QStringList{mensaje});
        QCOMPARE(c->text(), queda);
        // Focus returns to the refused box, and Grabar stays off.
        QTRY_COMPARE(foco(), static_cast<QWidget*>(c));
        QVERIFY(!m->boton("Grabar")->isEnabled());
    }

    void otroPatronoIncompletoVaAlNombre()
    {
        abre();
        elige_nit(QStringLiteral("35"));
        m->teclea("casilla21", QStringLiteral("1000"));
        m->e.mensajes.olvida();
        // Puts income on row 3 with neither its name nor its NIT.
        m->teclea("casilla30", QStringLiteral("10"));
        QCOMPARE(textos(), QStringList{"Debes de ingresar el nombre del patrono y su NIT"});
        QTRY_COMPARE(foco(), static_cast<QWidget*>(m->caja("Casilla28")));  // row 3 with neither: the NIT box
        m->e.mensajes.olvida();
        // setText skips the leave checks, so row 2 gets a NIT and income 5 but no name.
        m->caja("Casilla25")->setText(QStringLiteral("35"));
        m->caja("casilla27")->setText(QStringLiteral("5"));
        m->caja("casilla30")->clear();
        m->pulsa("Calcular");
        m->pulsa("Grabar");
        QCOMPARE(textos(), QStringList{"No puede ingresar una renta si la información del patrono no esta completa"});
        // The check that runs on Grabar sends focus to Casilla26, the box row 2 still lacks.
        QTRY_COMPARE(foco(), static_cast<QWidget*>(m->caja("Casilla26")));
    }

    void calcularSinRentaYElTotalVaciadoVuelveACero()
    {
        abre();
        elige_nit(QStringLiteral("35"));
        // Calcular with no own income is refused, and box 43 is reset to "0".
        m->pulsa("Calcular");
        QCOMPARE(textos(), QStringList{"Debe ingresar una renta neta válida"});
        QCOMPARE(m->caja("Casilla43")->text(), QStringLiteral("0"));
        QVERIFY(!m->boton("Grabar")->isEnabled());
        m->e.mensajes.olvida();
        m->teclea("casilla21", QStringLiteral("5000"));
        m->pulsa("Calcular");
        // A loss: the computation completes with nothing to withhold.
        QCOMPARE(m->caja("Casilla40")->text(), QStringLiteral("-31000"));
        QCOMPARE(m->c<QLabel>("Renta_Imponible")->text(), QStringLiteral("Pérdida Fiscal"));
        m->pulsa("Limpiar");
        // Limpiar resets the total and the label and returns focus to the NIT list.
        QCOMPARE(m->caja("Casilla31")->text(), QStringLiteral("0"));
        QCOMPARE(m->caja("Casilla32")->text(), QStringLiteral("36000"));
        QCOMPARE(m->c<QLabel>("Renta_Imponible")->text(), QStringLiteral("Renta Imponible"));
        QTRY_COMPARE(foco(), static_cast<QWidget*>(nit()));
    }

    // Choosing an employee empties the amounts of the one before and keeps his name; Limpiar
    // empties the employee too. The personal deduction stays and the emptied total reads 0.
    void limpiarYOtroEmpleadoVacianLasCasillasComunes()
    {
        // Every box the window empties on a new employee or on Limpiar; each is filled with "7"
        // before each pass.
        const char* const montos[] = {"casilla21", "Casilla22", "Casilla23", "casilla24", "Casilla25", "Casilla26", "casilla27",
                                      "Casilla28", "Casilla29", "casilla30", "txt_nitex1", "txt_nomex1", "txt_renex1",
                                      "txt_nitex2", "txt_nomex2", "txt_renex2", "txt_nitex3", "txt_nomex3", "txt_renex3",
                                      "Casilla33", "Casilla34", "Casilla36", "Casilla37", "Casilla38", "Casilla39",
                                      "Casilla40", "Casilla42", "Casilla43", "Casilla44", "Casilla45"};
        abre();
        // The first pass chooses another employee, and the second presses Limpiar.
        for (const bool todo : {false, true}) {
            elige_nit(QStringLiteral("35"));
            for (const char* c : montos)
                m->caja(c)->setText(QStringLiteral("7"));
            m->caja("Casilla4")->setText(QStringLiteral("Empleado"));
            if (todo)
                m->pulsa("Limpiar");
            else
                elige_nit(kTodoElAnio);
            for (const char* c : montos)
                QVERIFY2(m->caja(c)->text().isEmpty(), c);
            QCOMPARE(m->caja("Casilla31")->text(), QStringLiteral("0"));
            QCOMPARE(m->caja("Casilla32")->text(), QStringLiteral("36000"));
            // Name and NIT are emptied only by Limpiar; choosing another employee shows that
            // employee's name instead.
            QCOMPARE(m->caja("Casilla4")->text().isEmpty(), todo);
            QCOMPARE(nit()->currentText().isEmpty(), todo);
        }
    }

    // Income that the deductions beyond the personal one cancel out stops the computation at
    // its first step: nothing complete to save.
    void unCalculoDetenidoNoHabilitaGrabar()
    {
        abre();
        elige_nit(QStringLiteral("35"));
        m->teclea("casilla21", QStringLiteral("1000"));
        m->teclea("Casilla33", QStringLiteral("1000"));
        m->pulsa("Calcular");
        QVERIFY(!m->boton("Grabar")->isEnabled());
        // The stopped computation shows no message.
        QVERIFY(textos().isEmpty());
    }

    // Another window loads another employee between computing and saving: the projection
    // keeps the dates of the employee it shows.
    void otraVentanaCargaOtroEmpleadoEntreCalcularYGrabar()
    {
        abre();
        calcula_para(kTodoElAnio, QStringLiteral("120000"));
        const QString mensual = m->caja("Casilla45")->text();
        // As the update window would, for an employee who started on 1 July.
        fechas_sujeto().fecha_inicio_sujeto = QDate(2010, 7, 1);
        fechas_sujeto().tiene_fecha_fin = false;
        // Calcular again gives the same monthly withholding: the window keeps the dates of the
        // employee it loaded, not the ones now in the shared record.
        m->pulsa("Calcular");
        QCOMPARE(m->caja("Casilla45")->text(), mensual);
        m->pulsa("Grabar");
        // The saved value and the twelve-month plan match the first computation.
        QCOMPARE(guardado("retencion_mensaul", kTodoElAnio), mensual.toDouble());
        QCOMPARE(m->e.consulta_anio(kAnio, QStringLiteral("SELECT count(*) AS valor FROM retenciones")).campo(QStringLiteral("valor")).toInt(), 12);
        QCOMPARE(fechas_sujeto().fecha_inicio_sujeto, QDate(2010, 7, 1));  // the record is the other window's
    }

    // Whatever changes after Calcular holds the save back until Calcular runs again: a click on
    // Grabar that leaves a changed box finds it disabled, stores nothing and says why.
    void unCambioTrasCalcularNoSeGraba_data()
    {
        // Columns: the income to compute with, the change made afterwards, and the messages the
        // Grabar click brings.
        QTest::addColumn<QString>("renta");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QStringList>("mensajes");
        QTest::newRow("renta tecleada") << "120000" << "renta" << QStringList{mensaje_grabar_apagado()};
        // A loss computed, then 1000 of income less 37000 of deductions: the computation stops at its first step.
        QTest::newRow("calculo detenido") << "1000" << "detenido" << QStringList{mensaje_grabar_apagado()};
        // Former employers stored meanwhile, whose months no count holds: the refusal, which the
        // check of the box left shows, says why, once.
        QTest::newRow("calculo rechazado") << "120000" << "rechazado" << QStringList{kDesbordado};
        QTest::newRow("expatrono agregado") << "120000" << "expatrono"
                                            << QStringList{"Desea agregar información de expatronos para este colaborador?"};
    }
    void unCambioTrasCalcularNoSeGraba()
    {
        QFETCH(QString, renta);
        QFETCH(QString, cambio);
        QFETCH(QStringList, mensajes);
        abre();
        calcula_para(QStringLiteral("35"), renta);
        QVERIFY(m->boton("Grabar")->isEnabled());
        if (cambio == QLatin1String("renta")) {
            // escribe leaves focus in the box, so the Grabar click is what leaves it and fires its
            // check before Grabar itself is handled.
            escribe("casilla21", QStringLiteral("90000"));
        } else if (cambio == QLatin1String("detenido")) {
            escribe("Casilla33", QStringLiteral("1000"));
        } else if (cambio == QLatin1String("rechazado")) {
            // Rows are stored behind the window's back; a small edit to the deduction then makes
            // the leave check recompute and meet them.
            expatronos_desbordados(QStringLiteral("35"));
            escribe("Casilla33", QStringLiteral("100"));
        } else {
            // Aceptar and the hook store a 50000 former-employer row while the offered form is
            // open.
            m->e.mensajes.responde(Respuesta::Aceptar);
            m->e.dialogos.al_mostrar_ventana([this](QWidget&) {
                m->e.inserta(kAnio, viejo(50000, QStringLiteral("2009-01-01"), QStringLiteral("2009-06-30")));
            });
            m->teclea("txt_nitex1", QStringLiteral("19"));
            QCOMPARE(m->caja("txt_renex1")->text(), QStringLiteral("50000"));
        }
        m->pulsa("Grabar");
        QCOMPARE(textos(), mensajes);
        // In every case Grabar ends disabled, and neither a projection nor plan rows are stored.
        QVERIFY(!m->boton("Grabar")->isEnabled());
        QCOMPARE(proyectadas(), 0LL);
        QCOMPARE(m->e.cuenta_anio(kAnio, QStringLiteral("retenciones")), 0LL);
    }

    // After an edit, what is stored is what the new Calcular showed, and what the window computes
    // again from the stored projection.
    void loGrabadoEsLoQueDaUnCalcularNuevo()
    {
        abre();
        calcula_para(QStringLiteral("35"), QStringLiteral("120000"));
        // The income is edited after Calcular, so the first Grabar is refused with the
        // disabled-save message.
        escribe("casilla21", QStringLiteral("90000"));
        m->pulsa("Grabar");
        QCOMPARE(textos(), QStringList{mensaje_grabar_apagado()});
        QCOMPARE(proyectadas(), 0LL);
        m->e.mensajes.olvida();
        m->pulsa("Calcular");
        // Pairs each shown box with the column it is stored in.
        const std::pair<const char*, const char*> casillas[] = {
            {"casilla21", "renta_neta"},        {"Casilla31", "total_renta_neta"},        {"Casilla39", "total_deducciones"},
            {"Casilla40", "renta_imponible"},   {"Casilla42", "impuesto_anual_pagar"},    {"Casilla43", "credito_estimado_iva"},
            {"Casilla44", "impuesto_anual_retencion"}, {"Casilla45", "retencion_mensaul"}};
        QStringList mostrado;
        for (const auto& [casilla, columna] : casillas)
            mostrado << m->caja(casilla)->text();
        QCOMPARE(m->caja("Casilla42")->text(), QStringLiteral(" 8100"));  // 15 % of 90000 less 36000
        m->pulsa("Grabar");
        QCOMPARE(textos(), QStringList{"La información fue grabada con éxito"});
        int i = 0;
        for (const auto& [casilla, columna] : casillas)
            QCOMPARE(guardado(columna, QStringLiteral("35")), mostrado[i++].toDouble());
        // Chosen again, the window computes afresh from the stored projection: the same figures.
        m->e.mensajes.olvida();
        elige_nit(QStringLiteral("35"));
        i = 0;
        for (const auto& [casilla, columna] : casillas)
            QCOMPARE(m->caja(casilla)->text().toDouble(), mostrado[i++].toDouble());
    }

    // The store fails: the failure is told and every box the user typed is still there.
    void unaFallaAlGrabarConservaLoTecleado()
    {
        abre();
        elige_nit(QStringLiteral("35"));
        m->teclea("casilla21", QStringLiteral("120000"));
        m->teclea("Casilla23", QStringLiteral("Otra S.A."));
        m->teclea("Casilla22", kTodoElAnio);
        m->teclea("casilla24", QStringLiteral("5000"));
        m->teclea("Casilla33", QStringLiteral("4800"));
        m->pulsa("Calcular");
        m->e.mensajes.olvida();
        // The trigger aborts any insert into proyectada, and its message ends up in the window's
        // text.
        m->e.sql_anio(kAnio, QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON proyectada BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
        m->pulsa("Grabar");
        // The shown text joins the window's own words with the failure's, as rechazo_al_guardar
        // builds them from both files.
        QCOMPARE(textos(), QStringList{QStringLiteral("Ocurrio algún error al grabar la información\n\nError:") +
                                       rechazo_al_guardar(m->e.archivo_principal(), m->e.archivo_anio(kAnio))});
        QCOMPARE(nit()->currentText(), QStringLiteral("35"));
        QCOMPARE(m->caja("Casilla4")->text(), QStringLiteral("Beto"));
        QCOMPARE(m->caja("casilla21")->text(), QStringLiteral("120000"));
        QCOMPARE(m->caja("Casilla23")->text(), QStringLiteral("Otra S.A."));
        QCOMPARE(m->caja("Casilla22")->text(), kTodoElAnio);
        QCOMPARE(m->caja("casilla24")->text(), QStringLiteral("5000"));
        QCOMPARE(m->caja("Casilla33")->text(), QStringLiteral("4800"));
        // None of the three tables keeps anything of the failed save.
        for (const char* t : {"proyectada", "otro_patrono_proye", "retenciones"})
            QCOMPARE(m->e.cuenta_anio(kAnio, QString::fromLatin1(t)), 0LL);
        // Put right, the same boxes save.
        m->e.sql_anio(kAnio, QStringLiteral("DROP TRIGGER falla"));
        m->e.mensajes.olvida();
        m->pulsa("Grabar");
        QCOMPARE(textos(), QStringList{"La información fue grabada con éxito"});
        // Once the trigger is gone, the same Grabar stores the typed 4800.
        QCOMPARE(guardado("deduccion_cuotas", QStringLiteral("35")), 4800.0);
    }

    // The computation cannot read the year file: the failure is told, every typed box stays and
    // nothing can be saved.
    void unaFallaAlCalcularConservaLoTecleado()
    {
        abre();
        calcula_para(QStringLiteral("35"), QStringLiteral("120000"));
        // Drops the former-employer table of the year file, so the next computation's read of it
        // fails.
        m->e.sql_anio(kAnio, QStringLiteral("DROP TABLE expatrono"));
        m->e.mensajes.olvida();
        // Leaving the edited deduction recomputes the projection and reports the missing table,
        // once.
        m->teclea("Casilla34", QStringLiteral("2500"));
        QCOMPARE(textos().size(), 1);
        QCOMPARE(textos().first(), falta_tabla(m->e.archivo_anio(kAnio)));
        // Calcular reports the failure again as a second message, and Grabar stays off.
        m->pulsa("Calcular");
        QCOMPARE(textos().size(), 2);
        QVERIFY(!m->boton("Grabar")->isEnabled());
        QCOMPARE(nit()->currentText(), QStringLiteral("35"));
        QCOMPARE(m->caja("casilla21")->text(), QStringLiteral("120000"));
        QCOMPARE(m->caja("Casilla34")->text(), QStringLiteral("2500"));
        QCOMPARE(proyectadas(), 0LL);
        // Grabar is off, so this click stores nothing.
        m->pulsa("Grabar");
        QCOMPARE(proyectadas(), 0LL);
        m->e.mensajes.olvida();
    }

    // Another copy of the program chooses another period (it writes the settings file): this
    // copy's window keeps the period it loaded in its header, and refuses to save into it.
    void otroPeriodoElegidoPorOtraCopiaNoSeGraba()
    {
        abre();
        calcula_para(QStringLiteral("35"), QStringLiteral("120000"));
        // The other copy sets the current period in the shared context to 2011.
        QVERIFY(m->e.otra_copia_elige_periodo_anual(kAgente, 2011, m->w));
        QCOMPARE(m->e.contexto.estado.periodo_actual, texto_periodo_anual(2011));
        // The header keeps the 2010 period the window loaded with.
        QCOMPARE(m->caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(m->caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
        QCOMPARE(m->caja("Casilla19")->text(), kAgente);
        // Grabar is still on; the period change is caught only when it is pressed.
        QVERIFY(m->boton("Grabar")->isEnabled());
        m->pulsa("Grabar");
        QCOMPARE(textos(), QStringList{kCambiado});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Exclamacion);
        QCOMPARE(proyectadas(), 0LL);
        // Neither the 2010 file nor the 2011 file gets a projection, and the typed income stays in
        // its box.
        QCOMPARE(m->e.cuenta_anio(QStringLiteral("11"), QStringLiteral("proyectada")), 0LL);
        QCOMPARE(m->caja("casilla21")->text(), QStringLiteral("120000"));
    }

    // A save clears the window, the former employers of the employee saved included.
    void alGrabarSeVacianTambienLosExpatronos()
    {
        // Employee 35's former employer 19 is stored before the window opens, so computing loads
        // it into row 1.
        m->e.inserta(kAnio, viejo(5000, QStringLiteral("2009-01-01"), QStringLiteral("2009-06-30")));
        abre();
        calcula_para(QStringLiteral("35"), QStringLiteral("120000"));
        QCOMPARE(m->caja("txt_nitex1")->text(), kTodoElAnio);
        m->pulsa("Grabar");
        QCOMPARE(textos(), QStringList{"La información fue grabada con éxito"});
        QCOMPARE(proyectadas(), 1LL);
        // After the save the former-employer boxes are empty, and focus is back on the NIT list.
        for (const char* c : {"txt_nitex1", "txt_nomex1", "txt_renex1"})
            QCOMPARE(m->caja(c)->text(), QString());
        QTRY_COMPARE(foco(), static_cast<QWidget*>(nit()));
    }
};

// QTEST_MAIN supplies main and creates the application object before any slot builds a window.
QTEST_MAIN(PruebaFrmProyectada)
#include "test_frm_proyectada.moc"
