/*
 * Checks, for each catalogue in kCatalogos, that focus passing through the department box leaves a
 * stored row's department and municipality as they were. The data function crosses each catalogue
 * with the three Paso cases. The test opens the catalogue from its menu item, loads the stored row
 * by picking its NIT, records the department and municipality, clicks into the department box,
 * picks the same or another department for the two choosing cases, and then clicks into the phone
 * box. It then expects no messages, an emptied municipality only when the department changed, the
 * same values otherwise, and, in the click-only case, Salir closing the window without a question.
 */
#include "tests/support/ui/MundoVentana.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

// The agent and employee catalogues show a stored row's department and municipality; the user
// passing through Departamento (a click into it, then into another box) changes nothing: the
// municipality stays, nothing counts as typed, and Salir closes without a question. Choosing
// the same department again keeps the municipality; only another department empties it.

namespace {

const QString kAgente = QStringLiteral("124");
const QString kSujeto = QStringLiteral("6K");

// Object names for one catalogue: the menu item that opens it, the window, its department,
// municipality, phone and exit controls, and the stored NIT to pick. The two catalogues name the
// same controls differently, hence the table.
struct Catalogo {
    const char* item;
    const char* ventana;
    const char* depto;
    const char* muni;
    const char* telefono;
    const char* salir;
    QString nit;  // the stored row chosen from the NIT list
};

const Catalogo kCatalogos[] = {
    {"AgenteRetenedor", "FrmAgente", "CmbDepto", "CmbMunicipio", "TxtTelefono", "Command4", kAgente},
    {"SujetoRetencion", "FrmAsalariado", "cmb_depto", "cmb_muni", "txt_tel", "cmd_Salir", kSujeto},
};

enum class Paso { Clics, MismoDepartamento, OtroDepartamento };

} // namespace

// Registers Paso so QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Paso)

class PruebaPasoPorDepartamento : public QObject {
    Q_OBJECT
private slots:
    void el_municipio_guardado_se_queda_data()
    {
        QTest::addColumn<int>("catalogo");
        QTest::addColumn<Paso>("paso");
        for (int i = 0; i < int(std::size(kCatalogos)); ++i) {
            QTest::addRow("%s, clics", kCatalogos[i].ventana) << i << Paso::Clics;
            QTest::addRow("%s, el mismo departamento", kCatalogos[i].ventana) << i << Paso::MismoDepartamento;
            QTest::addRow("%s, otro departamento", kCatalogos[i].ventana) << i << Paso::OtroDepartamento;
        }
    }
    void el_municipio_guardado_se_queda()
    {
        QFETCH(int, catalogo);
        QFETCH(Paso, paso);
        const Catalogo& k = kCatalogos[catalogo];
        MundoVentana m(QString::fromLatin1(k.ventana));
        // Both catalogues need stored rows: an agent, an employee under it and a yearly period,
        // set before arranca.
        m.e.agrega_agente(kAgente);
        m.e.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-01-01"));
        m.e.periodo_anual(2010, kAgente);
        m.e.arranca();
        QVERIFY(m.abre(QString::fromLatin1(k.item)));
        QVERIFY(muestra_activa(m.w));
        QComboBox* nit = m.lista("Nit");
        da_foco(nit);
        QVERIFY(elige_de_lista(nit, k.nit));
        atiende_eventos();
        QComboBox* depto = m.lista(k.depto);
        QComboBox* muni = m.lista(k.muni);
        const QString departamento = depto->currentText();
        const QString municipio = muni->currentText();
        QVERIFY(!departamento.isEmpty());
        QVERIFY(!municipio.isEmpty());
        // Loading the row may have recorded messages; clearing them leaves the later checks to the
        // pass through Departamento alone.
        m.e.mensajes.olvida();

        QTest::mouseClick(depto->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(depto->hasFocus());
        if (paso == Paso::MismoDepartamento) {
            QVERIFY(elige_de_lista(depto, departamento));
        } else if (paso == Paso::OtroDepartamento) {
            QVERIFY(depto->count() > 1);
            // Picks item 0 unless that is the current department, then item 1, so the choice
            // always differs; for example if the department sits at index 0, item 1 is chosen.
            QVERIFY(elige_de_lista(depto, depto->itemText(depto->findText(departamento) == 0 ? 1 : 0)));
        }
        QTest::mouseClick(m.caja(k.telefono), Qt::LeftButton);
        QTRY_VERIFY(m.caja(k.telefono)->hasFocus());
        // Lets the handlers that run on leaving the department box finish before the checks.
        atiende_eventos();

        QCOMPARE(m.e.mensajes.textos(), QStringList());
        if (paso == Paso::OtroDepartamento) {
            QCOMPARE(muni->currentText(), QString());
            return;
        }
        QCOMPARE(depto->currentText(), departamento);
        QCOMPARE(muni->currentText(), municipio);
        if (paso == Paso::Clics) {
            // Nothing typed: Salir closes at once.
            const QPointer<QWidget> ventana = m.w;
            m.pulsa(k.salir);
            QCOMPARE(m.e.mensajes.textos(), QStringList());
            QTRY_VERIFY(!ventana || !ventana->isVisible());
        }
    }
};

QTEST_MAIN(PruebaPasoPorDepartamento)
#include "test_paso_por_departamento.moc"
