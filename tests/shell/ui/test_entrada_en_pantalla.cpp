/*
 * Tests how an on-screen entry tracks the row a small window loaded and whether the user has typed
 * anything since. It also covers what the entry does when the focus comes back to the key box, the
 * key list opens, another key is chosen, a key is refused, or the window or program is closing.
 * The anonymous Ventana builds the window and wires it: a key combo, two watched boxes, and a
 * Salir button tied to a save callback, plus a callback that starts a fresh entry. Message boxes
 * come from EntornoVentanas: a test queues the answer with responde before acting, then reads what
 * was asked through textos or cajas.
 */
#include "shell/ui/EntradaEnPantalla.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "tests/support/FilasDeCasos.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

// The entry on screen of a small entry window (a key list, two boxes, Salir): what it loaded,
// what the user typed since, and each way the entry can go.
namespace {

// The save question the entry asks; the tests compare shown texts against it, so its wording must
// match exactly.
const QString kPregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");

// Members are built in declaration order, so each child exists before the constructor wires it,
// and validacion is built before entrada, which takes it by reference.
struct Ventana {
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QComboBox* llave = new QComboBox(w.get());
    QLineEdit* nombre = new QLineEdit(w.get());
    QLineEdit* monto = new QLineEdit(w.get());
    QPushButton* salir = new QPushButton(QStringLiteral("Salir"), w.get());
    ValidacionAlSalir* validacion = new ValidacionAlSalir(w.get());
    EntradaEnPantalla* entrada = new EntradaEnPantalla(w.get(), *validacion);
    int empezadas = 0;   // times the window began another entry
    bool graba_bien = true;  // whether its save stores the entry
    // Counts saves that went through, which happens only while graba_bien is true.
    int grabadas = 0;

    Ventana()
    {
        w->setObjectName(QStringLiteral("FrmPrueba"));
        llave->setObjectName(QStringLiteral("Nit"));
        llave->setEditable(true);
        llave->setInsertPolicy(QComboBox::NoInsert);
        llave->addItems({QStringLiteral("19"), QStringLiteral("27")});
        nombre->setObjectName(QStringLiteral("nombre"));
        monto->setObjectName(QStringLiteral("monto"));
        auto* columna = new QVBoxLayout(w.get());
        for (QWidget* c : std::initializer_list<QWidget*>{llave, nombre, monto, salir})
            columna->addWidget(c);
        entrada->vigila_llave(llave, true);
        // The user's typing in these two boxes is what hay_que_perder reports once the entry is
        // loaded.
        entrada->vigila({nombre, monto});
        // Runs when the entry lets the key start over: it counts the start, blanks both boxes and
        // marks the entry as loaded with no key and no row, so nothing typed is left to lose.
        entrada->al_volver(llave, [this] {
            ++empezadas;
            nombre->clear();
            monto->clear();
            entrada->cargada(QString(), std::nullopt);
        });
        // The save used by Salir and by a Si answer: returning false refuses the save, so the
        // caller keeps the window and the typed work; on success it records the shown key and a
        // row text as the saved state.
        entrada->conecta(salir, [this] {
            if (!graba_bien)
                return false;
            ++grabadas;
            entrada->grabada(llave->currentText(), QStringLiteral("grabado"));
            return true;
        });
        // The entry starts as row 19 loaded, with the combo and name box filled by the program
        // rather than typed, so nothing is yet to lose.
        entrada->cargada(QStringLiteral("19"), QStringLiteral("fila 19"));
        llave->setEditText(QStringLiteral("19"));
        nombre->setText(QStringLiteral("Ana"));
    }

    // The user types into the entry's name box.
    void teclea()
    {
        // The name box gets the focus first, so Ana becomes Ana Lopez typed by the user, not
        // written by the program.
        da_foco(nombre);
        QTest::keyClicks(nombre, QStringLiteral(" Lopez"));
    }
};

} // namespace

class PruebaEntradaEnPantalla : public QObject {
    Q_OBJECT
    std::unique_ptr<EntornoVentanas> entorno;
    std::unique_ptr<Ventana> v;

private slots:
    void init()
    {
        // The environment is made before the window and freed after it, so the window never
        // outlives the scripted message boxes.
        entorno = std::make_unique<EntornoVentanas>();
        v = std::make_unique<Ventana>();
        QVERIFY(muestra_activa(v->w.get()));
    }
    void cleanup()
    {
        v.reset();
        entorno.reset();
    }

    void guarda_la_llave_y_lo_cargado_hasta_que_se_teclea()
    {
        QCOMPARE(v->entrada->llave(), QStringLiteral("19"));
        QCOMPARE(v->entrada->huella(), HuellaFila(QStringLiteral("fila 19")));
        QVERIFY(!v->entrada->hay_que_perder());
        v->teclea();
        QVERIFY(v->entrada->hay_que_perder());
        // The program writing a box is nothing the user would lose.
        v->entrada->grabada(QStringLiteral(" 27 "), QStringLiteral("fila 27"));
        // setText is the program writing a box; after grabada it leaves nothing to lose.
        v->monto->setText(QStringLiteral("5"));
        QVERIFY(!v->entrada->hay_que_perder());
        // grabada stores the key trimmed: " 27 " reads back as 27.
        QCOMPARE(v->entrada->llave(), QStringLiteral("27"));
        QCOMPARE(v->entrada->huella(), HuellaFila(QStringLiteral("fila 27")));
        // Loading with no row gives an empty fingerprint, equal to a default HuellaFila.
        v->entrada->cargada(QString(), std::nullopt);
        QCOMPARE(v->entrada->huella(), HuellaFila());
    }

    // The focus reaching the key: the user's return asks over typed work; the program's own
    // (a key refused, a required key missing) keeps the typed work without a word.
    void la_vuelta_a_la_llave_data()
    {
        // Columns: whether the user typed, the focus reason, the answer queued when the question
        // is expected, and whether a new entry starts. OtherFocusReason stands for the program
        // moving the focus; Tab, Backtab and Mouse stand for the user.
        QTest::addColumn<bool>("tecleado");
        QTest::addColumn<int>("razon");
        QTest::addColumn<std::optional<Respuesta>>("respuesta");
        QTest::addColumn<bool>("empieza");
        const std::optional<Respuesta> nada;
        QTest::newRow("usuario sin teclear") << false << int(Qt::TabFocusReason) << nada << true;
        QTest::newRow("programa sin teclear") << false << int(Qt::OtherFocusReason) << nada << false;
        QTest::newRow("usuario, No") << true << int(Qt::MouseFocusReason) << std::optional(Respuesta::No) << true;
        QTest::newRow("usuario, Cancelar") << true << int(Qt::TabFocusReason) << std::optional(Respuesta::Cancelar) << false;
        QTest::newRow("usuario, Si") << true << int(Qt::BacktabFocusReason) << std::optional(Respuesta::Si) << true;
        QTest::newRow("programa con lo tecleado") << true << int(Qt::OtherFocusReason) << nada << false;
    }
    void la_vuelta_a_la_llave()
    {
        QFETCH(bool, tecleado);
        QFETCH(int, razon);
        QFETCH(std::optional<Respuesta>, respuesta);
        QFETCH(bool, empieza);
        // With nothing typed the name box still takes the focus, so the key box always receives
        // focus coming from elsewhere.
        if (tecleado)
            v->teclea();
        else
            da_foco(v->nombre);
        if (respuesta)
            entorno->mensajes.responde(*respuesta);
        v->llave->setFocus(Qt::FocusReason(razon));
        // Lets the focus event and anything it posts run before the checks.
        atiende_eventos();
        QCOMPARE(entorno->mensajes.textos(), respuesta ? QStringList{kPregunta} : QStringList{});
        QCOMPARE(v->empezadas, empieza ? 1 : 0);
        // After a new start the name box is blank; otherwise it holds Ana Lopez if typed, or the
        // loaded Ana.
        QCOMPARE(v->nombre->text(), empieza ? QString() : tecleado ? QStringLiteral("Ana Lopez") : QStringLiteral("Ana"));
        // Something stays to lose only when typed work was kept without a new start, as after
        // Cancelar or a focus move by the program.
        QCOMPARE(v->entrada->hay_que_perder(), !empieza && tecleado);
    }

    // The key list opened over typed work, by its arrow or by the keyboard, asks first: the
    // list opens only once the entry is saved or let go.
    void la_lista_de_la_llave_pregunta_antes_de_abrirse_data()
    {
        QTest::addColumn<bool>("con_teclas");
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<bool>("abre");
        QTest::newRow("flecha, no") << false << Respuesta::No << true;
        QTest::newRow("flecha, cancelar") << false << Respuesta::Cancelar << false;
        QTest::newRow("alt+abajo, si") << true << Respuesta::Si << true;
        QTest::newRow("alt+abajo, cancelar") << true << Respuesta::Cancelar << false;
    }
    void la_lista_de_la_llave_pregunta_antes_de_abrirse()
    {
        QFETCH(bool, con_teclas);
        QFETCH(Respuesta, respuesta);
        QFETCH(bool, abre);
        v->teclea();
        entorno->mensajes.responde(respuesta);
        if (con_teclas) {
            // The focus comes with OtherFocusReason, which asks nothing by itself, so the single
            // question expected comes only from Alt+Down opening the list.
            v->llave->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(v->llave, Qt::Key_Down, Qt::AltModifier);
        } else {
            // Aims near the right end of the box at mid-height, where the list's arrow sits.
            const QRect caja = v->llave->rect();
            QTest::mouseClick(v->llave, Qt::LeftButton, {}, QPoint(caja.right() - 4, caja.center().y()));
        }
        atiende_eventos();
        QCOMPARE(entorno->mensajes.textos(), QStringList{kPregunta});
        QCOMPARE(v->llave->view()->isVisible(), abre);
        // Opening the list after Si or No lets the entry go, which starts a fresh one and blanks
        // the name box.
        QCOMPARE(v->nombre->text(), abre ? QString() : QStringLiteral("Ana Lopez"));
        // Closes a list left open so it does not outlast the test's window.
        v->llave->hidePopup();
    }

    // Another stored key chosen over typed work: No, or Yes with the entry saved, loads it;
    // Cancelar or a save refused keeps the entry under its own key, which the box shows again.
    void otra_llave_elegida_data()
    {
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<bool>("graba_bien");
        // The expected result of cambia_llave, and the key both the combo and the entry show
        // afterwards.
        QTest::addColumn<EntradaEnPantalla::CambioLlave>("cambio");
        QTest::addColumn<QString>("caja");
        QTest::newRow("no") << Respuesta::No << true << EntradaEnPantalla::CambioLlave::Carga << QStringLiteral("27");
        QTest::newRow("si") << Respuesta::Si << true << EntradaEnPantalla::CambioLlave::Carga << QStringLiteral("27");
        // Si with the save refused: the entry keeps key 19 though the user said yes.
        QTest::newRow("si rechazado") << Respuesta::Si << false << EntradaEnPantalla::CambioLlave::Conserva << QStringLiteral("19");
        QTest::newRow("cancelar") << Respuesta::Cancelar << true << EntradaEnPantalla::CambioLlave::Conserva << QStringLiteral("19");
    }
    void otra_llave_elegida()
    {
        QFETCH(Respuesta, respuesta);
        QFETCH(bool, graba_bien);
        QFETCH(EntradaEnPantalla::CambioLlave, cambio);
        QFETCH(QString, caja);
        v->teclea();
        v->graba_bien = graba_bien;
        entorno->mensajes.responde(respuesta);
        // The combo shows the new key before cambia_llave is asked, as if the user had picked it;
        // on Conserva it is put back to 19.
        v->llave->setEditText(QStringLiteral("27"));
        QCOMPARE(v->entrada->cambia_llave(v->llave, QStringLiteral("27"), [] { return true; }), cambio);
        QCOMPARE(v->llave->currentText(), caja);
        QCOMPARE(v->entrada->llave(), caja);
    }

    void una_llave_rechazada_vuelve_a_la_de_la_entrada()
    {
        v->teclea();
        v->llave->setEditText(QStringLiteral("x"));
        // Typed work is still held under 19, so the refused text is replaced by 19, selected for
        // retyping, and the typed name stays.
        v->entrada->rechaza_llave(v->llave);
        QCOMPARE(v->llave->currentText(), QStringLiteral("19"));
        QCOMPARE(v->llave->lineEdit()->selectedText(), QStringLiteral("19"));
        QCOMPARE(v->nombre->text(), QStringLiteral("Ana Lopez"));
        // Nothing typed to keep: the box is empty for a fresh key.
        v->entrada->cargada(QString(), std::nullopt);
        v->llave->setEditText(QStringLiteral("x"));
        v->entrada->rechaza_llave(v->llave);
        // With no key loaded, the refused text is cleared rather than replaced by a key.
        QCOMPARE(v->llave->currentText(), QString());
    }

    // The end of the program and Salir ask alike, Cancelar keeping the window with what was typed.
    void el_fin_del_programa_y_salir_data()
    {
        // programa chooses deja_terminar_programa over a click on Salir; grabadas is how many
        // saves went through.
        QTest::addColumn<bool>("programa");
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<bool>("graba_bien");
        QTest::addColumn<bool>("se_va");
        QTest::addColumn<int>("grabadas");
        QTest::newRow("programa, no") << true << Respuesta::No << true << true << 0;
        QTest::newRow("programa, si") << true << Respuesta::Si << true << true << 1;
        QTest::newRow("programa, si rechazado") << true << Respuesta::Si << false << false << 0;
        QTest::newRow("programa, cancelar") << true << Respuesta::Cancelar << true << false << 0;
        QTest::newRow("salir, no") << false << Respuesta::No << true << true << 0;
        QTest::newRow("salir, si") << false << Respuesta::Si << true << true << 1;
        QTest::newRow("salir, si rechazado") << false << Respuesta::Si << false << false << 0;
        QTest::newRow("salir, cancelar") << false << Respuesta::Cancelar << true << false << 0;
    }
    void el_fin_del_programa_y_salir()
    {
        QFETCH(bool, programa);
        QFETCH(Respuesta, respuesta);
        QFETCH(bool, graba_bien);
        QFETCH(bool, se_va);
        QFETCH(int, grabadas);
        v->teclea();
        v->graba_bien = graba_bien;
        entorno->mensajes.responde(respuesta);
        if (programa) {
            // Called just as the program's end would call it: true lets the program end.
            QCOMPARE(EntradaEnPantalla::deja_terminar_programa(), se_va);
        } else {
            QTest::mouseClick(v->salir, Qt::LeftButton);
            atiende_eventos();
            // Leaving hides the window; Cancelar or a refused save leaves it shown.
            QCOMPARE(v->w->isVisible(), !se_va);
        }
        // Both ways ask with Si, No and Cancelar buttons; value(0) yields a default box if nothing
        // was asked, so the comparison fails rather than reading past the list.
        QCOMPARE(entorno->mensajes.cajas().value(0).botones, Botones::SiNoCancelar);
        QCOMPARE(v->grabadas, grabadas);
        // When the window stays, the typed work is still there.
        if (!se_va)
            QCOMPARE(v->nombre->text(), QStringLiteral("Ana Lopez"));
    }
};

QTEST_MAIN(PruebaEntradaEnPantalla)
#include "test_entrada_en_pantalla.moc"
