/*
 * Checks that, once the program's Qt translation is installed, Qt's own texts read in Spanish:
 * standard buttons, a text box's context menu, the icon provider's file types and the type column
 * of a non-native file browser. Installation happens lazily and at most once per run, through a
 * flag, so the first test can first see the untranslated English text and then the Spanish. That
 * English check holds only because that test runs first; an installation in initTestCase would
 * break it.
 */
#include "platform/ui/TraduccionQt.h"
#include "tests/support/ui/VigiaAvisosQt.h"
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {
// Removes the '&' shortcut markers, so "&Cancel" compares equal to "Cancel".
QString sin_atajo(QString texto) { return texto.remove(QLatin1Char('&')); }
} // namespace

// Qt's own texts (standard buttons, the text boxes' context menu) come out in Spanish once the
// translation is installed at start-up.
class PruebaTraduccionQt : public QObject {
    Q_OBJECT

    std::optional<VigiaAvisosQt> avisos;  // a warning from Qt fails the test
    bool instalada = false;

    void instala()
    {
        // std::exchange returns the old value and sets the flag to true, so only the first call
        // installs; later calls do nothing.
        if (!std::exchange(instalada, true))
            QVERIFY(instala_traduccion_qt(*qApp));
    }

private slots:
    void initTestCase() { avisos.emplace(); }
    void cleanupTestCase() { avisos.reset(); }
    void los_textos_propios_de_qt_hablan_espanol()
    {
        // Read before installing: under the C locale Qt writes English, so the Spanish texts below
        // can only come from the translation.
        QDialogButtonBox antes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(sin_atajo(antes.button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Cancel"));

        instala();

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

    // The type column of the file browsers (Qt's own, as the program opens them to choose a
    // folder or a file) names a folder, a disk and anything else in Spanish.
    void el_tipo_de_cada_entrada_del_explorador_habla_espanol()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Respaldo")));
        instala();
        QAbstractFileIconProvider proveedor;
        QCOMPARE(proveedor.type(QFileInfo(dir.filePath(QStringLiteral("Respaldo")))), QStringLiteral("Carpeta"));
        // The root folder is typed as a drive, not as a folder.
        QCOMPARE(proveedor.type(QFileInfo(QStringLiteral("/"))), QStringLiteral("Unidad"));
        // Neither a file nor a folder: a link to nothing, a pipe.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nada")), dir.filePath(QStringLiteral("enlace"))));
        QCOMPARE(proveedor.type(QFileInfo(dir.filePath(QStringLiteral("enlace")))), QStringLiteral("Acceso directo"));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("tubo"))).constData(), 0600), 0);
        QCOMPARE(proveedor.type(QFileInfo(dir.filePath(QStringLiteral("tubo")))), QStringLiteral("Desconocido"));

        QFileDialog explorador(nullptr, QStringLiteral("Buscar carpeta"), dir.path());
        // Qt's own widget dialog is needed, because only it holds the QFileSystemModel that
        // findChild looks up.
        explorador.setOption(QFileDialog::DontUseNativeDialog);
        explorador.setFileMode(QFileDialog::Directory);
        explorador.setViewMode(QFileDialog::Detail);
        explorador.show();
        auto* modelo = explorador.findChild<QFileSystemModel*>();
        QVERIFY(modelo);
        // Column 2 of the model is the type column, whose header is also checked below.
        const QModelIndex carpeta = modelo->index(dir.filePath(QStringLiteral("Respaldo")), 2);
        // QTRY is needed because the model reads the folder on another thread and the row starts
        // empty.
        QTRY_COMPARE(modelo->data(carpeta).toString(), QStringLiteral("Carpeta"));
        QCOMPARE(modelo->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
    }
};

QTEST_MAIN(PruebaTraduccionQt)
#include "test_traduccion_qt.moc"
