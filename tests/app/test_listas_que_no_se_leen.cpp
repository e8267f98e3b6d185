#include "app/MDICorvalin.h"
#include "platform/Mensajes.h"
#include "tests/support/Filas.h"
#include "tests/support/FilasDeCasos.h"
#include "tests/support/ui/MundoVentana.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <utility>

// A list a window reads again while the user works (a NIT list as its box gets the focus, a grid
// after a save) that cannot be read is told, and the list keeps what it showed: it never looks
// as if the agent had no employees or no ranges.

namespace {

const QString kAgente = QStringLiteral("124");

// Gives `caja` the focus as the user does, coming back to it with Shift+Tab from `antes`.
void vuelve_a(QWidget* antes, QWidget* caja)
{
    antes->setFocus(Qt::TabFocusReason);
    caja->setFocus(Qt::BacktabFocusReason);
    atiende_eventos();
}

QStringList filas_de(const QTableWidget* grid)
{
    QStringList filas;
    for (int f = 0; f < grid->rowCount(); ++f) {
        QStringList celdas;
        for (int c = 0; c < grid->columnCount(); ++c)
            celdas << (grid->item(f, c) ? grid->item(f, c)->text() : QString());
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}

// The boxes as they are, but the first time `texto` shows `alcanza` runs first: what a save's
// box lets happen between the save and what the window does after it.
struct CajasQueAlcanzan : Mensajes {
    MensajesGuion& guion;
    QString texto;
    std::function<void()> alcanza;
    CajasQueAlcanzan(MensajesGuion& g, QString t, std::function<void()> a) : guion(g), texto(std::move(t)), alcanza(std::move(a)) {}
    Respuesta muestra(const QString& t, const QString& titulo, Icono icono, Botones botones) override
    {
        if (t == texto && alcanza)
            std::exchange(alcanza, nullptr)();
        return guion.muestra(t, titulo, icono, botones);
    }
};

// A NIT list: what it shows, and the user coming back to its box from `desde` with Shift+Tab,
// which reads the list again.
std::function<QStringList(MundoVentana&)> nits_de(const char* lista)
{
    return [lista](MundoVentana& m) { return elementos(m.lista(lista)); };
}
std::function<void(MundoVentana&, const std::function<void()>&)> vuelve_desde(const char* desde, const char* lista)
{
    return [desde, lista](MundoVentana& m, const std::function<void()>& aparta) {
        aparta();
        vuelve_a(m.c(desde), m.lista(lista));
    };
}

// A window's list: the program it opens in, how the user gets it read, what it shows, and the
// gesture that reads it again; `aparta` puts its table out of reach at the moment the gesture
// would read it.
struct ListaDeVentana {
    const char* nombre;
    const char* item;
    const char* ventana;
    const char* tabla;  // the main file's table the list is read from
    std::function<void(MundoVentana&)> prepara;
    std::function<void(MundoVentana&)> muestra;
    std::function<QStringList(MundoVentana&)> lista;
    int elementos;  // what the list shows once read
    std::function<void(MundoVentana&, const std::function<void()>& aparta)> relee;
    QStringList antes;  // what the window says before the failure (a save's box)
    int filas;          // the table's rows once it is back: what was stored stays, and a save stored
};

const ListaDeVentana kListas[] = {
    {"NIT del catalogo de empleados", "SujetoRetencion", "FrmAsalariado", "sujeto_retencion",
     [](MundoVentana& m) {
         m.e.agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("Ana"), QStringLiteral("2010-01-01"));
         m.e.agrega_sujeto(QStringLiteral("7"), kAgente, QStringLiteral("Beto"), QStringLiteral("2010-01-01"));
         m.e.arranca();
         m.e.periodo_anual(2010, kAgente);
     },
     // The list is read as its empty box gets the focus.
     [](MundoVentana& m) { vuelve_a(m.caja("txt_Nombre"), m.lista("Nit")); }, nits_de("Nit"), 2, vuelve_desde("txt_Nombre", "Nit"),
     {}, 2},
    {"NIT de la impresion de declaraciones", "declaracionpatrono", "FrmImprimeDeclaracion", "sujeto_retencion",
     [](MundoVentana& m) {
         m.e.agrega_agente(QStringLiteral("27"), QStringLiteral("Patrono Dos"));
         m.e.agrega_sujeto(QStringLiteral("6K"), kAgente, QStringLiteral("Ana Pérez"), QStringLiteral("2009-01-01"));
         m.e.agrega_sujeto(QStringLiteral("35"), kAgente, QStringLiteral("Bruno Díaz"), QStringLiteral("2009-01-01"));
         m.e.agrega_sujeto(QStringLiteral("19"), QStringLiteral("27"), QStringLiteral("De otro agente"), QStringLiteral("2009-01-01"));
         m.e.arranca();
         m.e.periodo_anual(2010, kAgente);
     },
     // The NIT box has the focus as the window opens, and reads its list then.
     [](MundoVentana& m) { QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m.lista("txt_nit"))); },
     nits_de("txt_nit"), 2, vuelve_desde("Cmb_periodo", "txt_nit"), {}, 3},
    {"rangos tras grabar uno", "RangosConstancias", "FrmCorrelativoConstancia", "rango_correlativo",
     [](MundoVentana& m) {
         m.e.configura(QStringLiteral("PERACT"), QStringLiteral("2"));
         m.e.configura(QStringLiteral("NIT"), kAgente);
         m.e.configura(QStringLiteral("MES"), QStringLiteral("6"));
         m.e.configura(QStringLiteral("ANIO"), QStringLiteral("2010"));
         m.e.inserta(filas::rango(1, 100, kAgente).con({{"no_resol", QStringLiteral("2010-01-01-AAAA0001")},
                                                        {"fecha_ingreso", QStringLiteral("2010-02-01")}, {"actual", 1},
                                                        {"status", QStringLiteral("A")}}));
         m.e.arranca();
         m.e.periodo_mensual(2010, 6, kAgente);
     },
     [](MundoVentana&) {},  // the grid is read as the window opens
     [](MundoVentana& m) { return filas_de(m.c<QTableWidget>("grid")); }, 1,
     // Another range saved; the table goes out of reach while the save's box is up, between the
     // save and the reading.
     [](MundoVentana& m, const std::function<void()>& aparta) {
         CajasQueAlcanzan cajas(m.e.mensajes, QStringLiteral("Correlativos almacenados con éxito"), aparta);
         m.e.contexto.mensajes = &cajas;
         for (const auto& [caja, texto] : {std::pair{"TxtDe", "101"}, std::pair{"TxtA", "200"},
                                           std::pair{"no_res", "20100301BBBB0001"}, std::pair{"fecha", "15062010"}}) {
             QLineEdit* c = m.caja(caja);
             c->setFocus();
             QTRY_VERIFY(c->hasFocus());
             c->setCursorPosition(0);
             QTest::keyClicks(c, QString::fromLatin1(texto));
         }
         m.pulsa("Acepta");
         QTRY_COMPARE(m.e.mensajes.cajas().size(), 2);
         m.e.contexto.mensajes = &m.e.mensajes;
     },
     {QStringLiteral("Correlativos almacenados con éxito")}, 2},
};

} // namespace

class PruebaListasQueNoSeLeen : public QObject {
    Q_OBJECT
private slots:
    void la_lista_que_no_se_lee_se_dice_y_queda_como_estaba_data()
    {
        una_fila_por_caso("lista", kListas, &ListaDeVentana::nombre);
    }
    void la_lista_que_no_se_lee_se_dice_y_queda_como_estaba()
    {
        QFETCH(int, lista);
        const ListaDeVentana& l = kListas[lista];
        MundoVentana m(QString::fromLatin1(l.ventana));
        m.e.agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
        l.prepara(m);
        QVERIFY(m.abre(QString::fromLatin1(l.item)));
        l.muestra(m);
        const QStringList antes = l.lista(m);
        QCOMPARE(antes.size(), l.elementos);
        QCOMPARE(m.e.mensajes.textos(), QStringList());

        const QString tabla = QString::fromLatin1(l.tabla);
        l.relee(m, [&] { m.e.sql_principal(QStringLiteral("ALTER TABLE %1 RENAME TO apartada").arg(tabla)); });
        if (QTest::currentTestFailed())
            return;

        QTRY_COMPARE(m.e.mensajes.textos(), QStringList(l.antes) << falta_tabla(m.e.archivo_principal()));
        QCOMPARE(l.lista(m), antes);
        m.e.sql_principal(QStringLiteral("ALTER TABLE apartada RENAME TO %1").arg(tabla));
        QCOMPARE(m.e.consulta_principal(QStringLiteral("SELECT count(*) AS n FROM %1").arg(tabla)).campo(QStringLiteral("n")).toInt(), l.filas);
        m.e.mensajes.olvida();
    }
};

QTEST_MAIN(PruebaListasQueNoSeLeen)
#include "test_listas_que_no_se_leen.moc"
