#include "platform/ui/TraduccionQt.h"
#include "tests/support/ui/VigiaAvisosQt.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <optional>

namespace {
QString sin_atajo(QString texto) { return texto.remove(QLatin1Char('&')); }
} // namespace

// Qt's own texts (standard buttons, the text boxes' context menu) come out in Spanish once the
// translation is installed at start-up.
class PruebaTraduccionQt : public QObject {
    Q_OBJECT

    std::optional<VigiaAvisosQt> avisos;  // a warning from Qt fails the test

private slots:
    void initTestCase() { avisos.emplace(); }
    void cleanupTestCase() { avisos.reset(); }
    void los_textos_propios_de_qt_hablan_espanol()
    {
        QDialogButtonBox antes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(sin_atajo(antes.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Cancel"));

        QVERIFY(instala_traduccion_qt(*qApp));

        QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes | QDialogButtonBox::No);
        QCOMPARE(sin_atajo(botones.button(QDialogButtonBox::Ok)->text()), QStringLiteral("Aceptar"));
        QCOMPARE(sin_atajo(botones.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Cancelar"));
        QCOMPARE(sin_atajo(botones.button(QDialogButtonBox::Yes)->text()), QStringLiteral("Sí"));

        QLineEdit texto;
        std::unique_ptr<QMenu> menu(texto.createStandardContextMenu());
        QStringList acciones;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                acciones << sin_atajo(a->text()).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(acciones.contains(QStringLiteral("Copiar")), qPrintable(acciones.join(QLatin1Char('|'))));
        QVERIFY2(acciones.contains(QStringLiteral("Pegar")), qPrintable(acciones.join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(PruebaTraduccionQt)
#include "test_traduccion_qt.moc"
