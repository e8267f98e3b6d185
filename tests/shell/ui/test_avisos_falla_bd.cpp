#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

// What comes between a database failure a routine kept to itself and the window's own box.
enum class Entre { Nada, OtroAviso, SuDescripcion, Pregunta, Tecla, Clic, FallaSinExplicacion };

// What follows a routine's box about its failure, left for the window's text.
enum class Despues { TextoDeFalla, TeclaYTexto, OtraFallaYTexto, OtroAviso, Pregunta, FinDelEvento };

const QString kFijo = QStringLiteral("No se pudo ingresar a la base de datos");

} // namespace

Q_DECLARE_METATYPE(Entre)
Q_DECLARE_METATYPE(Despues)

// A window's fixed text for a failed database operation carries the explanation of that failure,
// and only of a failure of the action the user is doing that has not been shown yet.
class PruebaAvisosFallaBD : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrueba> e;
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
        e = std::make_unique<EntornoPrueba>();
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
        avisa(kFijo, Icono::Critico);
        QCOMPARE(e->mensajes.textos(), QStringList{explicada ? kFijo + QStringLiteral("\n\n") + descripcion : kFijo});
        QCOMPARE(e->mensajes.cajas().first().icono, Icono::Critico);
        // Once shown, it is not shown again.
        e->mensajes.olvida();
        avisa(kFijo, Icono::Critico);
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
            avisa(kFijo, Icono::Critico);
            break;
        case Despues::TeclaYTexto:
            QTest::keyClick(caja.get(), Qt::Key_A);
            avisa(kFijo, Icono::Critico);
            break;
        case Despues::OtraFallaYTexto:
            deja_error_transaccion(ErrorBD(QStringLiteral("otra falla")));
            falla_callada();
            avisa(kFijo, Icono::Critico);
            break;
        case Despues::OtroAviso:
            avisa(QStringLiteral("Agente Ingresado Satisfactoriamente!"), Icono::Exclamacion);
            avisa(kFijo, Icono::Critico);
            break;
        case Despues::Pregunta:
            e->mensajes.responde(Respuesta::Aceptar);  // the routine's box, first
            e->mensajes.responde(Respuesta::Si);
            confirma(QStringLiteral("Desea continuar?"), Botones::SiNo);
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
        avisa(kFijo, Icono::Critico);
        atiende_eventos();
        QCOMPARE(e->mensajes.textos(), QStringList{kFijo});
    }
};

QTEST_MAIN(PruebaAvisosFallaBD)
#include "test_avisos_falla_bd.moc"
