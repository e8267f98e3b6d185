#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include "platform/Formularios.h"
#include "platform/TrabajoReporte.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/ui/DialogosGuion.h"
#include "tests/support/ui/EntornoVentanas.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// What comes between a database failure a routine kept to itself and the window's own box.
enum class Entre { Nada, OtroAviso, SuDescripcion, Pregunta, Tecla, Clic, FallaSinExplicacion };

// What follows a routine's box about its failure, left for the window's text.
enum class Despues { TextoDeFalla, TeclaYTexto, OtraFallaYTexto, OtroAviso, Pregunta, SuDescripcion, FinDelEvento };

// How a failure was already told before a routine leaves its box about it.
enum class YaContada { PorSuCaja, PorSuCajaYOtraDespues, PorElTextoDeLaVentana, PorSuCajaEnOtroEvento };

// What the window opens through the program's layers between a routine's failure and its text.
enum class Abre { Formulario, VentanaDeTrabajo, Archivo, Carpeta, Destino, Reporte };

const QString kFijo = QStringLiteral("No se pudo ingresar a la base de datos");
const QString kOtroAviso = QStringLiteral("Agente Ingresado Satisfactoriamente!");

// A box that turns the event loop while it is open, as a real modal box does.
class CajaConBucle : public Mensajes {
public:
    explicit CajaConBucle(Mensajes& guion) : guion_(guion) {}
    Respuesta muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones) override
    {
        atiende_eventos();
        return guion_.muestra(texto, titulo, icono, botones);
    }

private:
    Mensajes& guion_;
};

// Notes, for every box, how many windows, choosers and reports had been opened when it came.
class CajaQueCuentaLoAbierto : public Mensajes {
public:
    CajaQueCuentaLoAbierto(Mensajes& guion, std::function<int()> abiertos) : guion_(guion), abiertos_(std::move(abiertos)) {}
    Respuesta muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones) override
    {
        abiertos_al_mostrar << abiertos_();
        return guion_.muestra(texto, titulo, icono, botones);
    }
    QList<int> abiertos_al_mostrar;

private:
    Mensajes& guion_;
    std::function<int()> abiertos_;
};

} // namespace

Q_DECLARE_METATYPE(Entre)
Q_DECLARE_METATYPE(Despues)
Q_DECLARE_METATYPE(YaContada)
Q_DECLARE_METATYPE(Abre)

// A window's fixed text for a failed database operation carries the explanation of that failure,
// and only of a failure of the action the user is doing that has not been shown yet.
class PruebaAvisosFallaBD : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoVentanas> e;  // and the watch on Qt's warnings
    std::unique_ptr<QLineEdit> caja;

    // A failure a routine keeps to itself, as most save routines do: the year file that is not
    // there. Its description is what the user would need.
    QString falla_callada()
    {
        try {
            abre_conexion_anio(QStringLiteral("99"));
        } catch (const ErrorBD& error) {
            return error.descripcion();
        }
        return QString();
    }

private slots:
    void init()
    {
        e = std::make_unique<EntornoVentanas>();
        caja = std::make_unique<QLineEdit>();
        QVERIFY(muestra_activa(caja.get()));
    }
    void cleanup()
    {
        caja.reset();
        e.reset();
    }

    void laCajaFijaLlevaLaExplicacionSoloDeLaFallaQueNoSeVio_data()
    {
        QTest::addColumn<Entre>("entre");
        QTest::addColumn<bool>("explicada");
        QTest::newRow("nada entre medio") << Entre::Nada << true;
        QTest::newRow("un aviso que no es de falla") << Entre::OtroAviso << false;
        QTest::newRow("ya mostrada con su descripcion") << Entre::SuDescripcion << false;
        QTest::newRow("una pregunta") << Entre::Pregunta << false;
        QTest::newRow("el usuario pulsa una tecla") << Entre::Tecla << false;
        QTest::newRow("el usuario hace clic") << Entre::Clic << false;
        QTest::newRow("una falla posterior sin explicacion") << Entre::FallaSinExplicacion << false;
    }
    void laCajaFijaLlevaLaExplicacionSoloDeLaFallaQueNoSeVio()
    {
        QFETCH(Entre, entre);
        QFETCH(bool, explicada);
        const QString descripcion = falla_callada();
        QVERIFY(descripcion.startsWith(QStringLiteral("No se encuentra el archivo de base de datos ")));
        switch (entre) {
        case Entre::Nada:
            break;
        case Entre::OtroAviso:
            avisa(QStringLiteral("Agente Ingresado Satisfactoriamente!"), Icono::Exclamacion);
            break;
        case Entre::SuDescripcion:
            muestra_error_bd(ErrorBD(descripcion));
            break;
        case Entre::Pregunta:
            e->mensajes.responde(Respuesta::Si);
            confirma(QStringLiteral("Desea continuar?"), Botones::SiNo);
            break;
        case Entre::Tecla:
            QTest::keyClick(caja.get(), Qt::Key_A);
            break;
        case Entre::Clic:
            QTest::mouseClick(caja.get(), Qt::LeftButton);
            break;
        case Entre::FallaSinExplicacion:
            try {
                abre_conexion()->ejecuta(Sentencia(QStringLiteral("SELECT * FROM no_existe")));
            } catch (const ErrorBD&) {
            }
            break;
        }
        e->mensajes.olvida();
        avisa_falla_bd(kFijo, Icono::Critico);
        QCOMPARE(e->mensajes.textos(), QStringList{explicada ? kFijo + QStringLiteral("\n\n") + descripcion : kFijo});
        QCOMPARE(e->mensajes.cajas().first().icono, Icono::Critico);
        // Once shown, it is not shown again.
        e->mensajes.olvida();
        avisa_falla_bd(kFijo, Icono::Critico);
        QCOMPARE(e->mensajes.textos(), QStringList{kFijo});
    }

    // A routine that answers its failure with a code leaves the box it owes: the window's text
    // comes first and the failure's words after it, in its box. The box is never lost: any other
    // box shows it first, on its own, and an event that ends without a box shows it then.
    void laCajaDeUnaRutinaSigueAlTextoDeLaVentana_data()
    {
        QTest::addColumn<Despues>("despues");
        QTest::addColumn<QStringList>("cajas");  // %1: the routine's box
        const QString unida = kFijo + QStringLiteral("\n\n%1");
        const QString aviso = QStringLiteral("Agente Ingresado Satisfactoriamente!");
        const QString pregunta = QStringLiteral("Desea continuar?");
        QTest::newRow("el texto de la ventana") << Despues::TextoDeFalla << QStringList{unida};
        QTest::newRow("una tecla del usuario antes") << Despues::TeclaYTexto << QStringList{unida};
        QTest::newRow("otra falla antes del texto")
            << Despues::OtraFallaYTexto << QStringList{unida.arg(QStringLiteral("%1\n\nError:otra falla"))};
        QTest::newRow("otro aviso antes") << Despues::OtroAviso << QStringList{QStringLiteral("%1"), aviso, kFijo};
        QTest::newRow("una pregunta antes") << Despues::Pregunta << QStringList{QStringLiteral("%1"), pregunta};
        QTest::newRow("la misma falla mostrada despues") << Despues::SuDescripcion << QStringList{QStringLiteral("%1")};
        QTest::newRow("ninguna caja") << Despues::FinDelEvento << QStringList{QStringLiteral("%1")};
    }
    void laCajaDeUnaRutinaSigueAlTextoDeLaVentana()
    {
        QFETCH(Despues, despues);
        QFETCH(QStringList, cajas);
        const QString descripcion = falla_callada();
        e->mensajes.olvida();
        deja_error_bd(ErrorBD(descripcion));
        QVERIFY(e->mensajes.cajas().isEmpty());
        switch (despues) {
        case Despues::TextoDeFalla:
            avisa_falla_bd(kFijo, Icono::Critico);
            break;
        case Despues::TeclaYTexto:
            QTest::keyClick(caja.get(), Qt::Key_A);
            avisa_falla_bd(kFijo, Icono::Critico);
            break;
        case Despues::OtraFallaYTexto:
            deja_error_transaccion(ErrorBD(QStringLiteral("otra falla")));
            falla_callada();
            avisa_falla_bd(kFijo, Icono::Critico);
            break;
        case Despues::OtroAviso:
            avisa(QStringLiteral("Agente Ingresado Satisfactoriamente!"), Icono::Exclamacion);
            avisa_falla_bd(kFijo, Icono::Critico);
            break;
        case Despues::Pregunta:
            e->mensajes.responde(Respuesta::Aceptar);  // the routine's box, first
            e->mensajes.responde(Respuesta::Si);
            confirma(QStringLiteral("Desea continuar?"), Botones::SiNo);
            break;
        case Despues::SuDescripcion:
            muestra_error_bd(ErrorBD(descripcion));
            break;
        case Despues::FinDelEvento:
            break;
        }
        atiende_eventos();
        QStringList esperadas;
        for (const QString& c : cajas)
            esperadas << (c.contains(QStringLiteral("%1")) ? c.arg(descripcion) : c);
        QCOMPARE(e->mensajes.textos(), esperadas);
        const auto& primera = e->mensajes.cajas().first();
        if (primera.texto == descripcion) {  // on its own, as the routine's box
            QCOMPARE(primera.titulo, titulo_aplicacion());
            QCOMPARE(primera.icono, Icono::Ninguno);
        } else {
            QCOMPARE(primera.titulo, titulo_corvalin());
            QCOMPARE(primera.icono, Icono::Critico);
        }
        // Shown once.
        e->mensajes.olvida();
        avisa_falla_bd(kFijo, Icono::Critico);
        atiende_eventos();
        QCOMPARE(e->mensajes.textos(), QStringList{kFijo});
    }

    // A failure a box has told in the event being handled (a window that reads the same file
    // twice as it opens) is not told again by a routine's box about it, neither on its own nor
    // after the window's text, even when a box open in between turned the event loop; in a
    // later event it is.
    void unaFallaYaContadaEnElEventoNoSeRepite_data()
    {
        QTest::addColumn<YaContada>("contada");
        QTest::addColumn<bool>("texto_de_la_ventana");
        QTest::addColumn<QStringList>("cajas");  // %1: the failure's description
        QTest::addColumn<bool>("con_bucle");
        const QString unida = kFijo + QStringLiteral("\n\n%1");
        for (const bool con_bucle : {false, true}) {
            const char* caja = con_bucle ? "caja con su bucle" : "caja guionada";
            QTest::addRow("por su caja, luego el texto de la ventana, %s", caja)
                << YaContada::PorSuCaja << true << QStringList{QStringLiteral("%1"), kFijo} << con_bucle;
            QTest::addRow("por su caja, fin del evento, %s", caja) << YaContada::PorSuCaja << false << QStringList{QStringLiteral("%1")} << con_bucle;
            QTest::addRow("por su caja y otra despues, luego el texto de la ventana, %s", caja)
                << YaContada::PorSuCajaYOtraDespues << true << QStringList{QStringLiteral("%1"), kOtroAviso, kFijo} << con_bucle;
            QTest::addRow("tras el texto de la ventana, luego otro, %s", caja)
                << YaContada::PorElTextoDeLaVentana << true << QStringList{unida, kFijo} << con_bucle;
            QTest::addRow("tras el texto de la ventana, fin del evento, %s", caja)
                << YaContada::PorElTextoDeLaVentana << false << QStringList{unida} << con_bucle;
            QTest::addRow("en otro evento, %s", caja)
                << YaContada::PorSuCajaEnOtroEvento << false << QStringList{QStringLiteral("%1"), QStringLiteral("%1")} << con_bucle;
        }
    }
    void unaFallaYaContadaEnElEventoNoSeRepite()
    {
        QFETCH(YaContada, contada);
        QFETCH(bool, texto_de_la_ventana);
        QFETCH(QStringList, cajas);
        QFETCH(bool, con_bucle);
        CajaConBucle con_su_bucle(e->mensajes);
        if (con_bucle)
            e->contexto.mensajes = &con_su_bucle;
        atiende_eventos();
        e->mensajes.olvida();
        const QString descripcion = falla_callada();
        switch (contada) {
        case YaContada::PorSuCaja:
            muestra_error_bd(ErrorBD(descripcion));
            break;
        case YaContada::PorSuCajaYOtraDespues:
            muestra_error_bd(ErrorBD(descripcion));
            avisa(kOtroAviso, Icono::Exclamacion);
            break;
        case YaContada::PorElTextoDeLaVentana:
            avisa_falla_bd(kFijo, Icono::Critico);
            break;
        case YaContada::PorSuCajaEnOtroEvento:
            muestra_error_bd(ErrorBD(descripcion));
            atiende_eventos();
            break;
        }
        deja_error_bd(ErrorBD(descripcion));
        if (texto_de_la_ventana)
            avisa_falla_bd(kFijo, Icono::Critico);
        atiende_eventos();
        QStringList esperadas;
        for (const QString& c : cajas)
            esperadas << (c.contains(QStringLiteral("%1")) ? c.arg(descripcion) : c);
        e->contexto.mensajes = &e->mensajes;
        QCOMPARE(e->mensajes.textos(), esperadas);
    }
    // A box a routine owes comes before a modal window, a chooser or a report the window opens
    // next, never over it: the window's text for the failure then comes alone, after it.
    void laCajaDebidaVaAntesDeLoQueAbreLaVentana_data()
    {
        QTest::addColumn<Abre>("abre");
        QTest::newRow("un formulario modal") << Abre::Formulario;
        QTest::newRow("una ventana de trabajo modal") << Abre::VentanaDeTrabajo;
        QTest::newRow("el selector de archivo") << Abre::Archivo;
        QTest::newRow("el selector de carpeta") << Abre::Carpeta;
        QTest::newRow("guardar como") << Abre::Destino;
        QTest::newRow("un reporte") << Abre::Reporte;
    }
    void laCajaDebidaVaAntesDeLoQueAbreLaVentana()
    {
        QFETCH(Abre, abre);
        DialogosGuion dialogos;
        e->contexto.dialogos = &dialogos;
        auto abiertos = [&] {
            return static_cast<int>(dialogos.modales.size() + dialogos.pedidos.size() + e->reportes.corridas.size());
        };
        CajaQueCuentaLoAbierto cuenta(e->mensajes, abiertos);
        e->contexto.mensajes = &cuenta;
        const QString descripcion = falla_callada();
        e->mensajes.olvida();
        // While it is open the loop turns, as a real window's does: no box may come over it.
        QStringList encima;
        auto abierto = [&] {
            const qsizetype antes = e->mensajes.cajas().size();
            atiende_eventos();
            encima = e->mensajes.textos().mid(antes);
        };
        deja_error_bd(ErrorBD(descripcion));
        switch (abre) {
        case Abre::Formulario: {
            QDialog formulario;
            formulario.setObjectName(QStringLiteral("Formulario"));
            dialogos.al_mostrar([&](QDialog&) {
                abierto();
                return int(QDialog::Accepted);
            });
            ctx().dialogos->ejecuta(formulario);
            break;
        }
        case Abre::VentanaDeTrabajo: {
            QWidget ventana;
            ventana.setObjectName(QStringLiteral("Ventana"));
            dialogos.al_mostrar_ventana([&](QWidget&) { abierto(); });
            ctx().dialogos->ejecuta_ventana(ventana, caja.get());
            break;
        }
        case Abre::Archivo:
            dialogos.responde_archivo(QString());
            ctx().dialogos->elige_archivo(QStringLiteral("Archivo"), QString(), QString());
            break;
        case Abre::Carpeta:
            dialogos.responde_carpeta(QString());
            ctx().dialogos->elige_carpeta(QStringLiteral("Carpeta"), QString());
            break;
        case Abre::Destino:
            dialogos.responde_destino(QString());
            ctx().dialogos->elige_destino(QStringLiteral("Destino"), QString(), QString());
            break;
        case Abre::Reporte: {
            QVERIFY(QDir(e->carpeta()).mkpath(QStringLiteral("Reportes")));
            QFile plantilla(e->carpeta() + QStringLiteral("/Reportes/aviso.rpt"));
            QVERIFY(plantilla.open(QIODevice::WriteOnly));
            plantilla.write("<p>{{NOMBRE}}</p>");
            plantilla.close();
            TrabajoReporte reporte;
            reporte.plantilla(QStringLiteral("aviso.rpt"));
            reporte.formula(0, QStringLiteral("NOMBRE='x'"));
            QVERIFY(reporte.ejecuta());
            break;
        }
        }
        QCOMPARE(abiertos(), 1);
        avisa_falla_bd(kFijo, Icono::Critico);
        atiende_eventos();
        e->contexto.mensajes = &e->mensajes;
        QCOMPARE(encima, QStringList());
        QCOMPARE(e->mensajes.textos(), (QStringList{descripcion, kFijo}));
        QCOMPARE(cuenta.abiertos_al_mostrar, (QList<int>{0, 1}));
        QCOMPARE(e->mensajes.cajas().first().titulo, titulo_aplicacion());
        QCOMPARE(dialogos.inesperados, QStringList());
    }

    // The call, not the words, says that a text reports the failure: any text so told carries
    // the explanation, or the box a routine owes, after it in one box; the same text shown as a
    // plain notice comes after an owed box, and carries no explanation.
    void elTextoQueReclamaLaFallaLaLleva_data()
    {
        QTest::addColumn<bool>("debida");
        QTest::addColumn<bool>("reclama");
        QTest::addColumn<QStringList>("cajas");  // %1: the failure's description, %2: the text
        const QString unida = QStringLiteral("%2\n\n%1");
        QTest::newRow("caja debida, el texto la reclama") << true << true << QStringList{unida};
        QTest::newRow("explicacion, el texto la reclama") << false << true << QStringList{unida};
        QTest::newRow("caja debida, aviso corriente")
            << true << false << QStringList{QStringLiteral("%1"), QStringLiteral("%2")};
        QTest::newRow("explicacion, aviso corriente") << false << false << QStringList{QStringLiteral("%2")};
    }
    void elTextoQueReclamaLaFallaLaLleva()
    {
        QFETCH(bool, debida);
        QFETCH(bool, reclama);
        QFETCH(QStringList, cajas);
        const QString texto = QStringLiteral("La ficha del empleado no quedó guardada");
        const QString descripcion = falla_callada();
        e->mensajes.olvida();
        if (debida)
            deja_error_bd(ErrorBD(descripcion));
        if (reclama)
            avisa_falla_bd(texto, Icono::Exclamacion, QStringLiteral("Empleados"));
        else
            avisa(texto, Icono::Exclamacion, QStringLiteral("Empleados"));
        atiende_eventos();
        QStringList esperadas;
        for (const QString& c : cajas)
            esperadas << QString(c).replace(QStringLiteral("%1"), descripcion).replace(QStringLiteral("%2"), texto);
        QCOMPARE(e->mensajes.textos(), esperadas);
        const auto& ultima = e->mensajes.cajas().last();
        QCOMPARE(ultima.titulo, QStringLiteral("Empleados"));
        QCOMPARE(ultima.icono, Icono::Exclamacion);
    }

    // A form number that cannot be issued has its own box with the reason; a box an earlier
    // failure still owes is not lost to it, and comes first.
    void unaFallaDeNumeroDeFormularioNoPierdeLaCajaDebida()
    {
        const QString descripcion = falla_callada();
        e->mensajes.olvida();
        deja_error_bd(ErrorBD(descripcion));
        e->sql_principal(QStringLiteral("DROP TABLE contador_formulario"));
        QCOMPARE(obtiene_numero_formulario(), 0);
        atiende_eventos();
        const QStringList textos = e->mensajes.textos();
        QCOMPARE(textos.size(), 2);
        QCOMPARE(textos[0], descripcion);
        QVERIFY2(textos[1].startsWith(QStringLiteral("No se pudo obtener un número de formulario.\n")), qPrintable(textos[1]));
        QVERIFY(!textos[1].contains(descripcion));
    }
};

QTEST_MAIN(PruebaAvisosFallaBD)
#include "test_avisos_falla_bd.moc"
