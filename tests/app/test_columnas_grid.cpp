#include "exchange/ui/VeErrores.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include "tests/support/ui/VentanaPrueba.h"
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <utility>

namespace {

// Fourteen digits: longer than any NIT column was drawn for.
const QString kNitLargo = QStringLiteral("11111111111111");
const QString kSujeto = QStringLiteral("22222222222222");

// The first heading or cell text the grid shows cut, as "column: text"; empty when every one
// shows whole. A text shows whole when the column holds its width in the grid's font and the
// margins the style draws beside it, and no less than the view itself asks for it.
QString primer_texto_cortado(QTableWidget* grid)
{
    const QHeaderView* encabezado = grid->horizontalHeader();
    const int margenes = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int c = 0; c < grid->columnCount(); ++c) {
        const int ancho = grid->columnWidth(c);
        const QString titulo = grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString();
        if (ancho < encabezado->fontMetrics().horizontalAdvance(titulo) + margenes || ancho < encabezado->sectionSizeHint(c))
            return QStringLiteral("%1: %2 (%3 px)").arg(c).arg(titulo).arg(ancho);
        for (int f = 0; f < grid->rowCount(); ++f) {
            const QString texto = grid->item(f, c) ? grid->item(f, c)->text() : QString();
            if (ancho < grid->fontMetrics().horizontalAdvance(texto) + margenes)
                return QStringLiteral("%1: %2 (%3 px)").arg(c).arg(texto).arg(ancho);
        }
        // What the view itself would make the column to fit its heading and its texts.
        grid->resizeColumnToContents(c);
        const int pide = grid->columnWidth(c);
        grid->setColumnWidth(c, ancho);
        if (ancho < pide)
            return QStringLiteral("%1: %2 px, the view asks %3").arg(c).arg(ancho).arg(pide);
    }
    return QString();
}

} // namespace

// Every kind of list grid, filled from the database with a fourteen-digit NIT, under a desktop
// font larger than the one the column widths were drawn for: no heading and no text shows cut.
class PruebaColumnasGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<EntornoPrincipal> e;
    QPointer<QWidget> v;
    QFont fuente_previa;

    QTableWidget* abre(const char* item, const char* ventana, const char* grid)
    {
        v = e->elige(QString::fromLatin1(item), QString::fromLatin1(ventana));
        if (!v || !QTest::qWaitForWindowActive(v))
            return nullptr;
        return control_de<QTableWidget>(v, grid);
    }
    // Opens the window and lists the grid of its consultation tab by choosing the one NIT its
    // list offers: the empty grid's headings, then its row, show whole.
    void consulta_en(const char* item, const char* ventana, const char* pestanas, const char* lista)
    {
        QTableWidget* grid = abre(item, ventana, "grid");
        QVERIFY(grid);
        QCOMPARE(primer_texto_cortado(grid), QString());
        control_de<QTabWidget>(v, pestanas)->setCurrentIndex(1);
        auto* nits = control_de<QComboBox>(v, lista);
        nits->setFocus();
        QTRY_COMPARE(nits->count(), 1);
        nits->setCurrentIndex(0);
        emit nits->activated(0);
        atiende_eventos();
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(primer_texto_cortado(grid), QString());
    }

private slots:
    void initTestCase()
    {
        fuente_previa = QApplication::font();
        QFont grande = fuente_previa;
        grande.setPixelSize(17);
        QApplication::setFont(grande);
    }
    void cleanupTestCase() { QApplication::setFont(fuente_previa); }
    void init()
    {
        e = std::make_unique<EntornoPrincipal>();
        e->agrega_agente(kNitLargo, QStringLiteral("Agente con el nombre más largo que cabe en la lista"));
        e->agrega_sujeto(kSujeto, kNitLargo, QStringLiteral("Empleado de nombre largo"), QStringLiteral("2010-01-01"));
    }
    void cleanup()
    {
        for (const auto& caja : e->mensajes.inesperadas())
            QFAIL(qPrintable(QStringLiteral("Caja inesperada: ") + caja.texto));
        delete v.data();
        e.reset();
    }

    // The three catalogues list a NIT and a name at opening.
    void catalogos_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("ventana");
        QTest::newRow("agentes") << "AgenteRetenedor" << "FrmAgente";
        QTest::newRow("empleados") << "SujetoRetencion" << "FrmAsalariado";
        QTest::newRow("proveedores") << "Proveedores" << "FrmProveedor";
    }
    void catalogos()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        e->sql_principal(QStringLiteral("INSERT INTO proveedor (nit_proveedor, nombre_proveedor, nit_agente) VALUES (?, ?, ?)"),
                         {kSujeto, QStringLiteral("Proveedor de nombre largo"), kNitLargo});
        e->periodo_anual(2010, kNitLargo);
        e->arranca();
        QTableWidget* grid = abre(qPrintable(item), qPrintable(ventana), "Consulta");
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(primer_texto_cortado(grid), QString());
    }

    void expatronos()
    {
        e->sql_anio(QStringLiteral("10"),
                    QStringLiteral("INSERT INTO expatrono (nitagente, nitsujeto, nitexpatrono, nombreexpatrono, rentaneta, retencion, "
                                   "fechadesde, fechahasta) VALUES (?, ?, ?, 'Patrono anterior', 123456789.25, 98765432.5, "
                                   "'2010-01-01', '2010-01-31')"),
                    {kNitLargo, kSujeto, kNitLargo});
        e->periodo_anual(2010, kNitLargo);
        e->arranca();
        consulta_en("Expatronos", "FrmAgregaExpatronos", "Generales", "CmbNitConsulta");
    }

    // The general-regime certificates: the agent's and the supplier's NIT side by side.
    void constancias_de_proveedores()
    {
        e->sql_principal(QStringLiteral("INSERT INTO proveedor (nit_proveedor, nombre_proveedor, nit_agente) VALUES (?, 'Uno', ?)"),
                         {kSujeto, kNitLargo});
        e->sql_anio(QStringLiteral("10"),
                    QStringLiteral("INSERT INTO retencion_mercantil (nit_agente, mes, anio, nit_proveedor, correlativo_utilizado, "
                                   "actividad, concepto, tarifa, monto, impuesto, fecha_constancia) "
                                   "VALUES (?, 9, 2010, ?, 123456789, 2, 4, 5, 123456789.5, 6172839.48, '2010-09-30')"),
                    {kNitLargo, kSujeto});
        e->periodo_mensual(2010, 9, kNitLargo);
        e->arranca();
        consulta_en("constanciaReten", "FrmRetencionIPF", "lengueta", "CmbNitProveedorConsulta");
    }

    // The employees' certificates, listed at opening.
    void constancias_de_asalariados()
    {
        e->sql_anio(QStringLiteral("10"),
                    QStringLiteral("INSERT INTO retencion_asalariado (nit_agente, nit_sujeto, correlativo_utilizado, renta_imponible, "
                                   "credito_por_iva, VALOR_CONSTANCIA, fecha_constancia) "
                                   "VALUES (?, ?, 123456789, 123456789.25, 12345678.5, 9876543.75, '2010-12-31')"),
                    {kNitLargo, kSujeto});
        e->periodo_anual(2010, kNitLargo);
        e->arranca();
        QTableWidget* grid = abre("cu8a", "FrmImprimeConstAsalariado", "grid");
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(primer_texto_cortado(grid), QString());
    }

    // The ranges: headings wider than their numbers, the last one above all. A wider range
    // saved while the window is open widens the grid rather than hiding its last column.
    void rangos()
    {
        e->sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                        "VALUES (1, 9, '2010-01-01-A', '2010-02-01', 1, 'A', ?)"),
                         {kNitLargo});
        e->periodo_mensual(2010, 6, kNitLargo);
        e->arranca();
        QTableWidget* grid = abre("RangosConstancias", "FrmCorrelativoConstancia", "grid");
        QVERIFY(grid);
        QCOMPARE(primer_texto_cortado(grid), QString());

        const std::pair<const char*, const char*> campos[] = {
            {"TxtDe", "100000000"}, {"TxtA", "999999999"}, {"no_res", "20100105ABCD1234"}, {"fecha", "05012010"}};
        for (const auto& [nombre, texto] : campos) {
            auto* caja = control_de<QLineEdit>(v, nombre);
            caja->setFocus();
            QTRY_VERIFY(caja->hasFocus());
            caja->setCursorPosition(0);
            QTest::keyClicks(caja, QString::fromLatin1(texto));
        }
        QTest::mouseClick(control_de<QPushButton>(v, "Acepta"), Qt::LeftButton);
        QCOMPARE(e->mensajes.textos(), QStringList{"Correlativos almacenados con éxito"});
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(primer_texto_cortado(grid), QString());
        control_de<QTabWidget>(v, "SSTab1")->setCurrentIndex(1);
        QTRY_VERIFY(grid->isVisible());
        QTRY_VERIFY(grid->horizontalHeader()->length() <= grid->viewport()->width());
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
    }

    // The load's error log: the line numbers and the messages.
    void errores_de_carga()
    {
        const QString log = e->carpeta() + QStringLiteral("/carga.log");
        QFile archivo(log);
        QVERIFY(archivo.open(QIODevice::WriteOnly));
        archivo.write(QStringLiteral("Línea #123456: El NIT del empleado %1 no existe en el catálogo de empleados del agente %1\r\n")
                          .arg(kNitLargo)
                          .toLatin1());
        archivo.close();
        auto* duenio = new QWidget;
        v = duenio;
        auto* visor = new VeErrores(log, duenio);
        auto* grid = control_de<QTableWidget>(visor, "grid");
        QCOMPARE(grid->rowCount(), 1);
        // A description wider than the screen wraps inside its row: every line of it shows.
        grid->grab();
        const int c = grid->columnCount() - 1;
        const int margenes = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        const QString texto = grid->item(0, c)->text();
        const QRect necesita = grid->fontMetrics().boundingRect(QRect(0, 0, grid->columnWidth(c) - margenes, 100000),
                                                               Qt::TextWordWrap, texto);
        QVERIFY(grid->wordWrap());
        QVERIFY2(grid->rowHeight(0) >= necesita.height(), qPrintable(QStringLiteral("%1 < %2").arg(grid->rowHeight(0)).arg(necesita.height())));
        // The line number stands beside the first line of its description, both at the top of their cells.
        QCOMPARE(Qt::Alignment(grid->item(0, 0)->textAlignment()), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(Qt::Alignment(grid->item(0, c)->textAlignment()), Qt::AlignLeft | Qt::AlignTop);
        delete visor;
    }
};

QTEST_MAIN(PruebaColumnasGrid)
#include "test_columnas_grid.moc"
