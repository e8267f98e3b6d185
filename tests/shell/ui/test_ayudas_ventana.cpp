/*
 * Qt Test suite for the window helpers: checks that run when a field is left, Enter mapping,
 * status-bar hints and clock panels, arrival hooks, the query grid, keystroke rejection, the
 * main-window title and fixed-size windows. Each test gets a fresh EntornoVentanas and a fresh
 * VentanaDePrueba, shown active, from init, and cleanup tears both down after it. Boxes raised
 * during a test go to the environment's message recorder, read through textos() and cajas(),
 * unless a test swaps in real boxes. Helpers are created with the test window as parent, so they
 * go away with it in cleanup.
 */
#include "platform/ErrorBD.h"
#include "platform/ui/MensajesQt.h"
#include "shell/ui/AlEntrar.h"
#include "shell/ui/GridConsulta.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/RechazoTecleo.h"
#include "shell/ui/TituloPrincipal.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/RespondeCajas.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

// A small window with three fields in a frame and a button, on which each helper is tried.
class VentanaDePrueba : public QWidget {
public:
    // Builds three line edits a, b and c inside the group box, then an editable combo and a button
    // below it; Qt's default tab order follows creation order, so Tab goes a to b to c, which the
    // Tab-driven tests rely on.
    VentanaDePrueba()
    {
        marco = new QGroupBox(QStringLiteral("Marco"), this);
        a = new QLineEdit(marco);
        b = new QLineEdit(marco);
        c = new QLineEdit(marco);
        auto* dentro = new QVBoxLayout(marco);
        dentro->addWidget(a);
        dentro->addWidget(b);
        dentro->addWidget(c);
        boton = new QPushButton(QStringLiteral("Boton"), this);
        lista = new QComboBox(this);
        // Editable with NoInsert and no completer, so whatever is typed stays as plain edit text
        // and is never added as an item or completed from "124" or "6K".
        lista->setEditable(true);
        lista->setInsertPolicy(QComboBox::NoInsert);
        lista->setCompleter(nullptr);
        lista->addItems({QStringLiteral("124"), QStringLiteral("6K")});
        // Index -1 starts the list with empty text, so tests that need a value set it themselves.
        lista->setCurrentIndex(-1);
        auto* columna = new QVBoxLayout(this);
        columna->addWidget(marco);
        columna->addWidget(lista);
        columna->addWidget(boton);
    }
    QGroupBox* marco;
    QLineEdit* a;
    QLineEdit* b;
    QLineEdit* c;
    QComboBox* lista;
    QPushButton* boton;
};

// Every private slot is a test case run in declaration order; each slot ending in _data supplies
// the rows for the slot of the same name without it.
class AyudasVentana : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoVentanas> entorno;
    // Held by unique_ptr so cleanup can destroy the window, and every helper parented to it,
    // before the environment.
    std::unique_ptr<VentanaDePrueba> v;

    // A check that counts its runs and refuses with its own box when told to.
    ValidacionAlSalir::Comprobacion comprobacion(const QString& nombre, bool admite, int* veces = nullptr)
    {
        // Captures by value, so the check outlives this call; the counter it points to must still
        // exist whenever the check runs.
        return [=] {
            if (veces)
                ++*veces;
            if (!admite)
                ctx().mensajes->muestra(nombre + QStringLiteral(" mal"), titulo_corvalin(), Icono::Exclamacion, Botones::Aceptar);
            return admite;
        };
    }
    QStringList textos() const { return entorno->mensajes.textos(); }

private slots:
    void init()
    {
        // The environment comes first and cleanup undoes the two in reverse order.
        entorno = std::make_unique<EntornoVentanas>();
        v = std::make_unique<VentanaDePrueba>();
        // Focus and key tests need a shown, active window; QVERIFY stops the test here if it
        // cannot be had.
        QVERIFY(muestra_activa(v.get()));
    }
    void cleanup()
    {
        // The window goes first so its children are destroyed while the environment they may use
        // still exists.
        v.reset();
        entorno.reset();
    }

    // The check is not run inside the focus change: Tab has already moved focus to b, and the
    // check runs later from the event loop.
    void salirDeUnCampoCompruebaDespuesDelCambioDeFoco()
    {
        int veces = 0;
        auto* val = new ValidacionAlSalir(v.get());
        val->vigila(v->a, comprobacion(QStringLiteral("A"), true, &veces));
        v->a->setFocus();
        QTest::keyClick(v->a, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), v->b);
        QCOMPARE(veces, 0);  // queued, not inside the focus change
        // QTRY_COMPARE keeps processing events until the queued check has run once; since it
        // admits, focus stays on b.
        QTRY_COMPARE(veces, 1);
        QCOMPARE(QApplication::focusWidget(), v->b);
    }

    // Each row gives a focus-out reason and how many times the check must run; losing focus to a
    // popup or to another window is not leaving the field.
    void soloSalirDeVerasCuentaComoSalir_data()
    {
        QTest::addColumn<int>("razon");
        QTest::addColumn<int>("veces");
        QTest::newRow("una lista que se abre") << int(Qt::PopupFocusReason) << 0;
        QTest::newRow("la ventana deja de ser la activa") << int(Qt::ActiveWindowFocusReason) << 0;
        QTest::newRow("tabulador") << int(Qt::TabFocusReason) << 1;
        QTest::newRow("raton") << int(Qt::MouseFocusReason) << 1;
        QTest::newRow("el programa mueve el foco") << int(Qt::OtherFocusReason) << 1;
    }
    void soloSalirDeVerasCuentaComoSalir()
    {
        QFETCH(int, razon);
        QFETCH(int, veces);
        int corridas = 0;
        auto* val = new ValidacionAlSalir(v.get());
        val->vigila(v->a, comprobacion(QStringLiteral("A"), true, &corridas));
        // A synthesized FocusOut sent straight to a, so focus never really moves and only the
        // reason decides whether the check is queued.
        QFocusEvent salida(QEvent::FocusOut, Qt::FocusReason(razon));
        QApplication::sendEvent(v->a, &salida);
        // Runs pending events so a queued check would have had its chance before the count is
        // compared.
        atiende_eventos();
        QCOMPARE(corridas, veces);
    }

    // a refuses, so focus is sent back to a; b, which got focus from Tab and loses it because of
    // that refusal, must not be checked.
    void unRechazoDevuelveElFocoSinComprobarElCampoQueLoPierde()
    {
        int veces_b = 0;
        auto* val = new ValidacionAlSalir(v.get());
        val->vigila(v->a, comprobacion(QStringLiteral("A"), false));
        val->vigila(v->b, comprobacion(QStringLiteral("B"), false, &veces_b));
        v->a->setFocus();
        QTest::keyClick(v->a, Qt::Key_Tab);
        QTRY_COMPARE(textos(), QStringList{QStringLiteral("A mal")});
        QCOMPARE(QApplication::focusWidget(), v->a);
        // Drains any late events so a wrongly queued check of b would show up in veces_b or as a
        // second box.
        atiende_eventos();
        QCOMPARE(veces_b, 0);
        QCOMPARE(textos(), QStringList{QStringLiteral("A mal")});
    }

    // Both Tabs are pressed before any event is processed, so a and b are left in turn; a admits,
    // b refuses and takes focus back, and c, left only by that return, is never checked.
    void camposDejadosSeguidosSeCompruebanEnOrdenHastaElPrimerRechazo()
    {
        int veces_c = 0;
        auto* val = new ValidacionAlSalir(v.get());
        val->vigila(v->a, comprobacion(QStringLiteral("A"), true));
        val->vigila(v->b, comprobacion(QStringLiteral("B"), false));
        val->vigila(v->c, comprobacion(QStringLiteral("C"), false, &veces_c));
        v->a->setFocus();
        QTest::keyClick(v->a, Qt::Key_Tab);
        QTest::keyClick(v->b, Qt::Key_Tab);
        QTRY_COMPARE(textos(), QStringList{QStringLiteral("B mal")});
        QCOMPARE(QApplication::focusWidget(), v->b);
        atiende_eventos();
        QCOMPARE(veces_c, 0);
    }

    // Rows: an admitted check lets the button's action run after it, a refusal stops it, and a
    // check that disables the clicked button also stops the action.
    void unClicEsperaLaComprobacionDelCampoQueDeja_data()
    {
        QTest::addColumn<bool>("admite");
        QTest::addColumn<bool>("apaga");  // the check disables the button clicked
        QTest::addColumn<QStringList>("orden");
        QTest::newRow("admitido") << true << false << QStringList{QStringLiteral("comprueba"), QStringLiteral("accion")};
        QTest::newRow("rechazado") << false << false << QStringList{QStringLiteral("comprueba")};
        QTest::newRow("admitido con el boton apagado") << true << true << QStringList{QStringLiteral("comprueba")};
    }
    void unClicEsperaLaComprobacionDelCampoQueDeja()
    {
        QFETCH(bool, admite);
        QFETCH(bool, apaga);
        QFETCH(QStringList, orden);
        QStringList hecho;
        auto* val = new ValidacionAlSalir(v.get());
        val->vigila(v->a, [&] {
            hecho << QStringLiteral("comprueba");
            if (apaga)
                v->boton->setEnabled(false);
            return admite;
        });
        // The action is bound to the button so the check of the field being left runs first,
        // within the click itself.
        val->comprueba_y_ejecuta(v->boton, [&] { hecho << QStringLiteral("accion"); });
        v->a->setFocus();
        QTest::mouseClick(v->boton, Qt::LeftButton);
        // Compared right after the click, without processing events, so check and action must both
        // have run synchronously inside it.
        QCOMPARE(hecho, orden);
        if (!apaga)
            QCOMPARE(QApplication::focusWidget(), admite ? static_cast<QWidget*>(v->boton) : v->a);
        atiende_eventos();
        QCOMPARE(hecho, orden);  // the queued call finds nothing left to check
    }

    // A check that opens another window (the form to add a missing NIT) waits in that window's
    // loop; the form's own checks and its Grabar must still work there.
    void laVentanaQueAbreUnaComprobacionTieneSusPropiasComprobaciones()
    {
        QStringList hecho;
        auto* val = new ValidacionAlSalir(v.get());
        val->vigila(v->a, [&] {
            // A second window on the stack, with its own ValidacionAlSalir parented to it, built
            // and run while the outer check is still running.
            VentanaDePrueba otra;
            auto* val_otra = new ValidacionAlSalir(&otra);
            val_otra->vigila(otra.a, [&] {
                hecho << QStringLiteral("comprueba la otra");
                return true;
            });
            val_otra->comprueba_y_ejecuta(otra.boton, [&] {
                hecho << QStringLiteral("graba la otra");
                otra.close();
            });
            otra.setWindowModality(Qt::ApplicationModal);
            // Runs once the wait loop below processes events; if the form cannot be made active it
            // is closed at once, so the loop still ends.
            QTimer::singleShot(0, &otra, [&] {
                if (!muestra_activa(&otra)) {
                    otra.close();
                    return;
                }
                otra.a->setFocus();
                // Focus is on the form's a when its button is clicked, so its check must run and
                // then its action, which closes the form.
                QTest::mouseClick(otra.boton, Qt::LeftButton);
                otra.close();  // a Grabar that did nothing must not leave the check waiting
            });
            // Shown and waited for as a modal form is: the check returns once it is closed.
            otra.show();
            // Waits inside the check, up to 50 ms per pass, until the form is hidden, so the outer
            // check returns only after it is closed.
            while (otra.isVisible())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            return true;
        });
        v->a->setFocus();
        QTest::keyClick(v->a, Qt::Key_Tab);
        // Both entries in this order prove the form's check and action ran while the outer check
        // was waiting in its loop.
        QTRY_COMPARE(hecho, (QStringList{QStringLiteral("comprueba la otra"), QStringLiteral("graba la otra")}));
    }

    // Whatever an event's work throws stops at the boundary with a box that says what failed.
    void unErrorEnUnClicSeMuestra_data()
    {
        // Rows: tipo 0 throws ErrorBD, whose message is shown as it is with no icon; 1 throws a
        // standard exception, shown after the internal-error text with the critical icon; 2 throws
        // a plain int, which has no description.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("icono");
        const QString interno = QStringLiteral("La operación no se pudo completar por un error interno del programa:\n");
        QTest::newRow("base de datos") << 0 << QStringLiteral("No se encontró el archivo") << int(Icono::Ninguno);
        QTest::newRow("otro error") << 1 << interno + QStringLiteral("fuera de rango") << int(Icono::Critico);
        QTest::newRow("sin descripcion") << 2 << interno + QStringLiteral("error desconocido") << int(Icono::Critico);
    }
    void unErrorEnUnClicSeMuestra()
    {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QFETCH(int, icono);
        auto* val = new ValidacionAlSalir(v.get());
        val->comprueba_y_ejecuta(v->boton, [tipo] {
            if (tipo == 0)
                throw ErrorBD(QStringLiteral("No se encontró el archivo"));
            if (tipo == 1)
                throw std::out_of_range("fuera de rango");
            // An int is not a std::exception, so the box can only say "error desconocido".
            throw 7;
        });
        QTest::mouseClick(v->boton, Qt::LeftButton);
        // Exactly one box, titled with the application title rather than the title used by
        // comprobacion's boxes.
        QCOMPARE(entorno->mensajes.cajas().size(), 1);
        const MensajesGuion::Caja caja = entorno->mensajes.cajas().first();
        QCOMPARE(caja.texto, texto);
        QCOMPARE(caja.titulo, titulo_aplicacion());
        QCOMPARE(int(caja.icono), icono);
    }

    // A check that throws something other than a database error says so, and the checks of
    // this and every other window keep working afterwards.
    void unaComprobacionQueFallaNoApagaLasSiguientes()
    {
        int veces_b = 0;
        auto* val = new ValidacionAlSalir(v.get());
        // Throws a logic_error instead of returning; the test expects a box ending with its
        // message and the check treated as not refusing.
        val->vigila(v->a, [] () -> bool { throw std::logic_error("tabla de tramos vacía"); });
        val->vigila(v->b, comprobacion(QStringLiteral("B"), false, &veces_b));
        v->a->setFocus();
        QTest::keyClick(v->a, Qt::Key_Tab);
        QTRY_COMPARE(entorno->mensajes.cajas().size(), 1);
        QVERIFY(entorno->mensajes.cajas().first().texto.endsWith(QStringLiteral("tabla de tramos vacía")));
        QCOMPARE(QApplication::focusWidget(), v->b);  // nothing refused: the user goes on
        // Leaving b must still run b's check, so the throw in a's check did not switch checking
        // off.
        QTest::keyClick(v->b, Qt::Key_Tab);
        QTRY_COMPARE(veces_b, 1);
        QCOMPARE(textos().last(), QStringLiteral("B mal"));
        // b refused, so focus is back on b after the second Tab.
        QCOMPARE(QApplication::focusWidget(), v->b);
    }

    // With the program's real boxes: the box takes the activation from the window, and giving
    // the focus back moves it once more; neither may start another check.
    void conCajasRealesSeAvisaUnaSolaVez()
    {
        // Real boxes replace the recorder through the context, and RespondeCajas answers each one
        // and records its text; both are set up before any check runs.
        MensajesQt reales;
        entorno->contexto.mensajes = &reales;
        RespondeCajas respuestas;
        int veces_b = 0;
        auto* val = new ValidacionAlSalir(v.get());
        val->vigila(v->a, comprobacion(QStringLiteral("A"), false));
        val->vigila(v->b, comprobacion(QStringLiteral("B"), false, &veces_b));
        v->a->setFocus();
        QTest::keyClick(v->a, Qt::Key_Tab);
        QTRY_COMPARE(respuestas.textos, QStringList{QStringLiteral("A mal")});
        // The window's own focus widget is compared, not the application's, since the real box
        // moves activation away from the window while it is up.
        QTRY_COMPARE(v->focusWidget(), v->a);
        atiende_eventos();
        // Still one box: neither the box taking activation nor focus coming back started another
        // check of a or b.
        QCOMPARE(respuestas.textos, QStringList{QStringLiteral("A mal")});
        QCOMPARE(veces_b, 0);
    }

    // Rows: Return and keypad Enter both jump from a to c; another key just types into a; Enter in
    // c, which has no link, leaves focus where it is.
    void enterLlevaAlCampoSiguiente_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hacia");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "a" << "c";
        QTest::newRow("Enter del teclado numerico") << int(Qt::Key_Enter) << "a" << "c";
        QTest::newRow("otra tecla") << int(Qt::Key_X) << "a" << "a";
        QTest::newRow("campo sin siguiente") << int(Qt::Key_Return) << "c" << "c";
    }
    void enterLlevaAlCampoSiguiente()
    {
        QFETCH(int, tecla);
        QFETCH(QString, desde);
        QFETCH(QString, hacia);
        v->a->setObjectName(QStringLiteral("a"));
        v->c->setObjectName(QStringLiteral("c"));
        auto* mapa = new MapaEnter(v.get());
        mapa->enlaza(v->a, v->c);  // not simply the next in the tab order
        // control_de finds the child by the object names set just above.
        auto* origen = control_de(v.get(), desde);
        origen->setFocus();
        QTest::keyClick(origen, Qt::Key(tecla));
        QCOMPARE(QApplication::focusWidget()->objectName(), hacia);
        // Enter is consumed and adds nothing to a's text, while X is typed as "x".
        QCOMPARE(v->a->text(), QString(tecla == Qt::Key_X ? "x" : ""));
    }

    // The other things Enter does, in the list: move only while the list holds a NIT, or run the
    // window's work. The key never reaches the list, so it never counts as a choice there.
    void enterEnLaListaMueveConCondicionOTrabaja_data()
    {
        // uso picks the helper: "condicion" links the list to c with a condition, "trabajo" runs
        // work on Enter, and "error" runs work that throws ErrorBD.
        QTest::addColumn<QString>("uso");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("corridas");
        QTest::addColumn<QStringList>("cajas");
        QTest::addColumn<int>("elegidas");  // leaving the list chooses its NIT, as Tab does
        QTest::newRow("con NIT pasa al siguiente") << "condicion" << "6K" << "c" << 0 << QStringList() << 1;
        QTest::newRow("vacia se queda") << "condicion" << "" << "lista" << 0 << QStringList() << 0;
        QTest::newRow("trabajo") << "trabajo" << "6K" << "lista" << 1 << QStringList() << 0;
        QTest::newRow("trabajo con error de la base") << "error" << "6K" << "lista" << 1 << QStringList{"disco lleno"} << 0;
    }
    void enterEnLaListaMueveConCondicionOTrabaja()
    {
        QFETCH(QString, uso);
        QFETCH(QString, texto);
        QFETCH(QString, foco);
        QFETCH(int, corridas);
        QFETCH(QStringList, cajas);
        QFETCH(int, elegidas);
        v->lista->setObjectName(QStringLiteral("lista"));
        v->c->setObjectName(QStringLiteral("c"));
        // Shared and captured by value, so the copy held by the map keeps the counter alive
        // however long the map keeps the lambda.
        auto veces = std::make_shared<int>(0);
        auto* mapa = new MapaEnter(v.get());
        if (uso == QLatin1String("condicion"))
            mapa->enlaza(v->lista, v->c, [lista = v->lista] { return !lista->currentText().isEmpty(); });
        else
            mapa->al_pulsar(v->lista, [veces, uso] {
                ++*veces;
                if (uso == QLatin1String("error"))
                    throw ErrorBD(QStringLiteral("disco lleno"));
            });
        // Counts activated signals, i.e. choices made in the list; Enter itself must never cause
        // one.
        QSignalSpy eleccion(v->lista, &QComboBox::activated);
        v->lista->setEditText(texto);
        v->lista->setFocus();
        QTest::keyClick(v->lista, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(*veces, corridas);
        // One choice only when Enter moves focus out of the list, as leaving it by Tab would.
        QCOMPARE(eleccion.count(), elegidas);
        QCOMPARE(textos(), cajas);
    }

    void lasPistasSiguenAlFocoYElRatonSobreElMarcoLasBorra()
    {
        // Builds a status bar named "StatusBar" with three labels; panel 2 shows the hint of the
        // widget with focus.
        auto* pistas = new PistasEstado(v.get(), QStringLiteral("StatusBar"));
        v->layout()->addWidget(pistas->barra());
        pistas->pista(v->a, QStringLiteral("Escriba A..."));
        pistas->pista(v->boton, QStringLiteral("Presione..."));
        pistas->limpia_sobre(v->marco);
        v->c->setFocus();
        QCOMPARE(control_de<QStatusBar>(v.get(), "StatusBar"), pistas->barra());
        QCOMPARE(pistas->barra()->findChildren<QLabel*>().size(), 3);

        v->a->setFocus();
        QCOMPARE(pistas->panel(2)->text(), QStringLiteral("Escriba A..."));
        v->b->setFocus();  // no hint of its own: the last one stays
        QCOMPARE(pistas->panel(2)->text(), QStringLiteral("Escriba A..."));
        v->boton->setFocus();
        QCOMPARE(pistas->panel(2)->text(), QStringLiteral("Presione..."));
        QTest::mouseMove(v->boton);
        // Hovering the button keeps its hint; hovering a point near the frame's lower-left corner,
        // inside the frame, clears panel 2 later, hence QTRY.
        QCOMPARE(pistas->panel(2)->text(), QStringLiteral("Presione..."));
        QTest::mouseMove(v->marco, QPoint(2, v->marco->height() - 2));
        QTRY_COMPARE(pistas->panel(2)->text(), QString());
    }

    // Rows: focus coming back from an open list or from another window is not an arrival; Tab,
    // mouse and program focus are.
    void alEntrarSoloCuentaLaLlegadaDeVeras_data()
    {
        QTest::addColumn<int>("razon");
        QTest::addColumn<int>("veces");
        QTest::newRow("vuelve de la lista abierta") << int(Qt::PopupFocusReason) << 0;
        QTest::newRow("vuelve de otra ventana") << int(Qt::ActiveWindowFocusReason) << 0;
        QTest::newRow("tabulador") << int(Qt::TabFocusReason) << 1;
        QTest::newRow("raton") << int(Qt::MouseFocusReason) << 1;
        QTest::newRow("el programa pone el foco") << int(Qt::OtherFocusReason) << 1;
    }
    void alEntrarSoloCuentaLaLlegadaDeVeras()
    {
        QFETCH(int, razon);
        QFETCH(int, veces);
        int corridas = 0;
        // Compared with no event processing, so the hook runs synchronously within the FocusIn.
        AlEntrar::vigila(v->b, [&] { ++corridas; });
        QFocusEvent entrada(QEvent::FocusIn, Qt::FocusReason(razon));
        QApplication::sendEvent(v->b, &entrada);
        QCOMPARE(corridas, veces);
    }

    void alEntrarMuestraElErrorDeLaBaseYSigue()
    {
        // An ErrorBD thrown by the arrival hook is shown as its message, and focus still lands on
        // b.
        AlEntrar::vigila(v->b, [] { throw ErrorBD(QStringLiteral("disco lleno")); });
        v->a->setFocus();
        QTest::keyClick(v->a, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), v->b);
        QCOMPARE(textos(), QStringList{QStringLiteral("disco lleno")});
    }

    void losDosPrimerosPanelesMuestranLaHoraYLaFechaDelReloj()
    {
        auto* pistas = new PistasEstado(v.get(), QStringLiteral("StatusBar"));
        v->layout()->addWidget(pistas->barra());
        QCOMPARE(pistas->panel(1)->text(), QStringLiteral("15/06/2010"));  // the test's clock
        QVERIFY(QTime::fromString(pistas->panel(0)->text(), QStringLiteral("HH:mm")).isValid());
        // Changing the test clock updates panel 1 on a later pass of the event loop, hence QTRY.
        entorno->reloj.fija(QDate(2011, 1, 2));
        QTRY_COMPARE(pistas->panel(1)->text(), QStringLiteral("02/01/2011"));

        // A window that gives a panel a text of its own keeps it.
        pistas->texto_fijo(0, QStringLiteral("Fijo"));
        entorno->reloj.fija(QDate(2011, 1, 3));
        QTRY_COMPARE(pistas->panel(1)->text(), QStringLiteral("03/01/2011"));
        // A fixed text on panel 0 is kept while the date in panel 1 still follows the clock.
        QCOMPARE(pistas->panel(0)->text(), QStringLiteral("Fijo"));
    }

    void elGridMuestraLasFilasYGuardaSusValores()
    {
        // crea_grid makes the table inside the window with the given object name.
        QTableWidget* grid = crea_grid(v.get(), QStringLiteral("Consulta"));
        // Each column has a header and a width; the test expects 1500 to come out as a column
        // width of 100.
        const QList<ColumnaGrid> columnas{{QStringLiteral("NIT"), 1500}, {QStringLiteral("AGENTE"), 4745}};
        // The stored values may differ from the texts shown (blanks, a quote, a wildcard).
        llena_grid(grid, columnas,
                   {{{QStringLiteral("124"), QStringLiteral("Uno")}, {QStringLiteral(" 124 "), 7}},
                    {{QStringLiteral("6K"), QStringLiteral("O'Brien %_")}, {QStringLiteral("6K")}}});
        QCOMPARE(grid->objectName(), QStringLiteral("Consulta"));
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->columnCount(), 2);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("NIT"));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("AGENTE"));
        QCOMPARE(grid->columnWidth(0), 100);
        QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("O'Brien %_"));
        QCOMPARE(grid->verticalHeaderItem(0)->text(), QString());
        // valores_fila gives the row's stored values, " 124 " and 7, not the texts "124" and "Uno"
        // shown in it; each cell carries that list under Qt::UserRole.
        QCOMPARE(valores_fila(grid, 0), (QVariantList{QStringLiteral(" 124 "), 7}));
        QCOMPARE(grid->item(0, 1)->data(Qt::UserRole).toList(), valores_fila(grid, 0));  // every cell of the row
        QCOMPARE(valores_fila(grid, 1), QVariantList{QStringLiteral("6K")});
        // Rows out of range on either side give an empty list rather than failing.
        QVERIFY(valores_fila(grid, 2).isEmpty());
        QVERIFY(valores_fila(grid, -1).isEmpty());
        // No edit triggers: the grid is only for showing and picking rows.
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

        // Filled again with fewer rows, then with none: nothing of the old rows stays.
        llena_grid(grid, columnas, {{{QStringLiteral("9"), QStringLiteral("Nueve")}, {QStringLiteral("9")}}});
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("9"));
        // An empty fill clears columns as well as rows.
        llena_grid(grid, columnas, {});
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(grid->columnCount(), 0);
        QVERIFY(valores_fila(grid, 0).isEmpty());
    }

    void alTeclearSeAvisaYSoloEntraLoQueAdmite()
    {
        // Text is admitted only while it is a prefix of "124", and the test expects a box on every
        // editing key: "1" and "12" are kept and give two boxes.
        RechazoTecleo::al_teclear(v->lista, QStringLiteral("No es un NIT válido"), Icono::Critico,
                                  [](const QString& t) { return QStringLiteral("124").startsWith(t); });
        v->lista->setFocus();
        QTest::keyClicks(v->lista, QStringLiteral("12"));
        QCOMPARE(v->lista->currentText(), QStringLiteral("12"));
        QCOMPARE(textos().size(), 2);
        QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Critico);
        QCOMPARE(entorno->mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        // "129" and "12'" are refused, two more boxes (4), and the text stays "12"; Backspace
        // gives "1" (5); pasting "9999" would give "19999", refused (6).
        QTest::keyClicks(v->lista, QStringLiteral("9'"));
        QCOMPARE(v->lista->currentText(), QStringLiteral("12"));
        QCOMPARE(textos().size(), 4);
        QTest::keyClick(v->lista, Qt::Key_Backspace);
        QCOMPARE(v->lista->currentText(), QStringLiteral("1"));
        QCOMPARE(textos().size(), 5);
        QApplication::clipboard()->setText(QStringLiteral("9999"));
        QTest::keyClick(v->lista, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(v->lista->currentText(), QStringLiteral("1"));
        QCOMPARE(textos().size(), 6);
        // Keys that do not edit, Shift and Escape raise no box.
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_Shift, Qt::Key_Escape})
            QTest::keyClick(v->lista, k);
        QCOMPARE(textos().size(), 6);
    }

    void alTeclearSinPruebaEntraTodo()
    {
        // With no predicate every edit goes in, but the box still appears once for each of the two
        // keys.
        RechazoTecleo::al_teclear(v->lista, QStringLiteral("No es un Departamento válido"), Icono::Critico);
        v->lista->setFocus();
        QTest::keyClicks(v->lista, QStringLiteral("x1"));
        QCOMPARE(v->lista->currentText(), QStringLiteral("x1"));
        QCOMPARE(textos(), QStringList(2, QStringLiteral("No es un Departamento válido")));
    }

    void alSoltarSeRechazaLaTeclaQueEdita_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("rechaza");
        QTest::newRow("letra") << int(Qt::Key_M) << 0 << true;
        QTest::newRow("digito") << int(Qt::Key_2) << 0 << true;
        QTest::newRow("espacio") << int(Qt::Key_Space) << 0 << true;
        QTest::newRow("retroceso") << int(Qt::Key_Backspace) << 0 << true;
        QTest::newRow("suprimir") << int(Qt::Key_Delete) << 0 << true;
        QTest::newRow("pegar") << int(Qt::Key_V) << int(Qt::ControlModifier) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << false;
        QTest::newRow("flecha arriba") << int(Qt::Key_Up) << 0 << false;
        QTest::newRow("flecha abajo") << int(Qt::Key_Down) << 0 << false;
        QTest::newRow("flecha izquierda") << int(Qt::Key_Left) << 0 << false;
        QTest::newRow("flecha derecha") << int(Qt::Key_Right) << 0 << false;
        QTest::newRow("mayusculas sola") << int(Qt::Key_Shift) << 0 << false;
        QTest::newRow("ayuda") << int(Qt::Key_F1) << 0 << false;
    }
    // al_soltar refuses every key that would edit the list, with a box and a call to the reload
    // callback; Enter, arrows, Shift and F1 pass silently.
    void alSoltarSeRechazaLaTeclaQueEdita()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(bool, rechaza);
        int recargas = 0;
        RechazoTecleo::al_soltar(v->lista, QStringLiteral("Debe seleccionar un valor de la lista..."), Icono::Exclamacion,
                                 [&] { ++recargas; });
        // Index 1 is "6K", which a refused key must leave untouched.
        v->lista->setCurrentIndex(1);
        v->lista->setFocus();
        // The clipboard is set so that Ctrl+V would change the text if it reached the list.
        QApplication::clipboard()->setText(QStringLiteral("9999"));
        QTest::keyClick(v->lista, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QCOMPARE(textos().size(), rechaza ? 1 : 0);
        QCOMPARE(recargas, rechaza ? 1 : 0);
        if (rechaza) {
            QCOMPARE(entorno->mensajes.cajas().first().icono, Icono::Exclamacion);
            QCOMPARE(v->lista->currentText(), QStringLiteral("6K"));  // the key never reached the list
        }
    }

    void elTituloVaALaVentanaPrincipal()
    {
        fija_titulo_principal(QStringLiteral("sin ventana principal"));  // nothing to do, nothing breaks
        QWidget principal;
        // The main window is found by this object name; only its title changes, never the test
        // window's.
        principal.setObjectName(QStringLiteral("MDICorvalin"));
        principal.setWindowTitle(QStringLiteral("Corvalin"));
        fija_titulo_principal(QStringLiteral("Corvalin - Mes de Marzo - Año  2010 - NIT '124'"));
        QCOMPARE(principal.windowTitle(), QStringLiteral("Corvalin - Mes de Marzo - Año  2010 - NIT '124'"));
        QCOMPARE(v->windowTitle(), QString());
    }

    void unaVentanaFijaNoCambiaDeTamanoYSeDescartaAlCerrar()
    {
        auto* ventana = new VentanaDePrueba;
        // Expected result: no minimize or maximize button, the close button kept, a size fixed by
        // equal minimum and maximum, and a width no smaller than the minimum size hint.
        prepara_ventana_fija(ventana);
        QVERIFY(!(ventana->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QVERIFY(ventana->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(ventana->minimumSize(), ventana->maximumSize());
        QVERIFY(ventana->width() >= ventana->minimumSizeHint().width());
        // QPointer turns null once the widget is deleted, so this shows closing the window
        // discarded it.
        QPointer<QWidget> vigilada(ventana);
        QVERIFY(muestra_activa(ventana));
        ventana->close();
        QTRY_VERIFY(vigilada.isNull());
    }
};

// QTEST_MAIN creates the QApplication and runs every test slot; the moc include is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(AyudasVentana)
#include "test_ayudas_ventana.moc"
