/*
 * Drives the document-load window through the main window's menu and checks what each load leaves
 * behind. The tests write load files to disk, choose them through a scripted file dialog and press
 * Cargar, then check the boxes shown, the error log, the rows stored in the year and main
 * databases, and the error viewer. Mundo builds a world with one agent and routes every message
 * box through CajasConCursor, so each box also records whether the wait cursor was up and, when
 * asked, the hint panel's text. Each test sets a period before opening the window, because the
 * window keeps the period it opened with and refuses to load once the current period differs.
 */
#include "exchange/ui/FrmCargaDocumento.h"
#include "bd/CreaBaseDatos.h"
#include "tests/support/FallasDisco.h"
#include "tests/support/LineasCarga.h"
#include "tests/printing/Plantillas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTextDocument>
#include <QtTest>
#include <optional>

namespace {

// Agent NIT added to every world; the window titles and status panels below show it quoted.
const QString kAgente = QStringLiteral("35");
const QString kAnio = QStringLiteral("10");

// Records, for every box, whether the wait cursor was up when it showed, and hands it on to
// the scripted boxes.
class CajasConCursor : public Mensajes {
public:
    // Keeps a reference to the scripted boxes, so they must outlive this recorder; Mundo passes
    // its base's boxes, which are built before this member.
    explicit CajasConCursor(MensajesGuion& guion) : guion_(guion) {}
    Respuesta muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones) override
    {
        // Sampled before the scripted answer is given, so a box shown in the middle of a load
        // reads true and one shown after the cursor is restored reads false.
        con_espera << (QGuiApplication::overrideCursor() != nullptr);
        // Recorded only when a test sets panel; otherwise paneles stays empty and only con_espera
        // grows.
        if (panel)
            paneles << panel();
        // The scripted answer is returned unchanged, so tests still script answers and read texts
        // on the scripted boxes, not on this recorder.
        return guion_.muestra(texto, titulo, icono, botones);
    }
    // One entry per box, in the order the boxes showed.
    QList<bool> con_espera;
    std::function<QString()> panel;  // the window's hint panel, recorded with each box
    QStringList paneles;

private:
    MensajesGuion& guion_;
};

// The main window with an agent, and the load window opened from its menu.
class Mundo : public MundoVentana {
public:
    // Closed while the boxes it may show on closing still have their recorder.
    ~Mundo() { cierra_ventana(QStringLiteral("FrmCargaDocumento")); }
    Mundo() : MundoVentana(QStringLiteral("FrmCargaDocumento"))
    {
        // Set before the world starts, so every box the program shows goes through the recorder
        // from the first one.
        e.contexto.mensajes = &cajas;
        e.agrega_agente(kAgente);
        e.arranca();
    }
    FrmCargaDocumento* abre()
    {
        // Opens the window through its menu action and keeps it in w; a window of another type
        // leaves w null, which each test checks with QVERIFY before using it.
        return w = qobject_cast<FrmCargaDocumento*>(MundoVentana::abre(QStringLiteral("cargaconstancias")));
    }
    void pulsa(const char* nombre)
    {
        MundoVentana::pulsa(nombre);
        // Lets pending events run, so the effects of the press are in place before the test reads
        // the window.
        atiende_eventos();
    }
    QString escribe(const QString& nombre, const QByteArray& datos)
    {
        // Files are written in the world's folder, so the log made beside the load file, with the
        // same base name and .log, lands there too, as the carga.log path checked later shows.
        const QString ruta = e.carpeta() + u'/' + nombre;
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(datos);
        return ruta;
    }
    // Chooses the file through the dialog.
    void elige(const QString& ruta)
    {
        // The scripted answer must be queued before the press, because the press opens the dialog
        // at once and consumes it.
        e.dialogos.responde_archivo(ruta);
        pulsa("cmd_dire");
    }
    QByteArray log() const
    {
        // Reads the path the window reports; an empty path or a missing file reads as an empty
        // byte array, which the tests take to mean nothing was logged.
        QFile f(w->log());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Third panel of the status bar named Status, where the window writes its hints and its
    // progress.
    QString panel() const { return panel_estado(w, QStringLiteral("Status"), 3)->text(); }
    long long cuenta_principal(const QString& tabla)
    {
        // Counts rows in the main database, as opposed to cuenta_anio, which counts rows in the
        // year database.
        return e.consulta_principal(QStringLiteral("SELECT count(*) AS valor FROM ") + tabla).campo(QStringLiteral("valor")).toLongLong();
    }
    QTableWidget* grid_errores() const
    {
        // Null while no error viewer is open, so a test can check that a load showed none.
        QWidget* v = EntornoPrincipal::ventana(QStringLiteral("VeErrores"));
        return v ? control_de<QTableWidget>(v, "grid") : nullptr;
    }
    // Row f of the viewer as its line number and description; both cells must exist.
    static QStringList fila(const QTableWidget* g, int f) { return {g->item(f, 0)->text(), g->item(f, 1)->text()}; }

    // Declared after the base is built, so it binds to the base's scripted boxes.
    CajasConCursor cajas{e.mensajes};
    FrmCargaDocumento* w = nullptr;  // the base's window, as the load window
};

// The mouse moving over a frame of the window.
void pasa_el_raton(QWidget* marco)
{
    // A point just inside the frame's bottom-left corner.
    const QPointF punto(4, marco->height() - 4);
    QMouseEvent movimiento(QEvent::MouseMove, punto, marco->mapToGlobal(punto), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent straight to the frame; the tests below use it to clear the hint panel.
    QApplication::sendEvent(marco, &movimiento);
}

// Each load line is Latin-1 bytes ending in CRLF; only the last test writes its line as UTF-8.
QByteArray linea(const QStringList& campos) { return une(campos).toLatin1() + "\r\n"; }

} // namespace

class PruebaFrmCargaDocumento : public QObject {
    Q_OBJECT
private slots:
    void anual_carga_con_errores_y_los_muestra();
    void el_selector_abre_donde_se_eligio_el_ultimo_archivo();
    void mensual_carga_todo_y_limpia();
    void una_parada_y_un_archivo_sin_datos();
    void sin_archivo_del_anio_o_con_otro_periodo_no_carga();
    void una_carga_que_no_empieza_lo_dice_una_vez_data();
    void una_carga_que_no_empieza_lo_dice_una_vez();
    void un_log_que_no_se_escribe_se_dice_con_lo_guardado_data();
    void un_log_que_no_se_escribe_se_dice_con_lo_guardado();
    void una_constancia_cargada_en_utf8_se_imprime_con_nombre_y_fecha_data();
    void una_constancia_cargada_en_utf8_se_imprime_con_nombre_y_fecha();
};

// An annual load with one refused line: the count box, the log, the stored rows and the error
// viewer; then reloads while the viewer is open, after it closes, and answered with Cancelar.
void PruebaFrmCargaDocumento::anual_carga_con_errores_y_los_muestra()
{
    Mundo m;
    m.e.periodo_anual(2010, kAgente);
    QVERIFY(m.abre());
    const QString periodo = texto_periodo_anual(2010);
    QCOMPARE(m.w->windowTitle(), QStringLiteral("Carga de documentos-  NIT '35' -   Período '") + periodo);
    QCOMPARE(m.panel(), QStringLiteral("NIT '35' -   Período '") + periodo);
    // An annual period picks Definitiva and disables Retenciones; Cargar stays off until a file is
    // chosen.
    QVERIFY(m.c<QRadioButton>("Definitiva")->isChecked());
    QVERIFY(!m.c<QRadioButton>("Retenciones")->isEnabled());
    QVERIFY(!m.c<QPushButton>("Cargar")->isEnabled());

    QStringList con_constancia = definitiva_valida(nit(QStringLiteral("104")));
    // Setting fields 35 and 36 and appending three fields gives this line the rows counted below
    // in retencion_asalariado and otro_patrono_proye.
    con_constancia[35] = QStringLiteral("77");
    con_constancia[36] = QStringLiteral("150");
    con_constancia << QStringLiteral("19") << QStringLiteral("Patrono Uno") << QStringLiteral("100");
    QStringList mala = definitiva_valida(nit(QStringLiteral("103")));
    // Field 16 left empty is refused with the log message about Renta Neta.
    mala[16].clear();
    const QString ruta = m.escribe(QStringLiteral("carga.isr"), linea(definitiva_valida(nit(QStringLiteral("101")))) + "  \r\n" +
                                                                    linea(mala) + linea(con_constancia));
    m.elige(ruta);
    QCOMPARE(m.e.dialogos.pedidos, QStringList{QStringLiteral("Seleccione un archivo a cargar")});
    QCOMPARE(m.c<QLineEdit>("TxtDir")->text(), ruta);
    QVERIFY(m.c<QPushButton>("Cargar")->isEnabled());
    // An empty answer is how the scripted dialog cancels.
    m.e.dialogos.responde_archivo(QString());
    m.pulsa("cmd_dire");  // cancelled: the file chosen stays
    QCOMPARE(m.c<QLineEdit>("TxtDir")->text(), ruta);
    QVERIFY(m.c<QPushButton>("Cargar")->isEnabled());

    // Aceptar answers the count box, which asks whether to show the errors, so the viewer opens.
    m.e.mensajes.responde(Respuesta::Aceptar);
    m.pulsa("Cargar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("El archivo se ha cargado con 1 errores\r\nDesea ver los errores?")});
    const MensajesGuion::Caja caja = m.e.mensajes.cajas().first();
    QCOMPARE(caja.titulo, QStringLiteral("Corvalin"));
    QCOMPARE(caja.icono, Icono::Ninguno);
    QCOMPARE(caja.botones, Botones::AceptarCancelar);
    // The only box showed after the wait cursor was restored.
    QCOMPARE(m.cajas.con_espera, QList<bool>{false});
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(m.panel(), QStringLiteral("Datos Cargados"));
    QVERIFY(m.c<QPushButton>("Cargar")->isEnabled());
    // One refused line out of three data lines; the blank line is neither stored nor counted.
    QCOMPARE(m.w->canterrores(), 1);
    // The log takes the load file's base name with .log, in the same folder.
    QCOMPARE(m.w->log(), m.e.carpeta() + QStringLiteral("/carga.log"));
    QCOMPARE(m.log(), QByteArray("L\xednea #3: El campo 16 (Renta Neta) es obligatorio\r\n"));

    QCOMPARE(m.e.cuenta_anio(kAnio, QStringLiteral("definitiva")), 2);
    QCOMPARE(m.e.cuenta_anio(kAnio, QStringLiteral("retencion_asalariado")), 1);
    QCOMPARE(m.e.cuenta_anio(kAnio, QStringLiteral("otro_patrono_proye")), 1);
    // Two employees are created in the main database, one for each stored line.
    QCOMPARE(m.cuenta_principal(QStringLiteral("sujeto_retencion")), 2);

    // The viewer, owned by the load window, shows the log's rows.
    QWidget* visor = EntornoPrincipal::ventana(QStringLiteral("VeErrores"));
    QVERIFY(visor);
    QCOMPARE(visor->windowTitle(), QStringLiteral("Errores de Carga"));
    QCOMPARE(visor->parentWidget(), m.w);
    QTableWidget* g = m.grid_errores();
    QCOMPARE(g->horizontalHeaderItem(0)->text(), QStringLiteral("Linea No."));
    QCOMPARE(g->horizontalHeaderItem(1)->text(), QStringLiteral("Descripción"));
    QCOMPARE(g->rowCount(), 1);
    // The description keeps the space that follows the colon in the log line.
    QCOMPARE(Mundo::fila(g, 0), (QStringList{QStringLiteral("3"), QStringLiteral(" El campo 16 (Renta Neta) es obligatorio")}));
    QCOMPARE(panel_estado(visor, QStringLiteral("Status"), 1)->text(), m.w->log());
    guarda_captura(m.w, QStringLiteral("FrmCargaDocumento"));
    guarda_captura(visor, QStringLiteral("VeErrores"));

    // Loaded again while the viewer is open: every line is refused now, and the open viewer
    // comes forward with the rows it read first.
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Aceptar);
    m.pulsa("Cargar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("El archivo se ha cargado con 3 errores\r\nDesea ver los errores?")});
    QCOMPARE(m.w->canterrores(), 3);
    QCOMPARE(EntornoPrincipal::ventana(QStringLiteral("VeErrores")), visor);
    // The open viewer is brought forward, not rebuilt, so it still shows one row though the count
    // is three.
    QCOMPARE(m.grid_errores()->rowCount(), 1);

    // Closed, the next one reads the latest log.
    QPointer<QWidget> cerrado(visor);
    visor->close();
    QTRY_VERIFY(!cerrado);
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Aceptar);
    m.pulsa("Cargar");
    g = m.grid_errores();
    QVERIFY(g);
    QCOMPARE(g->rowCount(), 3);
    QCOMPARE(Mundo::fila(g, 0), (QStringList{QStringLiteral("1"), QStringLiteral(" El sujeto con NIT '") + nit(QStringLiteral("101")) +
                                                                          QStringLiteral(" Ya cuenta con una definitiva para este Agente y Período'")}));
    QCOMPARE(Mundo::fila(g, 2).first(), QStringLiteral("4"));

    // Cancel: no viewer, and the count stays until Limpiar.
    EntornoPrincipal::ventana(QStringLiteral("VeErrores"))->close();
    QTRY_VERIFY(!EntornoPrincipal::ventana(QStringLiteral("VeErrores")));
    m.e.mensajes.olvida();
    // Cancelar declines the viewer; the count box still shows once.
    m.e.mensajes.responde(Respuesta::Cancelar);
    m.pulsa("Cargar");
    QCOMPARE(m.e.mensajes.cajas().size(), 1);
    QVERIFY(!EntornoPrincipal::ventana(QStringLiteral("VeErrores")));
    // Declining leaves the error count as it was; only Limpiar resets it, as the monthly test
    // checks.
    QCOMPARE(m.w->canterrores(), 3);
    // No box appeared that the script did not expect.
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
}

// The file dialog opens where the last load file was chosen, in this run or an earlier one (the
// folder kept in the settings); a folder gone since gives way to the user's own.
void PruebaFrmCargaDocumento::el_selector_abre_donde_se_eligio_el_ultimo_archivo()
{
    Mundo m;
    m.e.periodo_mensual(2010, 6, kAgente);
    // A subfolder distinct from the home folder, so the dialog's starting folder shows which one
    // was used.
    const QString carpeta = m.e.carpeta() + QStringLiteral("/cargas de junio");
    QVERIFY(QDir().mkpath(carpeta));
    QVERIFY(m.abre());
    m.elige(carpeta + QStringLiteral("/junio.isr"));
    m.e.dialogos.responde_archivo(QString());
    m.pulsa("cmd_dire");  // cancelled: the folder kept stays
    // The first browse starts at home, with nothing kept yet; the second, cancelled, starts where
    // the first file was chosen.
    QCOMPARE(m.e.dialogos.iniciales, (QStringList{QDir::homePath(), carpeta}));
    QCOMPARE(Ajustes(m.e.ajustes.archivo()).carpeta_dialogo(CarpetaDialogo::Carga), carpeta);  // as the next run reads it

    // Reopening makes the new window read the kept folder from the settings rather than from the
    // earlier window.
    cierra_ventana(QStringLiteral("FrmCargaDocumento"));
    QVERIFY(m.abre());
    m.e.dialogos.responde_archivo(QString());
    m.pulsa("cmd_dire");
    // Removed between the two browses: the first of them starts in the kept folder, the second
    // falls back to home.
    QVERIFY(QDir(carpeta).removeRecursively());
    m.e.dialogos.responde_archivo(QString());
    m.pulsa("cmd_dire");
    // mid(2) skips the two starts recorded before the window was reopened.
    QCOMPARE(m.e.dialogos.iniciales.mid(2), (QStringList{carpeta, QDir::homePath()}));
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
}

void PruebaFrmCargaDocumento::mensual_carga_todo_y_limpia()
{
    Mundo m;
    m.e.periodo_mensual(2010, 6, kAgente);
    // Gives the agent a correlative range whose current value is 1, the correlative stored for the
    // first line, which leaves its own field empty.
    m.e.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                     "VALUES (1, 100, 'R1', '2010-01-01', 1, 'A', ?)"), {kAgente});
    QVERIFY(m.abre());
    QCOMPARE(m.w->windowTitle(), QStringLiteral("Carga de documentos-  NIT '35' -   Mes 'Junio' -   Año '2010'"));
    QCOMPARE(m.panel(), QStringLiteral("NIT '35' -   Mes 'Junio' -   Año '2010'"));
    QVERIFY(m.c<QRadioButton>("Retenciones")->isChecked());
    QVERIFY(!m.c<QRadioButton>("Definitiva")->isEnabled());

    const QString p = nit(QStringLiteral("777")), q = nit(QStringLiteral("778"));
    m.elige(m.escribe(QStringLiteral("junio.isr"),
                      QStringLiteral("|%1|Proveedor Uno|1|1|1000|50\r\n0042|%2|Proveedor Dos|3|10|2000|200\n").arg(p, q).toLatin1()));
    m.pulsa("Cargar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("Exito! Todos los registros se cargaron satisfactoriamente!")});
    QCOMPARE(m.e.mensajes.cajas().first().titulo, QStringLiteral("PlurexISR"));
    QCOMPARE(m.e.mensajes.cajas().first().icono, Icono::Exclamacion);
    // A load with no errors turns Cargar off, while a load with errors leaves it on.
    QVERIFY(!m.c<QPushButton>("Cargar")->isEnabled());
    QVERIFY(!QGuiApplication::overrideCursor());
    // No refused lines: the log is empty.
    QCOMPARE(m.log(), QByteArray());

    QStringList filas;
    for (Recordset rs = m.e.consulta_anio(kAnio, QStringLiteral("SELECT nit_proveedor, mes, anio, correlativo_utilizado, tarifa, "
                                                                "monto FROM retencion_mercantil ORDER BY rowid"));
         !rs.eof(); rs.siguiente()) {
        QStringList v;
        // Columns come in query order, so each row reads NIT, month, year, correlative, rate and
        // amount.
        for (const QString& columna : rs.nombres())
            v << rs.campo(columna).toString();
        filas << v.join(u' ');
    }
    QCOMPARE(filas, (QStringList{p + QStringLiteral(" 6 2010 1 5 1000"), q + QStringLiteral(" 6 2010 42 10 2000")}));
    // Both suppliers are added to the main database.
    QCOMPARE(m.cuenta_principal(QStringLiteral("proveedor")), 2);

    // The hints, and Limpiar.
    m.c<QPushButton>("Command1")->setFocus();
    // The hint follows focus; QTRY_COMPARE waits for the panel to change.
    QTRY_COMPARE(m.panel(), QStringLiteral("Presione para salir..."));
    pasa_el_raton(m.c("Frame2"));
    QTRY_VERIFY(m.panel().isEmpty());
    // Cargar is off after the clean load; it is enabled here only so it can take focus and show
    // its hint.
    m.c<QPushButton>("Cargar")->setEnabled(true);
    m.c<QPushButton>("Cargar")->setFocus();
    QTRY_COMPARE(m.panel(), QStringLiteral("Presiones para iniciar el proceso de carga..."));
    pasa_el_raton(m.c("Marco"));
    QTRY_VERIFY(m.panel().isEmpty());
    // Limpiar clears the path, the log and the error count, disables Cargar and moves focus to the
    // browse button, whose hint then shows.
    m.pulsa("Limpiar");
    QVERIFY(m.c<QLineEdit>("TxtDir")->text().isEmpty());
    QVERIFY(m.w->log().isEmpty());
    QCOMPARE(m.w->canterrores(), 0);
    QVERIFY(!m.c<QPushButton>("Cargar")->isEnabled());
    QTRY_VERIFY(m.c<QPushButton>("cmd_dire")->hasFocus());
    QCOMPARE(m.panel(), QStringLiteral("Seleccione la ubicación del archivo..."));
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
}

void PruebaFrmCargaDocumento::una_parada_y_un_archivo_sin_datos()
{
    Mundo m;
    m.e.periodo_anual(2010, kAgente);
    QVERIFY(m.abre());
    // Records the panel with each box, to tell which boxes came while the load was running.
    m.cajas.panel = [&m] { return m.panel(); };
    QStringList mala = definitiva_valida(nit(QStringLiteral("103")));
    mala[36] = QStringLiteral("1x");  // a certificate value that is no number stops the load
    m.elige(m.escribe(QStringLiteral("parada.isr"), linea(definitiva_valida(nit(QStringLiteral("101")))) +
                                                          linea(definitiva_valida(nit(QStringLiteral("102")))) + linea(mala) +
                                                          linea(definitiva_valida(nit(QStringLiteral("104"))))));
    m.pulsa("Cargar");
    const QList<MensajesGuion::Caja>& cajas = m.e.mensajes.cajas();
    // Two identical boxes from the stop, then the critical box.
    QCOMPARE(cajas.size(), 3);
    for (int i : {0, 1}) {
        QCOMPARE(cajas[i].titulo, QStringLiteral("PlurexISR"));
        QCOMPARE(cajas[i].icono, Icono::Ninguno);
        QVERIFY(!cajas[i].texto.isEmpty());
    }
    QCOMPARE(cajas[1].texto, cajas[0].texto);
    QCOMPARE(cajas[2].texto, QStringLiteral("Hubo un error grave al almacenar la información, no fue procesada ninguna línea"));
    QCOMPARE(cajas[2].titulo, QStringLiteral("Corvalin"));
    QCOMPARE(cajas[2].icono, Icono::Critico);
    QCOMPARE(m.cajas.con_espera, (QList<bool>{true, true, false}));
    // The first two boxes came with the loading panel up; the last after the panel reads Datos
    // Cargados.
    QCOMPARE(m.cajas.paneles, (QStringList{QStringLiteral("Cargando datos Espere......"), QStringLiteral("Cargando datos Espere......"),
                                           QStringLiteral("Datos Cargados")}));
    QVERIFY(!QGuiApplication::overrideCursor());
    // A stop is not counted as an error, and no viewer is offered.
    QCOMPARE(m.w->canterrores(), 0);
    QVERIFY(m.c<QPushButton>("Cargar")->isEnabled());
    QVERIFY(!EntornoPrincipal::ventana(QStringLiteral("VeErrores")));
    QCOMPARE(m.log(), QByteArray("L\xednea #3: Esta fue la \xfaltima l\xednea procesada y se proceso con error L\xednea = 3\r\n"));
    QCOMPARE(m.e.cuenta_anio(kAnio, QStringLiteral("definitiva")), 2);
    QCOMPARE(m.cuenta_principal(QStringLiteral("sujeto_retencion")), 2);

    // A file of blank lines only.
    m.e.mensajes.olvida();
    // Only spaces and empty lines: the load treats the file as holding no data.
    m.elige(m.escribe(QStringLiteral("vacio.isr"), "   \r\n\r\n"));
    m.pulsa("Cargar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("Error! El archivo no contiene datos!")});
    QCOMPARE(m.e.mensajes.cajas().first().icono, Icono::Critico);
    QCOMPARE(m.e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
    QVERIFY(m.c<QPushButton>("Cargar")->isEnabled());
    // The log exists but stays empty for a file without data.
    QVERIFY(QFile::exists(m.e.carpeta() + QStringLiteral("/vacio.log")));
    QCOMPARE(m.log(), QByteArray());
}

void PruebaFrmCargaDocumento::sin_archivo_del_anio_o_con_otro_periodo_no_carga()
{
    Mundo m;
    m.e.periodo_anual(2010, kAgente);
    QVERIFY(m.abre());
    const QString ruta = m.escribe(QStringLiteral("carga.isr"), linea(definitiva_valida(nit(QStringLiteral("101")))));
    m.elige(ruta);

    // Another period chosen since the window opened: nothing is loaded.
    m.e.periodo_mensual(2010, 6, kAgente);
    m.pulsa("Cargar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("El periodo de trabajo cambió desde que abrió esta ventana. Ciérrela y vuelva a abrirla para trabajar en el periodo elegido.")});
    // Refused before any log is made.
    QVERIFY(!QFile::exists(m.e.carpeta() + QStringLiteral("/carga.log")));

    // The year file gone: its failure names it, once, and the load stops before any line.
    m.e.periodo_anual(2010, kAgente);
    m.e.mensajes.olvida();
    // The path joins without a slash, so carpeta_bd carries its own trailing separator.
    QVERIFY(QFile::remove(m.e.carpeta_bd() + QStringLiteral("corvalin10.mdb")));
    m.pulsa("Cargar");
    const QStringList textos = m.e.mensajes.textos();
    QCOMPARE(textos.size(), 1);
    // Only the year file's name is checked, without regard to case.
    QVERIFY2(textos[0].contains(QStringLiteral("corvalin10.mdb"), Qt::CaseInsensitive), qPrintable(textos[0]));
    QVERIFY(!QGuiApplication::overrideCursor());
    // Nothing reached the main database either.
    QCOMPARE(m.cuenta_principal(QStringLiteral("sujeto_retencion")), 0);
    QVERIFY(m.c<QPushButton>("Cargar")->isEnabled());
}


// A load that cannot begin (its log cannot be made beside it, the file is gone, the file would
// be its own log, the file is in UTF-16): one box says what failed and why, and no other box
// follows it; nothing is stored and no log is left.
void PruebaFrmCargaDocumento::una_carga_que_no_empieza_lo_dice_una_vez_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("carpeta del registro de solo lectura") << QStringLiteral("solo lectura");
    QTest::newRow("archivo de carga borrado") << QStringLiteral("borrado");
    QTest::newRow("archivo que seria su propio registro") << QStringLiteral("propio registro");
    QTest::newRow("archivo en UTF-16") << QStringLiteral("utf16");
}

void PruebaFrmCargaDocumento::una_carga_que_no_empieza_lo_dice_una_vez()
{
    QFETCH(QString, caso);
    Mundo m;
    m.e.periodo_anual(2010, kAgente);
    QVERIFY(m.abre());
    const QString carpeta = m.e.carpeta() + QStringLiteral("/cargas");
    QVERIFY(QDir().mkpath(carpeta));
    // In the own-log case the load file already ends in .log, the name its log would get.
    const QString nombre = caso == QLatin1String("propio registro") ? QStringLiteral("cargas/datos.log") : QStringLiteral("cargas/datos.isr");
    QByteArray datos = linea(definitiva_valida(nit(QStringLiteral("101"))));
    if (caso == QLatin1String("utf16"))
        datos = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom)(QString::fromLatin1(datos));
    const QString ruta = m.escribe(nombre, datos);
    const QString log = carpeta + QStringLiteral("/datos.log");
    m.elige(ruta);
    QString esperado;
    // Held until after the press, then reset so the folder is writable again before the checks and
    // cleanup.
    std::optional<SoloLectura> solo_lectura;
    if (caso == QLatin1String("solo lectura")) {
        solo_lectura.emplace(carpeta);
        // Some file systems or privileges ignore the read-only mode; the case is skipped there.
        if (!solo_lectura->vigente())
            QSKIP("este sistema de archivos no deja la carpeta de solo lectura");
        esperado = QStringLiteral("No se pudo crear el archivo de errores ") + log +
                   QStringLiteral("\r\nMotivo: no hay permiso para escribir en esa carpeta o archivo.");
    } else if (caso == QLatin1String("borrado")) {
        // Removed after choosing, so the chosen path names a file that is gone.
        QVERIFY(QFile::remove(ruta));
        esperado = QStringLiteral("No se pudo abrir el archivo de carga ") + ruta;
    } else if (caso == QLatin1String("utf16")) {
        esperado = QStringLiteral("El archivo ") + ruta +
                   QStringLiteral(" está guardado en UTF-16 LE (el «Texto Unicode» de la hoja de cálculo), un juego de caracteres que la "
                                  "carga no lee: no se cargó ninguna línea.\r\nGuárdelo como texto UTF-8, o como indica la plantilla de "
                                  "carga, y cárguelo de nuevo.");
    } else {
        esperado = QStringLiteral("El archivo de carga no puede llamarse como su bitácora: ") + ruta;
    }
    m.pulsa("Cargar");
    solo_lectura.reset();

    QCOMPARE(m.e.mensajes.textos(), QStringList{esperado});
    QCOMPARE(m.e.mensajes.cajas().first().icono, Icono::Critico);
    QCOMPARE(m.e.mensajes.cajas().first().titulo, QStringLiteral("Corvalin"));
    QCOMPARE(m.panel(), QStringLiteral("Datos Cargados"));
    QVERIFY(m.c<QPushButton>("Cargar")->isEnabled());
    QCOMPARE(m.w->canterrores(), 0);
    QCOMPARE(m.e.cuenta_anio(kAnio, QStringLiteral("definitiva")), 0);
    QCOMPARE(m.cuenta_principal(QStringLiteral("sujeto_retencion")), 0);
    // In the own-log case the log path is the load file itself, which remains.
    if (caso != QLatin1String("propio registro"))
        QVERIFY(!QFile::exists(log));
    // No file, hidden ones included, with .corvalin in its name is left in the folder.
    QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".corvalin")), QStringList());
}

// The disk fills up under the error log: one box with what was stored and refused, never the
// box that says nothing was processed and sends the user to the log, and no viewer of a log that
// is not there; after a stop, the stop's own two boxes come first.
void PruebaFrmCargaDocumento::un_log_que_no_se_escribe_se_dice_con_lo_guardado_data()
{
    QTest::addColumn<bool>("parada");
    QTest::newRow("hasta el final") << false;
    QTest::newRow("con una parada") << true;
}

void PruebaFrmCargaDocumento::un_log_que_no_se_escribe_se_dice_con_lo_guardado()
{
    QFETCH(bool, parada);
    Mundo m;
    m.e.periodo_anual(2010, kAgente);
    QVERIFY(m.abre());
    // Refused lines enough for the log to outgrow the size the database files stay under.
    constexpr int kRechazadas = 8000;
    // A NIT of 1234 rather than one built with nit(), so each of these lines is refused and
    // logged.
    const QByteArray rechazada = linea(definitiva_valida(QStringLiteral("1234")));
    QStringList detiene = definitiva_valida(nit(QStringLiteral("103")));
    detiene[36] = QStringLiteral("1x");  // a certificate value that is no number stops the load
    const QString ruta = m.escribe(QStringLiteral("carga.isr"), linea(definitiva_valida(nit(QStringLiteral("101")))) +
                                                                    rechazada.repeated(kRechazadas) +
                                                                    (parada ? linea(detiene) : QByteArray()) +
                                                                    linea(definitiva_valida(nit(QStringLiteral("102")))));
    m.elige(ruta);
    {
        // A cap of 180000 bytes on file size while the load runs; the scope ends the cap before
        // the checks.
        LimiteTamano limite(180000);
        m.pulsa("Cargar");
    }
    QStringList textos = m.e.mensajes.textos();
    if (parada) {
        QCOMPARE(textos.size(), 3);
        // The stop's two boxes match and come first; the remaining box is the log failure.
        QCOMPARE(textos[1], textos[0]);
        QCOMPARE(m.e.mensajes.cajas().first().titulo, QStringLiteral("PlurexISR"));
        textos = textos.mid(2);
    }
    QCOMPARE(textos, QStringList{QStringLiteral("No se pudo escribir el archivo de errores ") + m.e.carpeta() +
                                 QStringLiteral("/carga.log\r\nMotivo: el archivo sobrepasa el tamaño permitido.\r\n"
                                                "Líneas guardadas: %1. Líneas rechazadas: %2.")
                                     .arg(parada ? 1 : 2)
                                     .arg(kRechazadas)});
    QCOMPARE(m.e.mensajes.cajas().last().icono, Icono::Critico);
    // No partial log is left on disk.
    QVERIFY(!QFile::exists(m.e.carpeta() + QStringLiteral("/carga.log")));
    QVERIFY(!EntornoPrincipal::ventana(QStringLiteral("VeErrores")));
    QCOMPARE(m.e.cuenta_anio(kAnio, QStringLiteral("definitiva")), parada ? 1 : 2);
    QCOMPARE(m.panel(), QStringLiteral("Datos Cargados"));
    QVERIFY(m.c<QPushButton>("Cargar")->isEnabled());
    if (!parada)
        guarda_captura(m.w, QStringLiteral("FrmCargaDocumento_log_no_escrito"));
}

// A spreadsheet's UTF-8 file with a certificate, loaded through the window, then printed from the
// employees' certificates: the certificate is stored without a date and lists with an empty date
// cell; its print carries the accented name as written and a whole date line, the one generation
// would give (the employee's end date, else the 31st of December of the period's year).
void PruebaFrmCargaDocumento::una_constancia_cargada_en_utf8_se_imprime_con_nombre_y_fecha_data()
{
    QTest::addColumn<QString>("fin_labores");
    QTest::addColumn<QString>("linea_fecha");
    QTest::newRow("sigue empleado") << QString() << QStringLiteral("Fecha de la constancia: día 31 de diciembre de 2010");
    QTest::newRow("se retiró") << QStringLiteral("15/06/2010") << QStringLiteral("Fecha de la constancia: día 15 de junio de 2010");
}

void PruebaFrmCargaDocumento::una_constancia_cargada_en_utf8_se_imprime_con_nombre_y_fecha()
{
    QFETCH(QString, fin_labores);
    QFETCH(QString, linea_fecha);
    Mundo m;
    // The certificate template must be in the world's folder before printing.
    QVERIFY(copia_plantilla(m.e.carpeta(), QStringLiteral("f1068A.rpt")));
    m.e.periodo_anual(2010, kAgente);
    QVERIFY(m.abre());
    QStringList f = definitiva_valida(nit(QStringLiteral("101")));
    // Accented name in field 2, written as UTF-8 below and expected back unchanged on the print.
    f[2] = QStringLiteral("Castillo Méndez, Julio César");
    // An empty field 15 leaves the print dated 31 December of the year; a date puts that end date
    // on the print.
    f[15] = fin_labores;
    f[35] = QStringLiteral("1501");
    f[36] = QStringLiteral("8400");
    // One line with an LF ending, encoded as UTF-8 instead of through linea's Latin-1.
    m.elige(m.escribe(QStringLiteral("definitivas.isr"), une(f).toUtf8() + '\n'));
    m.pulsa("Cargar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QStringLiteral("Exito! Todos los registros se cargaron satisfactoriamente!")});
    m.e.mensajes.olvida();
    const Recordset guardada = m.e.consulta_anio(kAnio, QStringLiteral("SELECT fecha_constancia FROM retencion_asalariado"));
    QVERIFY(!guardada.eof());
    // The load stores no certificate date; the print supplies one.
    QVERIFY(guardada.campo(QStringLiteral("fecha_constancia")).isNull());

    // Opens the print window by its own menu action and window name, since abre() would cast to
    // the load window.
    QVERIFY(m.MundoVentana::abre(QStringLiteral("cu8a"), QStringLiteral("FrmImprimeConstAsalariado")));
    auto* grid = m.c<QTableWidget>("grid");
    QCOMPARE(grid->rowCount(), 1);
    // Column 3 shows field 35's value; column 7, the date, is empty.
    QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("1501"));
    QCOMPARE(grid->item(0, 7)->text(), QString());
    m.pulsa("Imprimir");
    // One report run is recorded; its HTML is turned into plain text for the checks.
    QCOMPARE(m.e.reportes.corridas.size(), 1);
    QTextDocument pagina;
    pagina.setHtml(m.e.reportes.corridas[0].html);
    const QString texto = pagina.toPlainText();
    QVERIFY2(texto.contains(linea_fecha), qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("Castillo Méndez, Julio César")));
    QVERIFY(texto.contains(QStringLiteral("1501")));
    QVERIFY(m.e.mensajes.textos().isEmpty());
    cierra_ventana(QStringLiteral("FrmImprimeConstAsalariado"));
}

QTEST_MAIN(PruebaFrmCargaDocumento)
#include "test_frm_carga_documento.moc"
