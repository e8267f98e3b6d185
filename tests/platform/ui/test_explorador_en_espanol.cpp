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
// empty text while that row is not listed yet.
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

private slots:
    void initTestCase()
    {
        avisos.emplace();
        // Under a Spanish locale this proves nothing.
        QVERIFY2(QLocale::system().language() != QLocale::Spanish, qPrintable(QLocale::system().name()));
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

        DialogosQt dialogos;
        QString fecha_leida;
        QString tipo_leido;
        QTimer espera;
        espera.setInterval(20);
        int vueltas = 0;
        connect(&espera, &QTimer::timeout, this, [&] {
            QFileDialog* d = explorador_abierto();
            if (!d)
                return;
            fecha_leida = texto_en_lista(d, entrada, 3);
            tipo_leido = texto_en_lista(d, entrada, 2);
            if (!fecha_leida.isEmpty() || ++vueltas > 250)
                d->reject();
        });
        espera.start();
        const QString inicial = carpeta.filePath(explorador == 2 ? QStringLiteral("nuevo.pdf") : QString());
        const QString pdf = QStringLiteral("PDF (*.pdf)");
        const QString elegido = explorador == 0   ? dialogos.elige_carpeta(QStringLiteral("Buscar carpeta"), carpeta.path())
                                : explorador == 1 ? dialogos.elige_archivo(QStringLiteral("Abrir"), pdf, inicial)
                                                  : dialogos.elige_destino(QStringLiteral("Exportar a PDF"), pdf, inicial);
        espera.stop();

        QCOMPARE(elegido, QString());  // cancelled
        QCOMPARE(fecha_leida, QStringLiteral("15/12/10 14:03"));
        QCOMPARE(tipo_leido, tipo);
    }
};

QTEST_MAIN(PruebaExploradorEnEspanol)
#include "test_explorador_en_espanol.moc"
