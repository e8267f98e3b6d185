#include "app/MDICorvalin.h"
#include "catalogues/ui/FrmAgregaExpatronos.h"
#include "catalogues/ui/FrmAsalariado.h"
#include "catalogues/ui/FrmProveedor.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <functional>

// Leaving a catalogue window or the general-regime certificate entry, by its exit button or by
// the close box of its title bar, loses nothing the user typed without asking first; with nothing
// typed since the last load, save or emptying, the window closes at once.

namespace {

const QString kPregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");
const QString kAgente = QStringLiteral("124");
const QString kSujeto = QStringLiteral("6K");
const QString kProveedor = QStringLiteral("5550009");
const QString kNuevo = QStringLiteral("19");  // a valid NIT stored nowhere

// Chooses an item of a list as the user does: the list entered, the item chosen, the list left.
void elige(QComboBox* lista, const QString& texto)
{
    da_foco(lista);
    QVERIFY2(elige_de_lista(lista, texto), qPrintable(texto));
    QTest::keyClick(lista, Qt::Key_Tab);
    atiende_eventos();
}

void elige(QComboBox* lista, int indice)
{
    da_foco(lista);
    lista->setCurrentIndex(indice);
    emit lista->activated(indice);
    atiende_eventos();
}

// A window that stores what the user types, as its test drives it.
struct Entrada {
    const char* item;
    const char* ventana;
    const char* salir;
    const char* grabar;
    const char* limpiar;
    bool anual;  // the period it works in: annual, or monthly
    // Types a whole entry; `completa` false leaves out the last required field.
    std::function<void(MundoVentana&, bool completa)> teclea;
    // Loads a stored entry as the user does, nothing more; none where the window loads none.
    std::function<void(MundoVentana&)> carga;
    // The rows the entry typed would store.
    std::function<long long(MundoVentana&)> guardadas;
    const char* grabada;  // what a save says
    const char* falta;    // what the save says of the field left out
    const char* tecleada;  // a box the entry fills, and what it holds
    const char* texto_tecleado;
};

long long cuenta_principal(MundoVentana& m, const QString& sql)
{
    return m.e.consulta_principal(sql, {kNuevo}).campo(QStringLiteral("n")).toLongLong();
}

const Entrada kEntradas[] = {
    {"AgenteRetenedor", "FrmAgente", "Command4", "Grabar", "Limpiar", false,
     [](MundoVentana& m, bool completa) {
         teclea_y_sale(m.lista("Nit"), kNuevo);
         teclea_y_sale(m.caja("TxtApe"), QStringLiteral("Comercial S.A."));
         teclea_y_sale(m.caja("TxtCalle"), QStringLiteral("6a avenida"));
         teclea_y_sale(m.caja("TxtCasa"), QStringLiteral("12-40"));
         teclea_y_sale(m.caja("TxtZona"), QStringLiteral("10"));
         elige(m.lista("CmbDepto"), QStringLiteral("Guatemala"));
         elige(m.lista("CmbMunicipio"), QStringLiteral("Mixco"));
         if (completa)
             teclea_y_sale(m.caja("TxtTelefono"), QStringLiteral("2222-3333"));
     },
     [](MundoVentana& m) { teclea_y_sale(m.lista("Nit"), kAgente); },
     [](MundoVentana& m) {
         return cuenta_principal(m, QStringLiteral("SELECT count(*) AS n FROM agente_retenedor WHERE nit_agente = ?"));
     },
     "Agente Ingresado Satisfactoriamente!", "Ingrese telefono", "TxtApe", "Comercial S.A."},
    {"SujetoRetencion", "FrmAsalariado", "cmd_Salir", "cmd_Grabar", "cmd_Limpiar", true,
     [](MundoVentana& m, bool completa) {
         teclea_y_sale(m.lista("Nit"), kNuevo);
         teclea_y_sale(m.caja("txt_Nombre"), QStringLiteral("Lopez, Ana"));
         teclea_y_sale(m.caja("txt_calle"), QStringLiteral("5a. avenida"));
         teclea_y_sale(m.caja("txt_casa"), QStringLiteral("1-23"));
         teclea_y_sale(m.caja("txt_zona"), QStringLiteral("10"));
         teclea_y_sale(m.caja("txt_colonia"), QStringLiteral("Centro"));
         elige(m.lista("cmb_depto"), QStringLiteral("Petén"));
         elige(m.lista("cmb_muni"), QStringLiteral("La Libertad"));
         teclea_y_sale(m.caja("txt_tel"), QStringLiteral("2222"));
         if (completa)
             teclea_y_sale(m.caja("txt_finicio"), QStringLiteral("01022010"));
     },
     [](MundoVentana& m) { teclea_y_sale(m.lista("Nit"), kSujeto); },
     [](MundoVentana& m) {
         return cuenta_principal(m, QStringLiteral("SELECT count(*) AS n FROM sujeto_retencion WHERE nit_sujeto = ?"));
     },
     "La información fue guardada con éxito", "Ingrese Fecha Inicio de Labores", "txt_Nombre", "Lopez, Ana"},
    {"Expatronos", "FrmAgregaExpatronos", "cmd_Salir", "Grabar", "cmd_Limpiar", true,
     [](MundoVentana& m, bool completa) {
         teclea_y_sale(m.caja("txtSujeto"), kSujeto);
         teclea_y_sale(m.caja("txtNit"), kNuevo);
         teclea_y_sale(m.caja("txtNombre"), QStringLiteral("Empresa, S.A."));
         teclea_y_sale(m.caja("txtRenta"), QStringLiteral("5000"));
         teclea_y_sale(m.caja("txt_reten"), QStringLiteral("100"));
         teclea_y_sale(m.caja("FechaInicio"), QStringLiteral("01012010"));
         if (completa)
             teclea_y_sale(m.caja("FechaFin"), QStringLiteral("31032010"));
     },
     [](MundoVentana& m) {
         m.e.inserta(QStringLiteral("10"), filas::expatrono(kAgente, kSujeto, QStringLiteral("27")));
         teclea_y_sale(m.caja("txtSujeto"), kSujeto);
         teclea_y_sale(m.caja("txtNit"), QStringLiteral("27"));
     },
     [](MundoVentana& m) {
         return m.e.consulta_anio(QStringLiteral("10"), QStringLiteral("SELECT count(*) AS n FROM expatrono WHERE nitexpatrono = ?"),
                                  {kNuevo})
             .campo(QStringLiteral("n"))
             .toLongLong();
     },
     "La información fue guardada con éxito", "Ingrese fecha fin de labores...", "txtNombre", "Empresa, S.A."},
    {"Proveedores", "FrmProveedor", "Command4", "Grabar", "Limpiar", false,
     [](MundoVentana& m, bool completa) {
         teclea_y_sale(m.lista("Nit"), kNuevo);
         if (completa)
             teclea_y_sale(m.caja("txtnombre"), QStringLiteral("Juan Perez"));
     },
     [](MundoVentana& m) { teclea_y_sale(m.lista("Nit"), kProveedor); },
     [](MundoVentana& m) {
         return cuenta_principal(m, QStringLiteral("SELECT count(*) AS n FROM proveedor WHERE nit_proveedor = ?"));
     },
     "La información fue ingresada satisfactoriamente", "Debe de ingresar un Nombre", "Nit", "19"},
    {"constanciaReten", "FrmRetencionIPF", "Salir", "Grabar", "Limpiar", false,
     [](MundoVentana& m, bool completa) {
         teclea_y_sale(m.lista("CmbNitProveedor"), kProveedor);
         elige(m.lista("CmbActividad"), 2);
         elige(m.lista("CmbConcepto"), 1);
         if (completa)
             m.teclea("TxtMonto", QStringLiteral("333.33"));
     },
     nullptr,
     [](MundoVentana& m) { return m.e.cuenta_anio(QStringLiteral("10"), QStringLiteral("retencion_mercantil")); },
     "La información ha sido almacenada con éxito", "Debe ingresar la base, es un campo obligatorio", "CmbNitProveedor",
     "5550009"},
};

// The program with the agent, one of its employees and one supplier, with a range of
// certificate numbers, in the period the window needs; `e` is the window's.
void prepara(MundoVentana& m, const Entrada& e)
{
    m.e.agrega_agente(kAgente, QStringLiteral("Agencia Uno"));
    m.e.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-06-01"));
    m.e.inserta(filas::proveedor(kProveedor, kAgente, QStringLiteral("Proveedor Uno")));
    m.e.inserta(filas::rango(1, 100, kAgente).con("actual", 7));
    if (e.anual)
        m.e.periodo_anual(2010, kAgente);
    else
        m.e.periodo_mensual(2010, 3, kAgente);
    m.e.arranca();
}

QString texto_de(MundoVentana& m, const char* nombre)
{
    if (auto* lista = m.w->findChild<QComboBox*>(QString::fromLatin1(nombre)))
        return lista->currentText();
    return m.caja(nombre)->text();
}

// The window's way out the user takes: its exit button, the close box of its title bar, or the
// close box of the main window, which ends the program.
void sale(MundoVentana& m, QWidget* ventana, const char* salir, const QString& por)
{
    if (por == QLatin1String("salir"))
        pulsa_boton(ventana, salir);
    else if (por == QLatin1String("programa"))
        cierra_por_el_sistema(&m.e.principal());
    else
        pulsa_cierre(ventana);
}

} // namespace

class PruebaSalidaConCambios : public QObject {
    Q_OBJECT
private slots:
    void lo_tecleado_no_se_pierde_sin_preguntar_data();
    void lo_tecleado_no_se_pierde_sin_preguntar();
    void el_nit_que_pone_otra_ventana_no_es_tecleado_data();
    void el_nit_que_pone_otra_ventana_no_es_tecleado();
    void sin_periodo_nada_de_lo_tecleado_se_pierde();
};

void PruebaSalidaConCambios::lo_tecleado_no_se_pierde_sin_preguntar_data()
{
    QTest::addColumn<int>("entrada");
    QTest::addColumn<QString>("por");  // salir (the exit button), cierre (the close box), programa (the main window's)
    QTest::addColumn<QString>("caso");
    for (int i = 0; i < int(std::size(kEntradas)); ++i) {
        for (const char* por : {"salir", "cierre", "programa"}) {
            for (const char* caso : {"nada tecleado", "cargada", "grabada", "limpiada", "no", "si", "si con un obligatorio vacio"}) {
                if (QLatin1String(caso) == QLatin1String("cargada") && !kEntradas[i].carga)
                    continue;
                QTest::addRow("%s, %s, %s", kEntradas[i].ventana, por, caso) << i << por << caso;
            }
        }
    }
}

void PruebaSalidaConCambios::lo_tecleado_no_se_pierde_sin_preguntar()
{
    QFETCH(int, entrada);
    QFETCH(QString, por);
    QFETCH(QString, caso);
    const Entrada& e = kEntradas[entrada];
    MundoVentana m(QString::fromLatin1(e.ventana));
    prepara(m, e);
    QVERIFY(m.abre(QString::fromLatin1(e.item)));

    const bool pregunta = caso == QLatin1String("no") || caso.startsWith(QLatin1String("si"));
    if (caso == QLatin1String("cargada")) {
        e.carga(m);
    } else if (caso != QLatin1String("nada tecleado")) {
        e.teclea(m, caso != QLatin1String("si con un obligatorio vacio"));
        if (caso == QLatin1String("grabada"))
            m.pulsa(e.grabar);
        if (caso == QLatin1String("limpiada"))
            m.pulsa(e.limpiar);
    }
    const long long antes = e.guardadas(m);
    QCOMPARE(antes, caso == QLatin1String("grabada") ? 1LL : 0LL);
    m.e.mensajes.olvida();
    if (pregunta)
        m.e.mensajes.responde(caso == QLatin1String("no") ? Respuesta::No : Respuesta::Si);
    const QPointer<QWidget> w(m.w);
    bool terminado = false;
    m.e.principal().al_terminar([&terminado] { terminado = true; });

    sale(m, m.w, e.salir, por);

    QStringList esperados;
    if (pregunta)
        esperados << kPregunta;
    if (caso == QLatin1String("si"))
        esperados << QString::fromUtf8(e.grabada);
    if (caso == QLatin1String("si con un obligatorio vacio"))
        esperados << QString::fromUtf8(e.falta);
    QCOMPARE(m.e.mensajes.textos(), esperados);
    if (pregunta) {
        const auto& caja = m.e.mensajes.cajas().first();
        QCOMPARE(caja.botones, Botones::SiNo);
        QCOMPARE(caja.icono, Icono::Ninguno);
        QCOMPARE(caja.titulo, QStringLiteral("Corvalin"));
    }
    const bool programa = por == QLatin1String("programa");
    if (caso == QLatin1String("si con un obligatorio vacio")) {
        // Refused: the window stays with what was typed, and nothing is stored; the program too.
        QVERIFY(w && w->isVisible());
        QCOMPARE(texto_de(m, e.tecleada), QString::fromUtf8(e.texto_tecleado));
        QCOMPARE(e.guardadas(m), 0LL);
        QVERIFY(!terminado);
        QTRY_COMPARE(QApplication::activeWindow(), w.data());
        QVERIFY(m.e.principal().isVisible());
    } else {
        // The program ends, leaving its windows as they are; a window left on its own closes.
        if (programa)
            QVERIFY(terminado);
        else
            QTRY_VERIFY(!w || !w->isVisible());
        QCOMPARE(e.guardadas(m), caso == QLatin1String("si") || caso == QLatin1String("grabada") ? 1LL : 0LL);
    }
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    m.e.mensajes.olvida();
}

// The forms a declaration or certificate window shows modally, with the NIT it fills in: that
// NIT is not the user's, so leaving the form untouched asks nothing; typing in it does.
void PruebaSalidaConCambios::el_nit_que_pone_otra_ventana_no_es_tecleado_data()
{
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("por");
    QTest::addColumn<bool>("teclea");
    for (const char* ventana : {"FrmAsalariado", "FrmAgregaExpatronos", "FrmProveedor"})
        for (const char* por : {"salir", "cierre"})
            for (bool teclea : {false, true})
                QTest::addRow("%s, %s, %s", ventana, por, teclea ? "tecleado" : "sin tocar") << ventana << por << teclea;
}

void PruebaSalidaConCambios::el_nit_que_pone_otra_ventana_no_es_tecleado()
{
    QFETCH(QString, ventana);
    QFETCH(QString, por);
    QFETCH(bool, teclea);
    const Entrada& e = *std::find_if(std::begin(kEntradas), std::end(kEntradas),
                                     [&](const Entrada& x) { return ventana == QLatin1String(x.ventana); });
    MundoVentana m(ventana);
    prepara(m, e);
    auto llamador = principal_de_prueba();
    llamador->setObjectName(QStringLiteral("FrmProyectada"));
    QVERIFY(muestra_activa(llamador.get()));
    // The name box of each form: what the user would type after the NIT given.
    const char* nombre = ventana == QLatin1String("FrmAsalariado") ? "txt_Nombre"
                         : ventana == QLatin1String("FrmProveedor") ? "txtnombre"
                                                                     : "txtNombre";
    bool cerrada = false;
    m.e.dialogos.al_mostrar_ventana([&](QWidget& w) {
        m.w = &w;
        QPointer<QWidget> forma(&w);
        if (teclea) {
            // The NIT given is checked as the user leaves it, before the name is typed.
            da_foco(m.caja(nombre));
            atiende_eventos();
            teclea_y_sale(m.caja(nombre), QStringLiteral("Nombre Tecleado"));
            m.e.mensajes.responde(Respuesta::No);
        }
        sale(m, &w, por == QLatin1String("salir") ? e.salir : nullptr, por);
        cerrada = !forma || !forma->isVisible();
    });
    if (ventana == QLatin1String("FrmAsalariado"))
        FrmAsalariado::abre_modal(kNuevo, llamador.get());
    else if (ventana == QLatin1String("FrmProveedor"))
        FrmProveedor::abre_modal(kNuevo, llamador.get());
    else
        FrmAgregaExpatronos::abre_modal(kSujeto, kNuevo, llamador.get());

    QCOMPARE(m.e.dialogos.modales, QStringList{ventana});
    QVERIFY(cerrada);
    QCOMPARE(m.e.mensajes.textos(), teclea ? QStringList{kPregunta} : QStringList());
    QCOMPARE(e.guardadas(m), 0LL);
    m.e.mensajes.olvida();
}

// Without an annual period the employee catalogue stores nothing, and only its NIT box is open
// (to look employees up): a NIT typed there is no entry to save, and the window closes at once.
void PruebaSalidaConCambios::sin_periodo_nada_de_lo_tecleado_se_pierde()
{
    MundoVentana m(QStringLiteral("FrmAsalariado"));
    m.e.agrega_agente(kAgente);
    m.e.arranca();
    QVERIFY(m.abre(QStringLiteral("SujetoRetencion")));
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("Para ingresar a esta opción debe seleccionar un periodo anual!")});
    m.e.mensajes.olvida();
    da_foco(m.lista("Nit"));
    QTest::keyClicks(m.lista("Nit"), kNuevo);
    const QPointer<QWidget> w(m.w);

    pulsa_boton(m.w, "cmd_Salir");

    QTRY_VERIFY(!w || !w->isVisible());
    QCOMPARE(m.e.mensajes.textos(), QStringList());
}

QTEST_MAIN(PruebaSalidaConCambios)
#include "test_salida_con_cambios.moc"
