#include "tests/withholding/comun/ui/MundoDeclaracion.h"
#include "withholding/final/CasillasDefinitiva.h"
#include "withholding/projected/CasillasProyectada.h"
#include "withholding/updated/CasillasActualizada.h"
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <functional>

using namespace declaraciones;

namespace {

// Each described box's name and whether the description says the user fills it.
template <class Casillas>
QList<QPair<QString, bool>> tecleadas(const Casillas& casillas)
{
    QList<QPair<QString, bool>> r;
    for (const auto& c : casillas)
        r.append({QLatin1String(c.nombre), c.origen == Origen::Tecleada});
    return r;
}

// The user can put a text in the control: it is enabled and, if a text box, not read-only.
bool se_teclea(const QWidget* w)
{
    const auto* caja = qobject_cast<const QLineEdit*>(w);
    return w->isEnabled() && !(caja && caja->isReadOnly());
}

} // namespace

// The boxes of each declaration window the user can type into are those its description says
// the user fills; Calcular fills the others, or the window brings them.
class PruebaCasillasTecleadas : public QObject {
    Q_OBJECT

private slots:
    void cada_casilla_tecleada_se_puede_teclear_data()
    {
        una_fila_por_ventana();
    }
    void cada_casilla_tecleada_se_puede_teclear()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, tabla);
        const QMap<QString, std::function<QList<QPair<QString, bool>>()>> descripciones{
            {QStringLiteral("proyectada"), [] { return tecleadas(kCasillasProyectada); }},
            {QStringLiteral("actualizada"), [] { return tecleadas(kCasillasActualizada); }},
            {QStringLiteral("definitiva"), [] { return tecleadas(kCasillasDefinitiva); }}};
        MundoDeclaracion m(false);
        QVERIFY(m.abre(item, ventana));
        for (const auto& [nombre, tecleada] : descripciones.value(tabla)()) {
            const QWidget* control = m.w->findChild<QWidget*>(nombre);
            QVERIFY2(control, qPrintable(nombre));
            QVERIFY2(se_teclea(control) == tecleada,
                     qPrintable(nombre + (tecleada ? QStringLiteral(" is described as typed but the window does not let the user type it")
                                                   : QStringLiteral(" is described as filled for the user but the window lets the user type it"))));
        }
    }
};

QTEST_MAIN(PruebaCasillasTecleadas)
#include "test_casillas_tecleadas.moc"
