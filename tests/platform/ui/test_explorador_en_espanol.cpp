// The program's file browsers (choosing a folder, a file to load, a file to write) show each
// entry's type and when it was last changed in Spanish, whatever the user's locale, once Qt's
// Spanish is installed as at the program's start. CTest runs this program under the C locale,
// where Qt alone writes "PDF document" and "15 Dec 2010 14:03:00".
#include "platform/ui/DialogosQt.h"
#include "platform/ui/TraduccionQt.h"
#include "tests/support/ui/VigiaAvisosQt.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QDateTime kCambio(QDate(2010, 12, 15), QTime(14, 3));

// Dates a file or a folder as last changed at kCambio.
bool fecha(const QString& ruta)
{
    const timespec t{static_cast<time_t>(kCambio.toSecsSinceEpoch()), 0};
    const timespec tiempos[2] = {t, t};
    return ::utimensat(AT_FDCWD, QFile::encodeName(ruta).constData(), tiempos, 0) == 0;
}

QFileDialog* explorador_abierto()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// The text the browser's list shows in `columna` on the row of the entry named `nombre`; the
// empty text while that row is not listed yet (the list is filled as the folder is read).
QString texto_en_lista(QFileDialog* explorador, const QString& nombre, int columna)
{
    auto* lista = explorador->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!lista || !lista->model())
        return {};
    const QAbstractItemModel* modelo = lista->model();
    for (int fila = 0; fila < modelo->rowCount(lista->rootIndex()); ++fila) {
        const QModelIndex entrada = modelo->index(fila, 0, lista->rootIndex());
        if (entrada.data().toString() == nombre)
            return entrada.siblingAtColumn(columna).data().toString();
    }
    return {};
}

} // namespace

class PruebaExploradorEnEspanol : public QObject {
    Q_OBJECT

    std::optional<VigiaAvisosQt> avisos;  // a warning from Qt fails the test

    // The date and the type the open browser lists for `entrada`, once its list shows the entry:
    // the folder is read on a thread of its own, as slowly as the machine goes.
    static void lee_lista(const QString& entrada, QString& fecha, QString& tipo)
    {
        QTRY_VERIFY_WITH_TIMEOUT(explorador_abierto(), 30000);
        QFileDialog* d = explorador_abierto();
        QTRY_VERIFY_WITH_TIMEOUT(!texto_en_lista(d, entrada, 3).isEmpty(), 30000);
        fecha = texto_en_lista(d, entrada, 3);
        tipo = texto_en_lista(d, entrada, 2);
    }

private slots:
    void initTestCase()
    {
        // Under a Spanish locale Qt writes Spanish on its own: the test would prove nothing.
        if (QLocale::system().language() == QLocale::Spanish)
            QSKIP(qPrintable(QStringLiteral("the system locale (%1) is Spanish already: run it under another, as CTest does")
                                 .arg(QLocale::system().name())));
        avisos.emplace();
        QVERIFY(instala_traduccion_qt(*qApp));
    }
    void cleanupTestCase() { avisos.reset(); }

    void cada_entrada_se_lee_en_espanol_data()
    {
        QTest::addColumn<int>("explorador");  // 0 a folder, 1 a file to load, 2 a file to write
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("carpeta") << 0 << "Respaldo" << "Carpeta";
        QTest::newRow("archivo para cargar") << 1 << "constancias.pdf" << "documento PDF";
        QTest::newRow("archivo para escribir") << 2 << "constancias.pdf" << "documento PDF";
    }
    void cada_entrada_se_lee_en_espanol()
    {
        QFETCH(int, explorador);
        QFETCH(QString, entrada);
        QFETCH(QString, tipo);
        QTemporaryDir carpeta;
        QVERIFY(QDir(carpeta.path()).mkdir(QStringLiteral("Respaldo")));
        QFile archivo(carpeta.filePath(QStringLiteral("constancias.pdf")));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.close();
        QVERIFY(fecha(carpeta.filePath(QStringLiteral("Respaldo"))));
        QVERIFY(fecha(archivo.fileName()));

        // The browser waits for the user: the list is read while it is open, then it is cancelled.
        DialogosQt dialogos;
        QString fecha_leida;
        QString tipo_leido;
        QTimer::singleShot(0, this, [&] {
            lee_lista(entrada, fecha_leida, tipo_leido);
            if (QFileDialog* d = explorador_abierto())
                d->reject();
        });
        const QString inicial = carpeta.filePath(explorador == 2 ? QStringLiteral("nuevo.pdf") : QString());
        const QString pdf = QStringLiteral("PDF (*.pdf)");
        const QString elegido = explorador == 0   ? dialogos.elige_carpeta(QStringLiteral("Buscar carpeta"), carpeta.path())
                                : explorador == 1 ? dialogos.elige_archivo(QStringLiteral("Abrir"), pdf, inicial)
                                                  : dialogos.elige_destino(QStringLiteral("Exportar a PDF"), pdf, inicial);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(elegido, QString());  // cancelled
        QCOMPARE(fecha_leida, QStringLiteral("15/12/10 14:03"));
        QCOMPARE(tipo_leido, tipo);
    }
};

QTEST_MAIN(PruebaExploradorEnEspanol)
#include "test_explorador_en_espanol.moc"
