/*
 * Drives the withholding certificate window through its widgets against a test database, checking
 * what it shows, which message boxes it raises and what it stores. The Mundo fixture seeds an
 * agent, one supplier and a number range, optionally a monthly period, then starts the
 * environment. Each test opens the window through Mundo and acts by typing, moving focus and
 * activating list items, processing events after each step. Boxes are answered ahead of time with
 * e.mensajes.responde and read back with textos; olvida clears what was recorded, so a later check
 * sees only new boxes. Results are read from the range table in the main database and from the
 * year file "10".
 */
#include "tests/support/ui/MundoVentana.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

const QString kAgente = QStringLiteral("1234560");
const QString kProveedor = QStringLiteral("5550009");
const QString kOtro = QStringLiteral("19");  // a valid NIT missing from the catalogue

// The certificate window opened from the menu in the March 2010 period, with one supplier
// and an active number range.
class Mundo : public MundoVentana {
public:
    // Everything is inserted before arranca starts the environment. Passing false leaves the agent
    // without a monthly period, which is the case sin_periodo_todo_deshabilitado needs.
    explicit Mundo(bool con_periodo = true) : MundoVentana(QStringLiteral("FrmRetencionIPF"))
    {
        e.agrega_agente(kAgente, QStringLiteral("Patrono de Prueba"));
        e.inserta(filas::proveedor(kProveedor, kAgente, QStringLiteral("Proveedor Uno")));
        // The range runs from 1 to 100 with current value 7, so the first certificate saved takes
        // number 7 and leaves 8.
        e.inserta(filas::rango(1, 100, kAgente).con("actual", 7));
        if (con_periodo)
            e.periodo_mensual(2010, 3, kAgente);
        e.arranca();
    }
    QWidget* abre() { return MundoVentana::abre(QStringLiteral("constanciaReten")); }
    QComboBox* lista(const char* nombre) { return c<QComboBox>(nombre); }
    void foco(QWidget* campo) { da_foco(campo); }
    // Types the supplier NIT and leaves the box with Tab: its check runs.
    void nit(const QString& texto) { teclea_y_sale(lista("CmbNitProveedor"), texto); }
    // setCurrentIndex alone does not emit QComboBox::activated, so the signal is emitted by hand
    // to run the form's handlers as a user choice would. Focusing the list first lets the previous
    // control's leave check run before the choice.
    void elige(const char* nombre, int indice)
    {
        QComboBox* l = lista(nombre);
        foco(l);
        l->setCurrentIndex(indice);
        emit l->activated(indice);
        atiende_eventos();
    }
    void base(const QString& texto) { teclea("TxtMonto", texto); }
    QString texto(const char* nombre) { return c<QLineEdit>(nombre)->text(); }
    // Reads the range's current number from the main database, to tell whether a save used up a
    // number.
    qint64 actual()
    {
        return e.consulta_principal(QStringLiteral("SELECT actual FROM rango_correlativo")).campo(QStringLiteral("actual")).toLongLong();
    }
    // Counts the certificates stored in the year file "10".
    long long guardadas() { return e.cuenta_anio(QStringLiteral("10"), QStringLiteral("retencion_mercantil")); }
};

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without it.
class PruebaFrmRetencionIPF : public QObject {
    Q_OBJECT
private slots:
    void abre_con_el_periodo();
    void sin_periodo_todo_deshabilitado();
    void graba_con_tarifa_impuesto_y_numero();
    void proveedor_que_no_existe_data();
    void proveedor_que_no_existe();
    void periodo_cambiado_no_graba();
    void consulta_y_elimina();
    void otro_proveedor_de_la_lista_pregunta_data();
    void otro_proveedor_de_la_lista_pregunta();
};

void PruebaFrmRetencionIPF::abre_con_el_periodo()
{
    Mundo m;
    QVERIFY(m.abre());
    QCOMPARE(m.w->windowTitle(), QStringLiteral("Constancia Retención"));
    QCOMPARE(m.texto("TxtNit"), kAgente);
    QCOMPARE(m.texto("txtnombre"), QStringLiteral("Patrono de Prueba"));
    QCOMPARE(m.texto("TxtMes"), QStringLiteral("Marzo"));
    QCOMPARE(m.texto("TxtAno"), QStringLiteral("2010"));
    QCOMPARE(elementos(m.lista("CmbActividad")),
             (QStringList{QStringLiteral("1. Mercantiles"), QStringLiteral("2. No Mercantiles"), QStringLiteral("3. Otros Conceptos")}));
    // No activity is selected on opening, so no concept list is loaded yet.
    QCOMPARE(m.lista("CmbActividad")->currentText(), QString());
    QCOMPARE(elementos(m.lista("CmbNitProveedorConsulta")), QStringList{kProveedor});
    QVERIFY(!m.c<QPushButton>("Eliminar")->isEnabled());
    QCOMPARE(m.c<QTableWidget>("grid")->columnCount(), 11);
    QCOMPARE(m.c<QTableWidget>("grid")->rowCount(), 0);
    QVERIFY(m.e.mensajes.cajas().isEmpty());
    guarda_captura(m.w, QStringLiteral("FrmRetencionIPF"));
}

void PruebaFrmRetencionIPF::sin_periodo_todo_deshabilitado()
{
    Mundo m(false);
    QVERIFY(m.abre());
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("Para ingresar a esta opción debe seleccionar antes un periodo mensual!")});
    // QVERIFY2 reports the control's name when one of them is still enabled.
    for (const char* n : {"CmbNitProveedor", "CmbActividad", "CmbConcepto", "TxtMonto", "Grabar", "Limpiar", "Eliminar"})
        QVERIFY2(!m.c(n)->isEnabled(), n);
    QVERIFY(!m.c<QTabWidget>("lengueta")->widget(1)->isEnabled());  // nor the listing: no year file to read
    // Only Salir stays usable, so the window can still be closed.
    QVERIFY(m.c("Salir")->isEnabled());
}

void PruebaFrmRetencionIPF::graba_con_tarifa_impuesto_y_numero()
{
    Mundo m;
    QVERIFY(m.abre());
    m.nit(kProveedor);
    QCOMPARE(m.texto("TxtNombreProveedor"), QStringLiteral("Proveedor Uno"));
    // Index 2 is "3. Otros Conceptos", whose concept list has two entries.
    m.elige("CmbActividad", 2);
    QCOMPARE(elementos(m.lista("CmbConcepto")).size(), 2);
    m.elige("CmbConcepto", 1);
    QCOMPARE(m.texto("TxtTarifa"), QStringLiteral("10"));
    m.base(QStringLiteral("333.33"));
    // 333.33 at 10% is 33.333, shown as 33.33 when the base is typed.
    QCOMPARE(m.texto("TxtImpuesto"), QStringLiteral("33.33"));
    // Another activity and a concept at 5%: the tax on the rate change is not rounded.
    m.elige("CmbActividad", 0);
    // Changing the activity clears the rate and resets the tax to 0 until a concept is chosen
    // again.
    QCOMPARE(m.texto("TxtTarifa"), QString());
    QCOMPARE(m.texto("TxtImpuesto"), QStringLiteral("0"));
    m.elige("CmbConcepto", 0);
    // 333.33 at 5% is 16.6665, shown unrounded here, while the stored value below is rounded to
    // 16.67.
    QCOMPARE(m.texto("TxtImpuesto"), QStringLiteral("16.6665"));
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("La información ha sido almacenada con éxito")});
    // Saving took number 7 for the certificate and advanced the range to 8.
    QCOMPARE(m.actual(), 8);
    Recordset rs = m.e.consulta_anio(QStringLiteral("10"), QStringLiteral("SELECT correlativo_utilizado, concepto, impuesto, "
                                                                          "fecha_constancia FROM retencion_mercantil"));
    QCOMPARE(rs.cuenta(), 1);
    QCOMPARE(rs.campo(QStringLiteral("correlativo_utilizado")).toInt(), 7);
    QCOMPARE(rs.campo(QStringLiteral("concepto")).toInt(), 1);
    QCOMPARE(rs.campo(QStringLiteral("impuesto")).toDouble(), 16.67);
    QCOMPARE(rs.campo(QStringLiteral("fecha_constancia")).toString(), QStringLiteral("2010-03-30"));
    // After a save the supplier and the base are cleared for the next certificate.
    QCOMPARE(m.lista("CmbNitProveedor")->currentText(), QString());
    QCOMPARE(m.texto("TxtMonto"), QString());

    // A base with letters is refused on leaving.
    m.e.mensajes.olvida();
    m.nit(kProveedor);
    m.elige("CmbActividad", 0);
    m.elige("CmbConcepto", 0);
    m.base(QStringLiteral("12x"));
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("No debe ingresar letras y/o !\"#$%&/()=?¡[]{}¿,;")});
    QCOMPARE(m.texto("TxtMonto"), QString());
    // Saving without a base takes no number.
    m.e.mensajes.olvida();
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("Debe ingresar la base, es un campo obligatorio")});
    // Still 8: the missing base is caught before any number is taken.
    QCOMPARE(m.actual(), 8);
}

void PruebaFrmRetencionIPF::proveedor_que_no_existe_data()
{
    // si is the answer to the question about adding the supplier; lo_graba says whether the
    // supplier form stores the new supplier before it closes.
    QTest::addColumn<bool>("si");
    QTest::addColumn<bool>("lo_graba");
    QTest::addColumn<QStringList>("cajas");
    QTest::newRow("no") << false << false
                        << QStringList{QStringLiteral("El retenido no existe. ¿Desea ingresarlo?"),
                                       QStringLiteral("El NIT no existe, debe ingresarlo antes al catalogo")};
    QTest::newRow("si, y lo graba") << true << true << QStringList{QStringLiteral("El retenido no existe. ¿Desea ingresarlo?")};
    QTest::newRow("si, sin grabarlo") << true << false
                                      << QStringList{QStringLiteral("El retenido no existe. ¿Desea ingresarlo?"),
                                                     QStringLiteral("El NIT no existe, debe ingresarlo antes al catalogo")};
}

void PruebaFrmRetencionIPF::proveedor_que_no_existe()
{
    QFETCH(bool, si);
    QFETCH(bool, lo_graba);
    QFETCH(QStringList, cajas);
    Mundo m;
    QVERIFY(m.abre());
    // Answers the question about adding the missing supplier.
    m.e.mensajes.responde(si ? Respuesta::Si : Respuesta::No);
    QString nit_en_catalogo;
    if (si)
        m.e.dialogos.al_mostrar_ventana([&](QWidget& proveedor) {
            nit_en_catalogo = control_de<QComboBox>(&proveedor, "Nit")->currentText();  // the form gets the NIT typed
            if (lo_graba)
                m.e.inserta(filas::proveedor(kOtro, kAgente, QStringLiteral("Nuevo")));
        });
    m.nit(kOtro);
    // Unless the supplier was actually stored, the window follows the question with a box saying
    // the NIT must be in the catalogue first.
    QCOMPARE(m.e.mensajes.textos(), cajas);
    if (si) {
        QCOMPARE(m.e.dialogos.modales, QStringList{QStringLiteral("FrmProveedor")});
        QCOMPARE(nit_en_catalogo, kOtro);
        // After the supplier form closes, the typed NIT stays in the box whether or not it was
        // stored.
        QCOMPARE(m.lista("CmbNitProveedor")->currentText(), kOtro);
        // The supplier just added is named at once.
        if (lo_graba)
            QCOMPARE(m.texto("TxtNombreProveedor"), QStringLiteral("Nuevo"));
    } else {
        QCOMPARE(m.lista("CmbNitProveedor")->currentText(), QString());
    }
    // Whenever the supplier is still missing, focus goes back to the NIT box. QTRY_VERIFY keeps
    // polling because the focus may be set after pending events are processed.
    if (!lo_graba)
        QTRY_VERIFY(m.lista("CmbNitProveedor")->hasFocus());
}

void PruebaFrmRetencionIPF::periodo_cambiado_no_graba()
{
    Mundo m;
    QVERIFY(m.abre());
    m.nit(kProveedor);
    m.elige("CmbActividad", 0);
    m.elige("CmbConcepto", 0);
    m.base(QStringLiteral("100"));
    m.e.periodo_mensual(2010, 4, kAgente);  // another month chosen while the window is open
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("El periodo de trabajo cambió desde que abrió esta ventana. Ciérrela y vuelva a abrirla para trabajar en el periodo elegido.")});
    // The save is refused before it takes a number: the range stays at 7 and the year file holds
    // no certificate.
    QCOMPARE(m.actual(), 7);
    QCOMPARE(m.guardadas(), 0);
}

void PruebaFrmRetencionIPF::consulta_y_elimina()
{
    Mundo m;
    // Seeds two certificates numbered 3 and 4, in months 2 and 3, so the grid lists Febrero first.
    for (int n : {3, 4})
        m.e.inserta(QStringLiteral("10"), filas::retencion_mercantil(kAgente, kProveedor)
                                              .con({{"mes", n - 1}, {"correlativo_utilizado", n}, {"actividad", 2}, {"concepto", 4},
                                                    {"monto", 1000.5}, {"impuesto", 50.025}, {"fecha_constancia", QStringLiteral("2010-03-30")}}));
    QVERIFY(m.abre());
    // Tab 1 holds the query list and the grid.
    m.c<QTabWidget>("lengueta")->setCurrentIndex(1);
    QComboBox* consulta = m.lista("CmbNitProveedorConsulta");
    m.foco(consulta);
    QCOMPARE(elementos(consulta), QStringList{kProveedor});
    // The same steps as Mundo::elige, done on the query list directly.
    consulta->setCurrentIndex(0);
    emit consulta->activated(0);
    atiende_eventos();
    auto* grid = m.c<QTableWidget>("grid");
    QCOMPARE(grid->rowCount(), 2);  // every month of the year
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Febrero"));
    QCOMPARE(grid->item(0, 6)->text(),
             QStringLiteral("4. Servicios profesionales, técnicos o de naturaleza no mercantil prestados por personas individuales"));
    // The stored tax of 50.025 is shown with two decimals.
    QCOMPARE(grid->item(0, 9)->text(), QStringLiteral("50.02"));
    QVERIFY(m.c("Eliminar")->isEnabled());

    // Selects a grid row with a real mouse click so the form sees the row as the user's choice.
    auto marca = [&](int fila) {
        m.foco(grid);  // leaving the NIT list lists again, as it does before a click reaches the grid
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(fila, 0)).center());
        atiende_eventos();
        QCOMPARE(grid->currentRow(), fila);
    };
    marca(0);
    m.e.mensajes.responde(Respuesta::No);
    m.pulsa("Eliminar");
    // Answering No to the confirmation keeps both certificates.
    QCOMPARE(m.guardadas(), 2);
    QCOMPARE(m.e.mensajes.cajas().first().texto,
             QStringLiteral("Desea eliminiar el ingreso con la siguiente información\n\nNIT Agente     = 1234560\n"
                            "NIT retenido   = 5550009\nCorrelativo    = 3\nActividad      = 2. No Mercantiles\n"
                            "Concepto       = 4. Servicios profesionales, técnicos o de naturaleza no mercantil prestados por "
                            "personas individuales\nBase           = 1000.5"));
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Si);
    m.pulsa("Eliminar");
    QCOMPARE(m.e.mensajes.textos().last(), QStringLiteral("El registro ha sido eliminado con éxito"));
    // The certificate numbered 3 is gone, and the remaining row shows number 4 in column 4.
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("4"));
    marca(0);
    m.e.mensajes.responde(Respuesta::Si);
    m.pulsa("Eliminar");
    QCOMPARE(m.guardadas(), 0);
    // With nothing left, the grid keeps one empty row and Eliminar is disabled.
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(0, 4)->text(), QString());
    QVERIFY(!m.c("Eliminar")->isEnabled());
}

// A certificate typed under one supplier, then another supplier chosen from the focused list
// (the arrow keys, or an item clicked): the leaving question comes first, about the certificate
// under its own supplier. Sí stores it there, No drops it; both then show the supplier chosen.
// Cancelar keeps everything under the first supplier.
void PruebaFrmRetencionIPF::otro_proveedor_de_la_lista_pregunta_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("respuesta");
    for (const char* via : {"abajo", "arriba", "clic"})
        for (const char* respuesta : {"si", "no", "cancelar"})
            QTest::addRow("%s, %s", via, respuesta) << via << respuesta;
}

void PruebaFrmRetencionIPF::otro_proveedor_de_la_lista_pregunta()
{
    QFETCH(QString, via);
    QFETCH(QString, respuesta);
    // A second supplier, so the NIT list has two entries to move between.
    const QString segundo = QStringLiteral("35");
    Mundo m;
    m.e.inserta(filas::proveedor(segundo, kAgente, QStringLiteral("Proveedor Dos")));
    QVERIFY(m.abre());
    // The list holds the first supplier, then the second: Up starts from the second.
    const QString de = via == QLatin1String("arriba") ? segundo : kProveedor;
    const QString a = via == QLatin1String("arriba") ? kProveedor : segundo;
    m.nit(de);
    m.elige("CmbActividad", 0);
    m.elige("CmbConcepto", 0);
    m.base(QStringLiteral("333.33"));
    QComboBox* lista = m.lista("CmbNitProveedor");
    m.foco(lista);
    QCOMPARE(lista->currentText(), de);
    m.e.mensajes.olvida();
    // Answers the leaving question that appears when another supplier is chosen with an unsaved
    // certificate.
    m.e.mensajes.responde(respuesta == QLatin1String("si")   ? Respuesta::Si
                          : respuesta == QLatin1String("no") ? Respuesta::No
                                                             : Respuesta::Cancelar);

    if (via == QLatin1String("clic"))
        QVERIFY(elige_de_lista(lista, a));
    else
        QTest::keyClick(lista, via == QLatin1String("abajo") ? Qt::Key_Down : Qt::Key_Up);
    atiende_eventos();

    // The leaving question always comes first; only Sí adds the box for the save.
    QStringList esperados{QStringLiteral("No ha grabado información!\nDesea grabarla?")};
    if (respuesta == QLatin1String("si"))
        esperados << QStringLiteral("La información ha sido almacenada con éxito");
    QCOMPARE(m.e.mensajes.textos(), esperados);
    // group_concat joins one "nit=monto" entry for each stored certificate and yields an empty
    // value when none is stored, so a single string tells both where and whether the certificate
    // was saved.
    const QString guardado = m.e.consulta_anio(QStringLiteral("10"), QStringLiteral("SELECT group_concat(nit_proveedor || '=' || monto) AS v "
                                                                                   "FROM retencion_mercantil"))
                                 .campo(QStringLiteral("v"))
                                 .toString();
    // Cancelar leaves the first supplier, its name and the typed base as they were, with nothing
    // stored.
    if (respuesta == QLatin1String("cancelar")) {
        QCOMPARE(lista->currentText(), de);
        QCOMPARE(m.texto("TxtNombreProveedor"), de == kProveedor ? QStringLiteral("Proveedor Uno") : QStringLiteral("Proveedor Dos"));
        QCOMPARE(m.texto("TxtMonto"), QStringLiteral("333.33"));
        QCOMPARE(guardado, QString());
        return;
    }
    QCOMPARE(lista->currentText(), a);
    QCOMPARE(m.texto("TxtNombreProveedor"), a == kProveedor ? QStringLiteral("Proveedor Uno") : QStringLiteral("Proveedor Dos"));
    QCOMPARE(m.texto("TxtMonto"), QString());
    // Sí stores the certificate under the first supplier before the switch, and both Sí and No
    // clear the base.
    QCOMPARE(guardado, respuesta == QLatin1String("si") ? de + QStringLiteral("=333.33") : QString());
}

QTEST_MAIN(PruebaFrmRetencionIPF)
#include "test_frm_retencion_ipf.moc"
