/*
 * Drives the submission window through the main menu with a scripted folder browser and checks
 * what it writes: a folder per NIT and period, the data, wrapper and zip files, the boxes it shows
 * and the folder it keeps in the settings. init builds a fresh world for each test with a fixed
 * date and time, agent 124 with an address, and a destination folder; cleanup fails a test that
 * leaves the wait cursor up, then destroys the world. The helpers store the rows each form needs,
 * open the window, choose the destination and click a form's option, in that order, before Generar
 * is pressed. kFallasEnvio lists failures of form 108 that the data-driven test brings about,
 * checks and, where it can, repairs before generating again.
 */
#include "app/MDICorvalin.h"
#include "platform/Ajustes.h"
#include "tests/support/FallasDisco.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {
const QString kTitulo = QStringLiteral("Generación del archivo para envío electrónico");
// Sentences are separated by lone CR characters; the tests append the destination with its
// trailing slash.
const QString kExito = QStringLiteral("Proceso finalizado, el archivo fue generado con éxito...\r¡¡¡ ATENCION !!!\r"
                                      "Este archivo fue generado en una carpeta que lleva por nombre el NIT del contribuyente\r"
                                      "y dentro de esta otra carpeta que lleva el nombre del PERIODO de los datos\r"
                                      "que esta generando, estas carpetas las encontrara en la direccion que usted indico\r");
// Shown when the browser is cancelled while no destination is set.
const QString kSinDestino = QStringLiteral("No ha especificado el destino. Imposible iniciar el proceso...");
const QString kDestinoInvalido = QStringLiteral("Imposible crear el archivo, destino inválido");
// Expected when a folder stands where the wrapper file must be written.
const QString kProtegido = QStringLiteral("Por favor cierre el archivo para poder reescribirlo");
const QString kSinDatos = QStringLiteral("No hay datos para generar el archivo de declaración");

// Where the year file is copied while a failure case damages it.
QString respaldo_anio(MundoVentana& m) { return m.e.carpeta() + QStringLiteral("/respaldo.mdb"); }

// A submission of form 108 that fails: how the test brings the failure about, the box that tells
// it, and how the test puts it right.
struct FallaEnvio {
    const char* nombre;
    bool con_forma;  // a form 108 is stored to submit
    std::function<void(MundoVentana&)> rompe;  // before the click
    std::function<QString(MundoVentana&)> dice;
    bool comienzo;                // the box begins with what `dice` gives (the rest names the file)
    std::optional<qint64> disco;  // the bytes a file may take while the click generates; none: no limit
    std::function<void(MundoVentana&)> repara;  // none: there is nothing to put right
};
const auto kNada = [](MundoVentana&) {};
// Each entry runs twice, with and without a folder for the NIT already in the destination.
const FallaEnvio kFallasEnvio[] = {
    {"sin forma guardada", false, kNada, [](MundoVentana&) { return kSinDatos; }, false, {}, nullptr},
    {"archivo del año ilegible", true,
     [](MundoVentana& m) {
         const QString anio = m.e.archivo_anio(QStringLiteral("10"));
         // Connections are emptied before the year file is copied and overwritten.
         m.e.conexiones.vacia();
         QVERIFY(QFile::copy(anio, respaldo_anio(m)));
         QFile archivo(anio);
         // 8192 bytes of 'x' replace the database, so it no longer opens as one.
         QVERIFY(archivo.open(QIODevice::WriteOnly) && archivo.write(QByteArray(8192, 'x')) == 8192);
     },
     [](MundoVentana& m) {
         return QStringLiteral("La clave de la base de datos no es correcta o el archivo %1 no es una base de datos de Corvalin")
             .arg(m.e.archivo_anio(QStringLiteral("10")));
     },
     false, {},
     [](MundoVentana& m) {
         const QString anio = m.e.archivo_anio(QStringLiteral("10"));
         m.e.conexiones.vacia();
         // Puts the copy back in place of the damaged file.
         QVERIFY(QFile::remove(anio) && QFile::rename(respaldo_anio(m), anio));
     }},
    {"principal sin la tabla de empleados", true,
     [](MundoVentana& m) { m.e.sql_principal(QStringLiteral("ALTER TABLE sujeto_retencion RENAME TO sujeto_apartado")); },
     [](MundoVentana& m) { return falta_tabla(m.e.archivo_principal()); }, false, {},
     [](MundoVentana& m) { m.e.sql_principal(QStringLiteral("ALTER TABLE sujeto_apartado RENAME TO sujeto_retencion")); }},
    {"detalle de la forma ilegible", true,
     [](MundoVentana& m) {
         m.e.sql_anio(QStringLiteral("10"), QStringLiteral("ALTER TABLE detalle_conciliacion_anual RENAME TO detalle_apartado"));
     },
     [](MundoVentana& m) { return falta_tabla(m.e.archivo_anio(QStringLiteral("10"))); }, false, {},
     [](MundoVentana& m) {
         m.e.sql_anio(QStringLiteral("10"), QStringLiteral("ALTER TABLE detalle_apartado RENAME TO detalle_conciliacion_anual"));
     }},
    {"disco lleno", true, kNada, [](MundoVentana&) { return QStringLiteral("No se pudo generar el archivo para envío electrónico en "); },
     true, 0, kNada},
};
} // namespace

// The submission window driven through the main menu, with a scripted folder browser.
class PruebaFrmGeneraXML : public QObject {
    Q_OBJECT

    std::unique_ptr<MundoVentana> m;
    QString destino;  // a folder the browser answers with, without its final "/"

    QRadioButton* opcion(const char* n) const { return m->c<QRadioButton>(n); }
    QLabel* etiqueta(const char* n) const { return m->c<QLabel>(n); }
    QStringList textos() const { return m->e.mensajes.textos(); }
    // The last box shown; only valid after at least one box.
    const MensajesGuion::Caja& ultima() const { return m->e.mensajes.cajas().constLast(); }

    void abre() { QVERIFY(m->abre(QStringLiteral("generaXML"))); }
    // An option is clicked on its round mark, as a user does.
    void marca(const char* n)
    {
        QRadioButton* o = opcion(n);
        // Clicked six pixels from the left edge, on the round mark rather than the text.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
        atiende_eventos();
        QVERIFY(o->isChecked());
    }
    void elige_carpeta(const QString& carpeta)
    {
        m->e.dialogos.responde_carpeta(carpeta);
        m->pulsa("cmd_dir");
    }
    void guarda_107()
    {
        // A 107 declaration with form number 501, which appears in the zip's name.
        m->e.inserta(QStringLiteral("10"), filas::declaracion_anual(m->e.contexto.estado.nit_agente_actual).con({{"no_formulario", 501}, {"total_a", 3}}));
    }
    void guarda_anexo()
    {
        const QString yy = QStringLiteral("11"), agente = QStringLiteral("124");
        // Year key 11 for March 2011; form number 88 names the annex zip.
        m->e.inserta(yy, filas::maestro_anexo(agente, 2011, 3).con({{"TOTAL_BASE", 4000}, {"TOTAL_IMPUESTO", 200}, {"NO_FORMULARIO", 88}}));
        m->e.inserta(yy, filas::detalle_anexo(agente, 2011, 3)
                             .con({{"NIT_PROVEEDOR", QStringLiteral("35")}, {"ACTIVIDAD", 1}, {"CONCEPTO", 2}, {"TARIFA", 5},
                                   {"BASE", 4000}, {"IMPUESTO", 200}, {"CORRELATIVO", 15}, {"NO_FORMULARIO", 88}}));
    }
    void guarda_108()
    {
        const QString agente = m->e.contexto.estado.nit_agente_actual;
        // Employee 6K, then form 108 number 77, which names its zip, with one detail row for that
        // employee.
        m->e.agrega_sujeto(QStringLiteral("6K"), agente, QStringLiteral("Ana Pérez"), QStringLiteral("2009-01-01"));
        m->e.sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, no_formulario) VALUES (?, 1, 77)"),
                      {agente});
        m->e.sql_anio(QStringLiteral("10"), QStringLiteral("INSERT INTO detalle_conciliacion_anual (nit_agente, periodo, NIT_SUJETO, "
                                                           "RENTA_NETA, CORRELATIVO) VALUES (?, 1, '6K', 90000, 77)"),
                      {agente});
    }
    // Every folder and file below `carpeta`, hidden ones included, with what each file holds.
    static QMap<QString, QByteArray> arbol(const QString& carpeta)
    {
        // Keys are paths relative to carpeta, folders with a trailing slash and empty contents, so
        // two snapshots compare by names and bytes.
        QMap<QString, QByteArray> a;
        QDirIterator i(carpeta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (i.hasNext()) {
            const QFileInfo f = i.nextFileInfo();
            QFile archivo(f.filePath());
            a.insert(QDir(carpeta).relativeFilePath(f.filePath()) + (f.isDir() ? "/" : ""),
                     f.isDir() ? QByteArray() : archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("(no se pudo leer)"));
        }
        return a;
    }
    // Every entry of a folder, hidden ones included, with what it holds.
    static QMap<QString, QByteArray> contenido(const QString& carpeta)
    {
        QMap<QString, QByteArray> c;
        // Not recursive; carpeta must end with a separator, since each name is appended to it
        // directly.
        for (const QString& n : QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            QFile f(carpeta + n);
            c.insert(n, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se pudo leer)"));
        }
        return c;
    }
    // Annual period, a stored form 107, the destination chosen and the form picked.
    void listo_para_107(const QString& nit)
    {
        // The period is set before the form is stored and before the window opens.
        m->e.periodo_anual(2010, nit);
        guarda_107();
        abre();
        elige_carpeta(destino);
        marca("Op_1079");
    }

private slots:
    void init()
    {
        // A fixed date of 5 March 2011, with the time of 14:07:09 below, both checked in the
        // wrapper's FECPRE cell.
        m = std::make_unique<MundoVentana>(QStringLiteral("FrmGeneraXML"), QDate(2011, 3, 5));
        m->e.reloj.fija_hora(QTime(14, 7, 9));
        m->e.agrega_agente(QStringLiteral("124"), QStringLiteral("Patrono Uno"));
        // The address parts the wrapper joins into one DIRECCION line.
        m->e.sql_principal(QStringLiteral("UPDATE agente_retenedor SET calle_agente = '5a. Avenida', casa_agente = '10-20', "
                                          "apto_agente = '3B', zona_agente = 10, colonia_agente = 'Centro'"));
        destino = m->e.carpeta() + QStringLiteral("/envios");
        QVERIFY(QDir().mkpath(destino));
        m->e.arranca();
    }
    void cleanup()
    {
        // Any test that leaves the wait cursor up fails here.
        QVERIFY(!QApplication::overrideCursor());
        m.reset();
    }

    void periodoAnualGeneraElFormulario107()
    {
        m->e.periodo_anual(2010, QStringLiteral("124"));
        guarda_107();
        abre();
        QCOMPARE(m->w->windowTitle(), kTitulo);
        QCOMPARE(m->c<QGroupBox>("Marco")->title(), kTitulo);
        QCOMPARE(m->c<QGroupBox>("Frame1")->title(), QStringLiteral("Información predeterminada"));
        // An annual period shows the first and last day of the year.
        QCOMPARE(m->caja("TxtDel")->text(), QStringLiteral("01/01/2010"));
        QCOMPARE(m->caja("TxtAl")->text(), QStringLiteral("31/12/2010"));
        QCOMPARE(etiqueta("del")->text(), QStringLiteral("Del:"));
        QCOMPARE(etiqueta("al")->text(), QStringLiteral("Al:"));
        QCOMPARE(m->caja("txt_Nit")->text(), QStringLiteral("124"));
        QCOMPARE(m->caja("txt_Nombre")->text(), QStringLiteral("Patrono Uno"));
        for (const char* c : {"TxtDel", "TxtAl", "txt_Nit", "txt_Nombre", "txtFileDest"})
            QVERIFY2(!m->caja(c)->isEnabled(), c);
        // A hidden field holding the period name used in the folder and zip names.
        QVERIFY(!m->caja("txt_anio")->isVisible());
        QCOMPARE(m->caja("txt_anio")->text(), QStringLiteral("Enero-Diciembre2010"));
        QCOMPARE(m->caja("txt_dire")->text(), QStringLiteral("5a. Avenida 10-20 Apto. 3B Zona 10 Colonia Centro"));
        QCOMPARE(opcion("Op_1089")->text(), QStringLiteral("Formulario 108"));
        QCOMPARE(opcion("Op_1079")->text(), QStringLiteral("Formulario 107"));
        QCOMPARE(opcion("Op_anexo")->text(), QStringLiteral("Anexo a constacias"));
        // An annual period enables forms 108 and 107 only; the annex belongs to monthly periods.
        QVERIFY(opcion("Op_1089")->isEnabled() && opcion("Op_1079")->isEnabled() && !opcion("Op_anexo")->isEnabled());
        for (QRadioButton* o : m->w->findChildren<QRadioButton*>())
            QVERIFY(!o->isChecked());
        QCOMPARE(m->boton("Generar")->toolTip(), QStringLiteral("Generar archivo..."));
        QCOMPARE(m->boton("Salir")->toolTip(), QStringLiteral("Salir..."));
        QVERIFY(textos().isEmpty());
        guarda_captura(m->w, QStringLiteral("FrmGeneraXML"));

        // The destination is asked for first, even with no form picked.
        m->pulsa("Generar");
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe seleccionar el destino del archivo")});
        QCOMPARE(ultima().icono, Icono::Informacion);
        QCOMPARE(ultima().titulo, QStringLiteral("PlurexISR"));
        m->e.mensajes.olvida();

        // A cancelled browse keeps what was there; a folder gets one "/".
        m->e.dialogos.responde_carpeta(QString());
        m->pulsa("cmd_dir");
        QCOMPARE(textos(), QStringList{kSinDestino});
        QCOMPARE(ultima().icono, Icono::Critico);
        QCOMPARE(ultima().titulo, QStringLiteral("PlurexISR"));
        QCOMPARE(m->e.dialogos.pedidos, QStringList{QStringLiteral("Ubicación del subdirectorio donde desea el archivo...")});
        QCOMPARE(m->caja("txtFileDest")->text(), QString());
        m->e.mensajes.olvida();
        elige_carpeta(destino);
        // A trailing slash is added when the chosen folder lacks one.
        QCOMPARE(m->caja("txtFileDest")->text(), destino + "/");
        m->e.dialogos.responde_carpeta(QString());
        m->pulsa("cmd_dir");
        QCOMPARE(m->caja("txtFileDest")->text(), destino + "/");
        m->e.mensajes.olvida();

        // No form picked: the message, and the focus goes to form 107.
        m->boton("Generar")->setFocus();
        m->pulsa("Generar");
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe seleccionar un formulario")});
        QCOMPARE(ultima().icono, Icono::Critico);
        QCOMPARE(ultima().titulo, QStringLiteral("Corvalin"));
        // QTRY_COMPARE waits for the focus change to arrive.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(opcion("Op_1079")));
        m->e.mensajes.olvida();

        marca("Op_1079");
        m->pulsa("Generar");
        QCOMPARE(textos(), QStringList{kExito + destino + "/"});
        QCOMPARE(ultima().icono, Icono::Informacion);
        QCOMPARE(ultima().titulo, QStringLiteral("Corvalin"));
        // The folder comes from the NIT and the hidden period name; the zip name adds a form code
        // and form number 501.
        const QString carpeta = destino + "/124/Enero-Diciembre2010/";
        QVERIFY(QFileInfo(carpeta + "DQX-124-1078-Enero-Diciembre2010-501.zip").isFile());
        QFile xml(carpeta + "FileXML.dta");
        QVERIFY(xml.open(QIODevice::ReadOnly));
        const QByteArray envoltura = xml.readAll();
        QVERIFY(envoltura.contains("<CODIGO_FORMULARIO>107</CODIGO_FORMULARIO>"));
        QVERIFY(envoltura.contains("<DIRECCION><![CDATA[5a. Avenida 10-20 Apto. 3B Zona 10 Colonia Centro]]></DIRECCION>"));
        // Date and time from the fixed clock set in init.
        QVERIFY(envoltura.contains("<CASILLA ID=\"FECPRE\">05/03/2011 14:07:09</CASILLA>"));

        const QPointer<QWidget> ventana = m->w;
        m->pulsa("Salir");
        // The window is deleted after Salir; the QPointer turns null then.
        QTRY_VERIFY(!ventana);
    }

    void periodoMensualGeneraElAnexo()
    {
        m->e.periodo_mensual(2011, 3, QStringLiteral("124"));
        guarda_anexo();
        abre();
        // A monthly period shows month and year, with their own labels.
        QCOMPARE(m->caja("TxtDel")->text(), QStringLiteral("Marzo"));
        QCOMPARE(m->caja("TxtAl")->text(), QStringLiteral("2011"));
        QCOMPARE(etiqueta("del")->text(), QStringLiteral("Mes"));
        QCOMPARE(etiqueta("al")->text(), QStringLiteral("Año"));
        // Only the annex is enabled in a monthly period.
        QVERIFY(!opcion("Op_1089")->isEnabled() && !opcion("Op_1079")->isEnabled() && opcion("Op_anexo")->isEnabled());

        elige_carpeta(destino + "/");  // already ends in "/": no second one
        QCOMPARE(m->caja("txtFileDest")->text(), destino + "/");
        // No form picked: form 107 cannot take the focus, which stays where it was.
        m->boton("Generar")->setFocus();
        QTRY_VERIFY(m->boton("Generar")->hasFocus());
        m->pulsa("Generar");
        QCOMPARE(textos(), QStringList{QStringLiteral("Debe seleccionar un formulario")});
        // Form 107 is disabled here, so focus stays on Generar.
        QVERIFY(m->boton("Generar")->hasFocus());
        m->e.mensajes.olvida();

        marca("Op_anexo");
        m->pulsa("Generar");
        QCOMPARE(textos(), QStringList{kExito + destino + "/"});
        // The monthly folder name joins month and year without a dash, while the zip name keeps
        // one between them.
        QVERIFY(QFileInfo(destino + "/124/Marzo2011/DQX-124-1219-Marzo-2011-88.zip").isFile());
        QFile tzi(destino + "/124/Marzo2011/FiletoZip.tzi");
        QVERIFY(tzi.open(QIODevice::ReadOnly));
        // The data file starts with the detail's correlative 15 and provider NIT 35.
        QVERIFY(tzi.readAll().startsWith("<DATA>\r\n<CASILLA ID=\"6\">15</CASILLA>\r\n<CASILLA ID=\"7\">35</CASILLA>\r\n"));
    }

    // The folder browser opens where the last destination was chosen, after the window closes
    // and in a later run (the folder kept in the settings); a folder gone since gives way to the
    // user's own, and a cancelled browse keeps what was kept.
    void elSelectorAbreDondeSeEligioElUltimoDestino()
    {
        m->e.periodo_anual(2010, QStringLiteral("124"));
        abre();
        elige_carpeta(destino);
        // The first browse starts at home; the chosen folder is then kept in the settings.
        QCOMPARE(m->e.dialogos.iniciales, QStringList{QDir::homePath()});
        QCOMPARE(Ajustes(m->e.ajustes.archivo()).carpeta_dialogo(CarpetaDialogo::Envio), destino);  // as the next run reads it

        cierra_ventana(QStringLiteral("FrmGeneraXML"));
        abre();
        // A reopened window starts with an empty destination, though the browser remembers the
        // folder.
        QCOMPARE(m->caja("txtFileDest")->text(), QString());
        m->e.dialogos.responde_carpeta(QString());
        m->pulsa("cmd_dir");
        QCOMPARE(textos(), QStringList{kSinDestino});
        m->e.mensajes.olvida();
        const QString otro = m->e.carpeta() + QStringLiteral("/otro destino");
        QVERIFY(QDir().mkpath(otro));
        elige_carpeta(otro);
        elige_carpeta(otro);
        // No second slash on choosing the same folder again.
        QCOMPARE(m->caja("txtFileDest")->text(), otro + "/");
        QVERIFY(QDir(otro).removeRecursively());
        elige_carpeta(destino);
        // Starts in order: home before anything was kept; destino for the cancelled browse and for
        // the first choice of otro; otro for the second choice; home once otro was removed.
        QCOMPARE(m->e.dialogos.iniciales, (QStringList{QDir::homePath(), destino, destino, otro, QDir::homePath()}));
        QCOMPARE(m->caja("txtFileDest")->text(), destino + "/");
        QVERIFY(textos().isEmpty());
    }

    void pistasEnLaBarraDeEstado()
    {
        m->e.periodo_mensual(2011, 3, QStringLiteral("124"));
        abre();
        const QList<QPair<const char*, QString>> pistas{
            {"Op_anexo", QStringLiteral("Seleccione el formulario que desea generar...")},
            {"cmd_dir", QStringLiteral("Seleccione destino...")},
            {"Generar", QStringLiteral("Presione para generar el archivo...")},
            {"Salir", QStringLiteral("Presione para salir...")},
        };
        for (const auto& [control, pista] : pistas) {
            QWidget* w = m->c(control);
            w->setFocus(Qt::TabFocusReason);
            // The third panel of StatusBar shows each control's hint when it takes focus by Tab.
            QTRY_COMPARE(panel_estado(m->w, QStringLiteral("StatusBar"), 3)->text(), pista);
        }
    }

    void sinFormaGuardada()
    {
        m->e.periodo_anual(2010, QStringLiteral("124"));
        abre();
        elige_carpeta(destino);
        marca("Op_1089");
        m->pulsa("Generar");
        QCOMPARE(textos(), QStringList{kSinDatos});
        QCOMPARE(ultima().icono, Icono::Informacion);
        QCOMPARE(ultima().titulo, QStringLiteral("Corvalin"));
        // Nothing was submitted: no folder is left behind.
        QVERIFY(QDir(destino).isEmpty());
    }

    // A submission that fails, wherever it fails, leaves the destination as it found it: the
    // folders it made for the NIT and the period are gone, one that was there stays with what it
    // held. One box tells the failure, and the same click generates once the way is clear.
    void unEnvioQueFallaDejaElDestinoComoEstaba_data()
    {
        QTest::addColumn<int>("falla");
        QTest::addColumn<bool>("carpeta_del_nit");  // the NIT's folder was there before, with a file of the user's
        // Five failures, two cases each.
        for (int f = 0; f < int(std::size(kFallasEnvio)); ++f)
            for (bool ya_estaba : {false, true})
                QTest::addRow("%s, %s", kFallasEnvio[f].nombre, ya_estaba ? "carpeta del NIT ya estaba" : "destino vacío") << f << ya_estaba;
    }
    void unEnvioQueFallaDejaElDestinoComoEstaba()
    {
        QFETCH(int, falla);
        QFETCH(bool, carpeta_del_nit);
        const FallaEnvio& f = kFallasEnvio[falla];
        m->e.periodo_anual(2010, QStringLiteral("124"));
        if (f.con_forma)
            guarda_108();
        if (carpeta_del_nit) {
            QVERIFY(QDir().mkpath(destino + "/124"));
            QFile propio(destino + "/124/notas.txt");
            QVERIFY(propio.open(QIODevice::WriteOnly) && propio.write("del usuario") > 0);
        }
        abre();
        elige_carpeta(destino);
        marca("Op_1089");
        // Taken before the failure is brought about and the click is made, so any folder or file
        // the failed click leaves shows as a difference.
        const QMap<QString, QByteArray> antes = arbol(destino);
        f.rompe(*m);
        // A failed QVERIFY inside the lambda only returns from the lambda, so the test checks and
        // stops here.
        if (QTest::currentTestFailed())
            return;
        {
            // A size cap only for the disk case, and only while the click runs.
            std::optional<LimiteTamano> limite;
            if (f.disco)
                limite.emplace(*f.disco);
            m->pulsa("Generar");
        }
        const QString dicho = f.dice(*m);
        if (f.comienzo) {
            QCOMPARE(textos().size(), 1);
            QVERIFY2(textos().first().startsWith(dicho), qPrintable(textos().first()));
        } else {
            QCOMPARE(textos(), QStringList{dicho});
        }
        // The NIT and period folders made by the failed click are gone; a NIT folder that was
        // there stays, with notas.txt.
        QCOMPARE(arbol(destino), antes);
        QVERIFY(!QApplication::overrideCursor());

        // The window stays usable: with the way cleared, the same click generates.
        if (!f.repara)
            return;
        m->e.mensajes.olvida();
        // Same check as after rompe: a failed repair stops the test.
        f.repara(*m);
        if (QTest::currentTestFailed())
            return;
        m->pulsa("Generar");
        QCOMPARE(textos(), QStringList{kExito + destino + "/"});
        // Form 108's zip carries number 77, stored by guarda_108.
        QVERIFY(QFileInfo(destino + "/124/Enero-Diciembre2010/DQX-124-1088-Enero-Diciembre2010-77.zip").isFile());
        // value() gives an empty array when notas.txt is absent, which is what a destination that
        // started empty must show.
        QCOMPARE(arbol(destino).value("124/notas.txt"), carpeta_del_nit ? QByteArray("del usuario") : QByteArray());
    }

    void nitQueNoEsUnaCarpeta()
    {
        // A NIT with ".." would put its folder outside the destination; the box shows and nothing
        // is made there or above it.
        listo_para_107(QStringLiteral("../124"));
        m->pulsa("Generar");
        QCOMPARE(textos(), QStringList{kDestinoInvalido});
        QCOMPARE(ultima().icono, Icono::Critico);
        QCOMPARE(ultima().titulo, QStringLiteral("PlurexISR"));
        QVERIFY(QDir(destino).isEmpty());
        QVERIFY(!QFileInfo::exists(m->e.carpeta() + "/124"));
    }

    void destinoQueNoSePuedeEscribir_data()
    {
        QTest::addColumn<QString>("estorbo");  // what stands in the way, under the destination
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("archivo en lugar de la carpeta del NIT") << "124" << kDestinoInvalido;
        // A folder at the path the wrapper file must take.
        QTest::newRow("carpeta con el nombre de la envoltura") << "124/Enero-Diciembre2010/FileXML.dta/" << kProtegido;
        // An empty value means the destination itself is made read-only.
        QTest::newRow("destino sin permiso de escritura") << "" << kDestinoInvalido;
    }
    void destinoQueNoSePuedeEscribir()
    {
        QFETCH(QString, estorbo);
        QFETCH(QString, mensaje);
        std::optional<SoloLectura> solo_lectura;
        if (estorbo.isEmpty()) {
            solo_lectura.emplace(destino);
            if (!solo_lectura->vigente())
                QSKIP("the folder cannot be made read-only here");
        } else if (estorbo.endsWith('/')) {
            QVERIFY(QDir().mkpath(destino + "/" + estorbo));
        } else {
            QFile f(destino + "/" + estorbo);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        listo_para_107(QStringLiteral("124"));
        m->pulsa("Generar");
        // Write access comes back before the checks and the retry.
        solo_lectura.reset();
        QCOMPARE(textos(), QStringList{mensaje});
        QCOMPARE(ultima().icono, Icono::Critico);
        QCOMPARE(ultima().titulo, QStringLiteral("PlurexISR"));
        QVERIFY(!QFileInfo::exists(destino + "/124/Enero-Diciembre2010/DQX-124-1078-Enero-Diciembre2010-501.zip"));
        // The window stays usable: with the way cleared, the same click generates.
        m->e.mensajes.olvida();
        // Clears whatever stood in the way and recreates an empty destination.
        QDir(destino).removeRecursively();
        QVERIFY(QDir().mkpath(destino));
        m->pulsa("Generar");
        QCOMPARE(textos(), QStringList{kExito + destino + "/"});
    }

    // A disk that fills up at the first write, in the middle of the data block or at the last
    // byte of the final file: the failure box naming that file, never the success box, and the
    // files of the earlier generation as they were.
    void unDiscoQueSeLlenaNoDaElExito_data()
    {
        QTest::addColumn<int>("punto");  // 0 first write, 1 middle of the data block, 2 last byte of the final file
        QTest::newRow("primera escritura") << 0;
        QTest::newRow("medio del bloque de datos") << 1;
        QTest::newRow("ultimo byte del archivo final") << 2;
    }
    void unDiscoQueSeLlenaNoDaElExito()
    {
        QFETCH(int, punto);
        listo_para_107(QStringLiteral("124"));
        m->pulsa("Generar");
        QCOMPARE(textos(), QStringList{kExito + destino + "/"});
        m->e.mensajes.olvida();
        const QString carpeta = destino + "/124/Enero-Diciembre2010/";
        const QString zip = QStringLiteral("DQX-124-1078-Enero-Diciembre2010-501.zip");
        const QMap<QString, QByteArray> antes = contenido(carpeta);
        // The four files of a generation: FiletoZip.tzi, FileZip.cry, FileXML.dta and the zip.
        QCOMPARE(antes.size(), 4);
        // The same data gives files of the same sizes; the final file is the biggest.
        const qint64 tzi = antes.value("FiletoZip.tzi").size(), final_ = antes.value(zip).size();
        QVERIFY(final_ > std::max({tzi, qint64(antes.value("FileZip.cry").size()), qint64(antes.value("FileXML.dta").size())}));
        {
            // A cap of 0 fails the first write; half the tzi size fails in the middle of the data;
            // one byte less than the zip fails on its last byte.
            LimiteTamano limite(punto == 0 ? 0 : punto == 1 ? tzi / 2 : final_ - 1);
            m->pulsa("Generar");
        }
        // Both earlier cut points fail on the data file, the first file written.
        const QString fallido = punto == 2 ? zip : QStringLiteral("FiletoZip.tzi");
        QCOMPARE(textos(), QStringList{"No se pudo generar el archivo para envío electrónico en " + carpeta +
                                       "\nNo se pudo escribir el archivo " + carpeta + fallido +
                                       "\nMotivo: el archivo sobrepasa el tamaño permitido."
                                       "\nLos archivos que había en la carpeta quedaron como estaban."});
        QCOMPARE(ultima().icono, Icono::Critico);
        QCOMPARE(ultima().titulo, QStringLiteral("Corvalin"));
        // The failed generation leaves the earlier files as they were, byte for byte.
        QCOMPARE(contenido(carpeta), antes);
        guarda_captura(m->w, QStringLiteral("FrmGeneraXML_disco_lleno"));
    }
};

QTEST_MAIN(PruebaFrmGeneraXML)
#include "test_frm_genera_xml.moc"
