#include "catalogues/CAgente.h"
#include "printing/CImprimeDeclaracion.h"
#include "tests/support/Filas.h"
#include "tests/support/OtraCopia.h"
#include "tests/support/ui/MundoVentana.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

// The entry windows' saves while another copy of the program, on the same folder, stores,
// changes or deletes what the window loaded: the window asks, Sí writes what it shows, No keeps
// everything on screen and writes nothing; a final declaration certified meanwhile is refused.
// Checked on disk.

namespace {

const QString kAnio = QStringLiteral("10");
const QString kAgente = QStringLiteral("124");
const QString kSujeto = QStringLiteral("6K");

QString cambio_agente()
{
    return QStringLiteral("Este agente retenedor se eliminó después de que usted lo cargó. "
                          "¿Desea grabarlo de nuevo con lo que ve en pantalla?");
}

} // namespace

class PruebaVentanasConOtraCopia : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;
    QStringList textos() const { return m->e.mensajes.textos(); }
    QString nombres_principal(const QString& sql) const
    {
        QStringList r;
        for (Recordset rs = m->e.consulta_principal(sql); !rs.eof(); rs.siguiente())
            r << rs.campo(0).toString();
        return r.join(u',');
    }
    void elige_empleado(const QString& nit)
    {
        QComboBox* lista = m->lista("Casilla3");
        lista->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(lista->hasFocus());
        lista->lineEdit()->selectAll();
        QTest::keyClicks(lista, nit);
        QTest::keyClick(lista, Qt::Key_Tab);
        QTRY_VERIFY(!lista->hasFocus());
        atiende_eventos();
    }

    // The employee's stored final declaration in its window, `antes` done once it is loaded, then
    // computed again so that Grabar is enabled; the boxes so far forgotten.
    void abre_definitiva_guardada(const std::function<void()>& antes)
    {
        m->e.periodo_anual(2010, kAgente);
        m->e.inserta(kAnio, filas::definitiva(kSujeto, kAgente).con({{"periodo", 5}, {"renta_neta", 100000}, {"menos_retenciones_practicadas", 3000}}));
        QVERIFY(m->abre(QStringLiteral("Definitiva"), QStringLiteral("FrmDefinitiva")));
        elige_empleado(kSujeto);
        QTRY_VERIFY(m->boton("Eliminar")->isEnabled());
        antes();
        m->pulsa("Calcular");
        QTRY_VERIFY(m->boton("Grabar")->isEnabled());
        m->e.mensajes.olvida();
    }

    // After the update window's No: a second Grabar asks again, and Sí stores the figures on screen.
    void si_graba_la_actualizada(const QString& pregunta, const QString& exito)
    {
        m->e.mensajes.responde(Respuesta::Si);
        m->pulsa("Grabar");
        QTRY_COMPARE(textos().size(), 3);
        QCOMPARE(textos().mid(1), (QStringList{pregunta, exito}));
        QCOMPARE(m->e.lista_anio(kAnio, QStringLiteral("SELECT CAST(renta_neta AS INTEGER) AS fila FROM actualizada")),
                 QStringList{"100000"});
    }

private slots:
    void init()
    {
        m = std::make_unique<MundoVentana>();
        m->e.agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
        m->e.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2009-05-01"));
        m->e.inserta(kAnio, filas::proyectada_calculada(kSujeto, kAgente));
        for (int mes = 1; mes <= 12; ++mes)
            m->e.inserta(kAnio, filas::retencion_mes(kAgente, kSujeto, mes, 250));
        m->e.arranca();
    }
    void cleanup() { m.reset(); }

    // An agent deleted by another copy after the window loaded it: Grabar asks, and Sí stores
    // what the window shows, told as stored only once it is.
    void agenteEliminadoMientrasTantoSeGrabaDeNuevoConSi()
    {
        QVERIFY(inserta_agente(Agente{QStringLiteral("19"), QStringLiteral("Inicial"), QStringLiteral("Calle"), QStringLiteral("1"), QString(),
                                      QStringLiteral("4"), QString(), QStringLiteral("Mixco"), QStringLiteral("Guatemala"),
                                      QStringLiteral("5555"), QString(), QString(), QString()}) == AgenteGrabado);
        QVERIFY(m->abre(QStringLiteral("AgenteRetenedor"), QStringLiteral("FrmAgente")));
        teclea_y_sale(m->lista("Nit"), QStringLiteral("19"));
        QTRY_COMPARE(m->caja("TxtApe")->text(), QStringLiteral("Inicial"));
        sustituye_y_sale(m->caja("TxtApe"), QStringLiteral("Pantalla"));
        OtraCopia otra(m->e.archivo_principal(), TipoArchivoBD::Principal);
        otra.cambia([](Conexion& cn) { cn.ejecuta({QStringLiteral("DELETE FROM agente_retenedor WHERE nit_agente = '19'"), {}}); });
        m->e.mensajes.responde(Respuesta::Si);
        m->pulsa("Grabar");
        QTRY_COMPARE(textos().size(), 2);
        QCOMPARE(textos(), (QStringList{cambio_agente(), QStringLiteral("Agente Ingresado Satisfactoriamente!")}));
        QCOMPARE(nombres_principal(QStringLiteral("SELECT nombre_agente FROM agente_retenedor WHERE nit_agente = '19'")),
                 QStringLiteral("Pantalla"));
    }

    // A supplier another copy renamed while the leaving question was open: Sí to saving asks
    // about the other copy's change, and No keeps the window open with what was typed.
    void proveedorCambiadoEnLaPreguntaDeSalidaSeConservaConNo()
    {
        m->e.periodo_mensual(2010, 3, kAgente);
        m->e.inserta(filas::proveedor(QStringLiteral("6K"), kAgente, QStringLiteral("Inicial")));
        QVERIFY(m->abre(QStringLiteral("Proveedores"), QStringLiteral("FrmProveedor")));
        teclea_y_sale(m->lista("Nit"), QStringLiteral("6K"));
        QTRY_COMPARE(m->caja("txtnombre")->text(), QStringLiteral("Inicial"));
        sustituye_y_sale(m->caja("txtnombre"), QStringLiteral("Pantalla"));
        OtraCopia otra(m->e.archivo_principal(), TipoArchivoBD::Principal);
        m->e.mensajes.responde(Respuesta::Si, [&] {
            otra.cambia([](Conexion& cn) { cn.ejecuta({QStringLiteral("UPDATE proveedor SET nombre_proveedor = 'Ajeno'"), {}}); });
        });
        m->e.mensajes.responde(Respuesta::No);
        m->pulsa("Command4");
        QTRY_COMPARE(textos().size(), 2);
        QCOMPARE(textos().at(1), QStringLiteral("Este proveedor cambió después de que usted lo cargó. "
                                                "¿Desea reemplazarlo con lo que ve en pantalla?"));
        atiende_eventos();
        QVERIFY(m->e.ventana(QStringLiteral("FrmProveedor")));
        QCOMPARE(m->caja("txtnombre")->text(), QStringLiteral("Pantalla"));
        QCOMPARE(nombres_principal(QStringLiteral("SELECT nombre_proveedor FROM proveedor")), QStringLiteral("Ajeno"));
    }

    // An update another copy stored while this window computed one from the projection: Grabar
    // asks; No writes nothing and keeps the figures, a second Grabar asks again and Sí stores them.
    void actualizadaGrabadaPorOtraCopiaPregunta()
    {
        m->e.periodo_anual(2010, kAgente);
        QVERIFY(m->abre(QStringLiteral("Actualizaciones"), QStringLiteral("FrmActualizada")));
        elige_empleado(kSujeto);
        QTRY_COMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        m->pulsa("Calcular");
        QTRY_VERIFY(m->boton("Grabar")->isEnabled());
        m->e.mensajes.olvida();
        OtraCopia otra(m->e.archivo_anio(kAnio));
        otra.cambia([](Conexion& cn) {
            filas::actualizada(kSujeto, kAgente).con({{"periodo", 5}, {"renta_neta", 777}}).inserta_en(cn);
        });
        const QString pregunta = QStringLiteral("Esta declaración se grabó mientras usted la ingresaba. "
                                                "¿Desea reemplazarla con lo que ve en pantalla?");
        m->e.mensajes.responde(Respuesta::No);
        m->pulsa("Grabar");
        QTRY_COMPARE(textos(), QStringList{pregunta});
        QCOMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        QCOMPARE(m->e.lista_anio(kAnio, QStringLiteral("SELECT CAST(renta_neta AS INTEGER) AS fila FROM actualizada")), QStringList{"777"});

        si_graba_la_actualizada(pregunta, QStringLiteral("La información fue actualizada con éxito"));
    }

    // An update computed from the projection and the plan, both changed by another copy before
    // Grabar: the window asks about what its figures came from; No writes nothing in either file
    // and keeps the figures, and Sí then stores them.
    void actualizadaConProyectadaYPlanCambiadosPregunta()
    {
        m->e.periodo_anual(2010, kAgente);
        QVERIFY(m->abre(QStringLiteral("Actualizaciones"), QStringLiteral("FrmActualizada")));
        elige_empleado(kSujeto);
        QTRY_COMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        m->caja("Casilla22")->setText(QStringLiteral("5-5"));
        m->caja("Casilla23")->setText(QStringLiteral("Otra S.A."));
        m->caja("casilla24")->setText(QStringLiteral("1000"));
        m->pulsa("Calcular");
        QTRY_VERIFY(m->boton("Grabar")->isEnabled());
        m->e.mensajes.olvida();
        OtraCopia otra(m->e.archivo_anio(kAnio));
        otra.cambia([](Conexion& cn) {
            cn.ejecuta({QStringLiteral("UPDATE proyectada SET renta_neta = 999"), {}});
            cn.ejecuta({QStringLiteral("UPDATE retenciones SET retencion_mensual = 80"), {}});
        });
        const QString pregunta = QStringLiteral("La proyectada o las retenciones mensuales de las que se calculó esta declaración "
                                                "cambiaron después de que usted la cargó. ¿Desea grabarla con lo que ve en pantalla?");
        const auto plan = [&] {
            return m->e.lista_anio(kAnio, QStringLiteral("SELECT CAST(retencion_mensual AS INTEGER) AS fila FROM retenciones ORDER BY mes"));
        };
        m->e.mensajes.responde(Respuesta::No);
        m->pulsa("Grabar");
        QTRY_COMPARE(textos(), QStringList{pregunta});
        QCOMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        QCOMPARE(m->e.cuenta_anio(kAnio, QStringLiteral("actualizada")), 0);
        QCOMPARE(plan(), QStringList(12, QStringLiteral("80")));
        QCOMPARE(nombres_principal(QStringLiteral("SELECT nombre_patrono FROM otro_patrono WHERE nit_otro_patrono = '5-5'")), QString());

        si_graba_la_actualizada(pregunta, QStringLiteral("La información fue guardada con éxito"));
        QCOMPARE(nombres_principal(QStringLiteral("SELECT nombre_patrono FROM otro_patrono WHERE nit_otro_patrono = '5-5'")),
                 QStringLiteral("Otra S.A."));
    }

    // A final declaration printed while its window holds it (the print stores its form number in
    // the row): Grabar asks only its own question.
    void definitivaImpresaSeGrabaSinOtraPregunta()
    {
        abre_definitiva_guardada([] { graba_numero_formulario(kSujeto, 4242, TipoDeclaracion::Definitiva, kAnio); });
        m->e.mensajes.responde(Respuesta::Si);
        m->pulsa("Grabar");
        QTRY_COMPARE(textos().size(), 2);
        QCOMPARE(textos(), (QStringList{QStringLiteral("La declaración ya existe!\nDesea modificarla?"),
                                        QStringLiteral("La información fue guardada con éxito")}));
    }

    // A certificate another copy generated while the replace question was open: the final
    // declaration is refused as the window refuses it, its status and number kept.
    void definitivaConstanciaGeneradaEnLaPreguntaSeRechaza()
    {
        abre_definitiva_guardada([] {});
        OtraCopia otra(m->e.archivo_anio(kAnio));
        m->e.mensajes.responde(Respuesta::Si, [&] {
            otra.cambia([](Conexion& cn) {
                cn.ejecuta({QStringLiteral("UPDATE definitiva SET status = 'G', NoFormulario = 4242"), {}});
            });
        });
        m->pulsa("Grabar");
        QTRY_COMPARE(textos().size(), 2);
        QCOMPARE(textos(), (QStringList{QStringLiteral("La declaración ya existe!\nDesea modificarla?"),
                                        QStringLiteral("Ya fue generada una constancia de retención para esta definitiva, \n"
                                                       "la información ya no puede modificarse. \n"
                                                       "Para poder modificar debe Eliminar la declaracion Definitiva y rehacerla.")}));
        QCOMPARE(m->e.lista_anio(kAnio, QStringLiteral("SELECT status || ' ' || CAST(NoFormulario AS INTEGER) AS fila FROM definitiva")),
                 QStringList{"G 4242"});
    }
};

QTEST_MAIN(PruebaVentanasConOtraCopia)
#include "test_ventanas_con_otra_copia.moc"
