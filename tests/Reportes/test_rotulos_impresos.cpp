#include "certificates/CAnexoConstancia.h"
#include "certificates/CImprimeConstAsalariado.h"
#include "certificates/CImprimeConstancia.h"
#include "certificates/CRetencionIPF.h"
#include "platform/TrabajoReporte.h"
#include "platform/ui/DocumentoReporte.h"
#include "printing/CImprimeDeclaracion.h"
#include "printing/CImprimeResumen.h"
#include "reconciliation/CGenera107.h"
#include "reconciliation/CGenera108.h"
#include "tests/printing/Plantillas.h"
#include "tests/support/EntornoPrueba.h"
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QtTest>
#include <functional>
#include <memory>

// No fixed text of a printed report (a heading, a caption, a label cell) breaks inside a word,
// on A4 or on Letter, with each template filled from data as long as real data gets, and laid
// out on the pages as printing lays it out.

namespace {

const QString kAgente = QStringLiteral("1234560");
const QString kNombreAgente = QStringLiteral("Distribuidora Quetzal, Sociedad Anónima de Capital Variable");
const QString kSujeto = QStringLiteral("5550009");
const QString kProveedor = QStringLiteral("7654321K");
const QString kYY = QStringLiteral("10");
// Every amount as wide as an agent's yearly figures print: "Q1,234,567.89".
constexpr double kMonto = 1234567.89;
const QString kMontoTexto = QStringLiteral("1234567.89");
const QString kNumero = QStringLiteral("1234567");

// Other employers and former employers of the employee, named as firms name themselves.
struct Patrono {
    const char* nit;
    const char* nombre;
};
const Patrono kOtrosPatronos[] = {{"98765432", "Comercializadora Internacional de Productos Agrícolas, Sociedad Anónima"},
                                  {"45678912", "Servicios Técnicos y Profesionales de Centroamérica, S.A."},
                                  {"32165498", "Asociación de Cooperativas de Ahorro y Crédito del Altiplano"}};
const Patrono kExpatronos[] = {{"74185296", "Constructora e Inmobiliaria Los Volcanes, Sociedad Anónima"},
                               {"85296374", "Hospital y Sanatorio Nuestra Señora de Guadalupe"},
                               {"96325874", "Transportes Refrigerados del Pacífico, S.A."}};

// The amount columns of the three declarations, and those of each one.
const QStringList kMontosDeclaracion{"renta_neta",        "total_renta_neta", "deduccion_personal",  "deduccion_cuotas",
                                     "primas_seguros",    "cuotas_pensiones", "otras_deducciones",   "otros_gastos",
                                     "total_deducciones", "renta_imponible",  "impuesto_anual_pagar"};
const QStringList kMontosProyectada{"credito_estimado_iva", "impuesto_anual_retencion", "retencion_mensaul"};
const QStringList kMontosActualizada{"gastos_medicos", "credito_estimado_iva", "impuesto_anual_retencion", "retencion_mensual"};
const QStringList kMontosDefinitiva{"gastos_medicos",       "credito_por_iva", "impuesto_anual_definitivo",
                                    "menos_otros_creditos", "subtotal",        "menos_retenciones_practicadas",
                                    "impuesto_a_retener",   "impuesto_retenido_exceso"};

void declaracion(EntornoPrueba& e, Fila fila, const QStringList& propias, const char* estado)
{
    for (const QString& columna : kMontosDeclaracion + propias)
        fila.con(columna, kMonto);
    e.inserta(kYY, fila);
    for (const Patrono& p : kOtrosPatronos)
        e.inserta(kYY, filas::otro_patrono_proye(kSujeto, kAgente, QString::fromLatin1(estado))
                           .con({{"nit_otro_patrono", QString::fromLatin1(p.nit)}, {"renta_neta", kMonto}}));
}

// The agent; its employee with a whole address (a municipality of the longest names), the
// employee's three declarations with their other and former employers and a withholding in
// March; a supplier, and the agent's certificates of March 2010, one of each concept.
void puebla(EntornoPrueba& e)
{
    e.agrega_agente(kAgente, kNombreAgente);
    e.inserta(filas::sujeto(kSujeto, kAgente, QStringLiteral("María Fernanda de los Ángeles Gutiérrez Castañeda"))
                  .con({{"calle_sujeto", QStringLiteral("Avenida Las Américas y Boulevard Los Próceres")},
                        {"casa_sujeto", QStringLiteral("12-30")},
                        {"apto_sujeto", QStringLiteral("Apartamento 1504-B")},
                        {"zona_sujeto", 10},
                        {"colonia_sujeto", QStringLiteral("Residenciales Jardines de San Cristóbal")},
                        {"municipio_sujeto", 6},
                        {"depto_sujeto", 14},
                        {"telefonos_sujeto", QStringLiteral("2222-3333 / 5555-6666")},
                        {"fax_sujeto", QStringLiteral("2222-4444")},
                        {"postal_sujeto", QStringLiteral("01010")},
                        {"email_sujeto", QStringLiteral("maria.gutierrez@distribuidoraquetzal.com.gt")}}));
    for (const Patrono& p : kOtrosPatronos)
        e.inserta(filas::otro_patrono(QString::fromLatin1(p.nit), QString::fromUtf8(p.nombre)));
    e.inserta(filas::proveedor(kProveedor, kAgente,
                               QStringLiteral("Consultores Asociados en Ingeniería Ambiental y Geotécnica, Sociedad Anónima")));
    e.periodo_anual(2010, kAgente);
    declaracion(e, filas::proyectada(kSujeto, kAgente), kMontosProyectada, "P");
    declaracion(e, filas::actualizada(kSujeto, kAgente), kMontosActualizada, "A");
    declaracion(e, filas::definitiva(kSujeto, kAgente), kMontosDefinitiva, "D");
    for (const Patrono& p : kExpatronos)
        e.inserta(kYY, filas::expatrono(kAgente, kSujeto, QString::fromLatin1(p.nit))
                           .con({{"nombreexpatrono", QString::fromUtf8(p.nombre)}, {"rentaneta", kMonto}, {"retencion", kMonto}}));
    e.inserta(kYY, filas::retencion_mes(kAgente, kSujeto, 3, kMonto));
    for (int concepto = 1; concepto <= 10; ++concepto)
        e.inserta(kYY, filas::retencion_mercantil(kAgente, kProveedor)
                           .con({{"mes", 3},
                                 {"correlativo_utilizado", 1234560 + concepto},
                                 {"actividad", concepto <= 3 ? 1 : concepto <= 8 ? 2 : 3},
                                 {"concepto", concepto},
                                 {"tarifa", concepto >= 9 ? 10.0 : 5.0},
                                 {"monto", kMonto},
                                 {"impuesto", kMonto},
                                 {"fecha_constancia", QStringLiteral("2010-03-31")}}));
}

TrabajoReporte declaracion_impresa(const char* tipo)
{
    TrabajoReporte r;
    imprime_declaracion(kSujeto, kYY, QString::fromLatin1(tipo), QStringLiteral("Del 01/01/2010 al 31/12/2010"),
                        carga_datos_sujeto(kSujeto), kNombreAgente, r);
    return r;
}

TrabajoReporte constancia_ipf()
{
    FilaConstanciaIPF c;
    c.nit_agente = kAgente;
    c.mes = 3;
    c.anio = 2010;
    c.nit_proveedor = kProveedor;
    c.correlativo = 1234567;
    c.actividad = 2;
    c.concepto = 4;
    c.tarifa = 5;
    c.monto = kMonto;
    c.impuesto = kMonto;
    c.fecha = QDate(2010, 3, 31);
    TrabajoReporte r;
    prepara_constancia_ipf(r, c, fila_constancia(c).textos, kAgente, kNombreAgente);
    return r;
}

TrabajoReporte constancia_asalariado()
{
    const ConstanciaAsalariado c{kAgente, kSujeto, 1234567, kMonto, kMonto, kMonto, QDate(2010, 12, 31)};
    TrabajoReporte r;
    prepara_constancia_asalariado(r, fila_constancia_asalariado(c).textos, c.fecha, kAgente, kNombreAgente);
    return r;
}

TrabajoReporte anexo()
{
    TrabajoReporte r;
    prepara_anexo(r, false, kYY, kAgente, 3, 2010, kNombreAgente, kNumero);
    return r;
}

TrabajoReporte resumen()
{
    TrabajoReporte r;
    imprime_resumen(r, PedidoResumen{kAgente, kNombreAgente, QStringLiteral("Marzo"), QStringLiteral("3"), QStringLiteral(" 2010")});
    return r;
}

FilaConciliacion fila_conciliacion(const QString& nit)
{
    FilaConciliacion f{nit};
    for (double* monto : {&f.renta_neta, &f.renta_imp, &f.impuesto_det, &f.credito_iva, &f.impuesto_suj, &f.por_patrono,
                          &f.por_otros, &f.retenido_per, &f.no_retenido, &f.retenido_exceso})
        *monto = kMonto;
    return f;
}

TrabajoReporte formulario_108()
{
    ReporteConciliacion d{kAgente, kNombreAgente, kYY, QStringLiteral("12"), kMontoTexto, kMontoTexto, kNumero, {}, {kMonto, kMonto}};
    for (const Patrono& p : kExpatronos)
        d.conciliacion.filas << fila_conciliacion(QString::fromLatin1(p.nit));
    d.conciliacion.sumas = fila_conciliacion(QString());
    TrabajoReporte r;
    prepara_reporte_108(r, d);
    return r;
}

TrabajoReporte formulario_107()
{
    Formulario107 f;
    f.correlativo = kNumero;
    f.nit = kAgente;
    f.nombre = kNombreAgente;
    f.anio = QStringLiteral("2010");
    f.casilla30 = kNumero;
    f.casilla31 = kMontoTexto;
    for (auto& mes : f.meses)
        mes = DetalleMes{QStringLiteral("1234567890"), kMontoTexto, kMontoTexto, kMontoTexto, kMontoTexto, kMontoTexto, kMontoTexto};
    for (QString* casilla : {&f.casilla22, &f.casilla24, &f.casilla25, &f.casilla26, &f.casilla27, &f.casilla28})
        *casilla = kMontoTexto;
    TrabajoReporte r;
    llena_formulario_107(r, f);
    return r;
}

// Each template the program prints, with the job that fills it.
struct PlantillaImpresa {
    const char* nombre;
    const char* plantilla;
    std::function<TrabajoReporte()> trabajo;
};
const PlantillaImpresa kPlantillas[] = {
    {"declaracion proyectada", "f1109.rpt", [] { return declaracion_impresa("Proyectada"); }},
    {"declaracion actualizada", "f1109.rpt", [] { return declaracion_impresa("Actualizada"); }},
    {"declaracion definitiva", "f1109.rpt", [] { return declaracion_impresa("Definitiva"); }},
    {"constancia regimen general", "f1068.rpt", constancia_ipf},
    {"constancia asalariado", "f1068A.rpt", constancia_asalariado},
    {"formulario 108", "f1088.rpt", formulario_108},
    {"formulario 107", "f1079.rpt", formulario_107},
    {"anexo", "Anexo.rpt", anexo},
    {"resumen", "ResumenISR.rpt", resumen},
};

// Every value the job hands its template, as the page shows it (blanks run together).
QStringList valores_de(const TrabajoReporte& t)
{
    QStringList valores = t.valores().values();
    for (int i = 0; i <= 10; ++i)
        valores << t.texto(i);
    for (const QList<QVariantMap>& lista : t.listas())
        for (const QVariantMap& fila : lista)
            for (const QVariant& valor : fila)
                valores << valor.toString();
    for (QString& v : valores)
        v = v.simplified();
    valores.removeAll(QString());
    return valores;
}

// The report as QTextDocument::print lays out a document without a page size of its own: on
// the device, a page the size of the device's page within its margins, the text 2 cm inside it
// (a margin given in the screen's dots, which the layout scales to the device's).
std::unique_ptr<QTextDocument> documento_impreso(const QString& html, QPagedPaintDevice& dispositivo)
{
    std::unique_ptr<QTextDocument> documento = documento_reporte(html);
    documento->documentLayout()->setPaintDevice(&dispositivo);
    const int margen = int((2 / 2.54) * qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchX()));
    QTextFrameFormat formato = documento->rootFrame()->frameFormat();
    formato.setLeftMargin(margen);
    formato.setRightMargin(margen);
    formato.setTopMargin(margen);
    formato.setBottomMargin(margen);
    documento->rootFrame()->setFrameFormat(formato);
    documento->setPageSize(QSizeF(dispositivo.width(), dispositivo.height()));
    return documento;
}

// Whether the place between the characters `corte` - 1 and `corte` of a block's text falls
// inside one of the values the job filled in.
bool dentro_de_un_valor(const QString& texto, int corte, const QStringList& valores)
{
    for (const QString& valor : valores)
        for (int i = texto.indexOf(valor); i >= 0 && i < corte; i = texto.indexOf(valor, i + 1))
            if (corte < i + valor.size())
                return true;
    return false;
}

// The words of the template's own text that a line of the laid-out document ends inside
// ("Departament|o"): the line's last character and the next line's first are both letters or
// digits. A word cut inside one of the job's values (a NIT wider than its column) is the data's,
// not the template's, and is left out.
QStringList rotulos_partidos(const QTextDocument& documento, const QStringList& valores)
{
    QStringList partidos;
    documento.documentLayout()->documentSize();  // the whole document laid out
    for (QTextBlock bloque = documento.begin(); bloque.isValid(); bloque = bloque.next()) {
        const QTextLayout* lineas = bloque.layout();
        const QString texto = bloque.text();
        for (int i = 0; i + 1 < lineas->lineCount(); ++i) {
            const QTextLine linea = lineas->lineAt(i);
            const int ultimo = linea.textStart() + linea.textLength() - 1;
            const int siguiente = lineas->lineAt(i + 1).textStart();
            if (ultimo < 0 || siguiente >= texto.size() || !texto.at(ultimo).isLetterOrNumber()
                || !texto.at(siguiente).isLetterOrNumber() || dentro_de_un_valor(texto, siguiente, valores))
                continue;
            int desde = ultimo, hasta = siguiente;
            while (desde > 0 && texto.at(desde - 1).isLetterOrNumber())
                --desde;
            while (hasta + 1 < texto.size() && texto.at(hasta + 1).isLetterOrNumber())
                ++hasta;
            partidos << texto.mid(desde, ultimo + 1 - desde) + QLatin1Char('|') + texto.mid(siguiente, hasta + 1 - siguiente);
        }
    }
    return partidos;
}

// Keeps the pages as a PDF in $CORVALIN_CAPTURAS when that names a folder, to look at by eye.
void guarda_pdf(const QString& html, const QPageLayout& pagina, const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("CORVALIN_CAPTURAS");
    if (carpeta.isEmpty() || !QDir(carpeta).exists())
        return;
    QPdfWriter pdf(QDir(carpeta).filePath(nombre + QStringLiteral(".pdf")));
    pdf.setPageLayout(pagina);
    documento_reporte(html)->print(&pdf);
}

} // namespace

class PruebaRotulosImpresos : public QObject {
    Q_OBJECT

private slots:
    void ningun_rotulo_se_parte_dentro_de_una_palabra_data()
    {
        QTest::addColumn<int>("plantilla");
        QTest::addColumn<int>("papel");
        for (int i = 0; i < int(std::size(kPlantillas)); ++i)
            for (const auto& [papel, nombre] : {std::pair{QPageSize::A4, "A4"}, std::pair{QPageSize::Letter, "carta"}})
                QTest::addRow("%s, %s", kPlantillas[i].nombre, nombre) << i << int(papel);
    }
    void ningun_rotulo_se_parte_dentro_de_una_palabra()
    {
        QFETCH(int, plantilla);
        QFETCH(int, papel);
        const PlantillaImpresa& p = kPlantillas[plantilla];
        EntornoPrueba entorno;
        QVERIFY(copia_plantilla(entorno.carpeta(), QString::fromLatin1(p.plantilla)));
        entorno.carpeta_bd();  // every database file in place, as the reports that name theirs need
        puebla(entorno);
        const TrabajoReporte trabajo = p.trabajo();
        QString error;
        const QString html = trabajo.html(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(entorno.mensajes.cajas().isEmpty());

        QBuffer paginas;
        paginas.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&paginas);
        pdf.setPageLayout(pagina_reporte(html, QPageSize::PageSizeId(papel)));
        const QStringList partidos = rotulos_partidos(*documento_impreso(html, pdf), valores_de(trabajo));
        guarda_pdf(html, pdf.pageLayout(), QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY2(partidos.isEmpty(), qPrintable(partidos.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(PruebaRotulosImpresos)
#include "test_rotulos_impresos.moc"
