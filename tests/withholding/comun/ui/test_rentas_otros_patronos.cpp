#include "tests/withholding/comun/ui/MundoDeclaracion.h"
#include <QApplication>
#include <QtTest>

// Leaving an other employer's net income in the three declaration windows: each refusal and
// each request in the window's own words, row by row, the focus where the window sends it.

using namespace declaraciones;

namespace {

const QString kArticulo33 =
    QStringLiteral("Esta Renta no puede ser mayor a la reportada por el declarante\nRefierase al Artículo 33 del Reglamento del ISR");
const QString kDatosPatrono = QStringLiteral("Debe ingresar los datos del patrono (NIT, Nombre)");

// The boxes of an other employer's row.
const char* const kNombres[] = {"Casilla23", "Casilla26", "Casilla29"};
const char* const kNits[] = {"Casilla22", "Casilla25", "Casilla28"};
const char* const kRentas[] = {"casilla24", "casilla27", "casilla30"};

// What a window shows once the income is left: the boxes told, the box with the focus and the
// income's box.
struct Esperado {
    QStringList mensajes;
    QString foco;
    QString queda;
};

// The row, what the user has typed in it before its income, the income typed, and what the
// projection's window and the other two show.
struct Caso {
    const char* nombre_caso;
    int fila;
    const char* nombre;
    const char* nit;
    const char* renta;
    bool sin_renta_propia;  // the declarant's own income emptied first
    Esperado proyectada;
    Esperado otras;
};

const Caso kCasos[] = {
    {"sobre el limite", 1, "", "", "90000", false, {{kArticulo33}, "casilla27", ""}, {{kArticulo33}, "casilla27", ""}},
    {"no es un numero", 2, "", "", "5x", false, {{"Solo debes de ingresar números"}, "casilla30", "5x"},
     {{"Solo se deben ingresar valores númericos"}, "casilla30", "5x"}},
    {"ni numero ni bajo el limite", 0, "", "", "90000x", false, {{"Solo debe ingresar números"}, "casilla24", "90000x"},
     {{kArticulo33}, "casilla24", ""}},
    {"primera fila sin patrono", 0, "", "", "5000", false, {{"Debes de ingresar el nombre del patrono y el NIT"}, "Casilla23", "5000"},
     {{kDatosPatrono}, "Casilla22", "5000"}},
    {"segunda fila sin nombre", 1, "", "19", "5000", false, {{"Debe ingresar el nombre del patrono y su NIT"}, "Casilla26", "5000"},
     {{kDatosPatrono}, "Casilla25", "5000"}},
    {"tercera fila sin nit", 2, "Otra", "", "5000", false, {{"Debes de ingresar el nombre del patrono y su NIT"}, "Casilla28", "5000"},
     {{kDatosPatrono}, "Casilla28", "5000"}},
    {"tercera fila sin patrono", 2, "", "", "5000", false, {{"Debes de ingresar el nombre del patrono y su NIT"}, "Casilla28", "5000"},
     {{kDatosPatrono}, "Casilla28", "5000"}},
    {"primera fila sin renta propia", 0, "Otra", "19", "0", true, {{"Debe ingresar una renta neta"}, "casilla21", "0"},
     {{"Se debe de ingresar una renta neta"}, "casilla21", "0"}},
    {"tercera fila sin patrono ni renta propia", 2, "", "", "0", true,
     {{"Debes de ingresar el nombre del patrono y su NIT"}, "Casilla28", "0"},
     {{"Se debe ingresar una renta neta", kDatosPatrono}, "Casilla28", "0"}},
    {"segunda fila completa", 1, "Otra", "19", "5000", false, {{}, "Casilla29", "5000"}, {{}, "Casilla29", "5000"}},
};

} // namespace

class PruebaRentasOtrosPatronos : public QObject {
    Q_OBJECT

private slots:
    void cada_fila_dice_lo_suyo_data()
    {
        columnas_de_ventana();
        QTest::addColumn<int>("caso");
        for (const VentanaDeclaracion& v : kVentanas)
            for (int i = 0; i < int(std::size(kCasos)); ++i)
                fila_de_ventana(v, kCasos[i].nombre_caso) << i;
    }
    void cada_fila_dice_lo_suyo()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, tabla);
        QFETCH(int, caso);
        const Caso& c = kCasos[caso];
        const Esperado& esperado = tabla == QLatin1String("proyectada") ? c.proyectada : c.otras;
        MundoDeclaracion m(tabla != QLatin1String("proyectada"));
        QVERIFY(m.abre(item, ventana));
        m.elige(ventana);
        if (*c.nombre)
            m.teclea(kNombres[c.fila], QString::fromUtf8(c.nombre));
        if (*c.nit)
            m.teclea(kNits[c.fila], QString::fromUtf8(c.nit));
        if (c.sin_renta_propia)
            m.teclea("casilla21", QString());
        atiende_eventos();
        QCOMPARE(m.e.mensajes.textos(), QStringList());

        QLineEdit* renta = m.caja(kRentas[c.fila]);
        m.teclea(kRentas[c.fila], QString::fromUtf8(c.renta));
        QTRY_COMPARE(m.e.mensajes.textos(), esperado.mensajes);
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), esperado.foco);
        QCOMPARE(renta->text(), esperado.queda);
        // The update leaves a refused number of the third row selected but for its last digit.
        if (c.fila == 2 && QString::fromUtf8(c.renta) == QLatin1String("5x"))
            QCOMPARE(renta->selectedText(), ventana == QLatin1String("FrmActualizada") ? QStringLiteral("5") : QString());
        // An accepted income counts in the total, computed again.
        if (esperado.mensajes.isEmpty())
            QTRY_COMPARE(m.caja("Casilla31")->text().trimmed(), QStringLiteral("85000"));
    }
};

QTEST_MAIN(PruebaRentasOtrosPatronos)
#include "test_rentas_otros_patronos.moc"
