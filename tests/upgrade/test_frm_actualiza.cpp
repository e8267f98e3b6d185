/*
 * Drives the update window through Qt Test, with message boxes answered by a MensajesGuion and
 * folder dialogs by a DialogosGuion, both reached through the environment's context. init gives
 * each test a fresh environment, scripted dialogs and a window searching below an empty root;
 * cleanup fails a test that left an unexpected dialog or box, then destroys the window before what
 * it was given. Tests fake a 3.1 installation and a 3.2 cabinet, press buttons, and check the
 * boxes' texts, the controls and the files on disk.
 */
#include "tests/support/ui/DialogosGuion.h"
#include "tests/support/ui/VentanaPrueba.h"
#include "tests/support/ui/VigiaAvisosQt.h"
#include "tests/upgrade/ApoyoActualiza.h"
#include "upgrade/ui/FrmActualiza.h"
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

// The title of the boxes after the opening question.
const QString titulo = QStringLiteral("Actualización...");
// The Yes/No question asked on load, before any search.
const QString q1 = QStringLiteral(" Para poder actualizar Corvalin es necesario ubicar\r"
                                  " el directorio en donde se encuentra instalada la Versión 3.1\r"
                                  " Este proceso puede tardar algunos minutos. \r\r"
                                  " ¿Desea proceder...?");
// Shown when Iniciar is pressed with no folder given.
const QString m4 = QStringLiteral(" Debe indicar el directorio en donde se encuentra instalado\r"
                                  " Corvalin 3.1, por favor revise.");
// The only box of a complete run.
const QString m9 = QStringLiteral(" Actualización Finalizada...");

// The thirteen names in the order they are installed.
const QStringList trece{"Corvalin", "Corvalin.html", "LicenciaISR.txt", "LicenciaISR.rtf",
                        "Manual Corvalin3.2EL2Def.pdf", "FormtoCargaDefinitivas.xlsx", "Departamentos.xlsx",
                        "Archivo de  Carga de constancias Corvalin.xlsx", "f1079.rpt", "f1088.rpt", "f1089.rpt",
                        "f1068.rpt", "f1068A.rpt"};

QByteArray contenido_nuevo(const QString& nombre)
{
    if (nombre == "Corvalin")
        return programa_con_version(1, 0, 0, 0, "version 3.2");
    return "3.2 " + nombre.toUtf8();
}

// The label after a run that left files out.
const QString incompleta = QStringLiteral("ACTUALIZACIÓN INCOMPLETA: no se instalaron todos los archivos. Presione el botón "
                                          "Salir para finalizar y vuelva a intentarlo cuando haya corregido el problema.");

// What a change of the bar left on it, seen after the window handled it.
struct Marca {
    QString texto;
    // The length of the bar's selected text at that moment.
    int seleccion;
};

} // namespace

class PruebaFrmActualiza : public QObject {
    Q_OBJECT

    std::optional<VigiaAvisosQt> avisos;  // a warning from Qt fails the test

    // Made in init and destroyed in cleanup, window first, so the window never outlives the
    // dialogs and context it uses.
    std::unique_ptr<EntornoActualiza> e;
    std::unique_ptr<DialogosGuion> dialogos;
    std::unique_ptr<FrmActualiza> ventana;

    QString raiz() const { return e->ruta("raiz"); }
    // Where instala_31 puts the installation, with the final "/" that txtSource shows.
    QString instalada() const { return e->ruta("raiz/Programa/"); }

    // An installed 3.1 tree under the search root, and a cabinet of 3.2 beside the updater.
    void instala_31()
    {
        // Only the program, its help, the license text and one template exist before the run: what
        // the checks look for.
        QDir().mkpath(instalada() + "Reportes");
        QVERIFY(escribe(instalada() + "Corvalin", programa_con_version(1, 0, 0, 0, "version 3.1")));
        // Mode 0755, so the installed program must stay executable.
        QCOMPARE(::chmod(QFile::encodeName(instalada() + "Corvalin").constData(), 0755), 0);
        QVERIFY(escribe(instalada() + "Corvalin.html", "ayuda 3.1"));
        QVERIFY(escribe(instalada() + "LicenciaISR.txt", "licencia 3.1"));
        QVERIFY(escribe(instalada() + "Reportes/f1079.rpt", "plantilla 3.1"));
    }
    void cabinete(const QStringList& nombres = trece)
    {
        Entradas entradas;
        for (const QString& n : nombres)
            entradas << qMakePair(n, contenido_nuevo(n));
        QVERIFY(arma_cabinete(e->ruta("programa/Update.cab"), entradas));
    }
    // Loads the window answering Yes, and shows it.
    void carga_y_muestra()
    {
        // The scripted Yes answers the opening question; the window is then shown by hand.
        e->mensajes.responde(Respuesta::Si);
        QVERIFY(ventana->carga());
        ventana->show();
    }
    // The box of a run that left files out, each given relative to the installed folder.
    // Each file named as its progress line names it, with why it was not installed.
    QString lista_no_instalados(const QStringList& archivos, const QString& razon) const
    {
        // Lines are joined by "\r", each path is the installed folder plus the relative name, and
        // the reason goes in parentheses.
        QString lista = " No se pudieron instalar estos archivos:";
        for (const QString& n : archivos)
            lista += "\r " + instalada() + n + " (" + razon + ")";
        return lista + "\r\r La actualización quedó incompleta.";
    }
    QPushButton* boton(const char* n) const { return control_de<QPushButton>(ventana.get(), n); }
    QLineEdit* caja(const char* n) const { return control_de<QLineEdit>(ventana.get(), n); }
    QLabel* etiqueta() const { return control_de<QLabel>(ventana.get(), "lblMensaje"); }
    void pulsa(const char* n) { QTest::mouseClick(boton(n), Qt::LeftButton); }

private slots:
    // One watch for the whole case, so a Qt warning in any test fails it.
    void initTestCase() { avisos.emplace(); }
    void cleanupTestCase() { avisos.reset(); }
    void init()
    {
        e = std::make_unique<EntornoActualiza>();
        dialogos = std::make_unique<DialogosGuion>();
        // Folder dialogs reach the scripted ones through the context.
        e->contexto.dialogos = dialogos.get();
        QDir().mkpath(raiz());
        ventana = std::make_unique<FrmActualiza>(raiz(), 0);
    }
    void cleanup()
    {
        // Checked before anything is destroyed, while the scripts still hold what went unanswered.
        QVERIFY(dialogos->inesperados.isEmpty());
        QVERIFY(e->mensajes.inesperadas().isEmpty());
        // Window before dialogs, dialogs before the environment.
        ventana.reset();
        dialogos.reset();
        e.reset();
    }

    void sin_cabinete_avisa_y_termina()
    {
        instala_31();
        // With no Update.cab, carga fails after one box and the window is never shown.
        QVERIFY(!ventana->carga());
        QCOMPARE(e->mensajes.cajas().size(), 1);
        const auto c = e->mensajes.cajas().first();
        QCOMPARE(c.texto, QStringLiteral(" No se encontro el archivo Update.cab\r\r"
                                         " Para poder actualizar Corvalin es necesario que los archivos\r"
                                         " ActualizacionCorvalin3.exe y Update.cab se encuentren en la misma ubicación.\r\r"
                                         " Ubique dichos archivos e intente actualizar de nuevo."));
        QCOMPARE(c.titulo, titulo);
        QCOMPARE(c.icono, Icono::Informacion);
        QCOMPARE(c.botones, Botones::Aceptar);
        QVERIFY(!ventana->isVisible());
    }

    void responder_no_termina_sin_buscar()
    {
        cabinete();
        // No to the opening question.
        e->mensajes.responde(Respuesta::No);
        QVERIFY(!ventana->carga());
        // Nothing is installed under the root: a search would have said so.
        QCOMPARE(e->mensajes.cajas().size(), 1);
        const auto c = e->mensajes.cajas().first();
        QCOMPARE(c.texto, q1);
        QCOMPARE(c.titulo, QStringLiteral("Actualización de Corvalin de 3.1 a 3.2"));
        QCOMPARE(c.icono, Icono::Pregunta);
        QCOMPARE(c.botones, Botones::SiNo);
        // No folder was filled in.
        QVERIFY(caja("txtSource")->text().isEmpty());
    }

    void encuentra_la_instalacion_al_cargar()
    {
        cabinete();
        instala_31();
        carga_y_muestra();
        // The search finds the installation without a box: only the question was shown.
        QCOMPARE(e->mensajes.textos(), QStringList{q1});
        QCOMPARE(caja("txtSource")->text(), instalada());
        // The folder cannot be typed in; it changes only through Buscar.
        QVERIFY(!caja("txtSource")->isEnabled());
        QVERIFY(!control_de<QGroupBox>(ventana.get(), "fraProceso")->isVisible());
        QCOMPARE(etiqueta()->text(),
                 QStringLiteral("Antes de iniciar esta actualización, asegurese de no estar trabajando en Corvalin y"
                                " que el directorio indicado sea en donde esta instalada la versión 3.1, luego presione"
                                " el botón Iniciar.\n De lo contrario, presione el botón Buscar y ubique el directorio"
                                " correcto."));
        QCOMPARE(boton("cmdIniciar")->text(), QStringLiteral("&Iniciar"));
        // Tag "0": the button still starts the run; after a run it holds "1".
        QCOMPARE(boton("cmdIniciar")->property("tag").toString(), QStringLiteral("0"));
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Actualización de Corvalin de 3.1 a 3.2"));
        // Saves a screenshot of this state.
        guarda_captura(ventana.get(), "frmActualiza_espera");
    }

    void sin_instalacion_avisa_y_luego_pide_carpeta()
    {
        cabinete();
        carga_y_muestra();
        // The second box says nothing was found under the root.
        QCOMPARE(e->mensajes.textos(),
                 (QStringList{q1, QStringLiteral(" No se encontro Corvalin 3.1, por favor indique\r"
                                                 " el directorio en donde se encuentre instalada dicha versión.")}));
        QCOMPARE(e->mensajes.cajas().last().titulo, titulo);
        QVERIFY(ventana->isVisible());
        QVERIFY(caja("txtSource")->text().isEmpty());
        // Iniciar with an empty folder shows m4 as the third box and takes no step.
        pulsa("cmdIniciar");
        QCOMPARE(e->mensajes.cajas().size(), 3);
        QCOMPARE(e->mensajes.cajas().last().texto, m4);
        QCOMPARE(ventana->pasos(), 0);
    }

    void buscar_data()
    {
        QTest::addColumn<QString>("elegida");   // "" cancels; "@" stands for the test's own root
        QTest::addColumn<QString>("esperada");  // txtSource afterwards
        // The disk's root stays "/": no second slash is added.
        QTest::newRow("raiz del disco") << "/" << "/";
        QTest::newRow("carpeta") << "@/Programa" << "@/Programa/";
        // Cancelling keeps the folder found on load and shows a critical box.
        QTest::newRow("cancelado") << "" << "@/Programa/";
    }
    void buscar()
    {
        QFETCH(QString, elegida);
        QFETCH(QString, esperada);
        elegida.replace("@", raiz());
        esperada.replace("@", raiz());
        cabinete();
        instala_31();
        carga_y_muestra();
        dialogos->responde_carpeta(elegida);
        pulsa("cmdBuscar");
        QCOMPARE(dialogos->pedidos, QStringList{"Indique el directorio en donde se encuentra Corvalin 3.1..."});
        QCOMPARE(caja("txtSource")->text(), esperada);
        if (elegida.isEmpty()) {
            QCOMPARE(e->mensajes.cajas().size(), 2);
            const auto c = e->mensajes.cajas().last();
            QCOMPARE(c.texto, QStringLiteral("No ha especificado el directorio..."));
            QCOMPARE(c.titulo, titulo);
            QCOMPARE(c.icono, Icono::Critico);
        } else {
            // A chosen folder brings no box beyond the opening question.
            QCOMPARE(e->mensajes.textos(), QStringList{q1});
        }
    }

    void comprobaciones_data()
    {
        QTest::addColumn<QStringList>("archivos");  // name, or name=content; "Corvalin" gets version 1.0.0.0
        QTest::addColumn<QStringList>("cajas");     // "@" stands for the folder
        // Boxes for no program, no help, no license and an unaccepted program; m8 names the
        // folder.
        const QString m5 = " En el directorio que indico no se encuentra instalado\r Corvalin 3.1, por favor revise.";
        const QString m6 = " En el directorio que indico no se encuentra \r la ayuda Corvalin 3.1, por favor revise.";
        const QString m7 = " En el directorio que indico no se encuentra \r la licencia de Corvalin 3.1, por favor revise.";
        const QString m8 = " En este directorio @ no se encuentra Corvalin 3.1\r"
                           " Si cree que está en otro directorio, por favor indiquelo.";
        QTest::newRow("sin programa") << QStringList{"Corvalin.html", "LicenciaISR.txt"} << QStringList{m5};
        // A folder named like the program does not count as the program.
        QTest::newRow("programa que es carpeta") << QStringList{"Corvalin/", "Corvalin.html", "LicenciaISR.txt"}
                                                 << QStringList{m5};
        QTest::newRow("sin ayuda") << QStringList{"Corvalin", "LicenciaISR.txt"} << QStringList{m6};
        QTest::newRow("sin licencia, programa en mayusculas") << QStringList{"CORVALIN", "Corvalin.html"}
                                                              << QStringList{m7};
        QTest::newRow("version 1.0.0.1") << QStringList{"Corvalin=1.0.0.1", "Corvalin.html", "LicenciaISR.txt"}
                                         << QStringList{m8};
        // A program file with no ELF note shows first a box of its own, then m8.
        QTest::newRow("sin version") << QStringList{"Corvalin=texto", "Corvalin.html", "LicenciaISR.txt"}
                                     << QStringList{"No version information available", m8};
        // Names differing only in case pass; only this row runs the update.
        QTest::newRow("todo, en otras mayusculas") << QStringList{"corvalin", "CORVALIN.HTML", "licenciaisr.TXT", "Reportes/"}
                                                   << QStringList{m9};
    }
    void comprobaciones()
    {
        QFETCH(QStringList, archivos);
        QFETCH(QStringList, cajas);
        cabinete();
        carga_y_muestra();  // nothing under the root yet: M2
        const QString carpeta = e->ruta("elegida");
        QDir().mkpath(carpeta);
        for (const QString& a : archivos) {
            // The text before "=" is the name, the rest the content; a name ending in "/" makes a
            // folder.
            const QString nombre = a.section('=', 0, 0);
            const QString valor = a.section('=', 1);
            if (nombre.endsWith('/')) {
                QDir().mkpath(carpeta + "/" + nombre);
                continue;
            }
            QByteArray datos = valor.toUtf8();
            if (nombre.compare("Corvalin", Qt::CaseInsensitive) == 0 && valor != "texto")
                datos = valor.isEmpty() ? programa_con_version(1, 0, 0, 0) : programa_con_version(1, 0, 0, 1);
            QVERIFY(escribe(carpeta + "/" + nombre, datos));
        }
        dialogos->responde_carpeta(carpeta);
        pulsa("cmdBuscar");
        // Forgets the boxes of loading and searching, so only those after Iniciar are compared.
        e->mensajes.olvida();
        pulsa("cmdIniciar");
        QStringList esperadas;
        // Taken by value, since replace changes the string.
        for (QString c : cajas)
            esperadas << c.replace("@", carpeta + "/");
        QCOMPARE(e->mensajes.textos(), esperadas);
        for (const auto& c : e->mensajes.cajas()) {
            // The version box's title and icon are not checked.
            if (c.texto.startsWith("No version"))
                continue;
            QCOMPARE(c.titulo, titulo);
            QCOMPARE(c.icono, Icono::Informacion);
        }
        // Only the folder that passes runs; the others leave the window waiting.
        QCOMPARE(ventana->pasos(), cajas.contains(m9) ? 305 : 0);
    }

    void actualizacion_completa()
    {
        cabinete();
        instala_31();
        carga_y_muestra();
        e->mensajes.olvida();
        QList<Marca> marcas;
        QLineEdit* bar = caja("Bar");
        // Records each change of the bar with the length of its selection at that moment.
        connect(bar, &QLineEdit::textChanged, this,
                [&](const QString& t) { marcas << Marca{t, int(bar->selectedText().size())}; });
        // Counts fin_programa, to show the run alone does not emit it.
        QSignalSpy fin(ventana.get(), &FrmActualiza::fin_programa);

        pulsa("cmdIniciar");

        QCOMPARE(e->mensajes.textos(), QStringList{m9});
        QCOMPARE(e->mensajes.cajas().first().titulo, titulo);
        // Every file is in place under its name; the program file keeps its mode.
        for (const QString& n : trece) {
            const bool plantilla = n.endsWith(".rpt");
            QCOMPARE(lee(instalada() + (plantilla ? "Reportes/" : "") + n), contenido_nuevo(n));
        }
        // The new program file is still executable.
        QVERIFY(QFileInfo(instalada() + "Corvalin").isExecutable());
        // Thirteen files minus five templates leave 8, hidden ones counted, so no working file
        // remains.
        QCOMPARE(QDir(instalada()).entryList(QDir::Files | QDir::Hidden).size(), 8);

        // The progress: the start, then one line per file, each followed by eleven steps.
        QStringList lineas;
        // A change that adds one blank to the previous text is a step, not a line, and empty texts
        // are skipped; what remains are the progress lines.
        for (int i = 0; i < marcas.size(); ++i)
            if ((i == 0 || marcas[i].texto != marcas[i - 1].texto + ' ') && !marcas[i].texto.isEmpty())
                lineas << marcas[i].texto;
        QStringList esperadas{"  Buscando destino de actualización..."};
        for (const QString& n : trece)
            esperadas << " Actualizando : " + instalada() + (n.endsWith(".rpt") ? "Reportes/" : "") + n;
        QCOMPARE(lineas, esperadas);
        // The start line and its 11 steps, 12 changes per file (its line and 11 steps), one more
        // change, then 151 for the last phase: 1 + 11 + 156 + 1 + 151 = 320.
        QCOMPARE(marcas.size(), 1 + 11 + 13 * 12 + 1 + 151);
        // The selection lags one step behind the counter...
        QCOMPARE(marcas[0].seleccion, 0);
        // At the eleventh step the selection is 10 characters, and 11 when the first file's line
        // replaces the text.
        QCOMPARE(marcas[11].seleccion, 10);
        QCOMPARE(marcas[12].seleccion, 11);
        QCOMPARE(marcas[12].texto, esperadas[1]);
        // ...and in the last phase covers the whole row of blanks: a filled bar.
        for (int i = marcas.size() - 151; i < marcas.size(); ++i)
            QCOMPARE(marcas[i].seleccion, int(marcas[i].texto.size()));
        // 11 steps after the start, 11 for each of the thirteen files and 151 in the last phase:
        // 11 + 143 + 151 = 305.
        QCOMPARE(ventana->pasos(), 305);
        QCOMPARE(bar->text(), QString(151, ' '));
        QCOMPARE(bar->selectedText().size(), 151);

        // Done: the button ends the program once the checks pass again.
        QCOMPARE(boton("cmdIniciar")->text(), QStringLiteral("&Salir"));
        // Tag "1" makes the button end the program.
        QCOMPARE(boton("cmdIniciar")->property("tag").toString(), QStringLiteral("1"));
        QCOMPARE(etiqueta()->text(), QStringLiteral("ACTUALIZACIÓN FINALIZADA, presione el botón Salir para finalizar."));
        QVERIFY(control_de<QGroupBox>(ventana.get(), "fraProceso")->isVisible());
        guarda_captura(ventana.get(), "frmActualiza_terminada");
        // Finishing the run does not emit fin_programa; pressing Salir, with the checks passing
        // again, emits it once and hides the window.
        QCOMPARE(fin.size(), 0);
        pulsa("cmdIniciar");
        QCOMPARE(fin.size(), 1);
        QVERIFY(!ventana->isVisible());
        // The second check passes without another box.
        QCOMPARE(e->mensajes.textos(), QStringList{m9});
    }

    void salir_vuelve_a_comprobar()
    {
        cabinete();
        instala_31();
        carga_y_muestra();
        // A complete run first.
        pulsa("cmdIniciar");
        QSignalSpy fin(ventana.get(), &FrmActualiza::fin_programa);
        // The folder chosen meanwhile holds no program: the window stays.
        QDir().mkpath(e->ruta("vacia"));
        dialogos->responde_carpeta(e->ruta("vacia"));
        pulsa("cmdBuscar");
        e->mensajes.olvida();
        // Salir checks the folder now in txtSource; failing with m5, it neither ends the program
        // nor runs again, so the steps stay at 305.
        pulsa("cmdIniciar");
        QCOMPARE(e->mensajes.textos(),
                 QStringList{" En el directorio que indico no se encuentra instalado\r Corvalin 3.1, por favor revise."});
        QCOMPARE(fin.size(), 0);
        QVERIFY(ventana->isVisible());
        QCOMPARE(ventana->pasos(), 305);
    }

    void lo_no_instalado_se_dice_data()
    {
        QTest::addColumn<QStringList>("en_cabinete");
        QTest::addColumn<bool>("con_reportes");
        QTest::addColumn<QStringList>("no_instalados");  // relative to the installed folder
        QTest::addColumn<QString>("razon");
        // All thirteen but one template.
        QStringList sin_f1088 = trece;
        sin_f1088.removeAll("f1088.rpt");
        QTest::newRow("falta uno en el cabinete")
            << sin_f1088 << true << QStringList{"Reportes/f1088.rpt"} << QStringLiteral("no está en Update.cab");
        // With no Reportes folder each of the five templates fails with the same reason.
        QTest::newRow("sin carpeta Reportes")
            << trece << false
            << QStringList{"Reportes/f1079.rpt", "Reportes/f1088.rpt", "Reportes/f1089.rpt", "Reportes/f1068.rpt",
                           "Reportes/f1068A.rpt"}
            << QStringLiteral("el archivo o su carpeta no existe");
    }
    void lo_no_instalado_se_dice()
    {
        QFETCH(QStringList, en_cabinete);
        QFETCH(bool, con_reportes);
        QFETCH(QStringList, no_instalados);
        QFETCH(QString, razon);
        cabinete(en_cabinete);
        instala_31();
        if (!con_reportes)
            QVERIFY(QDir(instalada() + "Reportes").removeRecursively());
        carga_y_muestra();
        e->mensajes.olvida();
        pulsa("cmdIniciar");

        // The list comes alone, saying the update is incomplete: never "Finalizada".
        QCOMPARE(e->mensajes.textos(), QStringList{lista_no_instalados(no_instalados, razon)});
        // An exclamation box, not an information one.
        QCOMPARE(e->mensajes.cajas().last().icono, Icono::Exclamacion);
        QCOMPARE(e->mensajes.cajas().last().titulo, titulo);
        QCOMPARE(etiqueta()->text(), incompleta);
        // The run went through all thirteen and installed the rest.
        QCOMPARE(ventana->pasos(), 305);
        QCOMPARE(lee(instalada() + "Corvalin"), contenido_nuevo("Corvalin"));
        // lee gives empty data for a missing file, which is what is expected once Reportes is
        // removed.
        QCOMPARE(lee(instalada() + "Reportes/f1089.rpt"), con_reportes ? contenido_nuevo("f1089.rpt") : QByteArray());
        // The run does not create a missing Reportes.
        QCOMPARE(QFileInfo::exists(instalada() + "Reportes"), con_reportes);
        QCOMPARE(boton("cmdIniciar")->text(), QStringLiteral("&Salir"));
    }

    // A Reportes folder that is a link to a folder outside the installation: nothing is written
    // through it, its templates are reported as not installed, and the rest is installed.
    void reportes_enlazada_fuera_no_se_escribe_data()
    {
        QTest::addColumn<QString>("enlace");
        QTest::newRow("Reportes") << "Reportes";
        // The link may be named in lowercase; the reason then names it that way.
        QTest::newRow("en minusculas") << "reportes";
    }
    void reportes_enlazada_fuera_no_se_escribe()
    {
        QFETCH(QString, enlace);
        cabinete();
        instala_31();
        // The real folder gives way to the link made below.
        QVERIFY(QDir(instalada() + "Reportes").removeRecursively());
        const QString fuera = e->ruta("fuera/");
        QVERIFY(QDir().mkpath(fuera));
        QVERIFY(escribe(fuera + "f1079.rpt", "ajeno"));
        // The link points at a folder outside holding a foreign f1079.rpt.
        QVERIFY(QFile::link(fuera, instalada() + enlace));
        carga_y_muestra();
        e->mensajes.olvida();
        pulsa("cmdIniciar");

        QStringList plantillas;
        for (const QString& n : trece)
            if (n.endsWith(".rpt"))
                plantillas << "Reportes/" + n;
        // The progress lines name the folder as the run does, whatever its case on disk.
        QCOMPARE(e->mensajes.textos(),
                 QStringList{lista_no_instalados(plantillas, "la carpeta " + enlace
                                                                 + " es un enlace que podría llevarlo fuera de la instalación")});
        // Nothing was added to the folder outside, and its file is untouched.
        QCOMPARE(QDir(fuera).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"f1079.rpt"});
        QCOMPARE(lee(fuera + "f1079.rpt"), QByteArray("ajeno"));
        // Files outside Reportes are still installed.
        QCOMPARE(lee(instalada() + "Corvalin"), contenido_nuevo("Corvalin"));
        QCOMPARE(lee(instalada() + "LicenciaISR.txt"), contenido_nuevo("LicenciaISR.txt"));
        QCOMPARE(etiqueta()->text(), incompleta);
        QCOMPARE(boton("cmdIniciar")->text(), QStringLiteral("&Salir"));
        guarda_captura(ventana.get(), "frmActualiza_incompleta");
    }

    void el_cierre_termina_el_programa()
    {
        cabinete();
        instala_31();
        carga_y_muestra();
        QSignalSpy fin(ventana.get(), &FrmActualiza::fin_programa);
        // Closing the window emits fin_programa once and shows no further box.
        ventana->close();
        QCOMPARE(fin.size(), 1);
        QCOMPARE(e->mensajes.textos(), QStringList{q1});
    }
};

// Builds the application object and runs each private slot as a test, with init and cleanup around
// each.
QTEST_MAIN(PruebaFrmActualiza)
#include "test_frm_actualiza.moc"
