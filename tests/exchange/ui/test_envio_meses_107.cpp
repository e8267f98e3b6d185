#include "reconciliation/MesesDeclaracion.h"
#include "tests/printing/Plantillas.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QtTest>

// Form 107 stored through its window, a month then missing from the file and typed again, so that
// the save writes it after the others: the submission file still lists the months January to
// December.

namespace {

const QString kAgente = QStringLiteral("124");
const QString kYY = QStringLiteral("10");

// One month typed in the form-107 window and kept with "GRABAR MES".
void teclea_mes(const MundoVentana& m, const QString& mes, const QStringList& valores)
{
    auto* lista = m.lista("cmb_mes");
    lista->setEditText(QString());
    teclea_y_sale(lista, mes);
    const char* cajas[] = {"Casilla8", "Casilla9", "Casilla10", "Casilla11", "Casilla12", "Casilla13"};
    for (int i = 0; i < 6; ++i) {
        m.teclea(cajas[i], valores.value(i));
        atiende_eventos();
    }
    m.pulsa("GrabaMes");
}

} // namespace

class PruebaEnvioMeses107 : public QObject {
    Q_OBJECT
private slots:
    void meses_en_orden_del_calendario();
};

void PruebaEnvioMeses107::meses_en_orden_del_calendario()
{
    // Two windows: the world names none and opens each by its name.
    MundoVentana m(QString(), QDate(2011, 3, 5));
    EntornoPrincipal& e = m.e;
    e.agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
    e.inserta(kYY, filas::conciliacion(kAgente, 5).con({{"suma_renta_neta", 90000}, {"suma_renta_imp", 40000}, {"suma_impuesto_det", 3500},
                                                         {"suma_credito_iva", 400}, {"suma_impuesto_suj", 3100}, {"suma_por_patrono", 2700},
                                                         {"suma_por_otros", 50}, {"suma_retenido_per", 2750}, {"suma_no_retenido", 350},
                                                         {"suma_retenido_exceso", 0}, {"cantidad_constancias", 2},
                                                         {"valor_constancias", 999.75}, {"suma_constancias", 999.75},
                                                         {"total_por_patrono", 3699.75}, {"total_retenido_per", 3749.75},
                                                         {"no_formulario", 5001}}));
    e.periodo_anual(2010, kAgente);
    QVERIFY(copia_plantilla(e.carpeta(), QStringLiteral("f1079.rpt")));
    e.arranca();

    // The first declaration: month m paid 1000 m and withheld m elsewhere.
    QVERIFY(m.abre(QStringLiteral("form107"), QStringLiteral("FrmGenera107")));
    for (int mes = 1; mes <= 12; ++mes)
        meses_declaracion().meses_nuevos[mes - 1] = {QStringLiteral("105-%1").arg(mes), QString::number(1000 * mes), QString::number(mes),
                                                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString()};
    e.reportes.corridas.clear();
    m.pulsa("Preview");
    QCOMPARE(e.reportes.corridas.size(), 1);
    m.pulsa("Grabar");
    QCOMPARE(e.mensajes.textos(), QStringList{QStringLiteral("La información fue guardada con éxito")});
    e.mensajes.olvida();

    // March goes missing from the file; the user types it again and saves over the form.
    e.sql_anio(kYY, QStringLiteral("DELETE FROM DETALLE_DECLARACION_ANUAL WHERE mes = 'Marzo'"));
    teclea_mes(m, QStringLiteral("Marzo"), {QStringLiteral("1053"), QStringLiteral("3000.25"), QStringLiteral("3"), QStringLiteral("0"),
                                           QStringLiteral("0"), QStringLiteral("0")});
    m.pulsa("Preview");
    QCOMPARE(e.reportes.corridas.size(), 2);
    const QString numero = e.reportes.corridas.last().trabajo.valores().value(QStringLiteral("CORRELATIVO"));
    e.mensajes.responde(Respuesta::Aceptar);
    m.pulsa("Grabar");
    QCOMPARE(e.mensajes.textos(), (QStringList{QStringLiteral("La declaración ya existe, desea reemplazar los datos?"),
                                               QStringLiteral("La información fue actualizada con éxito")}));
    e.mensajes.olvida();
    // The save wrote March after December.
    QCOMPARE(e.consulta_anio(kYY, QStringLiteral("SELECT group_concat(mes) AS meses FROM (SELECT mes FROM DETALLE_DECLARACION_ANUAL ORDER BY rowid)")).campo(QStringLiteral("meses")).toString(),
             QStringLiteral("Enero,Febrero,Abril,Mayo,Junio,Julio,Agosto,Septiembre,Octubre,Noviembre,Diciembre,Marzo"));
    cierra_ventana(QStringLiteral("FrmGenera107"));

    // The submission file of the stored form.
    const QString destino = e.carpeta() + QStringLiteral("/envios");
    QVERIFY(QDir().mkpath(destino));
    QVERIFY(m.abre(QStringLiteral("generaXML"), QStringLiteral("FrmGeneraXML")));
    e.dialogos.responde_carpeta(destino);
    m.pulsa("cmd_dir");
    auto* f107 = m.c<QRadioButton>("Op_1079");
    QTest::mouseClick(f107, Qt::LeftButton, {}, QPoint(6, f107->height() / 2));
    atiende_eventos();
    QVERIFY(f107->isChecked());
    m.pulsa("Generar");
    QCOMPARE(e.mensajes.textos().size(), 1);
    QVERIFY(e.mensajes.textos().first().startsWith(QStringLiteral("Proceso finalizado, el archivo fue generado con éxito")));
    cierra_ventana(QStringLiteral("FrmGeneraXML"));

    // Seven cells a month, January to December, then the form's own cells 90 to 106.
    QByteArray esperado = "<DATA>\r\n";
    int celda = 6;
    auto agrega = [&](const QByteArray& valor) {
        esperado += "<CASILLA ID=\"" + QByteArray::number(celda++) + "\">" + valor + "</CASILLA>\r\n";
    };
    for (int mes = 1; mes <= 12; ++mes) {
        if (mes == 3) {
            for (const char* v : {"1053", "3000.25", "3", "0", "0", "0", "2997.25"})
                agrega(v);
            continue;
        }
        agrega("105-" + QByteArray::number(mes));
        agrega(QByteArray::number(1000 * mes));
        agrega(QByteArray::number(mes));
        agrega("0");
        agrega("0");
        agrega("0");
        agrega(QByteArray::number(999 * mes));
    }
    QCOMPARE(celda, 90);
    // Totals A to F (78000.25 and 77922.25 kept whole), the form-108 values, and the declaration's
    // sum 50 + 77922 + 350 - 90000 + 2750 - 999.75 + 2 = -9925.75, kept whole; no box 30 or 31.
    for (const char* v : {"78000", "78", "0", "0", "0", "77922", "50", "77922", "350", "90000", "2750", "999.75", "2", "-9926", "", "", ""})
        agrega(v);
    esperado += "</DATA>\r\n";
    QFile tzi(destino + QStringLiteral("/124/Enero-Diciembre2010/FiletoZip.tzi"));
    QVERIFY(tzi.open(QIODevice::ReadOnly));
    QCOMPARE(tzi.readAll(), esperado);
    QVERIFY(QFileInfo::exists(destino + QStringLiteral("/124/Enero-Diciembre2010/DQX-124-1078-Enero-Diciembre2010-") + numero
                              + QStringLiteral(".zip")));
}

QTEST_MAIN(PruebaEnvioMeses107)
#include "test_envio_meses_107.moc"
