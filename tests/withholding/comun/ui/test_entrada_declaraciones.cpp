#include "app/MDICorvalin.h"
#include "tests/withholding/comun/ui/MundoDosEmpleados.h"
#include <QApplication>
#include <QPointer>
#include <optional>

// The entry a declaration window shows stands under one employee, and every way it can go passes
// the same rule: what the user typed leaves the screen only by the user's own No, by a save or by
// Limpiar. Each way the entry can go, in the projection, the update and the final declaration,
// with figures typed and without: the user's return to the employee list, a NIT refused there
// (mistyped, or not in the catalogue), Grabar with the list emptied, another employee chosen from
// the list, Salir, the close box and the program's close; the figures on screen and in the file,
// and, where they are kept, whether they are still the work Salir asks about.

using namespace declaraciones;

namespace {

const QString kPregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");
const QString kPrimas = QStringLiteral("500");

enum class Via {
    Vuelve,          // a click into the employee list
    NitNoValido,     // back to the list (Cancelar when asked), a NIT with a wrong check digit, Tab
    NitSinCatalogo,  // back to the list (Cancelar when asked), a valid NIT the catalogue lacks, Tab
    SinNitAlGrabar,  // back to the list (Cancelar when asked), the NIT deleted, Grabar
    Eleccion,        // back to the list (Cancelar when asked), another employee chosen from it
    Salir,           // Command4
    Cierre,          // the close box of the window's title bar
    Programa,        // the close box of the main window, through the platform's queue
};
const char* nombre_via(Via v)
{
    switch (v) {
    case Via::Vuelve: return "vuelve a la lista";
    case Via::NitNoValido: return "NIT no valido";
    case Via::NitSinCatalogo: return "NIT fuera del catalogo";
    case Via::SinNitAlGrabar: return "sin NIT al grabar";
    case Via::Eleccion: return "otro de la lista";
    case Via::Salir: return "Salir";
    case Via::Cierre: return "cierre";
    case Via::Programa: return "programa";
    }
    return "";
}
const char* nombre_respuesta(std::optional<Respuesta> r)
{
    if (!r)
        return "sin pregunta";
    return *r == Respuesta::Si ? "si" : *r == Respuesta::No ? "no" : "cancelar";
}

// What the update's window does not ask: going back to its list empties nothing (leaving it
// with the same employee keeps the figures), so neither does a NIT refused there.
bool pregunta_al_volver(const QString& ventana) { return ventana != QLatin1String("FrmActualizada"); }

QString nit_no_valido_dice(const QString& ventana)
{
    return ventana == QLatin1String("FrmActualizada") ? QStringLiteral("Debe de ingresar un NIT válido")
                                                      : QStringLiteral("Debe ingresar un NIT válido");
}
QString sin_nit_dice(const QString& ventana)
{
    return ventana == QLatin1String("FrmProyectada") ? QStringLiteral("Debe de ingresar un NIT")
                                                     : QStringLiteral("Debe seleccionar un NIT");
}
QString grabada_dice(const QString& tabla)
{
    return tabla == QLatin1String("proyectada") ? QStringLiteral("La información fue grabada con éxito")
                                                : QStringLiteral("La información fue guardada con éxito");
}

class MundoEntrada : public MundoDosEmpleados {
public:
    explicit MundoEntrada(bool con_proyectada) : MundoDosEmpleados(con_proyectada) {}
    QString primas_de(const QString& tabla, const QString& nit)
    {
        Recordset rs = e.consulta_anio(kAnio, QStringLiteral("SELECT primas_seguros AS v FROM %1 WHERE nit_sujeto = ?").arg(tabla), {nit});
        return rs.eof() ? QStringLiteral("sin fila") : texto_simple(rs.campo(QStringLiteral("v")).toDouble());
    }
};

} // namespace

class PruebaEntradaDeclaraciones : public QObject {
    Q_OBJECT
private slots:
    void lo_tecleado_sale_solo_por_no_grabar_o_limpiar_data();
    void lo_tecleado_sale_solo_por_no_grabar_o_limpiar();
    void las_teclas_adelantadas_preguntan_una_vez_data();
    void las_teclas_adelantadas_preguntan_una_vez();
};

void PruebaEntradaDeclaraciones::lo_tecleado_sale_solo_por_no_grabar_o_limpiar_data()
{
    columnas_de_ventana();
    QTest::addColumn<int>("via");
    QTest::addColumn<bool>("tecleado");
    QTest::addColumn<int>("respuesta");  // -1: no question expected
    auto fila = [](const VentanaDeclaracion& v, Via via, bool tecleado, std::optional<Respuesta> r) {
        const QString caso = QStringLiteral("%1, %2, %3")
                                 .arg(QLatin1String(nombre_via(via)), tecleado ? QStringLiteral("tecleado") : QStringLiteral("nada tecleado"),
                                      QLatin1String(nombre_respuesta(r)));
        fila_de_ventana(v, qPrintable(caso)) << int(via) << tecleado << (r ? int(*r) : -1);
    };
    for (const VentanaDeclaracion& v : kVentanas) {
        const bool vuelve_pregunta = pregunta_al_volver(QLatin1String(v.ventana));
        for (Via via : {Via::Vuelve, Via::NitNoValido, Via::NitSinCatalogo, Via::SinNitAlGrabar, Via::Eleccion, Via::Salir, Via::Cierre,
                        Via::Programa})
            fila(v, via, false, std::nullopt);
        if (vuelve_pregunta)
            for (Respuesta r : {Respuesta::Si, Respuesta::No, Respuesta::Cancelar})
                fila(v, Via::Vuelve, true, r);
        else
            fila(v, Via::Vuelve, true, std::nullopt);
        for (Via via : {Via::NitNoValido, Via::NitSinCatalogo, Via::SinNitAlGrabar})
            fila(v, via, true, std::nullopt);
        for (Respuesta r : {Respuesta::Si, Respuesta::No, Respuesta::Cancelar})
            fila(v, Via::Eleccion, true, r);
        for (Via via : {Via::Salir, Via::Cierre, Via::Programa})
            for (Respuesta r : {Respuesta::Si, Respuesta::No, Respuesta::Cancelar})
                fila(v, via, true, r);
    }
}

void PruebaEntradaDeclaraciones::lo_tecleado_sale_solo_por_no_grabar_o_limpiar()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(QString, tabla);
    QFETCH(int, via);
    QFETCH(bool, tecleado);
    QFETCH(int, respuesta);
    const Via v = Via(via);
    std::optional<Respuesta> r;
    if (respuesta >= 0)
        r = Respuesta(respuesta);
    MundoEntrada m(tabla != QLatin1String("proyectada"));
    QVERIFY(m.abre(item, ventana));
    m.elige_empleada();
    if (tecleado) {
        if (ventana == QLatin1String("FrmProyectada"))
            m.teclea("casilla21", kRentaNeta);
        m.teclea("Casilla34", kPrimas);
        m.calcula();
    }
    const QString antes = m.primas_de(tabla, kSujeto);
    const QString antes_otro = m.primas_de(tabla, kOtro);
    const QString casilla21 = m.caja("casilla21")->text();
    m.e.mensajes.olvida();
    const QPointer<QWidget> w(m.w);
    bool terminado = false;
    m.e.principal().al_terminar([&terminado] { terminado = true; });

    QStringList esperados;
    // The ways that work in the list enter it first: over typed figures, Cancelar keeps them.
    const bool entra_antes = v == Via::NitNoValido || v == Via::NitSinCatalogo || v == Via::SinNitAlGrabar || v == Via::Eleccion;
    if (entra_antes) {
        if (tecleado && pregunta_al_volver(ventana)) {
            m.e.mensajes.responde(Respuesta::Cancelar);
            esperados << kPregunta;
        }
        m.clic_en_lista();
        QTRY_VERIFY(m.nits()->hasFocus());
    }
    if (r)
        m.e.mensajes.responde(*r);
    switch (v) {
    case Via::Vuelve:
        m.clic_en_lista();
        break;
    case Via::NitNoValido:
        m.nits()->lineEdit()->selectAll();
        QTest::keyClicks(m.nits(), QStringLiteral("67"));
        QTest::keyClick(m.nits(), Qt::Key_Tab);
        atiende_eventos();
        esperados << nit_no_valido_dice(ventana);
        break;
    case Via::NitSinCatalogo:
        m.e.mensajes.responde(Respuesta::Cancelar);
        m.nits()->lineEdit()->selectAll();
        QTest::keyClicks(m.nits(), QStringLiteral("19"));
        QTest::keyClick(m.nits(), Qt::Key_Tab);
        atiende_eventos();
        esperados << QStringLiteral("El NIT ingresado no existe, desea agregarlo al catalogo?");
        if (ventana == QLatin1String("FrmActualizada"))
            esperados << QStringLiteral("Usted canceló la operación") << QStringLiteral("Debe existir una proyectada para crear una actualización");
        else
            esperados << QStringLiteral("El NIT no existe, debe ingresarlo antes al catalogo");
        break;
    case Via::SinNitAlGrabar:
        m.nits()->lineEdit()->selectAll();
        QTest::keyClick(m.nits()->lineEdit(), Qt::Key_Delete);
        // Straight from the list to Grabar.
        m.pulsa("Grabar");
        break;
    case Via::Eleccion:
        QVERIFY(elige_de_lista(m.nits(), kOtro));
        atiende_eventos();
        break;
    case Via::Salir:
        m.pulsa("Command4");
        break;
    case Via::Cierre:
        pulsa_cierre(m.w);
        break;
    case Via::Programa:
        cierra_por_el_sistema(&m.e.principal());
        break;
    }

    if (r)
        esperados << kPregunta;
    if (r == Respuesta::Si)
        esperados << grabada_dice(tabla);
    if (v == Via::SinNitAlGrabar && tecleado)
        esperados << sin_nit_dice(ventana);
    QCOMPARE(m.e.mensajes.textos(), esperados);
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());

    // The file: only Yes stores the figures typed, under the employee they were typed for.
    QCOMPARE(m.primas_de(tabla, kSujeto), r == Respuesta::Si ? kPrimas : antes);
    QCOMPARE(m.primas_de(tabla, kOtro), antes_otro);

    const bool cerrada = v == Via::Salir || v == Via::Cierre || v == Via::Programa;
    const bool perdida_permitida = r == Respuesta::Si || r == Respuesta::No;
    if (tecleado && !perdida_permitida) {
        // Kept: the window open, the figures and the employee they stand under.
        QVERIFY(w && w->isVisible());
        QVERIFY(!terminado);
        QCOMPARE(m.caja("Casilla34")->text(), kPrimas);
        QCOMPARE(m.caja("casilla21")->text(), casilla21);
        if (v != Via::SinNitAlGrabar)
            QTRY_COMPARE(m.nits()->currentText(), kSujeto);
        QCOMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana"));
        if (v != Via::SinNitAlGrabar) {
            // Still unsaved work: the list left for the income box (its NIT checked again)
            // keeps the figures, and Salir asks.
            m.e.mensajes.olvida();
            da_foco(m.caja("casilla21"));
            atiende_eventos();
            QCOMPARE(m.caja("Casilla34")->text(), kPrimas);
            m.e.mensajes.responde(Respuesta::No);
            m.pulsa("Command4");
            QCOMPARE(m.e.mensajes.textos(), QStringList{kPregunta});
        }
    } else if (cerrada) {
        QTRY_VERIFY(v == Via::Programa ? terminado : !w || !w->isVisible());
    } else if (v == Via::Eleccion) {
        // The employee chosen is the one shown.
        QTRY_COMPARE(m.caja("Casilla4")->text(), QStringLiteral("Beto"));
        QCOMPARE(m.nits()->currentText(), kOtro);
        QCOMPARE(m.caja("casilla21")->text(), kRentaOtro);
        QVERIFY(m.caja("Casilla34")->text() != kPrimas);
    } else if (tecleado) {
        QVERIFY(m.caja("Casilla34")->text() != kPrimas);
    }
    m.e.mensajes.olvida();
}

// A stored declaration loaded, figures typed and computed, the focus in box 21; then Shift+Tab,
// Tab, Shift+Tab arrive before the program serves its queue (keys typed while it is busy). The
// return to the list asks once; Cancelar keeps every figure, and they are still the work Salir
// asks about.
void PruebaEntradaDeclaraciones::las_teclas_adelantadas_preguntan_una_vez_data()
{
    columnas_de_ventana();
    fila_de_ventana(kVentanas[0]);
    fila_de_ventana(kVentanas[2]);
}

void PruebaEntradaDeclaraciones::las_teclas_adelantadas_preguntan_una_vez()
{
    QFETCH(QString, tabla);
    QFETCH(QString, ventana);
    MundoEntrada m(true);
    QVERIFY(m.abre_con_la_guardada());
    m.elige(ventana);
    m.teclea("Casilla34", kPrimas);
    m.calcula();
    QLineEdit* renta = m.caja("casilla21");
    da_foco(renta);
    atiende_eventos();
    const QString casilla21 = renta->text();
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Cancelar);

    QTest::keyClick(renta, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(m.nits()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(m.nits()->hasFocus());
    atiende_eventos();

    QCOMPARE(m.e.mensajes.textos(), QStringList{kPregunta});
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    QCOMPARE(m.caja("Casilla34")->text(), kPrimas);
    QCOMPARE(renta->text(), casilla21);
    QCOMPARE(m.nits()->currentText(), kSujeto);
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::No);
    const QPointer<QWidget> w(m.w);
    m.pulsa("Command4");
    QTRY_VERIFY(!w || !w->isVisible());
    QCOMPARE(m.e.mensajes.textos(), QStringList{kPregunta});
    QVERIFY(m.primas_de(tabla, kSujeto) != kPrimas);
    m.e.mensajes.olvida();
}

QTEST_MAIN(PruebaEntradaDeclaraciones)
#include "test_entrada_declaraciones.moc"
