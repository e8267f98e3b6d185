#include "tests/withholding/comun/ui/MundoDosEmpleados.h"
#include <QAbstractItemView>
#include <QPointer>

// What a declaration window shows after the user's answer, or after a NIT refused, is one entry
// under one employee: the figures typed and dropped by No give way to what is stored for her,
// a NIT typed into the list by mistake leaves the employee shown and her figures as they were,
// and over typed figures the list's arrow asks before the list opens or changes the employee.

using namespace declaraciones;

namespace {

const QString kPregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");

// Whether a list's popup was shown: counted as its window shows.
class VigiaPopup : public QObject {
public:
    explicit VigiaPopup(QComboBox* lista) : lista_(lista) { lista->view()->window()->installEventFilter(this); }
    bool abierto() const { return lista_->view()->window()->isVisible(); }
    int veces = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            ++veces;
        return false;
    }

private:
    QComboBox* lista_;
};

// A click on the arrow at the right end of a list, as the user opens it.
void clic_en_flecha(QComboBox* lista)
{
    QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(lista->width() - 6, lista->height() / 2));
    atiende_eventos();
}

// The window open on Ana's declaration, box 34 typed over, nothing asked left to read.
bool abre_con_cifra_tecleada(MundoDosEmpleados& m, const QString& item, const QString& ventana)
{
    if (!m.abre(item, ventana))
        return false;
    m.elige(ventana);
    m.teclea("Casilla34", QStringLiteral("500"));
    m.e.mensajes.olvida();
    return true;
}

} // namespace

class PruebaPantallaDeclaraciones : public QObject {
    Q_OBJECT
private slots:
    void tras_no_se_ve_lo_guardado_data();
    void tras_no_se_ve_lo_guardado();
    void la_flecha_pregunta_antes_de_cambiar_de_empleado_data();
    void la_flecha_pregunta_antes_de_cambiar_de_empleado();
    void un_nit_errado_en_la_lista_conserva_al_empleado();
    void la_lista_abierta_con_el_teclado_pregunta_al_elegir_data();
    void la_lista_abierta_con_el_teclado_pregunta_al_elegir();
};

// A stored projection loaded, its income typed over, a click into the list and No: the window
// shows the stored projection again, so nothing on it is unsaved work: Salir closes and a later
// return to the list empties it, neither asking.
void PruebaPantallaDeclaraciones::tras_no_se_ve_lo_guardado_data()
{
    QTest::addColumn<QString>("despues");
    QTest::newRow("Salir") << "Salir";
    QTest::newRow("otra vez a la lista") << "lista";
}

void PruebaPantallaDeclaraciones::tras_no_se_ve_lo_guardado()
{
    QFETCH(QString, despues);
    MundoDosEmpleados m(true);
    QVERIFY(m.abre(QStringLiteral("Proyectada"), QStringLiteral("FrmProyectada")));
    m.elige_empleada();
    QTRY_COMPARE(m.caja("casilla21")->text(), kRentaNeta);
    m.teclea("casilla21", QStringLiteral("99000"));
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::No);

    m.clic_en_lista();

    QCOMPARE(m.e.mensajes.textos(), QStringList{kPregunta});
    QTRY_COMPARE(m.caja("casilla21")->text(), kRentaNeta);
    QCOMPARE(m.nits()->currentText(), kSujeto);
    QCOMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana"));
    m.e.mensajes.olvida();
    const QPointer<QWidget> w(m.w);
    if (despues == QLatin1String("Salir")) {
        m.pulsa("Command4");
        QTRY_VERIFY(!w || !w->isVisible());
    } else {
        da_foco(m.caja("casilla21"));
        m.clic_en_lista();
        QTRY_COMPARE(m.caja("casilla21")->text(), QString());
    }
    QCOMPARE(m.e.mensajes.textos(), QStringList());
    QCOMPARE(m.guardado(QStringLiteral("proyectada"), QStringLiteral("renta_neta")).toDouble(), 80000.0);
}

// Figures typed, then a click on the arrow of the employee list, which has no focus. The
// projection, whose list empties the window, asks before the list opens: Cancelar keeps the
// figures and the list shut; No drops them, then the list opens. The update loses nothing by
// entering its list, which opens at once; choosing another employee there asks, and after No
// that employee is the one shown, while the list still has the focus.
void PruebaPantallaDeclaraciones::la_flecha_pregunta_antes_de_cambiar_de_empleado_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<int>("respuesta");
    QTest::newRow("proyectada, cancelar") << "Proyectada" << "FrmProyectada" << int(Respuesta::Cancelar);
    QTest::newRow("proyectada, no") << "Proyectada" << "FrmProyectada" << int(Respuesta::No);
    QTest::newRow("actualizada, no") << "Actualizaciones" << "FrmActualizada" << int(Respuesta::No);
    QTest::newRow("actualizada, cancelar") << "Actualizaciones" << "FrmActualizada" << int(Respuesta::Cancelar);
}

void PruebaPantallaDeclaraciones::la_flecha_pregunta_antes_de_cambiar_de_empleado()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(int, respuesta);
    const bool proyectada = ventana == QLatin1String("FrmProyectada");
    MundoDosEmpleados m(!proyectada);
    QVERIFY(abre_con_cifra_tecleada(m, item, ventana));
    QVERIFY(!m.nits()->hasFocus());
    VigiaPopup popup(m.nits());
    int abierta_al_preguntar = -1;
    m.e.mensajes.responde(Respuesta(respuesta), [&] { abierta_al_preguntar = popup.veces; });

    clic_en_flecha(m.nits());
    if (!proyectada) {
        // Nothing asked yet: the list opens, and the choice asks.
        QCOMPARE(m.e.mensajes.textos(), QStringList());
        QTRY_VERIFY(popup.abierto());
        QVERIFY(elige_de_lista(m.nits(), kOtro));
        m.nits()->hidePopup();
        atiende_eventos();
    }

    QCOMPARE(m.e.mensajes.textos(), QStringList{kPregunta});
    if (proyectada)
        QCOMPARE(abierta_al_preguntar, 0);
    if (Respuesta(respuesta) == Respuesta::Cancelar) {
        QCOMPARE(m.caja("Casilla34")->text(), QStringLiteral("500"));
        QCOMPARE(m.nits()->currentText(), kSujeto);
        QCOMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana"));
        if (proyectada)
            QCOMPARE(popup.veces, 0);
    } else if (proyectada) {
        QTRY_VERIFY(popup.abierto());
        QVERIFY(m.caja("Casilla34")->text() != QStringLiteral("500"));
        QVERIFY(elige_de_lista(m.nits(), kOtro));
        m.nits()->hidePopup();
        QTRY_COMPARE(m.caja("Casilla4")->text(), QStringLiteral("Beto"));
        QCOMPARE(m.caja("casilla21")->text(), QStringLiteral("60000"));
    } else {
        QCOMPARE(m.caja("Casilla4")->text(), QStringLiteral("Beto"));
        QCOMPARE(m.caja("casilla21")->text(), QStringLiteral("60000"));
        QVERIFY(m.caja("Casilla34")->text() != QStringLiteral("500"));
    }
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    m.e.mensajes.olvida();
}

// A loaded projection, then "99000" typed into the list by mistake and Tab: the NIT is refused,
// and the employee and her projection stay as they were, Eliminar acting on her.
void PruebaPantallaDeclaraciones::un_nit_errado_en_la_lista_conserva_al_empleado()
{
    MundoDosEmpleados m(true);
    QVERIFY(m.abre(QStringLiteral("Proyectada"), QStringLiteral("FrmProyectada")));
    // Chosen from the list: her stored projection loads, the list keeps the focus.
    da_foco(m.nits());
    QVERIFY(elige_de_lista(m.nits(), kSujeto));
    QTRY_COMPARE(m.caja("casilla21")->text(), kRentaNeta);
    QVERIFY(m.nits()->hasFocus());
    m.e.mensajes.olvida();

    m.nits()->lineEdit()->selectAll();
    QTest::keyClicks(m.nits(), QStringLiteral("99000"));
    QTest::keyClick(m.nits(), Qt::Key_Tab);
    atiende_eventos();

    QCOMPARE(m.e.mensajes.textos(), QStringList{"Debe ingresar un NIT válido"});
    QTRY_VERIFY(m.nits()->hasFocus());
    QCOMPARE(m.nits()->currentText(), kSujeto);
    QCOMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana"));
    QCOMPARE(m.caja("casilla21")->text(), kRentaNeta);
    QVERIFY(m.boton("Eliminar")->isEnabled());
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Aceptar);
    m.pulsa("Eliminar");
    QCOMPARE(m.e.mensajes.textos(), (QStringList{"Desea eliminar la proyectada? al ser eliminada esta declaración \ntambién se eliminará su "
                                                 "actualización y definitiva si tuviera",
                                                 "La información fue eliminada con éxito"}));
    QCOMPARE(m.guardadas(QStringLiteral("proyectada")), 1LL);  // Beto's
    m.e.mensajes.olvida();
}

// Figures typed, the list given the focus by the user (the projection's question answered
// Cancelar), then opened from the keyboard. The projection asks as the list opens, as its
// return to the list does: Cancelar keeps the figures and the list closed; after No the list
// opens and another employee is chosen with nothing left to ask about. The update, which asks
// nothing on the return to its list, asks as another employee is chosen there. No shows the
// chosen employee's declaration; Cancelar keeps the figures under hers.
void PruebaPantallaDeclaraciones::la_lista_abierta_con_el_teclado_pregunta_al_elegir_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("respuesta");
    const int alt_abajo = (Qt::AltModifier | Qt::Key_Down).toCombined();
    QTest::newRow("proyectada, F4, no") << "Proyectada" << "FrmProyectada" << int(Qt::Key_F4) << int(Respuesta::No);
    QTest::newRow("proyectada, Alt+Abajo, cancelar") << "Proyectada" << "FrmProyectada" << alt_abajo << int(Respuesta::Cancelar);
    QTest::newRow("actualizada, Alt+Abajo, no") << "Actualizaciones" << "FrmActualizada" << alt_abajo << int(Respuesta::No);
    QTest::newRow("actualizada, F4, cancelar") << "Actualizaciones" << "FrmActualizada" << int(Qt::Key_F4) << int(Respuesta::Cancelar);
}

void PruebaPantallaDeclaraciones::la_lista_abierta_con_el_teclado_pregunta_al_elegir()
{
    QFETCH(QString, item);
    QFETCH(QString, ventana);
    QFETCH(int, tecla);
    QFETCH(int, respuesta);
    const bool proyectada = ventana == QLatin1String("FrmProyectada");
    MundoDosEmpleados m(!proyectada);
    QVERIFY(abre_con_cifra_tecleada(m, item, ventana));
    if (proyectada)
        m.e.mensajes.responde(Respuesta::Cancelar);
    m.clic_en_lista();
    QTRY_VERIFY(m.nits()->hasFocus());
    QCOMPARE(m.e.mensajes.textos(), proyectada ? QStringList{kPregunta} : QStringList());
    QCOMPARE(m.caja("Casilla34")->text(), QStringLiteral("500"));
    m.e.mensajes.olvida();

    VigiaPopup popup(m.nits());
    const QKeyCombination pulsada = QKeyCombination::fromCombined(tecla);
    const bool cancelada = Respuesta(respuesta) == Respuesta::Cancelar;
    if (proyectada)
        m.e.mensajes.responde(Respuesta(respuesta));
    QTest::keyClick(m.nits(), pulsada.key(), pulsada.keyboardModifiers());
    atiende_eventos();
    if (proyectada && cancelada) {
        QCOMPARE(popup.veces, 0);
    } else {
        QTRY_VERIFY(popup.abierto());
        if (!proyectada)
            m.e.mensajes.responde(Respuesta(respuesta));
        QVERIFY(elige_de_lista(m.nits(), kOtro));
    }
    m.nits()->hidePopup();
    atiende_eventos();

    QCOMPARE(m.e.mensajes.textos(), QStringList{kPregunta});
    if (cancelada) {
        QCOMPARE(m.caja("Casilla34")->text(), QStringLiteral("500"));
        QCOMPARE(m.nits()->currentText(), kSujeto);
        QCOMPARE(m.caja("Casilla4")->text(), QStringLiteral("Ana"));
    } else {
        QTRY_COMPARE(m.caja("Casilla4")->text(), QStringLiteral("Beto"));
        QCOMPARE(m.caja("casilla21")->text(), kRentaOtro);
        QVERIFY(m.caja("Casilla34")->text() != QStringLiteral("500"));
    }
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    m.e.mensajes.olvida();
}

QTEST_MAIN(PruebaPantallaDeclaraciones)
#include "test_pantalla_declaraciones.moc"
