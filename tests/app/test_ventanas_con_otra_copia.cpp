#include "catalogues/CAgente.h"
#include "tests/support/Filas.h"
#include "tests/support/OtraCopia.h"
#include "tests/support/ui/MundoVentana.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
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
    return QStringLiteral("Otra copia del programa eliminó este agente retenedor después de que usted lo cargó. "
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
        QCOMPARE(textos().at(1), QStringLiteral("Otra copia del programa cambió este proveedor después de que usted lo cargó. "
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
        const QString pregunta = QStringLiteral("Otra copia del programa grabó esta declaración mientras usted la ingresaba. "
                                                "¿Desea reemplazarla con lo que ve en pantalla?");
        m->e.mensajes.responde(Respuesta::No);
        m->pulsa("Grabar");
        QTRY_COMPARE(textos(), QStringList{pregunta});
        QCOMPARE(m->caja("casilla21")->text(), QStringLiteral("100000"));
        QCOMPARE(m->e.lista_anio(kAnio, QStringLiteral("SELECT CAST(renta_neta AS INTEGER) AS fila FROM actualizada")), QStringList{"777"});

        m->e.mensajes.responde(Respuesta::Si);
        m->pulsa("Grabar");
        QTRY_COMPARE(textos().size(), 3);
        QCOMPARE(textos().mid(1), (QStringList{pregunta, QStringLiteral("La información fue actualizada con éxito")}));
        QCOMPARE(m->e.lista_anio(kAnio, QStringLiteral("SELECT CAST(renta_neta AS INTEGER) AS fila FROM actualizada")),
                 QStringList{"100000"});
    }

    // A certificate another copy generated while the replace question was open: the final
    // declaration is refused as the window refuses it, its status and number kept.
    void definitivaConstanciaGeneradaEnLaPreguntaSeRechaza()
    {
        m->e.periodo_anual(2010, kAgente);
        m->e.inserta(kAnio, filas::definitiva(kSujeto, kAgente).con({{"periodo", 5}, {"renta_neta", 100000}, {"menos_retenciones_practicadas", 3000}}));
        QVERIFY(m->abre(QStringLiteral("Definitiva"), QStringLiteral("FrmDefinitiva")));
        elige_empleado(kSujeto);
        QTRY_VERIFY(m->boton("Eliminar")->isEnabled());
        m->pulsa("Calcular");
        QTRY_VERIFY(m->boton("Grabar")->isEnabled());
        m->e.mensajes.olvida();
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
