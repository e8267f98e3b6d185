#include "shell/Busquedas.h"
#include "bd/CreaBaseDatos.h"
#include "platform/ExplicaErrorBD.h"
#include "shell/ui/CajaNombre.h"
#include "tests/support/FallasDisco.h"
#include "tests/support/ui/MundoVentana.h"
#include <QFile>
#include <QtTest>
#include <optional>
#include <sqlite3.h>

namespace {

const QString kAgente = QStringLiteral("1234560");
const QString kNombre = QStringLiteral("Distribuidora Quetzal, Sociedad Anónima de Capital Variable");

enum class Periodo { Anual, Mensual };

// A window that shows the agent's name: its menu item, its name, the name's box, the period it
// needs, and whether it answers an empty name in its own words (the declarations).
struct VentanaConNombre {
    const char* item;
    const char* ventana;
    const char* caja;
    Periodo periodo;
    bool dice_nombre_vacio;
};

const VentanaConNombre kVentanas[] = {
    {"Expatronos", "FrmAgregaExpatronos", "Nombre", Periodo::Anual, false},
    {"Proyectada", "FrmProyectada", "Casilla20", Periodo::Anual, true},
    {"Actualizaciones", "FrmActualizada", "Casilla20", Periodo::Anual, true},
    {"Definitiva", "FrmDefinitiva", "Casilla20", Periodo::Anual, true},
    {"Exp_Proyectada", "FrmExportaProyectada", "Nombre", Periodo::Anual, false},
    {"GeneraConstancias", "FrmGeneraCAsalariado", "Nombre", Periodo::Anual, false},
    {"constanciaReten", "FrmRetencionIPF", "txtnombre", Periodo::Mensual, false},
    {"cu8a", "FrmImprimeConstAsalariado", "txtnombre", Periodo::Anual, false},
    {"cu8p", "FrmImprimeConstancia", "txtnombre", Periodo::Mensual, false},
    {"anexoconstancia", "FrmAnexoConstancia", "TxtNombre", Periodo::Mensual, false},
    {"form108", "FrmGenera108", "Nombre", Periodo::Anual, false},
    {"form107", "FrmGenera107", "Nombre", Periodo::Anual, false},
    {"ResumenISR", "FrmImprimeResumen", "txt_Nombre", Periodo::Mensual, false},
    {"generaXML", "FrmGeneraXML", "txt_Nombre", Periodo::Anual, false},
};

// What keeps the agent's name from the window as it opens: the whole main file is not a database
// of the program, there is no permission to read it, only the agent catalogue cannot be read (so
// that nothing else the window reads on opening fails), the main file is gone, or the file is
// read and holds no such agent.
enum class SinNombre { ArchivoIlegible, ArchivoSinPermiso, CatalogoIlegible, ArchivoAusente, AgenteAusente };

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
Q_DECLARE_METATYPE(SinNombre)

// The agent's name in every window that shows it, as the user finds it on opening the window.
class PruebaCabeceraAgente : public QObject {
    Q_OBJECT

    static void filas_de_ventanas()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<Periodo>("periodo");
        for (const VentanaConNombre& v : kVentanas)
            QTest::newRow(v.ventana) << QString::fromLatin1(v.item) << QString::fromLatin1(v.ventana) << QString::fromLatin1(v.caja)
                                     << v.periodo;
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
        auto* nombre = qobject_cast<CajaNombre*>(m.c<QLineEdit>(caja));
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

    // The agent's name that cannot be read when the window opens is told at once, in one box with
    // the failure's description; a failure that other reads on opening meet too is told no second
    // time. The declarations, whose employee list fails first with a whole file that cannot be
    // read, say that in their own words with the description after them, and nothing more: their
    // text for an empty name comes only when the agent is truly not there.
    void un_nombre_que_no_se_lee_al_abrir_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("caja");
        QTest::addColumn<Periodo>("periodo");
        QTest::addColumn<bool>("dice_nombre_vacio");
        QTest::addColumn<SinNombre>("sin_nombre");
        const std::pair<SinNombre, const char*> casos[] = {{SinNombre::ArchivoIlegible, "archivo principal ilegible"},
                                                          {SinNombre::ArchivoSinPermiso, "archivo principal sin permiso"},
                                                          {SinNombre::CatalogoIlegible, "catalogo de agentes ilegible"},
                                                          {SinNombre::ArchivoAusente, "archivo principal ausente"},
                                                          {SinNombre::AgenteAusente, "agente ausente"}};
        for (const auto& [sin_nombre, caso] : casos)
            for (const VentanaConNombre& v : kVentanas)
                QTest::addRow("%s, %s", v.ventana, caso) << QString::fromLatin1(v.item) << QString::fromLatin1(v.ventana)
                                                         << QString::fromLatin1(v.caja) << v.periodo << v.dice_nombre_vacio
                                                         << sin_nombre;
    }
    void un_nombre_que_no_se_lee_al_abrir()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, caja);
        QFETCH(Periodo, periodo);
        QFETCH(bool, dice_nombre_vacio);
        QFETCH(SinNombre, sin_nombre);
        MundoVentana m;
        prepara(m, periodo);
        const QString principal = m.e.carpeta_bd() + QStringLiteral("Corvalin.mdb");
        const QString lista = QStringLiteral("Se produjo un error en la carga de los datos");
        const QString nombre_vacio = QStringLiteral("Error en la carga de datos, favor intente de nuevo");
        QString falla;
        QStringList declaracion;  // the boxes of a declaration window
        std::optional<SinAcceso> sin_acceso;
        switch (sin_nombre) {
        case SinNombre::ArchivoIlegible: {
            m.e.conexiones.vacia();
            QFile archivo(principal);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
            archivo.write(QByteArray(8192, 'x'));
            archivo.close();
            falla = QStringLiteral("La clave de la base de datos no es correcta o el archivo %1 no es una base de datos de Corvalin")
                        .arg(principal);
            declaracion = {lista + QStringLiteral("\n\n") + falla};
            break;
        }
        case SinNombre::ArchivoSinPermiso:
            m.e.conexiones.vacia();
            sin_acceso.emplace(principal);
            if (!sin_acceso->vigente())
                QSKIP("este sistema no deja el archivo sin permiso de lectura");
            falla = describe_falla_bd(FallaArchivoBD::Ilegible, principal, SQLITE_CANTOPEN);
            declaracion = {lista + QStringLiteral("\n\n") + falla};
            break;
        case SinNombre::CatalogoIlegible:
            m.e.sql_principal(QStringLiteral("ALTER TABLE agente_retenedor RENAME TO agente_apartado"));
            falla = falta_tabla(principal);
            declaracion = {falla};
            break;
        case SinNombre::ArchivoAusente:
            m.e.conexiones.vacia();
            QVERIFY(QFile::remove(principal));
            falla = explica_falla_bd(FallaArchivoBD::NoExiste, principal);
            declaracion = {lista + QStringLiteral("\n\n") + falla};
            break;
        case SinNombre::AgenteAusente:
            m.e.sql_principal(QStringLiteral("DELETE FROM agente_retenedor"));
            declaracion = {nombre_vacio};
            break;
        }
        m.e.mensajes.olvida();
        QVERIFY(m.abre(item, ventana));
        sin_acceso.reset();
        QCOMPARE(m.c<QLineEdit>(caja)->text(), QString());
        QStringList esperadas;
        if (dice_nombre_vacio)
            esperadas = declaracion;
        else if (!falla.isEmpty())
            esperadas = {falla};
        QCOMPARE(m.e.mensajes.textos(), esperadas);
        for (const MensajesGuion::Caja& c : m.e.mensajes.cajas())
            QCOMPARE(c.icono, c.texto.startsWith(lista) || c.texto.startsWith(nombre_vacio) ? Icono::Critico : Icono::Ninguno);
        QVERIFY(m.w->isVisible());
    }

    // Genera Constancias over a main file it may not read goes on with what it knows without the
    // file, the period's dates and the agent's NIT, the name left empty; its one box says the
    // file cannot be read and what to do, in Spanish, and speaks neither of saving nor of a
    // read-only file.
    void genera_constancias_sin_permiso_sobre_el_principal()
    {
        MundoVentana m;
        prepara(m, Periodo::Anual);
        const QString principal = m.e.carpeta_bd() + QStringLiteral("Corvalin.mdb");
        m.e.conexiones.vacia();
        m.e.mensajes.olvida();
        {
            SinAcceso sin_acceso(principal);
            if (!sin_acceso.vigente())
                QSKIP("este sistema no deja el archivo sin permiso de lectura");
            QVERIFY(m.abre(QStringLiteral("GeneraConstancias"), QStringLiteral("FrmGeneraCAsalariado")));
        }
        QCOMPARE(m.c<QLineEdit>("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(m.c<QLineEdit>("TxtAl")->text(), QStringLiteral("31/12/2010"));
        QCOMPARE(m.c<QLineEdit>("TxtNit")->text(), kAgente);
        QCOMPARE(m.c<QLineEdit>("Nombre")->text(), QString());
        QCOMPARE(m.e.mensajes.textos().size(), 1);
        const QString caja = m.e.mensajes.textos().first();
        QCOMPARE(caja, QStringLiteral("No se puede leer el archivo de base de datos %1: no hay permiso para leerlo. Dé permiso de "
                                      "lectura y escritura al archivo y a su carpeta, o elija otra carpeta de base de datos en "
                                      "Archivo, Ubicación Base de Datos.\n\nDetalle: no se pudo abrir o crear un archivo de la "
                                      "base de datos (código 14).")
                           .arg(principal));
        QVERIFY(!caja.contains(QStringLiteral("solo lectura")));
        QVERIFY(!caja.contains(QStringLiteral("guardar"), Qt::CaseInsensitive));
    }
};

QTEST_MAIN(PruebaCabeceraAgente)
#include "test_cabecera_agente.moc"
