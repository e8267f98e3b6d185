#include "shell/ui/CajaNombreEditable.h"
#include "tests/support/ui/MundoVentana.h"
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <functional>

namespace {

const QString kAgente = QStringLiteral("1234560");
const QString kSujeto = QStringLiteral("5550009");
const QString kExpatrono = QStringLiteral("19");
const QString kNombreAgente = QStringLiteral("Ávila y Asociados, Consultores Tributarios de Centroamérica, S.A.");
const QString kNombreSujeto = QStringLiteral("Ángela María de los Ríos Castañeda de Peñalonzo Gutiérrez");
const QString kNombreProveedor = QStringLiteral("Éxito Comercial, Importadora de Artículos Ópticos y Cámaras, S.A.");
const QString kNombreExpatrono = QStringLiteral("Óscar Núñez e Hijos, Constructora e Inmobiliaria de Occidente, S.A.");

enum class Periodo { Anual, Mensual };

// A window with a person's or a firm's name in a box other than the agent's header: its menu
// item, its name, the box, the period it needs, whether the user types the name there, how the
// user gets the name into the box and what that does, and the name.
struct NombreEnVentana {
    const char* item;
    const char* ventana;
    const char* caja;
    Periodo periodo;
    bool editable;
    const char* como;
    std::function<void(MundoVentana&)> carga;
    const QString& nombre;
};

// Chooses the NIT from the window's list, as a click on it does (its list filled on entering it).
void elige_nit(MundoVentana& m, const char* lista, const QString& nit)
{
    da_foco(m.lista(lista));
    QVERIFY(elige_de_lista(m.lista(lista), nit));
}

// Clicks the first row of the window's list grid of that name, twice for a double click.
void pulsa_fila(MundoVentana& m, const char* grid, bool doble)
{
    auto* g = m.c<QTableWidget>(grid);
    QCOMPARE(g->rowCount(), 1);
    const QPoint celda = g->visualItemRect(g->item(0, 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celda);
    if (doble)
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celda);
}

const NombreEnVentana kNombres[] = {
    {"AgenteRetenedor", "FrmAgente", "TxtApe", Periodo::Anual, true, "elegido de la lista",
     [](MundoVentana& m) { elige_nit(m, "Nit", kAgente); }, kNombreAgente},
    {"SujetoRetencion", "FrmAsalariado", "txt_Nombre", Periodo::Anual, true, "tomado del grid",
     [](MundoVentana& m) { pulsa_fila(m, "Consulta", false); }, kNombreSujeto},
    // Leaving the NIT puts the user in the name's box, which the record then fills.
    {"SujetoRetencion", "FrmAsalariado", "txt_Nombre", Periodo::Anual, true, "NIT tecleado",
     [](MundoVentana& m) { teclea_y_sale(m.lista("Nit"), kSujeto); }, kNombreSujeto},
    {"Proveedores", "FrmProveedor", "txtnombre", Periodo::Mensual, true, "elegido de la lista",
     [](MundoVentana& m) { elige_nit(m, "Nit", kSujeto); }, kNombreProveedor},
    {"Expatronos", "FrmAgregaExpatronos", "txtNombre", Periodo::Anual, true, "tomado del grid",
     [](MundoVentana& m) {
         m.c<QTabWidget>("Generales")->setCurrentIndex(1);
         elige_nit(m, "CmbNitConsulta", kSujeto);
         pulsa_fila(m, "grid", true);
     },
     kNombreExpatrono},
    // Found by the NIT the user types, and given again as the NIT is chosen.
    {"constanciaReten", "FrmRetencionIPF", "TxtNombreProveedor", Periodo::Mensual, false, "NIT tecleado",
     [](MundoVentana& m) { teclea_y_sale(m.lista("CmbNitProveedor"), kSujeto); }, kNombreProveedor},
    // The print window's boxes are never shown; they hold the names the print takes.
    {"declaracionpatrono", "FrmImprimeDeclaracion", "txt_nombre", Periodo::Anual, false, "NIT tecleado",
     [](MundoVentana& m) { teclea_y_sale(m.lista("txt_nit"), kSujeto); }, kNombreSujeto},
    {"declaracionpatrono", "FrmImprimeDeclaracion", "Patrono1", Periodo::Anual, false, "al abrir", [](MundoVentana&) {},
     kNombreAgente},
};

// The agent, its employee (who is also one of its suppliers) with a former employer, and the
// period the window needs.
void prepara(MundoVentana& m, Periodo periodo)
{
    m.e.agrega_agente(kAgente, kNombreAgente);
    m.e.agrega_sujeto(kSujeto, kAgente, kNombreSujeto, QStringLiteral("2010-01-01"));
    m.e.inserta(filas::proveedor(kSujeto, kAgente, kNombreProveedor));
    m.e.inserta(QStringLiteral("10"), filas::expatrono(kAgente, kSujeto, kExpatrono).con("nombreexpatrono", kNombreExpatrono));
    m.e.arranca();
    if (periodo == Periodo::Anual)
        m.e.periodo_anual(2010, kAgente);
    else
        m.e.periodo_mensual(2010, 3, kAgente);
}

// The box's cursor stands at the name's start, so that the box shows it from there; while the
// user is elsewhere the box shows the name from its first characters on (a name wider than the
// box cut at its end); the whole name is its tooltip.
void se_lee_desde_su_inicio(CajaNombreEditable* caja, const QString& nombre)
{
    caja->grab();  // laid out and painted as the user sees it
    QCOMPARE(caja->text(), nombre);
    QCOMPARE(caja->toolTip(), nombre);
    QCOMPARE(caja->cursorPosition(), 0);
    const QString mostrado = caja->texto_mostrado();
    QVERIFY2(mostrado.startsWith(nombre.left(5)), qPrintable(mostrado));
    QVERIFY2(mostrado == nombre || (mostrado.endsWith(QChar(0x2026)) && nombre.startsWith(mostrado.chopped(1))),
             qPrintable(mostrado));
}

} // namespace

// The names the program puts in the boxes of the working windows besides the agent's header,
// as the user finds them: from their start, whole in the tooltip; a typed one again so once the
// user leaves it.
class PruebaNombresDesdeSuInicio : public QObject {
    Q_OBJECT

private slots:
    void el_nombre_se_lee_desde_su_inicio_data()
    {
        QTest::addColumn<int>("caso");
        for (int i = 0; i < int(std::size(kNombres)); ++i)
            QTest::addRow("%s %s, %s", kNombres[i].ventana, kNombres[i].caja, kNombres[i].como) << i;
    }
    void el_nombre_se_lee_desde_su_inicio()
    {
        QFETCH(int, caso);
        const NombreEnVentana& n = kNombres[caso];
        MundoVentana m;
        prepara(m, n.periodo);
        QVERIFY(m.abre(QString::fromLatin1(n.item), QString::fromLatin1(n.ventana)));
        n.carga(m);
        if (QTest::currentTestFailed())
            return;
        atiende_eventos();
        auto* caja = qobject_cast<CajaNombreEditable*>(m.caja(n.caja));
        QVERIFY2(caja, "the name is not in a name box");
        QCOMPARE(caja->isReadOnly(), !n.editable);
        se_lee_desde_su_inicio(caja, n.nombre);
        guarda_captura(m.w, QStringLiteral("%1_%2").arg(QString::fromLatin1(n.ventana), QString::fromLatin1(n.caja)));

        if (n.editable) {
            // The user adds to the name's end and leaves the box.
            da_foco(caja);
            QTest::keyClick(caja, Qt::Key_End);
            QTest::keyClicks(caja, QStringLiteral(" y Cia"));
            QCOMPARE(caja->cursorPosition(), n.nombre.size() + 6);  // typing keeps the cursor where it types
            QTest::keyClick(caja, Qt::Key_Tab);
            QTRY_VERIFY(!caja->hasFocus());
            atiende_eventos();
            se_lee_desde_su_inicio(caja, n.nombre + QStringLiteral(" y Cia"));
        }
        QVERIFY(m.e.mensajes.cajas().isEmpty());
    }
};

QTEST_MAIN(PruebaNombresDesdeSuInicio)
#include "test_nombres_desde_su_inicio.moc"
