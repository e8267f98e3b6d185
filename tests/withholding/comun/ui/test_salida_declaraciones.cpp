#include "app/MDICorvalin.h"
#include "platform/ui/MensajesQt.h"
#include "tests/support/ui/RespondeCajas.h"
#include "tests/withholding/comun/ui/MundoDeclaracion.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include <QPointer>
#include <functional>
#include <optional>

// Leaving a declaration window, by Salir, by the close box of its title bar or by closing the
// program, loses no figure the user typed without asking first. The same in the projection, the
// update and the final declaration.

using namespace declaraciones;

namespace {

const QString kPregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");

// The window's way out the user takes: its Salir button, the close box of its title bar, or the
// close box of the main window, which ends the program.
void sale(MundoVentana& m, const QString& por)
{
    if (por == QLatin1String("Command4"))
        m.pulsa("Command4");
    else if (por == QLatin1String("programa"))
        cierra_por_el_sistema(&m.e.principal());
    else
        pulsa_cierre(m.w);
}

// Whether the window is left as `por` leaves it: closed, or the program ended.
bool dejada(const QPointer<QWidget>& w, const QString& por, bool terminado)
{
    return por == QLatin1String("programa") ? terminado : !w || !w->isVisible();
}

// The premiums (box 34, in the three windows) typed as a user does; `deja`: the box left with Tab.
void teclea_primas(MundoVentana& m, bool deja)
{
    if (deja) {
        m.teclea("Casilla34", QStringLiteral("500"));
        return;
    }
    da_foco(m.caja("Casilla34"));
    m.caja("Casilla34")->selectAll();
    QTest::keyClicks(m.caja("Casilla34"), QStringLiteral("500"));
}

// What the user does in the window before leaving it, and how leaving then ends.
enum class Final {
    Cerrada,    // left: the window closed or the program ended
    Grabada,    // left, once Yes has saved the figures
    Pendiente,  // Yes with a computation pending: nothing saved, the window and its figures stay
};
struct CasoSalida {
    const char* nombre;
    std::function<void(MundoDeclaracion&, const QString& ventana)> hace;
    std::optional<Respuesta> respuesta;  // the answer to the leaving question; none: nothing is asked
    Final final_;
    long long guardadas;  // the declaration's rows once left
};
const CasoSalida kCasosSalida[] = {
    {"no",
     [](MundoDeclaracion& m, const QString& v) {
         m.elige(v);
         teclea_primas(m, true);
     },
     Respuesta::No, Final::Cerrada, 0},
    {"si con calculo pendiente",
     [](MundoDeclaracion& m, const QString& v) {
         m.elige_y_calcula(v);
         teclea_primas(m, true);
     },
     Respuesta::Si, Final::Pendiente, 0},
    {"si sin dejar la casilla",
     [](MundoDeclaracion& m, const QString& v) {
         m.elige_y_calcula(v);
         teclea_primas(m, false);
     },
     Respuesta::Si, Final::Pendiente, 0},
    {"si tras calcular",
     [](MundoDeclaracion& m, const QString& v) {
         m.elige(v);
         teclea_primas(m, true);
         m.calcula();
     },
     Respuesta::Si, Final::Grabada, 1},
    // Nothing typed: the employee chosen and no more (the other cases type the projection's
    // income with her).
    {"nada tecleado", [](MundoDeclaracion& m, const QString&) { m.elige_empleada(); }, {}, Final::Cerrada, 0},
    {"tecleado y limpiado",
     [](MundoDeclaracion& m, const QString& v) {
         m.elige(v);
         teclea_primas(m, true);
         m.pulsa("Limpiar");
     },
     {}, Final::Cerrada, 0},
    // What Grabar stored is nothing to lose.
    {"grabada con Grabar",
     [](MundoDeclaracion& m, const QString& v) {
         m.elige(v);
         teclea_primas(m, true);
         m.calcula();
         m.pulsa("Grabar");
     },
     {}, Final::Cerrada, 1},
};

} // namespace

class PruebaSalidaDeclaraciones : public QObject {
    Q_OBJECT
private slots:
    void lo_tecleado_no_se_pierde_sin_preguntar_data();
    void lo_tecleado_no_se_pierde_sin_preguntar();
    void cuenta_lo_tecleado_en_cada_casilla_del_usuario_data();
    void cuenta_lo_tecleado_en_cada_casilla_del_usuario();
    void la_definitiva_conserva_sus_reglas_al_salir_data();
    void la_definitiva_conserva_sus_reglas_al_salir();
    void la_pregunta_no_se_cubre_con_la_revision_de_la_casilla_data();
    void la_pregunta_no_se_cubre_con_la_revision_de_la_casilla();
    void no_a_reemplazar_al_salir_deja_la_ventana_data();
    void no_a_reemplazar_al_salir_deja_la_ventana();
};

void PruebaSalidaDeclaraciones::lo_tecleado_no_se_pierde_sin_preguntar_data()
{
    columnas_de_ventana();
    QTest::addColumn<QString>("por");       // Command4, the close box, or the main window's (programa)
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("guardada");  // what a save says
    for (const VentanaDeclaracion& v : kVentanas) {
        const QString guardada = QLatin1String(v.tabla) == QLatin1String("proyectada") ? QStringLiteral("La información fue grabada con éxito")
                                                                         : QStringLiteral("La información fue guardada con éxito");
        for (const char* por : {"Command4", "cierre", "programa"})
            for (int c = 0; c < int(std::size(kCasosSalida)); ++c)
                fila_de_ventana(v, qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(por), QLatin1String(kCasosSalida[c].nombre))))
                    << por << c << guardada;
    }
}

void PruebaSalidaDeclaraciones::lo_tecleado_no_se_pierde_sin_preguntar()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(QString, tabla);
    QFETCH(QString, por);
    QFETCH(int, caso);
    QFETCH(QString, guardada);
    const CasoSalida& c = kCasosSalida[caso];
    MundoDeclaracion m(tabla != QLatin1String("proyectada"));
    QVERIFY(m.abre(item, ventana));
    c.hace(m, ventana);
    m.e.mensajes.olvida();
    if (c.respuesta)
        m.e.mensajes.responde(*c.respuesta);
    const QPointer<QWidget> w(m.w);
    bool terminado = false;
    m.e.principal().al_terminar([&terminado] { terminado = true; });

    sale(m, por);

    QStringList dicho;
    if (c.respuesta)
        dicho << kPregunta;
    if (c.final_ == Final::Grabada)
        dicho << guardada;
    if (c.final_ == Final::Pendiente)
        dicho << mensaje_calcular_pendiente();
    if (c.final_ == Final::Pendiente) {
        // A computation pending: nothing saved, the window and the typed figure stay.
        QCOMPARE(m.e.mensajes.textos(), dicho);
        QCOMPARE(m.e.mensajes.cajas().last().icono, Icono::Exclamacion);
        QVERIFY(w && w->isVisible());
        QVERIFY(!terminado);
        QCOMPARE(m.caja("Casilla34")->text(), QStringLiteral("500"));
        QVERIFY(!m.boton("Grabar")->isEnabled());
        QTRY_VERIFY(m.boton("Calcular")->hasFocus());
    } else {
        QTRY_VERIFY(dejada(w, por, terminado));
        QCOMPARE(m.e.mensajes.textos(), dicho);
    }
    if (c.respuesta) {
        // Every way out offers a way back, Cancelar, that keeps the window open.
        QCOMPARE(m.e.mensajes.cajas().first().botones, Botones::SiNoCancelar);
        QCOMPARE(m.e.mensajes.cajas().first().icono, Icono::Ninguno);
        QCOMPARE(m.e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
    }
    QCOMPARE(m.guardadas(tabla), c.guardadas);
    if (c.guardadas)
        QCOMPARE(m.guardado(tabla, QStringLiteral("primas_seguros")).toDouble(), 500.0);
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    m.e.mensajes.olvida();
}

// Whatever the user types or chooses that the declaration stores counts, each kind of box, left
// or not; a former employer's NIT, which only opens the catalogue's form, does not.
void PruebaSalidaDeclaraciones::cuenta_lo_tecleado_en_cada_casilla_del_usuario_data()
{
    columnas_de_ventana();
    QTest::addColumn<QString>("casilla");
    QTest::addColumn<QString>("texto");  // for a list, the item chosen
    QTest::addColumn<bool>("pregunta");
    for (const VentanaDeclaracion& v : kVentanas) {
        fila_de_ventana(v, "nombre de otro patrono") << "Casilla23" << "Otra Empresa" << true;
        fila_de_ventana(v, "NIT de otro patrono") << "Casilla22" << "19" << true;
        fila_de_ventana(v, "renta de otro patrono") << "casilla24" << "100" << true;
        fila_de_ventana(v, "NIT de un expatrono") << "txt_nitex2" << "27" << false;
    }
    fila_de_ventana(kVentanas[1], "mes") << "cmb_meses" << "Abril" << true;
    fila_de_ventana(kVentanas[2], "otros creditos") << "Casilla50" << "600" << true;
}

void PruebaSalidaDeclaraciones::cuenta_lo_tecleado_en_cada_casilla_del_usuario()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(QString, tabla);
    QFETCH(QString, casilla);
    QFETCH(QString, texto);
    QFETCH(bool, pregunta);
    MundoDeclaracion m(tabla != QLatin1String("proyectada"));
    QVERIFY(m.abre(item, ventana));
    m.elige_empleada();
    if (auto* lista = m.w->findChild<QComboBox*>(casilla)) {
        QVERIFY(elige_de_lista(lista, texto));
    } else {
        da_foco(m.caja(qPrintable(casilla)));
        QTest::keyClicks(m.caja(qPrintable(casilla)), texto);
    }
    m.e.mensajes.olvida();
    if (pregunta)
        m.e.mensajes.responde(Respuesta::No);
    const QPointer<QWidget> w(m.w);

    m.pulsa("Command4");

    QTRY_VERIFY(!w || !w->isVisible());
    QCOMPARE(m.e.mensajes.textos(), pregunta ? QStringList(kPregunta) : QStringList());
    QCOMPARE(m.guardadas(tabla), 0LL);
}

// The final declaration asks also when it was computed and not saved, nothing typed since, and
// asks for box 52 before anything else once the user has said Yes.
void PruebaSalidaDeclaraciones::la_definitiva_conserva_sus_reglas_al_salir_data()
{
    QTest::addColumn<QString>("por");
    QTest::addColumn<QString>("caso");
    for (const char* por : {"Command4", "cierre", "programa"}) {
        QTest::addRow("%s, calculada y no grabada, no", por) << por << "calculada";
        QTest::addRow("%s, sin retenciones y calculo pendiente, si", por) << por << "sin retenciones";
    }
}

void PruebaSalidaDeclaraciones::la_definitiva_conserva_sus_reglas_al_salir()
{
    QFETCH(QString, por);
    QFETCH(QString, caso);
    MundoDeclaracion m(true);
    QVERIFY(m.abre(QStringLiteral("Definitiva"), QStringLiteral("FrmDefinitiva")));
    m.elige_y_calcula(QStringLiteral("FrmDefinitiva"));
    const bool calculada = caso == QLatin1String("calculada");
    if (!calculada)
        m.teclea("Casilla52", QString());
    m.e.mensajes.olvida();
    m.e.mensajes.responde(calculada ? Respuesta::No : Respuesta::Si);
    const QPointer<QWidget> w(m.w);
    bool terminado = false;
    m.e.principal().al_terminar([&terminado] { terminado = true; });

    sale(m, por);

    if (calculada) {
        QTRY_VERIFY(dejada(w, por, terminado));
        QCOMPARE(m.e.mensajes.textos(), QStringList{kPregunta});
    } else {
        QCOMPARE(m.e.mensajes.textos(), (QStringList{kPregunta, "Debe Ingresar Menos retenciones al impuesto practicadas"}));
        QCOMPARE(m.e.mensajes.cajas().last().icono, Icono::Critico);
        QVERIFY(w && w->isVisible());
        QVERIFY(!terminado);
        QTRY_VERIFY(m.caja("Casilla52")->hasFocus());
        QCOMPARE(m.caja("casilla21")->text(), QStringLiteral("80000"));
    }
    QCOMPARE(m.guardadas(QStringLiteral("definitiva")), 0LL);
    m.e.mensajes.olvida();
}

// With the program's real boxes: Salir clicked straight from a box holding no number. The
// question comes up while that box's check waits; answered No, the window closes without the
// check's box ever showing over the question.
void PruebaSalidaDeclaraciones::la_pregunta_no_se_cubre_con_la_revision_de_la_casilla_data()
{
    una_fila_por_ventana();
}

void PruebaSalidaDeclaraciones::la_pregunta_no_se_cubre_con_la_revision_de_la_casilla()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(QString, tabla);
    MundoDeclaracion m(tabla != QLatin1String("proyectada"));
    QVERIFY(m.abre(item, ventana));
    m.elige(ventana);
    da_foco(m.caja("Casilla34"));
    m.caja("Casilla34")->selectAll();
    QTest::keyClicks(m.caja("Casilla34"), QStringLiteral("1a"));
    MensajesQt reales;
    m.e.contexto.mensajes = &reales;
    const QPointer<QWidget> w(m.w);
    {
        // No to the question, the only box that comes (Escape there would be Cancelar).
        RespondeCajas usuario(QMessageBox::No);
        m.pulsa("Command4");
        QTRY_VERIFY(!w || !w->isVisible());
        QCOMPARE(usuario.textos, QStringList{kPregunta});
    }
    m.e.contexto.mensajes = &m.e.mensajes;
    QCOMPARE(m.guardadas(tabla), 0LL);
}

// Yes to the leaving question over a stored declaration loaded and changed, then No to replacing
// it: the way out is given up, the window keeps what was typed, and the stored declaration stays
// as it was. The figures are still the work Salir asks about.
void PruebaSalidaDeclaraciones::no_a_reemplazar_al_salir_deja_la_ventana_data()
{
    columnas_de_ventana();
    QTest::addColumn<QString>("por");
    QTest::addColumn<QString>("reemplazo");
    for (const char* por : {"Command4", "cierre", "programa"}) {
        fila_de_ventana(kVentanas[0], por) << por
                                           << "La declaración ya existe! Desea modificarla?\nesto eliminará su actualización y definitiva si tuviera...";
        fila_de_ventana(kVentanas[2], por) << por << "La declaración ya existe!\nDesea modificarla?";
    }
}

void PruebaSalidaDeclaraciones::no_a_reemplazar_al_salir_deja_la_ventana()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(QString, tabla);
    QFETCH(QString, por);
    QFETCH(QString, reemplazo);
    MundoDeclaracion m(true);
    if (tabla == QLatin1String("definitiva"))
        m.e.inserta(kAnio, filas::definitiva(kSujeto, kAgente)
                               .con({{"periodo", kCodigoPeriodo}, {"renta_neta", 80000}, {"menos_retenciones_practicadas", 3000}}));
    QVERIFY(m.abre(item, ventana));
    m.elige(ventana);
    QTRY_VERIFY(m.boton("Eliminar")->isEnabled());
    teclea_primas(m, true);
    m.calcula();
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Si);
    m.e.mensajes.responde(Respuesta::No);
    const QPointer<QWidget> w(m.w);
    bool terminado = false;
    m.e.principal().al_terminar([&terminado] { terminado = true; });

    sale(m, por);

    QCOMPARE(m.e.mensajes.textos(), (QStringList{kPregunta, reemplazo}));
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    QVERIFY(w && w->isVisible());
    QVERIFY(!terminado);
    QCOMPARE(m.caja("Casilla34")->text(), QStringLiteral("500"));
    QCOMPARE(m.lista("Casilla3")->currentText(), kSujeto);
    QVERIFY(m.guardado(tabla, QStringLiteral("primas_seguros")).toDouble() != 500.0);

    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::No);
    m.pulsa("Command4");
    QTRY_VERIFY(!w || !w->isVisible());
    QCOMPARE(m.e.mensajes.textos(), QStringList{kPregunta});
}

QTEST_MAIN(PruebaSalidaDeclaraciones)
#include "test_salida_declaraciones.moc"
