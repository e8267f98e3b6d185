/*
 * Drives the withholding-agent catalogue window through its real Qt widgets, hosted by
 * MundoVentana: it types into boxes, picks from combo lists and presses buttons. It then checks
 * the message boxes recorded by the environment's Mensajes, the state of the widgets and the rows
 * stored. Each slot gets a fresh MundoVentana in init() and drops it in cleanup(), so slots share
 * no window or database. The helpers abre() and llena() fix the common order: open the window,
 * wait for focus on the NIT list, then fill the required fields in tab order. The save-failure
 * slots cause real database conditions, and OtroProgramaEscribe opens the file through SQLite
 * directly to act as a second writer.
 */
#include "catalogues/CAgente.h"
#include "platform/Mensajes.h"
#include "platform/Contexto.h"
#include "platform/ui/MensajesQt.h"
#include "tests/support/FallasDisco.h"
#include "tests/support/ui/RespondeCajas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace {

// Another program writing in a database file: it holds the write lock until it goes.
class OtroProgramaEscribe {
public:
    // Opens the program's database file on its own handle with the program's key, then takes the
    // write lock at once with BEGIN IMMEDIATE; tomado_ records whether the lock was obtained.
    explicit OtroProgramaEscribe(const QString& ruta)
    {
        sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray clave = clave_bd().toUtf8();
        sqlite3_key(db_, clave.constData(), clave.size());
        tomado_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Rolling back releases the lock, so the retried save in the same slot can go through once
    // this object is gone.
    ~OtroProgramaEscribe()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    bool tomado() const { return tomado_; }

private:
    sqlite3* db_ = nullptr;
    bool tomado_ = false;
};

// Which failure a save test causes; it is registered as a Qt metatype so it can be a QTest data
// column.
enum class FallaDeLaBase { CarpetaDeSoloLectura, DiscoLleno, ArchivoBloqueado };

// The window's line edits, each of which must be empty after a successful save.
const char* const kCajas[] = {"TxtApe", "TxtCalle", "TxtCasa", "TxtApto", "TxtZona", "TxtColonia",
                              "TxtTelefono", "TxtFax", "TxtApdoPostal", "TxtEmail"};

} // namespace

Q_DECLARE_METATYPE(FallaDeLaBase)

class PruebaFrmAgente : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;

    // The NIT field is a QComboBox, so a typed NIT and one picked from the list of stored agents
    // go through the same widget.
    QComboBox* nit() const { return m->lista("Nit"); }
    QComboBox* depto() const { return m->lista("CmbDepto"); }
    QComboBox* muni() const { return m->lista("CmbMunicipio"); }
    QTableWidget* grid() const { return m->c<QTableWidget>("Consulta"); }
    // Texts of the boxes the environment's recorder has collected, in the order they were raised.
    QStringList textos() const { return m->e.mensajes.textos(); }
    QWidget* foco() const { return QApplication::focusWidget(); }

    // Focus on the NIT list means the window has finished opening, so typing that follows reaches
    // the intended field.
    void abre()
    {
        QVERIFY(m->abre(QStringLiteral("AgenteRetenedor")));
        QTRY_COMPARE(foco(), static_cast<QWidget*>(nit()));
    }

    // Fails the slot, naming the text, when the combo offers no such item.
    static void elige(QComboBox* lista, const QString& texto) { QVERIFY2(elige_de_lista(lista, texto), qPrintable(texto)); }
    // Fills every required field with valid values and leaves each one so its exit check runs; the
    // department comes before the municipality because the municipality list is filled from the
    // chosen department.
    void llena(const QString& nit_agente)
    {
        teclea_y_sale(nit(), nit_agente);
        teclea_y_sale(m->caja("TxtApe"), QStringLiteral("Comercial S.A."));
        teclea_y_sale(m->caja("TxtCalle"), QStringLiteral("6a avenida"));
        teclea_y_sale(m->caja("TxtCasa"), QStringLiteral("12-40"));
        teclea_y_sale(m->caja("TxtZona"), QStringLiteral("10"));
        elige(depto(), QStringLiteral("Guatemala"));
        elige(muni(), QStringLiteral("Mixco"));
        teclea_y_sale(m->caja("TxtTelefono"), QStringLiteral("2222-3333"));
    }
    void graba() const { m->pulsa("Grabar"); }
    // The most pages the main file may have, on the handle the next save takes from the store:
    // a number, or "page_count" for as many as it has now.
    static void paginas_maximas(const QString& cuantas)
    {
        // Sets max_page_count on a connection taken from the store; "page_count" reads the current
        // size first, which caps the file where it stands so no new page fits.
        auto cn = abre_conexion();
        const QString n = cuantas == QLatin1String("page_count")
                              ? cn->consulta(Sentencia(QStringLiteral("PRAGMA page_count"))).campo(QStringLiteral("page_count")).toString()
                              : cuantas;
        cn->consulta(Sentencia(QStringLiteral("PRAGMA max_page_count = ") + n));
    }
    // An agent with the required fields set and the optional ones empty, given by position in
    // Agente's member order.
    static Agente guardado(const QString& nit, const QString& nombre)
    {
        return Agente{nit, nombre, QStringLiteral("Calle"), QStringLiteral("1"), QString(), QStringLiteral("4"), QString(),
                      QStringLiteral("Mixco"), QStringLiteral("Guatemala"), QStringLiteral("5555"), QString(), QString(), QString()};
    }

private slots:
    // A fresh environment and window host for each slot; arranca starts the environment before any
    // window opens.
    void init()
    {
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmAgente"));
        m->e.arranca();
    }
    // Releasing the host ends the window and environment so nothing carries over into the next
    // slot.
    void cleanup() { m.reset(); }

    // With the program's real boxes, whose closing gives the window back its activation: the
    // agent just saved is in the NIT's list, whose arrow opens it at once.
    void laListaDeNitsTieneElAgenteRecienGrabado()
    {
        abre();
        llena(QStringLiteral("124"));
        // Real Qt message boxes replace the recorder here, so closing the box hands activation
        // back to the window as it would in use.
        MensajesQt reales;
        m->e.contexto.mensajes = &reales;
        {
            // RespondeCajas answers the box with Ok and records its text; the inner scope ends it
            // before the recorder is put back.
            RespondeCajas usuario(QMessageBox::Ok);
            graba();
            QTRY_COMPARE(usuario.textos, QStringList{"Agente Ingresado Satisfactoriamente!"});
        }
        // Puts the recorder back so later checks and cleanup go through it.
        m->e.contexto.mensajes = &m->e.mensajes;
        QCOMPARE(elementos(nit()), QStringList{"124"});
        // The list now holds the agent, while the save has emptied the edit text.
        QCOMPARE(nit()->currentText(), QString());
    }

    // An agent chosen from the NIT's list is loaded, not typed: Salir closes at once.
    void unAgenteElegidoDeLaListaSaleSinPreguntar()
    {
        m->e.agrega_agente(QStringLiteral("124"), QStringLiteral("Comercial S.A."));
        abre();
        elige(nit(), QStringLiteral("124"));
        QTRY_COMPARE(m->caja("TxtApe")->text(), QStringLiteral("Comercial S.A."));
        // QPointer turns null if the window is deleted, so the wait accepts either a hidden or a
        // destroyed window.
        const QPointer<QWidget> w(m->w);
        m->pulsa("Command4");
        QTRY_VERIFY(!w || !w->isVisible());
        // Salir closed without raising any box.
        QVERIFY(textos().isEmpty());
    }

    void abreVaciaConSusControles()
    {
        abre();
        QCOMPARE(m->w->windowTitle(), QStringLiteral("Catalogo Agente Retenedor"));
        auto* tabs = m->c<QTabWidget>("Generales");
        QCOMPARE(tabs->tabText(0), QStringLiteral("&Datos Generales"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Consulta"));
        // Frame1's labels in layout order, the leading blanks of the Zona label included.
        QCOMPARE(etiquetas(m->c("Frame1")),
                 (QStringList{"NIT*", "Apellidos y nombres o razón social*", "Nombre o numero de calle o avenida*", "Numero (casa)*",
                              "Apto. o similar", "             Zona*", "Colonia o barrio*", "Departamento*", "Municipio*",
                              "Teléfono*", "Fax", "Apdo. Postal", "Correo electrónico"}));
        QCOMPARE(m->c<QLabel>("Label13")->text(), QStringLiteral("* = Datos Obligatorios"));
        const std::pair<const char*, int> largos[] = {{"TxtApe", 80}, {"TxtCalle", 30}, {"TxtCasa", 20}, {"TxtApto", 10},
                                                      {"TxtZona", 2},  {"TxtColonia", 50}, {"TxtTelefono", 30}, {"TxtFax", 10},
                                                      {"TxtApdoPostal", 5}, {"TxtEmail", 50}};
        for (const auto& [nombre, largo] : largos)
            QCOMPARE(m->caja(nombre)->maxLength(), largo);
        const std::pair<const char*, const char*> ayudas[] = {{"Grabar", "Grabar..."}, {"Limpiar", "Limpiar..."},
                                                              {"Eliminar", "Eliminar..."}, {"Command4", "Salir..."}};
        for (const auto& [nombre, ayuda] : ayudas)
            QCOMPARE(m->boton(nombre)->toolTip(), QString::fromLatin1(ayuda));
        // Eliminar stays disabled until a stored agent is loaded.
        QVERIFY(!m->boton("Eliminar")->isEnabled());
        QCOMPARE(depto()->count(), 22);
        QCOMPARE(depto()->currentText(), QString());
        QCOMPARE(grid()->rowCount(), 0);
        QCOMPARE(grid()->columnCount(), 0);  // no agents: no headings either
        // Panel 2 shows the environment's fixed date; panel 1 is only required to be non-empty.
        QCOMPARE(panel_estado(m->w, QStringLiteral("StatusBar"), 2)->text(), QStringLiteral("15/06/2010"));
        QVERIFY(!panel_estado(m->w, QStringLiteral("StatusBar"), 1)->text().isEmpty());
        QCOMPARE(panel_estado(m->w, QStringLiteral("StatusBar"), 3)->text(),
                 QStringLiteral("Ingresar o seleccionar el NIT del contribuyente sin guiones o espacios en blanco..."));
        QVERIFY(textos().isEmpty());
        // Saves a screenshot of the empty window under the form's name.
        guarda_captura(m->w, QStringLiteral("FrmAgente"));
    }

    void enterRecorreLosCamposYCadaUnoDaSuPista()
    {
        abre();
        // The tab order as Return walks it, each field with the hint it puts in status panel 3
        // when it gains focus.
        const std::pair<const char*, const char*> orden[] = {
            {"Nit", "Ingresar o seleccionar el NIT del contribuyente sin guiones o espacios en blanco..."},
            {"TxtApe", "Ingrese apellidos y nombres o razón social..."},
            {"TxtCalle", "Ingrese nombre o numero de calle o avenida..."},
            {"TxtCasa", "Ingrese numero de casa..."},
            {"TxtApto", "Ingrese apartamento o similar..."},
            {"TxtZona", "Ingrese zona..."},
            {"TxtColonia", "Ingrese nombre de colonia o barrio..."},
            {"CmbDepto", "Seleccione departamento..."},
            {"CmbMunicipio", "Seleccione municipio..."},
            {"TxtTelefono", "Ingrese numero teléfonico..."},
            {"TxtFax", "Ingrese numero de fax..."},
            {"TxtApdoPostal", "Ingrese apartado postal..."},
            {"TxtEmail", "Ingrese dirección de correo electrónico..."},
            {"Grabar", "Presione para grabar la información..."},
        };
        for (const auto& [nombre, pista] : orden) {
            QTRY_COMPARE(foco()->objectName(), QString::fromLatin1(nombre));
            QCOMPARE(panel_estado(m->w, QStringLiteral("StatusBar"), 3)->text(), QString::fromUtf8(pista));
            // The walk ends on Grabar, the last stop, without pressing anything there.
            if (QString::fromLatin1(nombre) != QLatin1String("Grabar"))
                QTest::keyClick(foco(), Qt::Key_Return);
        }
        QVERIFY(textos().isEmpty());  // empty fields pass on the way
        // A mouse move over Frame1 clears the hint panel.
        QMouseEvent movimiento(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m->c("Frame1"), &movimiento);
        QTRY_COMPARE(panel_estado(m->w, QStringLiteral("StatusBar"), 3)->text(), QString());
    }

    void unAgenteNuevoSeGuardaYSeLista()
    {
        abre();
        llena(QStringLiteral(" 6k "));
        QCOMPARE(nit()->currentText(), QStringLiteral("6K"));  // trimmed and upper-cased on leaving
        QVERIFY(!m->boton("Eliminar")->isEnabled());
        graba();
        QCOMPARE(textos(), QStringList{QStringLiteral("Agente Ingresado Satisfactoriamente!")});
        // A successful save uses the exclamation icon and the program's usual title.
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Exclamacion);
        QCOMPARE(m->e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        const std::optional<Agente> a = lee_agente(QStringLiteral("6K"));
        QVERIFY(a);
        QCOMPARE(a->nit, QStringLiteral("6K"));
        QCOMPARE(a->nombre, QStringLiteral("Comercial S.A."));
        // The municipality is stored as its code within the department, 8 for Mixco, not as its
        // name.
        QCOMPARE(a->municipio, QStringLiteral("8"));
        QCOMPARE(a->colonia, QString());
        // The window is emptied, the grid lists the agent, the NIT list holds it.
        QCOMPARE(foco(), static_cast<QWidget*>(nit()));
        QCOMPARE(nit()->currentText(), QString());
        for (const char* c : kCajas)
            QCOMPARE(m->caja(c)->text(), QString());
        QCOMPARE(depto()->currentText(), QString());
        // Emptying the department also empties the municipality list.
        QCOMPARE(muni()->count(), 0);
        QCOMPARE(grid()->rowCount(), 1);
        QCOMPARE(grid()->horizontalHeaderItem(0)->text(), QStringLiteral("NIT"));
        QCOMPARE(grid()->horizontalHeaderItem(1)->text(), QStringLiteral("AGENTE"));
        QCOMPARE(grid()->item(0, 1)->text(), QStringLiteral("Comercial S.A."));
        QCOMPARE(elementos(nit()), QStringList{QStringLiteral("6K")});
    }

    void unAgenteSeCargaPorNitYSeCambia()
    {
        QCOMPARE(inserta_agente(guardado(QStringLiteral("124"), QStringLiteral("Antes"))), 1);
        abre();
        teclea_y_sale(nit(), QStringLiteral("124"));
        QCOMPARE(m->caja("TxtApe")->text(), QStringLiteral("Antes"));
        QCOMPARE(m->caja("TxtZona")->text(), QStringLiteral("4"));
        QCOMPARE(depto()->currentText(), QStringLiteral("Guatemala"));
        QCOMPARE(muni()->currentText(), QStringLiteral("Mixco"));
        // Loading the department fills the municipality list with Guatemala's 17 entries.
        QCOMPARE(muni()->count(), 17);
        QVERIFY(m->boton("Eliminar")->isEnabled());
        // Cleared first so the typed text replaces the loaded name.
        m->caja("TxtApe")->clear();
        teclea_y_sale(m->caja("TxtApe"), QStringLiteral("Despues"));
        graba();
        QCOMPARE(textos(), QStringList{QStringLiteral("Agente Ingresado Satisfactoriamente!")});
        QCOMPARE(lee_agente(QStringLiteral("124"))->nombre, QStringLiteral("Despues"));
        // Still a single row: the save updated the loaded agent instead of inserting.
        QCOMPARE(m->e.consulta_principal(QStringLiteral("SELECT count(*) AS valor FROM agente_retenedor")).campo(QStringLiteral("valor")).toInt(), 1);

        // Coming back to the NIT after a load empties the window.
        teclea_y_sale(nit(), QStringLiteral("124"));
        QVERIFY(m->boton("Eliminar")->isEnabled());
        // Focus returns the way a user's click would give it; that alone clears the loaded fields
        // and disables Eliminar.
        nit()->setFocus(Qt::MouseFocusReason);
        QCOMPARE(m->caja("TxtApe")->text(), QString());
        QVERIFY(!m->boton("Eliminar")->isEnabled());
    }

    void unNitNuevoVaciaLosCampos()
    {
        QCOMPARE(inserta_agente(guardado(QStringLiteral("124"), QStringLiteral("Uno"))), 1);
        abre();
        teclea_y_sale(nit(), QStringLiteral("124"));
        QVERIFY(m->boton("Eliminar")->isEnabled());
        QCOMPARE(m->caja("TxtApe")->text(), QStringLiteral("Uno"));
        // Edited in place (the box keeps its text): the check sees a new NIT.
        nit()->setFocus(Qt::PopupFocusReason);
        nit()->setEditText(QStringLiteral("19"));
        QTest::keyClick(nit(), Qt::Key_Tab);
        QTRY_COMPARE(m->caja("TxtApe")->text(), QString());
        QCOMPARE(nit()->currentText(), QStringLiteral("19"));
        QVERIFY(!m->boton("Eliminar")->isEnabled());
        QVERIFY(textos().isEmpty());
    }

    void unNitNoValidoSeRehusa_data()
    {
        QTest::addColumn<QString>("texto");
        // A wrong check digit, a leading letter and an all-zero NIT.
        QTest::newRow("digito verificador") << "125";
        QTest::newRow("empieza con letra") << "A0";
        QTest::newRow("cero") << "00";
    }
    void unNitNoValidoSeRehusa()
    {
        QFETCH(QString, texto);
        abre();
        teclea_y_sale(nit(), texto);
        QCOMPARE(textos(), QStringList{QStringLiteral("El NIT ingresado no es válido, favor verifique")});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Exclamacion);
        // The rejected text is removed and focus stays on the NIT for another try.
        QCOMPARE(nit()->currentText(), QString());
        QCOMPARE(foco(), static_cast<QWidget*>(nit()));
    }

    void cadaCampoRehusaLoSuyo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        // The icon travels as int so the enum needs no metatype of its own; 0 marks the rows that
        // must be accepted.
        QTest::addColumn<int>("icono");
        const QString sin = QStringLiteral("No puede ingresar los siguientes caracteres !#$%&/()=?¿¡");
        // Each field has its own message and icon: the name refuses a quote with an information
        // icon, the street lists the forbidden characters with a critical one, several boxes share
        // one text, and the zone adds letters to it.
        QTest::newRow("nombre") << "TxtApe" << "O'Brien" << "El nombre contiene caracteres inválidos" << int(Icono::Informacion);
        QTest::newRow("calle") << "TxtCalle" << "5a (norte)" << "La calle no puede contener los siguientes caracteres !#$%&/()=?¿¡"
                               << int(Icono::Critico);
        for (const char* c : {"TxtCasa", "TxtApto", "TxtColonia", "TxtTelefono", "TxtFax"})
            QTest::newRow(c) << c << "#1" << sin << int(Icono::Critico);
        QTest::newRow("zona con letra") << "TxtZona" << "1a" << sin + " ni letras" << int(Icono::Critico);
        QTest::newRow("zona no entera") << "TxtZona" << ".5" << sin + " ni letras" << int(Icono::Critico);
        // Rows with an empty message must pass: zone 0, postal 01010 and a plain address.
        QTest::newRow("zona cero") << "TxtZona" << "0" << "" << 0;
        QTest::newRow("postal letra") << "TxtApdoPostal" << "A1" << "Solo debes de ingresar números" << int(Icono::Informacion);
        QTest::newRow("postal cero") << "TxtApdoPostal" << "00" << "Solo debes de ingresar números" << int(Icono::Informacion);
        QTest::newRow("postal") << "TxtApdoPostal" << "01010" << "" << 0;
        QTest::newRow("correo sin arroba") << "TxtEmail" << "correo.com" << "El email ingresado es inválido" << int(Icono::Exclamacion);
        QTest::newRow("correo arroba primero") << "TxtEmail" << "@correo.com" << "El email ingresado es inválido" << int(Icono::Exclamacion);
        QTest::newRow("correo dos arrobas") << "TxtEmail" << "a@b@c" << "El email ingresado es inválido" << int(Icono::Exclamacion);
        QTest::newRow("correo") << "TxtEmail" << "a@b.c" << "" << 0;
    }
    void cadaCampoRehusaLoSuyo()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(int, icono);
        abre();
        QLineEdit* c = m->caja(campo.toLatin1().constData());
        teclea_y_sale(c, texto);
        // Accepted input raises no box and keeps the text exactly as typed.
        if (mensaje.isEmpty()) {
            QVERIFY(textos().isEmpty());
            QCOMPARE(c->text(), texto);
            return;
        }
        QCOMPARE(textos(), QStringList{mensaje});
        QCOMPARE(int(m->e.mensajes.cajas().first().icono), icono);
        QCOMPARE(m->e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        QCOMPARE(c->text(), QString());
        QCOMPARE(foco(), static_cast<QWidget*>(c));
    }

    void unCorreoDemasiadoLargoSeRehusa()
    {
        abre();
        // Raising maxLength lets 51 characters in, past the box's own limit of 50, as a paste
        // could.
        m->caja("TxtEmail")->setMaxLength(60);  // pasted past the box's limit
        teclea_y_sale(m->caja("TxtEmail"), QString(49, QLatin1Char('a')) + QStringLiteral("@b"));
        QCOMPARE(textos(), QStringList{QStringLiteral("Su dirección de correo, es demasiado grande")});
    }

    void lasListasAvisanAlTeclearPeroAdmitenElCaracter()
    {
        abre();
        depto()->setFocus();
        QTest::keyClicks(depto(), QStringLiteral("Gu"));
        // Each of the two keystrokes raises its own critical box, even though Gu begins Guatemala,
        // and the typed text is still kept.
        QCOMPARE(textos(), (QStringList{QStringLiteral("No es un Departamento válido"), QStringLiteral("No es un Departamento válido")}));
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Critico);
        QCOMPARE(depto()->currentText(), QStringLiteral("Gu"));
        // Return moves on to the municipality despite the warnings.
        QTest::keyClick(depto(), Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget*>(muni()));
        // Drops the boxes recorded so far so the municipality's warning is compared alone.
        m->e.mensajes.olvida();
        QTest::keyClicks(muni(), QStringLiteral("x"));
        QCOMPARE(textos(), QStringList{QStringLiteral("No es un Municipio válido")});
        QTest::keyClick(muni(), Qt::Key_Return);
        QCOMPARE(foco(), static_cast<QWidget*>(m->caja("TxtTelefono")));
    }

    void losObligatoriosSeReclamanEnOrden_data()
    {
        QTest::addColumn<int>("llenos");  // how many of the required fields are filled, in order
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("campo");
        QTest::newRow("nit") << 0 << "Ingrese NIT del agente retenedor" << "Nit";
        QTest::newRow("nombre") << 1 << "Ingrese nombre del agente retenedor" << "TxtApe";
        QTest::newRow("calle") << 2 << "Ingrese número ó nombre de calle ó avenida" << "TxtCalle";
        QTest::newRow("casa") << 3 << "Ingrese numero de casa" << "TxtCasa";
        QTest::newRow("zona") << 4 << "Ingrese zona" << "TxtZona";
        QTest::newRow("departamento") << 5 << "Ingrese departamento" << "CmbDepto";
        QTest::newRow("municipio") << 6 << "Ingrese municipio" << "CmbMunicipio";
        QTest::newRow("telefono") << 7 << "Ingrese telefono" << "TxtTelefono";
    }
    void losObligatoriosSeReclamanEnOrden()
    {
        QFETCH(int, llenos);
        QFETCH(QString, mensaje);
        QFETCH(QString, campo);
        abre();
        // Values and fields in the order the save checks them; filling the first llenos leaves the
        // next one to be demanded.
        const QStringList valores{"124", "Nombre", "Calle", "1", "4", "Guatemala", "Mixco", "5555"};
        const QStringList campos{"Nit", "TxtApe", "TxtCalle", "TxtCasa", "TxtZona", "CmbDepto", "CmbMunicipio", "TxtTelefono"};
        for (int i = 0; i < llenos; ++i) {
            QWidget* campo_i = m->c(qPrintable(campos[i]));
            // The NIT combo is typed into and left; the department and municipality are picked
            // from their lists.
            if (auto* l = qobject_cast<QComboBox*>(campo_i))
                l == nit() ? teclea_y_sale(l, valores[i]) : elige(l, valores[i]);
            else
                teclea_y_sale(campo_i, valores[i]);
        }
        // Drops boxes raised while filling so only the save's message is compared.
        m->e.mensajes.olvida();
        graba();
        QCOMPARE(textos(), QStringList{mensaje});
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Critico);
        QCOMPARE(foco()->objectName(), campo);
        QVERIFY(!agente_registrado(QStringLiteral("124")));
    }

    void unComodinEnElDepartamentoSeReclamaAunqueFalteElNit()
    {
        abre();
        // A % in the department is reported along with the missing NIT, and focus ends on the
        // department rather than on the NIT.
        depto()->setEditText(QStringLiteral("Gua%"));
        graba();
        QCOMPARE(textos(), (QStringList{QStringLiteral("Ingrese NIT del agente retenedor"), QStringLiteral("Ingrese departamento")}));
        QCOMPARE(foco(), static_cast<QWidget*>(depto()));
    }

    void departamentoOMunicipioQueNoResuelven_data()
    {
        QTest::addColumn<QString>("departamento");
        QTest::addColumn<QString>("municipio");
        QTest::addColumn<QString>("mensaje");
        // Verapaz matches no department, and Villa no municipality of Guatemala.
        QTest::newRow("departamento") << "Verapaz" << "Cobán" << "El departamento no existe";
        QTest::newRow("municipio") << "Guatemala" << "Villa" << "El municipio no existe";
    }
    void departamentoOMunicipioQueNoResuelven()
    {
        QFETCH(QString, departamento);
        QFETCH(QString, municipio);
        QFETCH(QString, mensaje);
        abre();
        llena(QStringLiteral("124"));
        // setEditText changes the text without typing, so no per-key warnings are raised.
        depto()->setEditText(departamento);
        muni()->setEditText(municipio);
        m->e.mensajes.olvida();
        graba();
        QCOMPARE(textos(), QStringList{mensaje});
        QCOMPARE(m->caja("TxtApe")->text(), QStringLiteral("Comercial S.A."));  // the fields keep their values
        QVERIFY(!agente_registrado(QStringLiteral("124")));
    }

    void unaFallaDeLaBaseAlGrabarSeDiceYNadaSePierde()
    {
        abre();
        // The trigger makes the insert fail inside the database, with no file condition to
        // explain, so the box holds only the fixed text.
        m->e.sql_principal(QStringLiteral("CREATE TRIGGER bloquea BEFORE INSERT ON agente_retenedor BEGIN SELECT RAISE(ABORT, 'no'); END"));
        llena(QStringLiteral("124"));
        graba();
        QCOMPARE(textos(), QStringList{QStringLiteral("No se pudo ingresar a la base de datos")});
        QCOMPARE(m->caja("TxtApe")->text(), QStringLiteral("Comercial S.A."));
    }

    // A save the database file cannot take is explained in Spanish, naming the file and what to
    // do, with the engine's result code after it, and nothing is lost. A new agent and a change alike:
    // the window's text says what failed, and the explanation follows it in its box.
    void unaBaseQueNoAdmiteElGrabadoSeExplica_data()
    {
        QTest::addColumn<FallaDeLaBase>("falla");
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<QString>("explicacion");  // %1 the file, %2 its folder
        QTest::addColumn<QString>("detalle");
        const QString solo_lectura = QStringLiteral(
            "No se pueden guardar los datos: el archivo de base de datos %1 o su carpeta %2 es de solo lectura. Dé permiso de "
            "escritura al archivo y a la carpeta, o copie la base de datos a una carpeta donde se pueda escribir y elíjala en "
            "Archivo, Ubicación Base de Datos.");
        const QString lleno = QStringLiteral("No se pueden guardar los datos: el disco donde está el archivo de base de datos %1 "
                                             "está lleno. Libere espacio en ese disco y vuelva a intentarlo.");
        const QString bloqueado = QStringLiteral("El archivo de base de datos %1 está bloqueado por otro programa. Cierre el "
                                                 "programa que lo está usando (puede ser otra copia de Corvalin) y vuelva a "
                                                 "intentarlo.");
        // Each failure is listed twice, once for a change to a stored agent and once for a new
        // agent.
        for (const bool nuevo : {false, true}) {
            const char* que = nuevo ? "agente nuevo, " : "cambio, ";
            QTest::addRow("%scarpeta de solo lectura", que)
                << FallaDeLaBase::CarpetaDeSoloLectura << nuevo << solo_lectura
                << QStringLiteral("no se pudo abrir o crear un archivo de la base de datos (código 14).");
            QTest::addRow("%sdisco lleno", que)
                << FallaDeLaBase::DiscoLleno << nuevo << lleno << QStringLiteral("el disco está lleno (código 13).");
            QTest::addRow("%sarchivo bloqueado", que)
                << FallaDeLaBase::ArchivoBloqueado << nuevo << bloqueado
                << QStringLiteral("el archivo está en uso por otro programa (código 5).");
        }
    }
    void unaBaseQueNoAdmiteElGrabadoSeExplica()
    {
        QFETCH(FallaDeLaBase, falla);
        QFETCH(bool, nuevo);
        QFETCH(QString, explicacion);
        QFETCH(QString, detalle);
        // For a change, the agent is stored first under its old name.
        if (!nuevo)
            QCOMPARE(inserta_agente(guardado(QStringLiteral("124"), QStringLiteral("Antes"))), 1);
        abre();
        if (nuevo) {
            llena(QStringLiteral("124"));
        } else {
            teclea_y_sale(nit(), QStringLiteral("124"));
        }
        m->caja("TxtApe")->clear();
        teclea_y_sale(m->caja("TxtApe"), QStringLiteral("Despues"));
        m->e.mensajes.olvida();
        // carpeta_bd ends with a separator, so the file path is appended directly, and %2 is
        // filled in with the separator chopped off.
        const QString carpeta = m->e.carpeta_bd();
        const QString archivo = carpeta + QStringLiteral("Corvalin.mdb");
        {
            std::optional<SoloLectura> solo_lectura;
            std::optional<OtroProgramaEscribe> otro;
            switch (falla) {
            case FallaDeLaBase::CarpetaDeSoloLectura:
                solo_lectura.emplace(carpeta);
                // On file systems that ignore the permission the row is skipped.
                if (!solo_lectura->vigente())
                    QSKIP("este sistema de archivos no deja la carpeta de solo lectura");
                break;
            case FallaDeLaBase::DiscoLleno:
                // The save now needs new pages, and the file may not grow any more.
                m->e.sql_principal(QStringLiteral("CREATE TABLE relleno (x BLOB)"));
                // Every insert or update of an agent also inserts a 200000-byte blob, which needs
                // new pages.
                for (const char* paso : {"INSERT", "UPDATE"})
                    m->e.sql_principal(QStringLiteral("CREATE TRIGGER crece_%1 AFTER %1 ON agente_retenedor "
                                                    "BEGIN INSERT INTO relleno (x) VALUES (zeroblob(200000)); END")
                                         .arg(QLatin1String(paso)));
                paginas_maximas(QStringLiteral("page_count"));
                break;
            case FallaDeLaBase::ArchivoBloqueado:
                otro.emplace(archivo);
                QVERIFY(otro->tomado());
                break;
            }
            graba();
        }
        // The page cap and the growth triggers outlive the block, so they are undone here before
        // the retry.
        if (falla == FallaDeLaBase::DiscoLleno) {
            paginas_maximas(QStringLiteral("1073741823"));
            m->e.sql_principal(QStringLiteral("DROP TRIGGER crece_INSERT"));
            m->e.sql_principal(QStringLiteral("DROP TRIGGER crece_UPDATE"));
        }
        explicacion.replace(QStringLiteral("%1"), archivo).replace(QStringLiteral("%2"), carpeta.chopped(1));
        const QString motivo = explicacion + QStringLiteral("\n\nDetalle: ") + detalle;
        const QString fijo = QStringLiteral("No se pudo ingresar a la base de datos");
        // One box: the fixed text, a blank line, the explanation with file and folder, a blank
        // line and the detail.
        QCOMPARE(textos(), QStringList{fijo + QStringLiteral("\n\n") + motivo});
        QCOMPARE(m->e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Critico);
        if (nuevo)
            QVERIFY(!agente_registrado(QStringLiteral("124")));
        else
            QCOMPARE(lee_agente(QStringLiteral("124"))->nombre, QStringLiteral("Antes"));
        // The window keeps the unsaved name, so the same save can be retried.
        QCOMPARE(m->caja("TxtApe")->text(), QStringLiteral("Despues"));
        // Once the file can be written again, the same save goes through.
        m->e.mensajes.olvida();
        graba();
        QCOMPARE(textos(), QStringList{QStringLiteral("Agente Ingresado Satisfactoriamente!")});
        QCOMPARE(lee_agente(QStringLiteral("124"))->nombre, QStringLiteral("Despues"));
    }

    void noSeEliminaUnAgenteConAsalariados()
    {
        QCOMPARE(inserta_agente(guardado(QStringLiteral("124"), QStringLiteral("Uno"))), 1);
        // Even an employee whose period ended in 2009 blocks the delete.
        m->e.agrega_sujeto(QStringLiteral("6K"), QStringLiteral("124"), QStringLiteral("Empleado"), QStringLiteral("2009-01-01"),
                         QStringLiteral("2009-06-30"));
        abre();
        teclea_y_sale(nit(), QStringLiteral("124"));
        QTest::mouseClick(m->boton("Eliminar"), Qt::LeftButton);
        // The reason comes first, then a general failure box.
        QCOMPARE(textos(), (QStringList{QStringLiteral("No se puede eliminar el Nit del Agente ya que tiene asalariados"),
                                        QStringLiteral("No se pudo eliminar Agente")}));
        QVERIFY(agente_registrado(QStringLiteral("124")));
        QCOMPARE(m->caja("TxtApe")->text(), QStringLiteral("Uno"));
    }

    void eliminarPreguntaYAlCancelarNoHaceNada()
    {
        QCOMPARE(inserta_agente(guardado(QStringLiteral("124"), QStringLiteral("Uno"))), 1);
        abre();
        QCOMPARE(grid()->rowCount(), 1);
        teclea_y_sale(nit(), QStringLiteral("124"));
        // The recorder answers the next question with Cancelar.
        m->e.mensajes.responde(Respuesta::Cancelar);
        QTest::mouseClick(m->boton("Eliminar"), Qt::LeftButton);
        QCOMPARE(textos(), QStringList{QStringLiteral("Desea eliminar el NIT = 124")});
        // The confirmation has a different title from the other boxes, no icon, and OK/Cancel
        // buttons.
        QCOMPARE(m->e.mensajes.cajas().first().titulo, QStringLiteral("PlurexISR"));
        QCOMPARE(m->e.mensajes.cajas().first().icono, Icono::Ninguno);
        QCOMPARE(m->e.mensajes.cajas().first().botones, Botones::AceptarCancelar);
        QVERIFY(agente_registrado(QStringLiteral("124")));

        m->e.mensajes.olvida();
        m->e.mensajes.responde(Respuesta::Aceptar);
        QTest::mouseClick(m->boton("Eliminar"), Qt::LeftButton);
        QCOMPARE(textos(), (QStringList{QStringLiteral("Desea eliminar el NIT = 124"),
                                        QStringLiteral("Agente 124 Eliminado satisfactoriamente")}));
        QVERIFY(!agente_registrado(QStringLiteral("124")));
        QCOMPARE(m->caja("TxtApe")->text(), QString());
        QCOMPARE(grid()->rowCount(), 0);  // the last agent gone: the grid shows nothing of it
    }

    void eliminarUnAgenteQueYaNoExiste()
    {
        QCOMPARE(inserta_agente(guardado(QStringLiteral("124"), QStringLiteral("Uno"))), 1);
        abre();
        teclea_y_sale(nit(), QStringLiteral("124"));
        m->e.sql_principal(QStringLiteral("DELETE FROM agente_retenedor"));  // another copy of the program
        m->e.mensajes.responde(Respuesta::Aceptar);
        QTest::mouseClick(m->boton("Eliminar"), Qt::LeftButton);
        // The question is still asked; then the missing row is reported and the window is emptied.
        QCOMPARE(textos(), (QStringList{QStringLiteral("Desea eliminar el NIT = 124"), QStringLiteral("El agente ya no existe")}));
        QCOMPARE(m->caja("TxtApe")->text(), QString());
    }

    void dobleClicEnElGridCargaElAgente()
    {
        QCOMPARE(inserta_agente(guardado(QStringLiteral("124"), QStringLiteral("Uno"))), 1);
        QCOMPARE(inserta_agente(guardado(QStringLiteral("19"), QStringLiteral("Dos"))), 1);
        abre();
        auto* tabs = m->c<QTabWidget>("Generales");
        // The grid sits on the Consulta tab and must be shown before it can take mouse events.
        tabs->setCurrentIndex(1);
        QTRY_VERIFY(grid()->isVisible());
        QCOMPARE(grid()->item(1, 0)->text(), QStringLiteral("19"));
        const QRect celda = grid()->visualItemRect(grid()->item(1, 1));
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, celda.center());  // a double click begins with a press
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, celda.center());
        // The double click on the name cell switches back to the first tab and loads the agent of
        // that row by its NIT.
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(nit()->currentText(), QStringLiteral("19"));
        QCOMPARE(m->caja("TxtApe")->text(), QStringLiteral("Dos"));
        QVERIFY(m->boton("Eliminar")->isEnabled());
    }

    void elegirDeLaListaDeNitsCarga()
    {
        QCOMPARE(inserta_agente(guardado(QStringLiteral("124"), QStringLiteral("Uno"))), 1);
        abre();
        QCOMPARE(elementos(nit()), QStringList{QStringLiteral("124")});
        elige(nit(), QStringLiteral("124"));
        QCOMPARE(m->caja("TxtApe")->text(), QStringLiteral("Uno"));
        QVERIFY(m->boton("Eliminar")->isEnabled());
        // Limpiar empties the fields and the NIT, disables Eliminar and puts focus back on the
        // NIT.
        QTest::mouseClick(m->boton("Limpiar"), Qt::LeftButton);
        QCOMPARE(m->caja("TxtApe")->text(), QString());
        QCOMPARE(nit()->currentText(), QString());
        QVERIFY(!m->boton("Eliminar")->isEnabled());
        QCOMPARE(foco(), static_cast<QWidget*>(nit()));
    }

    void sinArchivoPrincipalLaVentanaLoDiceYSigueUsable()
    {
        // With the main file gone the window still opens; each box it raises names the file and
        // has no icon.
        QVERIFY(QFile::remove(m->e.carpeta_bd() + QStringLiteral("Corvalin.mdb")));
        QVERIFY(m->abre(QStringLiteral("AgenteRetenedor")));
        QTRY_VERIFY(!textos().isEmpty());
        for (const auto& c : m->e.mensajes.cajas()) {
            QVERIFY(c.texto.contains(QStringLiteral("Corvalin.mdb"), Qt::CaseInsensitive));
            QCOMPARE(c.icono, Icono::Ninguno);
        }
        // Salir still closes the window after the error.
        QTest::mouseClick(m->boton("Command4"), Qt::LeftButton);
        QTRY_VERIFY(!m->e.ventana(QStringLiteral("FrmAgente")));
    }
};

// QTEST_MAIN provides the QApplication the widgets need and runs every private slot, with init and
// cleanup around each.
QTEST_MAIN(PruebaFrmAgente)
#include "test_frm_agente.moc"
