// The licence as rich text and the user manual, as the build writes them beside the program.
#include "app/textos/LicenciaRtf.h"
#include "shell/CMDICorvalin.h"
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QtTest>

namespace {

QString en_programa(const QString& nombre) { return QStringLiteral(CORVALIN_CARPETA_PROGRAMA "/") + nombre; }

QByteArray lee(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a reader shows of our rich text: the text of the groups after the font table, with
// escapes and paragraph marks undone.
QString texto_rtf(const QByteArray& rtf)
{
    QString r;
    const qsizetype inicio = rtf.indexOf("}}");
    for (qsizetype i = inicio < 0 ? 0 : inicio + 2; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\n')
            continue;
        if (c != '\\') {
            r += QLatin1Char(c);
            continue;
        }
        const char s = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
        if (s == '\\' || s == '{' || s == '}') {
            r += QLatin1Char(s);
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        const QByteArray palabra = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < rtf.size() && rtf[k] == '-')
            ++k;
        while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
            ++k;
        const int numero = rtf.mid(j, k - j).toInt();
        if (k < rtf.size() && rtf[k] == ' ')
            ++k;
        if (palabra == "u") {
            r += QChar(static_cast<char16_t>(static_cast<qint16>(numero)));
            if (k < rtf.size() && rtf[k] == '?')
                ++k;  // what a reader without Unicode shows instead
        } else if (palabra == "par") {
            r += QLatin1Char('\n');
        } else if (palabra == "tab") {
            r += QLatin1Char('\t');
        }
        i = k - 1;
    }
    return r;
}

QString salida(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a text and how often each stands in it; numbers are left out, since the PDF adds
// page numbers and the numbers of ordered lists.
QHash<QString, int> palabras(const QString& texto)
{
    QHash<QString, int> cuenta;
    const QRegularExpression palabra(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption);
    for (auto m = palabra.globalMatch(texto); m.hasNext();) {
        const QString p = m.next().captured();
        bool numero = false;
        p.toLongLong(&numero);
        if (!numero)
            ++cuenta[p];
    }
    return cuenta;
}

} // namespace

class PruebaTextos : public QObject {
    Q_OBJECT
private slots:
    void rtf_de_la_licencia_data();
    void rtf_de_la_licencia();
    void licencia_rtf_junto_al_programa();
    void manual_junto_al_programa();
    void manual_dibuja_cada_texto_una_vez();
};

void PruebaTextos::rtf_de_la_licencia_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("cuerpo");  // what follows the header
    QTest::newRow("titulo en negrita") << "CONTRATO\nTexto\n" << QByteArray("{\\b CONTRATO}\\par\nTexto\\par\n}\n");
    QTest::newRow("acentos y eñe") << "T\nAño, garantía\n" << QByteArray("{\\b T}\\par\nA\\u241?o, garant\\u237?a\\par\n}\n");
    QTest::newRow("llaves y barra") << "T\n{a}\\b\n" << QByteArray("{\\b T}\\par\n\\{a\\}\\\\b\\par\n}\n");
    QTest::newRow("fin de linea CRLF") << "T\r\nx\r\n" << QByteArray("{\\b T}\\par\nx\\par\n}\n");
    QTest::newRow("linea vacia") << "T\n\nx" << QByteArray("{\\b T}\\par\n\\par\nx\\par\n}\n");
    QTest::newRow("fuera del plano basico con signo") << "T\n\u20ac\n" << QByteArray("{\\b T}\\par\n\\u8364?\\par\n}\n");
}

void PruebaTextos::rtf_de_la_licencia()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, cuerpo);
    const QByteArray rtf = licencia_rtf(texto);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    QVERIFY2(rtf.endsWith(cuerpo), rtf.constData());
    QCOMPARE(rtf.count('{'), rtf.count('}') - cuerpo.count("\\}") + cuerpo.count("\\{"));
}

// The shipped rich text reads as the shipped plain text, line for line.
void PruebaTextos::licencia_rtf_junto_al_programa()
{
    const QString txt = QString::fromUtf8(lee(QStringLiteral(CORVALIN_FUENTE_APP "/LicenciaISR.txt")));
    QVERIFY(!txt.isEmpty());
    QCOMPARE(texto_rtf(lee(en_programa(QStringLiteral("LicenciaISR.rtf")))), txt);
}

// The manual beside the program is a PDF with every chapter of its source and every picture,
// each picture whole on one page.
void PruebaTextos::manual_junto_al_programa()
{
    const QString manual = en_programa(nombre_manual());
    QVERIFY(lee(manual).startsWith("%PDF-"));
    const QString fuente = QString::fromUtf8(lee(QStringLiteral(CORVALIN_FUENTE_APP "/manual/Manual.html")));
    const QString texto = salida(QStringLiteral("pdftotext"), {manual, QStringLiteral("-")}).simplified();
    QVERIFY(!texto.isEmpty());
    for (auto m = QRegularExpression(QStringLiteral("<h2[^>]*>([^<]+)</h2>")).globalMatch(fuente); m.hasNext();) {
        const QString capitulo = m.next().captured(1).simplified();
        QVERIFY2(texto.contains(capitulo), qPrintable(capitulo));
    }
    const int capturas = static_cast<int>(fuente.count(QStringLiteral("src=\"captura:")));
    QVERIFY(capturas > 0);
    // pdfimages lists two heading lines, then one line per picture drawn on a page; a picture
    // is one object of the file however many pages draw (or clip) it.
    QStringList lineas = salida(QStringLiteral("pdfimages"), {QStringLiteral("-list"), manual}).split(u'\n', Qt::SkipEmptyParts);
    QHash<QString, QSet<QString>> paginas;  // picture object -> pages that draw it
    for (const QString& l : lineas.mid(2))
        paginas[l.simplified().section(u' ', 10, 10)].insert(l.simplified().section(u' ', 0, 0));
    QCOMPARE(paginas.size(), capturas);
    // Each picture lies whole on one page: one cut by the foot of a page, or pushed past it
    // with a hole left behind, is drawn (clipped) on two.
    for (auto it = paginas.cbegin(); it != paginas.cend(); ++it)
        QVERIFY2(it.value().size() == 1, qPrintable(QStringLiteral("la imagen %1 cae en las páginas %2")
                                                        .arg(it.key(), QStringList(it.value().values()).join(u','))));
}

// No text of the manual is in its PDF more often than in its source: a paragraph that crosses
// the foot of a page, or a line moved to the next page, would otherwise be drawn (clipped, out
// of sight, but found by a search and copied with the text) on both pages.
void PruebaTextos::manual_dibuja_cada_texto_una_vez()
{
    const QString fuente = QString::fromUtf8(lee(QStringLiteral(CORVALIN_FUENTE_APP "/manual/Manual.html")));
    const QHash<QString, int> escritas = palabras(QTextDocumentFragment::fromHtml(fuente).toPlainText());
    const QString texto = salida(QStringLiteral("pdftotext"), {en_programa(nombre_manual()), QStringLiteral("-")});
    QVERIFY(!texto.isEmpty());
    QStringList de_mas;
    const QHash<QString, int> dibujadas = palabras(texto);
    for (auto it = dibujadas.cbegin(); it != dibujadas.cend(); ++it)
        if (it.value() > escritas.value(it.key()))
            de_mas << QStringLiteral("%1 (%2 de %3)").arg(it.key()).arg(it.value()).arg(escritas.value(it.key()));
    QVERIFY2(de_mas.isEmpty(), qPrintable(de_mas.join(QStringLiteral(", "))));
}

QTEST_MAIN(PruebaTextos)
#include "test_textos.moc"
