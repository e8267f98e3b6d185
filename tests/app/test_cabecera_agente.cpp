#include "shell/Busquedas.h"
#include "bd/CreaBaseDatos.h"
#include "shell/ui/CajaNombre.h"
#include "tests/support/ui/MundoVentana.h"
#include <QFile>
#include <QtTest>

namespace {

const QString kAgente = QStringLiteral("1234560");
const QString kNombre = QStringLiteral("Distribuidora Quetzal, Sociedad Anónima de Capital Variable");

enum class Periodo { Anual, Mensual };

// A window that shows the agent's name: its menu item, its name, the name's box, the period it
// needs, and whether it reads the name so that a main file that cannot be read is told.
struct VentanaConNombre {
    const char* item;
    const char* ventana;
    const char* caja;
    Periodo periodo;
    bool informa;
};

const VentanaConNombre kVentanas[] = {
    {"Expatronos", "FrmAgregaExpatronos", "Nombre", Periodo::Anual, false},
    {"Proyectada", "FrmProyectada", "Casilla20", Periodo::Anual, false},
    {"Actualizaciones", "FrmActualizada", "Casilla20", Periodo::Anual, false},
    {"Definitiva", "FrmDefinitiva", "Casilla20", Periodo::Anual, false},
    {"Exp_Proyectada", "FrmExportaProyectada", "Nombre", Periodo::Anual, false},
    {"GeneraConstancias", "FrmGeneraCAsalariado", "Nombre", Periodo::Anual, false},
    {"constanciaReten", "FrmRetencionIPF", "txtnombre", Periodo::Mensual, true},
    {"cu8a", "FrmImprimeConstAsalariado", "txtnombre", Periodo::Anual, true},
    {"cu8p", "FrmImprimeConstancia", "txtnombre", Periodo::Mensual, true},
    {"anexoconstancia", "FrmAnexoConstancia", "TxtNombre", Periodo::Mensual, true},
    {"form108", "FrmGenera108", "Nombre", Periodo::Anual, false},
    {"form107", "FrmGenera107", "Nombre", Periodo::Anual, false},
    {"ResumenISR", "FrmImprimeResumen", "txt_Nombre", Periodo::Mensual, false},
    {"generaXML", "FrmGeneraXML", "txt_Nombre", Periodo::Anual, false},
};

// The program with the agent, one employee and the period the window needs; form 107 opens
// over a saved form 108.
void prepara(MundoVentana& m, Periodo periodo)
{
    m.e.agrega_agente(kAgente, kNombre);
    m.e.agrega_sujeto(QStringLiteral("5550009"), kAgente, QStringLiteral("Ana Pérez"), QStringLiteral("2010-01-01"));
    m.e.sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo) VALUES (?, ?)"),
                 {kAgente, busca_codigo_periodo(texto_periodo_anual(2010))});
    m.e.arranca();
    if (periodo == Periodo::Anual)
        m.e.periodo_anual(2010, kAgente);
    else
        m.e.periodo_mensual(2010, 3, kAgente);
}

} // namespace

Q_DECLARE_METATYPE(Periodo)

// The agent's name in every window that shows it, as the user finds it on opening the window.
class PruebaCabeceraAgente : public QObject {
    Q_OBJECT

    static void filas_de_ventanas()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<Periodo>("periodo");
        QTest::addColumn<bool>("informa");
        for (const VentanaConNombre& v : kVentanas)
            QTest::newRow(v.ventana) << QString::fromLatin1(v.item) << QString::fromLatin1(v.ventana) << QString::fromLatin1(v.caja)
                                     << v.periodo << v.informa;
    }

private slots:
    void el_nombre_se_lee_desde_su_principio_data() { filas_de_ventanas(); }
    void el_nombre_se_lee_desde_su_principio()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, caja);
        QFETCH(Periodo, periodo);
        MundoVentana m;
        prepara(m, periodo);
        QVERIFY(m.abre(item, ventana));
        auto* nombre = qobject_cast<CajaNombre*>(m.w->findChild<QLineEdit*>(caja));
        QVERIFY2(nombre, "the agent's name is not in the window's name box");
        QVERIFY(nombre->isVisible());
        nombre->grab();  // laid out and painted as the user sees it
        guarda_captura(m.w, ventana + QStringLiteral("_nombre_del_agente"));
        QCOMPARE(nombre->text(), kNombre);
        QCOMPARE(nombre->toolTip(), kNombre);
        QVERIFY(nombre->isReadOnly());
        const QString mostrado = nombre->texto_mostrado();
        // From its first characters on; a name wider than the box is cut at its end.
        QVERIFY2(mostrado.startsWith(QStringLiteral("Distribuidora Quetzal")), qPrintable(mostrado));
        QVERIFY2(mostrado == kNombre || (mostrado.endsWith(QChar(0x2026)) && kNombre.startsWith(mostrado.chopped(1))),
                 qPrintable(mostrado));
        QVERIFY(m.e.mensajes.cajas().isEmpty());
    }

    // The agent's name that cannot be read when the window opens: the whole main file, or only
    // the agent catalogue (so that nothing else the window reads on opening fails). The windows
    // that read the name through the catalogue lookup tell it at once, in one box that names
    // what failed. The others read it through the generic lookup, which answers an empty name:
    // the declarations say so in their own words, the rest go on with the empty name (and tell
    // what else they read on opening that fails).
    void un_nombre_que_no_se_lee_al_abrir_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<Periodo>("periodo");
        QTest::addColumn<bool>("informa");
        QTest::addColumn<bool>("archivo_entero");
        for (const bool archivo_entero : {true, false})
            for (const VentanaConNombre& v : kVentanas)
                QTest::addRow("%s, %s", v.ventana, archivo_entero ? "archivo principal" : "catalogo de agentes")
                    << QString::fromLatin1(v.item) << QString::fromLatin1(v.ventana) << QString::fromLatin1(v.caja) << v.periodo
                    << v.informa << archivo_entero;
    }
    void un_nombre_que_no_se_lee_al_abrir()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, caja);
        QFETCH(Periodo, periodo);
        QFETCH(bool, informa);
        QFETCH(bool, archivo_entero);
        MundoVentana m;
        prepara(m, periodo);
        QString que_fallo;
        if (archivo_entero) {
            m.e.conexiones.vacia();
            QFile archivo(m.e.carpeta_bd() + QStringLiteral("Corvalin.mdb"));
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            archivo.write(QByteArray(8192, 'x'));
            archivo.close();
            que_fallo = m.e.carpeta_bd() + QStringLiteral("Corvalin.mdb");
        } else {
            m.e.sql_principal(QStringLiteral("ALTER TABLE agente_retenedor RENAME TO agente_apartado"));
            que_fallo = QStringLiteral("agente_retenedor");
        }
        m.e.mensajes.olvida();
        QVERIFY(m.abre(item, ventana));
        QCOMPARE(m.w->findChild<QLineEdit*>(caja)->text(), QString());
        const QStringList textos = m.e.mensajes.textos();
        if (informa) {
            QCOMPARE(textos.size(), 1);
            QVERIFY2(textos.first().contains(que_fallo), qPrintable(textos.first()));
        } else if (caja == QLatin1String("Casilla20")) {
            QVERIFY2(textos.contains(QStringLiteral("Error en la carga de datos, favor intente de nuevo")), qPrintable(textos.join(u'|')));
        }
    }
};

QTEST_MAIN(PruebaCabeceraAgente)
#include "test_cabecera_agente.moc"
