#include "platform/ErrorBD.h"
#include "tests/support/FallaLogica.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/VentanaPrueba.h"
#include "withholding/comun/CasillasComunesDescritas.h"
#include "withholding/comun/ui/CuerpoDeclaracion.h"
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <stdexcept>

// The declaration body as a window builds it, call by call: the order of the calls either does
// not matter or a wrong one stops, naming the call and what must come first.

namespace {

using M = ModeloDeclaracion;

const EstiloDeclaracion kEstilo{
    .declaracion = Declaracion::Proyectada,
    .barra = "Barra",
    .rotulos = {"Empleado", "Patrono", "Otros patronos", "Expatronos"},
    .ancho_lista = 1,
    .nombre = {0, 2},
    .nit = {2},
    .renta = {3},
    .caracteres_invalidos = {"Caracteres", "Caracteres", "Caracteres"},
};

// A window on the body with the rows every declaration has and nothing of its own, described as
// the projection describes them.
class VentanaCuerpo : public QWidget {
public:
    VentanaCuerpo() { setObjectName(QStringLiteral("VentanaCuerpo")); }
    CuerpoDeclaracion<M> cuerpo{this, kEstilo, casillas_comunes_descritas<FilaProyectada>(), {}};

    void filas()
    {
        cuerpo.fila_empleado();
        cuerpo.filas_patronos();
        cuerpo.cifras({una<M>({&M::Casilla31}), una<M>({&M::Casilla32}), una<M>({&M::Casilla33}), una<M>({&M::Casilla34}),
                       una<M>({&M::Casilla36}), una<M>({&M::Casilla37}), una<M>({&M::Casilla38}),
                       par<M>({.campo = &M::Casilla40, .rotulo = Rotulo::RentaImponible}, {&M::Casilla39}),
                       una<M>({.campo = &M::Casilla42, .rotulo = Rotulo::Impuesto2})});
    }
    void construye()
    {
        filas();
        cuerpo.termina();
    }
};

} // namespace

class PruebaCuerpoDeclaracion : public QObject {
    Q_OBJECT

private slots:
    // Whatever needs the table of boxes or the buttons comes after termina(); the rows come
    // before it, and termina() once. Out of that order the build stops, naming the call.
    void un_orden_equivocado_se_detiene_nombrando_la_llamada()
    {
        EntornoVentanas e;
        struct Caso {
            const char* llamada;
            bool tras_termina;
            std::function<void(CuerpoDeclaracion<M>&)> paso;
        };
        const QString antes = QStringLiteral("called before termina()");
        const QString despues = QStringLiteral("called after termina()");
        const Caso casos[] = {
            {"caja()", false, [](auto& c) { c.caja(&M::casilla21); }},
            {"lee()", false, [](auto& c) { c.lee(); }},
            {"tabula()", false, [](auto& c) { c.tabula({&M::casilla21, &M::Casilla23}); }},
            {"salida_apaga_grabar()", false, [](auto& c) { c.salida_apaga_grabar(); }},
            {"vigila_montos()", false, [](auto& c) { c.vigila_montos(); }},
            {"conecta_botones()", false, [](auto& c) { c.conecta_botones({}, {}, {}, {}); }},
            {"abre()", false, [](auto& c) { c.abre({.del = "Casilla4", .al = "Casilla4"}); }},
            {"fila_empleado()", true, [](auto& c) { c.fila_empleado(); }},
            {"cifras()", true, [](auto& c) { c.cifras({una<M>({&M::Casilla33})}); }},
            {"termina()", true, [](auto& c) { c.termina(); }},
        };
        for (const Caso& caso : casos) {
            VentanaCuerpo v;
            if (caso.tras_termina)
                v.construye();
            else
                v.filas();
            const QString falla = falla_logica_de([&] { caso.paso(v.cuerpo); });
            const QString esperada = QStringLiteral("CuerpoDeclaracion (window \"VentanaCuerpo\"): %1 %2")
                                         .arg(QString::fromLatin1(caso.llamada), caso.tras_termina ? despues : antes);
            QVERIFY2(falla.startsWith(esperada), qPrintable(QStringLiteral("%1: \"%2\"").arg(QLatin1String(caso.llamada), falla)));
        }
        // The employee list is there to be wired once its row is laid.
        VentanaCuerpo vacia;
        QCOMPARE(falla_logica_de([&] { vacia.cuerpo.al_elegir_de_lista([] {}); }),
                 QStringLiteral("CuerpoDeclaracion (window \"VentanaCuerpo\"): al_elegir_de_lista() called before fila_empleado(), "
                                "which makes the list"));
        // In order, the same calls build the window.
        VentanaCuerpo v;
        v.construye();
        QCOMPARE(falla_logica_de([&] {
                     v.cuerpo.tabula({&M::casilla21, &M::Casilla23});
                     v.cuerpo.salida_apaga_grabar();
                     v.cuerpo.conecta_botones([] {}, [] { return false; }, [] {}, [] {});
                 }),
                 QString());
        QVERIFY(e.mensajes.cajas().isEmpty());
    }

    // The tab order through the typed boxes is taken from where the body laid them: a typed box
    // the window put anywhere but in the body's grid has no place in it, and the build stops,
    // naming the box, rather than tab to it first.
    void una_casilla_tecleada_fuera_de_la_rejilla_se_detiene_nombrandola()
    {
        EntornoVentanas e;
        VentanaCuerpo v;
        v.construye();
        QLineEdit* primas = v.cuerpo.caja(&M::Casilla34);
        v.cuerpo.rejilla->removeWidget(primas);
        auto* aparte = new QHBoxLayout;
        v.cuerpo.rejilla->addLayout(aparte, v.cuerpo.fila++, 0);
        aparte->addWidget(primas);
        QCOMPARE(falla_logica_de([&] { v.cuerpo.tabula_tecleadas({v.cuerpo.grabar}); }),
                 QStringLiteral("CuerpoDeclaracion (window \"VentanaCuerpo\"): tabula_tecleadas() found typed box \"Casilla34\" "
                                "outside the body's grid, where the order is taken from"));
        // Laid in the grid, the same boxes take their order: box 33 on to box 34, the last to Grabar.
        VentanaCuerpo en_rejilla;
        en_rejilla.construye();
        QCOMPARE(falla_logica_de([&] { en_rejilla.cuerpo.tabula_tecleadas({en_rejilla.cuerpo.grabar}); }), QString());
        QCOMPARE(en_rejilla.cuerpo.caja(&M::Casilla33)->nextInFocusChain(), en_rejilla.cuerpo.caja(&M::Casilla34));
        QVERIFY(e.mensajes.cajas().isEmpty());
    }

    // Whatever fails while an employee is chosen from the list, a database error or any other,
    // is told in a box and stays inside the window, which goes on working.
    void elegir_de_la_lista_no_deja_escapar_errores_data()
    {
        QTest::addColumn<bool>("de_base_de_datos");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("base de datos") << true << QStringLiteral("disco lleno");
        QTest::newRow("otro error") << false << QStringLiteral("La operación no se pudo completar por un error interno del programa:\nfuera de lugar");
    }
    void elegir_de_la_lista_no_deja_escapar_errores()
    {
        QFETCH(bool, de_base_de_datos);
        QFETCH(QString, aviso);
        EntornoVentanas e;
        VentanaCuerpo v;
        v.construye();
        int elecciones = 0;
        v.cuerpo.al_elegir_de_lista([&] {
            ++elecciones;
            if (de_base_de_datos)
                throw ErrorBD(QStringLiteral("disco lleno"));
            throw std::runtime_error("fuera de lugar");
        });
        v.cuerpo.lista->addItems({QStringLiteral("6K"), QStringLiteral("7K")});
        bool escapo = false;
        try {
            for (int i : {0, 1})
                emit v.cuerpo.lista->activated(i);
        } catch (...) {
            escapo = true;
        }
        QVERIFY(!escapo);
        QCOMPARE(elecciones, 2);
        QCOMPARE(e.mensajes.cajas().size(), 2);
        QVERIFY2(e.mensajes.textos().first().contains(aviso), qPrintable(e.mensajes.textos().first()));
    }

    // With salida_apaga_grabar, leaving a typed box turns Grabar off, whether the box's own check
    // was set before, after, or not at all; without it, leaving the box leaves Grabar as it was.
    void salir_apaga_grabar_en_cualquier_orden_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<bool>("apaga");
        QTest::newRow("antes de su revision") << "antes" << true;
        QTest::newRow("despues de su revision") << "despues" << true;
        QTest::newRow("sin revision propia") << "sola" << true;
        QTest::newRow("sin salida_apaga_grabar") << "ninguna" << false;
    }
    void salir_apaga_grabar_en_cualquier_orden()
    {
        QFETCH(QString, orden);
        QFETCH(bool, apaga);
        EntornoVentanas e;
        VentanaCuerpo v;
        v.construye();
        int revisada = 0;
        auto revision = [&] { v.cuerpo.vigila(&M::Casilla33, [&] { return ++revisada > 0; }); };
        auto apagado = [&] { v.cuerpo.salida_apaga_grabar(); };
        if (orden == QLatin1String("antes")) {
            apagado();
            revision();
        } else if (orden == QLatin1String("despues")) {
            revision();
            apagado();
        } else if (orden == QLatin1String("sola")) {
            apagado();
        } else {
            revision();
        }
        QVERIFY(v.cuerpo.grabar->isEnabled());
        QVERIFY(muestra_activa(&v));
        teclea_y_sale(v.cuerpo.caja(&M::Casilla33), QStringLiteral("5"));
        QTRY_VERIFY(!v.cuerpo.caja(&M::Casilla33)->hasFocus());
        atiende_eventos();
        QCOMPARE(v.cuerpo.grabar->isEnabled(), !apaga);
        QCOMPARE(revisada, orden == QLatin1String("sola") ? 0 : 1);
        QVERIFY(e.mensajes.cajas().isEmpty());
        v.close();
    }
};

QTEST_MAIN(PruebaCuerpoDeclaracion)
#include "test_cuerpo_declaracion.moc"
