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

const QString kFijo = QStringLiteral("No se pudo ingresar a la base de datos");

} // namespace

Q_DECLARE_METATYPE(Entre)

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
};

QTEST_MAIN(PruebaAvisosFallaBD)
#include "test_avisos_falla_bd.moc"
