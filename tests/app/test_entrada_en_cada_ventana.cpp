#include "app/MDICorvalin.h"
#include "catalogues/ui/FrmAgregaExpatronos.h"
#include "platform/ui/MensajesQt.h"
#include "catalogues/ui/FrmAsalariado.h"
#include "catalogues/ui/FrmProveedor.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/FinDeSesion.h"
#include "tests/support/ui/MundoVentana.h"
#include "tests/support/ui/RespondeCajas.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <optional>
#include <stdexcept>

// The entry on screen of each catalogue window and of the general-regime certificate entry:
// leaving the window by its exit button or by the close box of its title bar loses nothing the
// user typed without asking first (Cancelar, or Escape, keeping the window with what was typed);
// with nothing typed since the last load, save or emptying, the window closes at once.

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
    // Another window (a declaration, a certificate) shows this one modally with a NIT it gives,
    // over `sobre`; none where no window does. `nombre`: the name box the user types next.
    std::function<void(QWidget* sobre)> abre_con_nit = nullptr;
    const char* nombre = nullptr;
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
     "La información fue guardada con éxito", "Ingrese Fecha Inicio de Labores", "txt_Nombre", "Lopez, Ana",
     [](QWidget* sobre) { FrmAsalariado::abre_modal(kNuevo, sobre); }, "txt_Nombre"},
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
     "La información fue guardada con éxito", "Ingrese fecha fin de labores...", "txtNombre", "Empresa, S.A.",
     [](QWidget* sobre) { FrmAgregaExpatronos::abre_modal(kSujeto, kNuevo, sobre); }, "txtNombre"},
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
     "La información fue ingresada satisfactoriamente", "Debe de ingresar un Nombre", "Nit", "19",
     [](QWidget* sobre) { FrmProveedor::abre_modal(kNuevo, sobre); }, "txtnombre"},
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
    {"RangosConstancias", "FrmCorrelativoConstancia", "Command2", "Acepta", "Limpiar", false,
     [](MundoVentana& m, bool completa) {
         // Typed from the first place of each box, masks included, as a user does.
         const auto escribe = [&m](const char* nombre, const QString& texto) {
             QLineEdit* c = m.caja(nombre);
             da_foco(c);
             c->setCursorPosition(0);
             QTest::keyClicks(c, texto);
         };
         escribe("TxtDe", QStringLiteral("200"));
         escribe("TxtA", QStringLiteral("300"));
         escribe("no_res", QStringLiteral("20100301BBBB0002"));
         if (completa)
             escribe("fecha", QStringLiteral("01032010"));
     },
     nullptr,
     [](MundoVentana& m) {
         return cuenta_principal(m, QStringLiteral("SELECT count(*) AS n FROM rango_correlativo WHERE de = 200 AND ? <> ''"));
     },
     "Correlativos almacenados con éxito", "Debe ingresar la fecha de aprobación de los rangos", "TxtDe", "200"},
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

// What the program answered the last desktop session's end.
QStringList respuestas_sesion;

// The window's way out the user takes: its exit button, the close box of its title bar, the
// close box of the main window, which ends the program, or the desktop session's end, which
// asks what the program's close asks.
struct Salida {
    const char* nombre;
    std::function<void(MundoVentana&, QWidget* ventana, const Entrada&)> sale;
    bool termina_programa;
    bool sesion = false;
};
const Salida kSalidas[] = {
    {"salir", [](MundoVentana&, QWidget* ventana, const Entrada& e) { pulsa_boton(ventana, e.salir); }, false},
    {"cierre", [](MundoVentana&, QWidget* ventana, const Entrada&) { pulsa_cierre(ventana); }, false},
    {"programa", [](MundoVentana& m, QWidget*, const Entrada&) { cierra_por_el_sistema(&m.e.principal()); }, true},
    {"sesion", [](MundoVentana&, QWidget*, const Entrada&) { respuestas_sesion = termina_sesion(true); }, true, true},
};

// What the user does in the window before leaving it, and what leaving then does.
struct Caso {
    const char* nombre;
    std::function<void(MundoVentana&, const Entrada&)> hace;
    bool carga;  // the user loads a stored entry, which not every window does
    std::optional<Respuesta> respuesta;  // the answer to the leaving question; none: nothing is asked
    const char* Entrada::*dice;          // what the window says after the answer; nullptr: nothing
    long long guardadas_antes;           // the entry's rows stored before leaving
    long long guardadas_despues;         // and after
    bool queda;  // the window stays with what was typed (a save refused), the program too
};
const auto kNada = [](MundoVentana&, const Entrada&) {};
const auto kTeclea = [](MundoVentana& m, const Entrada& e) { e.teclea(m, true); };
const Caso kCasos[] = {
    {"nada tecleado", kNada, false, {}, nullptr, 0, 0, false},
    {"cargada", [](MundoVentana& m, const Entrada& e) { e.carga(m); }, true, {}, nullptr, 0, 0, false},
    {"grabada",
     [](MundoVentana& m, const Entrada& e) {
         e.teclea(m, true);
         m.pulsa(e.grabar);
     },
     false, {}, nullptr, 1, 1, false},
    {"limpiada",
     [](MundoVentana& m, const Entrada& e) {
         e.teclea(m, true);
         m.pulsa(e.limpiar);
     },
     false, {}, nullptr, 0, 0, false},
    {"no", kTeclea, false, Respuesta::No, nullptr, 0, 0, false},
    {"si", kTeclea, false, Respuesta::Si, &Entrada::grabada, 0, 1, false},
    {"si con un obligatorio vacio", [](MundoVentana& m, const Entrada& e) { e.teclea(m, false); }, false, Respuesta::Si,
     &Entrada::falta, 0, 0, true},
    {"cancelar", kTeclea, false, Respuesta::Cancelar, nullptr, 0, 0, true},
};

// The key an entry window's entry stands under, for the ways the entry can go through it.
struct Llave {
    const char* ventana;         // the window of kEntradas
    const char* llave;           // the key box (or list)
    bool pregunta_al_volver;     // the user's return to the key begins another entry, asking first
    const char* rechazo;         // what a key with a wrong check digit gets
    const char* falta;           // what Grabar says with the key box emptied
    const char* otra;            // another stored key its list offers; none where choosing asks nothing
    const char* caja;            // a box of the typed entry, and what it holds
    const char* texto;
    const char* vacia = nullptr;  // what leaving the key box empty says, when it says something
};
const Llave kLlaves[] = {
    {"FrmAgente", "Nit", true, "El NIT ingresado no es válido, favor verifique", "Ingrese NIT del agente retenedor", "124", "TxtApe",
     "Comercial S.A."},
    {"FrmAsalariado", "Nit", false, "El NIT ingresado no es válido, favor verifique", "Ingrese NIT del contribuyente", "6K",
     "txt_Nombre", "Lopez, Ana"},
    {"FrmAgregaExpatronos", "txtSujeto", true, "El NIT ingresado no es válido\nFavor verifique...",
     "El asalariado no existe, favor de ingresarlo accediendo a la parte de catalogos y grabarlo!!!!", nullptr, "txtNombre",
     "Empresa, S.A."},
    {"FrmProveedor", "Nit", false, "El NIT ingresado no es válido, favor verifique", "Debe de ingresar un NIT", "5550009", "txtnombre",
     "Juan Perez"},
    {"FrmRetencionIPF", "CmbNitProveedor", true, "El NIT ingresado es inválido\nFavor verifique...", "Debe seleccionar un NIT válido",
     nullptr, "TxtMonto", "333.33", "Debe ingresar antes un NIT válido"},
};

const Entrada& entrada_de(const Llave& l)
{
    for (const Entrada& e : kEntradas)
        if (QLatin1String(e.ventana) == QLatin1String(l.ventana))
            return e;
    throw std::logic_error(l.ventana);
}

// The text box of the key: the box itself, or the line edit of its list.
QLineEdit* tecleo_de(MundoVentana& m, const Llave& l)
{
    if (auto* lista = m.w->findChild<QComboBox*>(QString::fromLatin1(l.llave)))
        return lista->lineEdit();
    return m.caja(l.llave);
}

// The key's text, where the user has the focus, replaced with `texto` and left with Tab.
void reescribe_llave(MundoVentana& m, const Llave& l, const QString& texto)
{
    QLineEdit* tecleo = tecleo_de(m, l);
    QWidget* llave = m.c(l.llave);
    QVERIFY(llave->hasFocus());
    tecleo->selectAll();
    QTest::keyClick(llave, Qt::Key_Backspace);
    QTest::keyClicks(llave, texto);
    QTest::keyClick(llave, Qt::Key_Tab);
    atiende_eventos();
}

// A way the entry can go through its key, with the user's answer to the leaving question.
struct ViaLlave {
    const char* nombre;
    std::optional<Respuesta> respuesta;  // the answer to the question, when one comes
    bool necesita_otra;                  // a choice in the key's list
};
const ViaLlave kViasLlave[] = {
    {"vuelta, si", Respuesta::Si, false},
    {"vuelta, no", Respuesta::No, false},
    {"vuelta, cancelar", Respuesta::Cancelar, false},
    {"llave errada tras cancelar", Respuesta::Cancelar, false},
    {"llave vaciada tras cancelar al grabar", Respuesta::Cancelar, false},
    {"lista, si", Respuesta::Si, true},
    {"lista, no", Respuesta::No, true},
    {"lista, cancelar", Respuesta::Cancelar, true},
};

} // namespace

class PruebaEntradaEnCadaVentana : public QObject {
    Q_OBJECT
private slots:
    void lo_tecleado_no_se_pierde_sin_preguntar_data();
    void lo_tecleado_no_se_pierde_sin_preguntar();
    void escape_en_la_pregunta_deja_la_ventana_data();
    void escape_en_la_pregunta_deja_la_ventana();
    void el_nit_que_pone_otra_ventana_no_es_tecleado_data();
    void el_nit_que_pone_otra_ventana_no_es_tecleado();
    void sin_periodo_nada_de_lo_tecleado_se_pierde();
    void una_sesion_que_no_deja_preguntar_termina_sin_preguntar();
    void la_llave_no_se_lleva_lo_tecleado_data();
    void la_llave_no_se_lleva_lo_tecleado();
};

void PruebaEntradaEnCadaVentana::lo_tecleado_no_se_pierde_sin_preguntar_data()
{
    QTest::addColumn<int>("entrada");
    QTest::addColumn<int>("salida");
    QTest::addColumn<int>("caso");
    for (int i = 0; i < int(std::size(kEntradas)); ++i)
        for (int s = 0; s < int(std::size(kSalidas)); ++s)
            for (int c = 0; c < int(std::size(kCasos)); ++c)
                if (!kCasos[c].carga || kEntradas[i].carga)
                    QTest::addRow("%s, %s, %s", kEntradas[i].ventana, kSalidas[s].nombre, kCasos[c].nombre) << i << s << c;
}

void PruebaEntradaEnCadaVentana::lo_tecleado_no_se_pierde_sin_preguntar()
{
    QFETCH(int, entrada);
    QFETCH(int, salida);
    QFETCH(int, caso);
    const Entrada& e = kEntradas[entrada];
    const Salida& por = kSalidas[salida];
    const Caso& c = kCasos[caso];
    MundoVentana m(QString::fromLatin1(e.ventana));
    prepara(m, e);
    QVERIFY(m.abre(QString::fromLatin1(e.item)));

    c.hace(m, e);
    QCOMPARE(e.guardadas(m), c.guardadas_antes);
    m.e.mensajes.olvida();
    if (c.respuesta)
        m.e.mensajes.responde(*c.respuesta);
    const QPointer<QWidget> w(m.w);
    bool terminado = false;
    m.e.principal().al_terminar([&terminado] { terminado = true; });

    por.sale(m, m.w, e);
    if (por.sesion) {
        // The session manager, not the program, ends the program once the end goes on. A kept
        // entry cancels the end within the program's turn to ask: a turn released first tells
        // the manager the program is done, with no cancel.
        QVERIFY(!terminado);
        QCOMPARE(respuestas_sesion, QStringList{c.queda ? QStringLiteral("cancel") : QStringLiteral("release")});
        terminado = !c.queda;
    }

    QStringList esperados;
    if (c.respuesta)
        esperados << kPregunta;
    if (c.dice)
        esperados << QString::fromUtf8(e.*c.dice);
    QCOMPARE(m.e.mensajes.textos(), esperados);
    if (c.respuesta) {
        const auto& caja = m.e.mensajes.cajas().first();
        // Every way out offers a way back, Cancelar.
        QCOMPARE(caja.botones, Botones::SiNoCancelar);
        QCOMPARE(caja.icono, Icono::Ninguno);
        QCOMPARE(caja.titulo, QStringLiteral("Corvalin"));
    }
    QCOMPARE(e.guardadas(m), c.guardadas_despues);
    if (c.queda) {
        // Refused: the window stays with what was typed, and nothing is stored; the program too.
        QVERIFY(w && w->isVisible());
        QCOMPARE(texto_de(m, e.tecleada), QString::fromUtf8(e.texto_tecleado));
        QVERIFY(!terminado);
        QTRY_COMPARE(QApplication::activeWindow(), w.data());
        QVERIFY(m.e.principal().isVisible());
    } else if (por.termina_programa) {
        // The program ends, leaving its windows as they are.
        QVERIFY(terminado);
    } else {
        QTRY_VERIFY(!w || !w->isVisible());
    }
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    m.e.mensajes.olvida();
}

// With the program's real boxes: Escape on the leaving question of Salir or of the close box is
// Cancelar, the window left open with what was typed.
void PruebaEntradaEnCadaVentana::escape_en_la_pregunta_deja_la_ventana_data()
{
    QTest::addColumn<int>("entrada");
    QTest::addColumn<int>("salida");
    for (int i = 0; i < int(std::size(kEntradas)); ++i)
        for (int s = 0; s < int(std::size(kSalidas)); ++s)
            if (!kSalidas[s].termina_programa)
                QTest::addRow("%s, %s", kEntradas[i].ventana, kSalidas[s].nombre) << i << s;
}

void PruebaEntradaEnCadaVentana::escape_en_la_pregunta_deja_la_ventana()
{
    QFETCH(int, entrada);
    QFETCH(int, salida);
    const Entrada& e = kEntradas[entrada];
    MundoVentana m(QString::fromLatin1(e.ventana));
    prepara(m, e);
    QVERIFY(m.abre(QString::fromLatin1(e.item)));
    e.teclea(m, true);
    m.e.mensajes.olvida();
    MensajesQt reales;
    m.e.contexto.mensajes = &reales;
    const QPointer<QWidget> w(m.w);
    {
        // Escape first; a box that resisted it would then get No, and close the window.
        RespondeCajas usuario(QMessageBox::No, {RespondeCajas::Gesto::Escape});
        kSalidas[salida].sale(m, m.w, e);
        atiende_eventos();
        QCOMPARE(usuario.textos, QStringList{kPregunta});
        QCOMPARE(usuario.resistieron, QStringList());
    }
    m.e.contexto.mensajes = &m.e.mensajes;
    QVERIFY(w && w->isVisible());
    QCOMPARE(texto_de(m, e.tecleada), QString::fromUtf8(e.texto_tecleado));
    QCOMPARE(e.guardadas(m), 0LL);
}

// The forms a declaration or certificate window shows modally, with the NIT it fills in: that
// NIT is not the user's, so leaving the form untouched asks nothing; typing in it does.
void PruebaEntradaEnCadaVentana::el_nit_que_pone_otra_ventana_no_es_tecleado_data()
{
    QTest::addColumn<int>("entrada");
    QTest::addColumn<int>("salida");
    QTest::addColumn<bool>("teclea");
    for (int i = 0; i < int(std::size(kEntradas)); ++i)
        for (int s = 0; s < int(std::size(kSalidas)); ++s)
            for (bool teclea : {false, true})
                if (kEntradas[i].abre_con_nit && !kSalidas[s].termina_programa)
                    QTest::addRow("%s, %s, %s", kEntradas[i].ventana, kSalidas[s].nombre, teclea ? "tecleado" : "sin tocar")
                        << i << s << teclea;
}

void PruebaEntradaEnCadaVentana::el_nit_que_pone_otra_ventana_no_es_tecleado()
{
    QFETCH(int, entrada);
    QFETCH(int, salida);
    QFETCH(bool, teclea);
    const Entrada& e = kEntradas[entrada];
    const QString ventana = QString::fromLatin1(e.ventana);
    MundoVentana m(ventana);
    prepara(m, e);
    auto llamador = principal_de_prueba();
    llamador->setObjectName(QStringLiteral("FrmProyectada"));
    QVERIFY(muestra_activa(llamador.get()));
    bool cerrada = false;
    m.e.dialogos.al_mostrar_ventana([&](QWidget& w) {
        m.w = &w;
        QPointer<QWidget> forma(&w);
        if (teclea) {
            // The NIT given is checked as the user leaves it, before the name is typed.
            da_foco(m.caja(e.nombre));
            atiende_eventos();
            teclea_y_sale(m.caja(e.nombre), QStringLiteral("Nombre Tecleado"));
            m.e.mensajes.responde(Respuesta::No);
        }
        kSalidas[salida].sale(m, &w, e);
        cerrada = !forma || !forma->isVisible();
    });
    e.abre_con_nit(llamador.get());

    QCOMPARE(m.e.dialogos.modales, QStringList{ventana});
    QVERIFY(cerrada);
    QCOMPARE(m.e.mensajes.textos(), teclea ? QStringList{kPregunta} : QStringList());
    QCOMPARE(e.guardadas(m), 0LL);
    m.e.mensajes.olvida();
}

// Without an annual period the employee catalogue stores nothing, and only its NIT box is open
// (to look employees up): a NIT typed there is no entry to save, and the window closes at once.
void PruebaEntradaEnCadaVentana::sin_periodo_nada_de_lo_tecleado_se_pierde()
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

// A session manager that lets no program ask: nothing is asked or stored, and the end goes on.
void PruebaEntradaEnCadaVentana::una_sesion_que_no_deja_preguntar_termina_sin_preguntar()
{
    const Entrada& e = kEntradas[0];
    MundoVentana m(QString::fromLatin1(e.ventana));
    prepara(m, e);
    QVERIFY(m.abre(QString::fromLatin1(e.item)));
    e.teclea(m, true);
    m.e.mensajes.olvida();
    QCOMPARE(termina_sesion(false), QStringList());
    QVERIFY(m.e.mensajes.cajas().isEmpty());
    QCOMPARE(e.guardadas(m), 0);
    QVERIFY(m.w->isVisible());
}

// Every way the entry can go through its key, over an entry typed and over none: what was typed
// leaves the screen only by the user's No or a save; a key refused or missing keeps it whole.
void PruebaEntradaEnCadaVentana::la_llave_no_se_lleva_lo_tecleado_data()
{
    QTest::addColumn<int>("ventana");
    QTest::addColumn<int>("via");
    QTest::addColumn<bool>("tecleado");
    for (int v = 0; v < int(std::size(kLlaves)); ++v)
        for (int i = 0; i < int(std::size(kViasLlave)); ++i)
            for (bool tecleado : {true, false})
                if (!kViasLlave[i].necesita_otra || kLlaves[v].otra)
                    QTest::addRow("%s, %s, %s", kLlaves[v].ventana, kViasLlave[i].nombre, tecleado ? "tecleado" : "sin teclear")
                        << v << i << tecleado;
}

void PruebaEntradaEnCadaVentana::la_llave_no_se_lleva_lo_tecleado()
{
    QFETCH(int, ventana);
    QFETCH(int, via);
    QFETCH(bool, tecleado);
    const Llave& l = kLlaves[ventana];
    const ViaLlave& v = kViasLlave[via];
    const Entrada& e = entrada_de(l);
    const QString nombre_via = QString::fromLatin1(v.nombre);
    MundoVentana m(QString::fromLatin1(e.ventana));
    prepara(m, e);
    QVERIFY(m.abre(QString::fromLatin1(e.item)));
    if (tecleado)
        e.teclea(m, true);
    m.e.mensajes.olvida();
    const bool asks = tecleado && (v.necesita_otra || l.pregunta_al_volver);
    if (asks)
        m.e.mensajes.responde(*v.respuesta);

    QStringList esperados;
    if (asks)
        esperados << kPregunta;
    if (v.necesita_otra) {
        QVERIFY(elige_de_lista(m.lista(l.llave), QString::fromLatin1(l.otra)));
        atiende_eventos();
    } else {
        // The user's return to the key: a click in it.
        QTest::mouseClick(tecleo_de(m, l), Qt::LeftButton);
        atiende_eventos();
        if (nombre_via.startsWith(QLatin1String("llave errada"))) {
            reescribe_llave(m, l, QStringLiteral("18"));
            esperados << QString::fromUtf8(l.rechazo);
        } else if (nombre_via.startsWith(QLatin1String("llave vaciada"))) {
            reescribe_llave(m, l, QString());
            if (l.vacia)
                esperados << QString::fromUtf8(l.vacia);
            m.pulsa(e.grabar);
            esperados << QString::fromUtf8(l.falta);
        }
    }
    const bool grabada = asks && v.respuesta == Respuesta::Si;
    if (grabada)
        esperados.insert(1, QString::fromUtf8(e.grabada));

    QCOMPARE(m.e.mensajes.textos(), esperados);
    QCOMPARE(e.guardadas(m), grabada ? 1LL : 0LL);
    if (tecleado) {
        // Kept unless the user let it go (No) or it was saved.
        const bool sigue = !(asks && v.respuesta != Respuesta::Cancelar);
        QCOMPARE(texto_de(m, l.caja) == QString::fromUtf8(l.texto), sigue);
        if (v.necesita_otra)
            QCOMPARE(m.lista(l.llave)->currentText(), sigue ? QString(kNuevo) : QString::fromLatin1(l.otra));
    }
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    m.e.mensajes.olvida();
}

QTEST_MAIN(PruebaEntradaEnCadaVentana)
#include "test_entrada_en_cada_ventana.moc"
