/*
 * Tests for building the electronic submission files of forms 107 and 108 and the monthly annex.
 * prepara_envio picks the NIT and period folder, the base name and the form number into `estado`.
 * genera_archivo_envio then works from that state and writes four files: the data block
 * (FiletoZip.tzi), its zlib packing (FileZip.cry), the one-line XML envelope (FileXML.dta) that
 * carries the packing in base64, and a zip of the last two. The Envio fixture stores agents, forms
 * and names in a test environment with a fixed date and clock, and records each call of the wait
 * callback. The tests check the bytes of every file, the cell numbers, the texts that cannot go
 * into ISO-8859-1, and failures that must show one box and leave the folder's earlier files as
 * they were.
 */
#include "exchange/CGeneraXML.h"
#include "platform/Empaquetado.h"
#include "platform/ErrorBD.h"
#include "shell/Busquedas.h"
#include "shell/Periodos.h"
#include "shell/TextoLatin1.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/FallasDisco.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <zip.h>
#include <zlib.h>

namespace {

// NIT of the agent under test; it also names the agent's folder under `destino` and a part of the
// base name, as in "124/Marzo2011/".
const QString kAgente = QStringLiteral("124");
const QString kDireccion = QStringLiteral("5a. Avenida 10-20 Zona 10 Colonia Centro");

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// content rather than failing here.
QByteArray lee(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Used to overwrite database files with bytes that are not a database; a failed ASSERT stops only
// this helper, and the calling test goes on.
void escribe(const QString& ruta, const QByteArray& datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// The file as the writer must leave it: each line in ISO-8859-1, ended by CR LF.
QByteArray texto_archivo(const QStringList& lineas)
{
    QByteArray b;
    for (const QString& l : lineas)
        b += linea_latin1(l).value();
    return b;
}

// zlib uncompress needs the full output size in advance, so a 1 MiB buffer (1 << 20 = 1,048,576
// bytes) is used; a packed block that fails to inflate or is bigger gives the marker text, which
// never equals an expected block.
QByteArray infla(const QByteArray& empaquetado)
{
    QByteArray salida(1 << 20, Qt::Uninitialized);
    // In: the buffer's capacity; out: the number of bytes uncompress wrote, used by the truncate
    // below.
    uLongf largo = static_cast<uLongf>(salida.size());
    if (uncompress(reinterpret_cast<Bytef*>(salida.data()), &largo, reinterpret_cast<const Bytef*>(empaquetado.constData()),
                   static_cast<uLong>(empaquetado.size())) != Z_OK)
        return "(no se pudo desempaquetar)";
    salida.truncate(static_cast<qsizetype>(largo));
    return salida;
}

// Every member of a zip archive by name.
QMap<QString, QByteArray> miembros_zip(const QString& ruta)
{
    // Reads with libzip; an archive that cannot be opened gives an empty map, so a missing final
    // file shows up as no members.
    QMap<QString, QByteArray> miembros;
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &error);
    if (!z)
        return miembros;
    // QMap keeps names sorted, so keys() are alphabetical: "FileXML.dta" comes before
    // "FileZip.cry" because 'X' sorts before 'Z'.
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        // Sized from the stored uncompressed size; zip_fread inflates the member into it.
        QByteArray datos(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, datos.data(), st.size);
        zip_fclose(f);
        miembros.insert(QString::fromUtf8(st.name), datos);
    }
    // zip_discard closes the archive without writing anything back, which is all a read-only open
    // needs.
    zip_discard(z);
    return miembros;
}

// For example casilla(6, "6K") gives <CASILLA ID="6">6K</CASILLA>.
QString casilla(int id, const QString& valor) { return QStringLiteral("<CASILLA ID=\"%1\">%2</CASILLA>").arg(id).arg(valor); }

// One month row of form 107 and the seven cells it gives.
QVariantList mes_107(int i)
{
    // Values in the column order of the INSERT in guarda_107: agent, form 501, period 1, month as
    // text, form 105 number, then COL_A to COL_F with COL_E null.
    return {kAgente, 501, 1, QString::number(i), QStringLiteral("105-%1").arg(i), 1000 * i, 0.5, 2500.0, 1234.50, QVariant(), -i};
}
QStringList celdas_mes_107(int i)
{
    // The writer drops trailing zeros and writes null as empty: for i = 2 the cells are 105-2,
    // 2000, 0.5, 2500, 1234.5, "", -2.
    return {QStringLiteral("105-%1").arg(i), QString::number(1000 * i), "0.5", "2500", "1234.5", "", QString::number(-i)};
}

// The totals of the stored form 107 and their cells 90 to 106: a null number of declaration and
// fine give empty cells.
const QStringList kTotales107{"1", "2", "3", "4", "5", "6", "2500", "7", "1234.5", "0", "10.25", "-3.5", "0", "9", "", "", "100"};

// The employees of form 108 in stored order: a name that ISO-8859-1 holds by an equivalent, one
// it holds as it is, and an employee who is not in the catalogue.
struct Empleado {
    const char* nit;
    const char* nombre;  // nullptr: not in the catalogue
    // The name as the cell must carry it: the first name's typographic apostrophe becomes a plain
    // one, and an employee not in the catalogue gives an empty name.
    const char* en_archivo;
};
// Order matters: guarda_108(n) takes the first n entries, and each employee fills 12 cells from 6
// (NIT, name, ten values), so names fall in cells 7, 19 and 31.
const Empleado kEmpleados[] = {
    {"6K", "Lucía O’Connor", "Lucía O'Connor"},
    {"7", "José Niño", "José Niño"},
    {"8", nullptr, ""},
};
// Matches the detail row of guarda_108 in column order: 1234.50 becomes "1234.5" and the null
// CREDITO_IVA becomes an empty cell.
const QStringList kValores108{"90000", "1234.5", "0", "", "10", "20", "0", "30.25", "0", "-1"};

// The certificates of the annex: a withholdee whose name holds quotes, which a cell written as it
// is carries, and one removed from the catalogue.
const QStringList kCertificados[] = {
    {"15", "35", "Ferretería O'Brien \"La Cía\" S.A.", "1", "2", "5", "4000"},
    {"16", "99", "", "3", "9", "10", "1234.5"},
};

// Fixture shared by most tests: each test stores data, calls prepara to fill `estado`, then
// genera, which reads that state and the database again.
class Envio : public ::testing::Test {
protected:
    // The fixed date gives the FECPRE day 05/03/2011 in every envelope.
    EntornoPrueba entorno{QDate(2011, 3, 5)};
    // Ends with a slash; prepara creates the NIT and period subfolders below it, and several tests
    // require it to stay empty on failure.
    QString destino;
    EstadoEnvio estado;
    // Agent NIT, name, one-line address and two period texts: dates for the annual period, month
    // name and year for the monthly one.
    DatosEnvio datos;
    // One entry per call of the wait callback; a generation that got as far as the wait records
    // true and then false, so {true, false} shows the wait was also ended.
    QList<bool> esperas;

    void SetUp() override
    {
        // With the fixed date this gives FECPRE 05/03/2011 14:07:09.
        entorno.reloj.fija_hora(QTime(14, 7, 9));
        destino = entorno.carpeta() + QStringLiteral("/destino/");
        ASSERT_TRUE(QDir().mkpath(destino));
        entorno.agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
        // These columns make direccion_agente() return "5a. Avenida 10-20 Zona 10 Colonia Centro",
        // the address the envelope tests expect.
        entorno.sql_principal(QStringLiteral("UPDATE agente_retenedor SET calle_agente = '5a. Avenida', casa_agente = '10-20', zona_agente = 10, "
                                             "colonia_agente = 'Centro' WHERE nit_agente = ?"),
                              {kAgente});
    }

    void anual()
    {
        entorno.periodo_anual(2010, kAgente);
        // Setting the period also resets `datos`, so a test that changes the agent afterwards must
        // refresh them, as cambia_agente does.
        datos = {kAgente, QStringLiteral("Patrono Uno"), direccion_agente(), QStringLiteral("01/01/2010"), QStringLiteral("31/12/2010")};
    }
    void mensual(int anio, int mes)
    {
        entorno.periodo_mensual(anio, mes, kAgente);
        datos = {kAgente, QStringLiteral("Patrono Uno"), direccion_agente(), nombre_mes(mes), QString::number(anio)};
    }
    // The year file for inserts follows the kind of period set: an empty periodo_actual takes the
    // monthly period's year, as mensual leaves it.
    QString yy() const { return entorno.contexto.estado.periodo_actual.isEmpty() ? anio_periodo_mensual() : anio_periodo_anual(); }

    void guarda_107(int meses)
    {
        // Form 501 with its totals; the null declaration number and fine are stored as null so
        // that they give the two empty cells of kTotales107.
        entorno.inserta(yy(), filas::declaracion_anual(kAgente).con(
                                  {{"no_formulario", 501}, {"total_a", 1}, {"total_b", 2}, {"total_c", 3}, {"total_d", 4}, {"total_e", 5},
                                   {"total_f", 6}, {"impuesto_retencion", 2500}, {"retencion_del_periodo", 7}, {"retenciones_practicadas", 1234.50},
                                   {"retenido_empleados", 10.25}, {"devoluciones", -3.5}, {"suma_impuesto_sujeto", 9},
                                   {"no_declaracion", QVariant()}, {"multa", QVariant()}, {"total_pagar", 100}}));
        // Months 1 to `meses` give 7 cells each from cell 6; with 12 months they fill cells 6 to
        // 89 just before the totals at 90.
        for (int i = 1; i <= meses; ++i)
            entorno.sql_anio(yy(), QStringLiteral("INSERT INTO DETALLE_DECLARACION_ANUAL (nit_agente, no_formulario, periodo, "
                                                  "mes, numero_form105, COL_A, COL_B, COL_C, COL_D, COL_E, COL_F) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), mes_107(i));
        // Another agent's months are not this form's.
        entorno.inserta(yy(), filas::detalle_declaracion_anual(QStringLiteral("999"), QStringLiteral("1"))
                                  .con({{"no_formulario", 501}, {"numero_form105", QStringLiteral("x")}, {"COL_A", 1}, {"COL_B", 1},
                                        {"COL_C", 1}, {"COL_D", 1}, {"COL_E", 1}, {"COL_F", 1}}));
    }
    void guarda_108(int empleados)
    {
        // Header with form number 77, which becomes the envelope's NUMERO and the last part of the
        // base name.
        entorno.sql_anio(yy(), QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, no_formulario) VALUES (?, 1, 77)"), {kAgente});
        for (int i = 0; i < empleados; ++i) {
            const Empleado& e = kEmpleados[i];
            // Only catalogued employees get a name; the third one (NIT 8) stays out, so its name
            // cell is empty unless a test registers it.
            if (e.nombre)
                entorno.agrega_sujeto(QString::fromUtf8(e.nit), kAgente, QString::fromUtf8(e.nombre), QStringLiteral("2009-01-01"));
            entorno.sql_anio(yy(), QStringLiteral("INSERT INTO detalle_conciliacion_anual (nit_agente, periodo, NIT_SUJETO, "
                                                  "RENTA_NETA, RENTA_IMP, IMPUESTO_DET, CREDITO_IVA, IMPUESTO_SUJ, POR_PATRONO, "
                                                  "POR_OTROS, RETENIDO_PER, NO_RETENIDO, RETENIDO_EXCESO, CORRELATIVO) "
                                                  "VALUES (?, 1, ?, 90000, 1234.50, 0, NULL, 10, 20, 0, 30.25, 0, -1, 77)"),
                             {kAgente, QString::fromUtf8(e.nit)});
        }
        // The same employee under another form number is not this form's.
        entorno.sql_anio(yy(), QStringLiteral("INSERT INTO detalle_conciliacion_anual (nit_agente, periodo, NIT_SUJETO, "
                                              "RENTA_NETA, RENTA_IMP, IMPUESTO_DET, CREDITO_IVA, IMPUESTO_SUJ, POR_PATRONO, POR_OTROS, "
                                              "RETENIDO_PER, NO_RETENIDO, RETENIDO_EXCESO, CORRELATIVO) "
                                              "VALUES (?, 2, '6K', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 78)"), {kAgente});
    }
    // Stores the March 2011 annex (form 88), the first `certificados` of kCertificados, and
    // distractors from another agent and month.
    void guarda_anexo(int certificados)
    {
        // The same withholdee NIT in another agent's catalogue, listed first.
        entorno.inserta(filas::proveedor(QStringLiteral("35"), QStringLiteral("999"), QStringLiteral("De otro agente")));
        entorno.inserta(filas::proveedor(QStringLiteral("35"), kAgente, kCertificados[0][2]));
        // Totals and form 88 of the March master; 88 ends up in the base name, as in
        // "DQX-124-1219-Marzo-2011-88".
        entorno.inserta(yy(), filas::maestro_anexo(kAgente, 2011, 3).con({{"TOTAL_BASE", 5234.5}, {"TOTAL_IMPUESTO", 323.45}, {"NO_FORMULARIO", 88}}));
        for (int i = 0; i < certificados; ++i) {
            const QStringList& c = kCertificados[i];
            entorno.inserta(yy(), filas::detalle_anexo(kAgente, 2011, 3)
                                      .con({{"NIT_PROVEEDOR", c[1]}, {"ACTIVIDAD", c[3].toInt()}, {"CONCEPTO", c[4].toInt()},
                                            {"TARIFA", c[5].toDouble()}, {"BASE", c[6].toDouble()}, {"CORRELATIVO", c[0].toInt()},
                                            {"NO_FORMULARIO", 88}}));
        }
        // A February certificate of form 87 that must stay out of the March block.
        entorno.inserta(yy(), filas::detalle_anexo(kAgente, 2011, 2)
                                  .con({{"NIT_PROVEEDOR", QStringLiteral("35")}, {"BASE", 1}, {"CORRELATIVO", 14}, {"NO_FORMULARIO", 87}}));
    }

    // Mode 2 for a monthly period and 1 for the annual one, as PreparaAnualYMensual then reads
    // back from estado.modo.
    int prepara(FormularioEnvio forma)
    {
        const qint16 modo = entorno.contexto.estado.periodo_actual.isEmpty() ? 2 : 1;
        return prepara_envio(forma, modo, destino, datos, carpeta_periodo_anual(), estado);
    }
    bool genera()
    {
        // The callback appends each wait flag, so tests can check the wait was turned on and then
        // off even when generation fails.
        return genera_archivo_envio(datos, estado, [this](bool en_espera) { esperas << en_espera; });
    }
    // The annex of March 2011 generated once, then given a certificate more, so that every file
    // of the next set differs from the one in the period folder (which `anteriores` receives).
    void anexo_generado_y_cambiado(QMap<QString, QByteArray>* anteriores = nullptr)
    {
        // Leaves a complete set of four files in the period folder, then a stored annex that would
        // give different files on the next generation.
        mensual(2011, 3);
        guarda_anexo(1);
        ASSERT_EQ(prepara(FormularioEnvio::Anexo), kEnvioPreparado);
        ASSERT_TRUE(genera());
        if (anteriores) {
            *anteriores = contenido_carpeta();
            ASSERT_EQ(anteriores->size(), 4);
        }
        // The same values as kCertificados[1] (NIT 99, activity 3, concept 9, rate 10, base
        // 1234.5, number 16), so the next block equals lineas_esperadas for two certificates.
        entorno.sql_anio("11", QStringLiteral("INSERT INTO detalle_anexo (nit_agente, mes, anio, NIT_PROVEEDOR, ACTIVIDAD, CONCEPTO, "
                                              "TARIFA, BASE, IMPUESTO, CORRELATIVO, NO_FORMULARIO) "
                                              "VALUES (?, 3, 2011, '99', 3, 9, 10, 1234.5, 0, 16, 88)"), {kAgente});
    }
    QString archivo(const QString& nombre) const { return estado.carpeta_envio + nombre; }
    // For the annex of March 2011 this is "DQX-124-1219-Marzo-2011-88.zip" in the period folder.
    QString final_() const { return archivo(estado.nombre_envio + QStringLiteral(".zip")); }
    // The box of a generation that stopped at the file `nombre` of the period folder.
    QString falla_envio(const QString& nombre, const QString& motivo) const
    {
        // The text a failure names, built from the period folder, the file that could not be
        // written and the reason.
        return "No se pudo generar el archivo para envío electrónico en " + estado.carpeta_envio + "\nNo se pudo escribir el archivo " +
               archivo(nombre) + "\nMotivo: " + motivo + ".\nLos archivos que había en la carpeta quedaron como estaban.";
    }
    // Every entry of the period folder, hidden ones included, with its content.
    QMap<QString, QByteArray> contenido_carpeta() const
    {
        QMap<QString, QByteArray> c;
        // Hidden entries are included so that a leftover temporary or journal file would make a
        // comparison with the earlier contents fail.
        for (const QString& n : QDir(estado.carpeta_envio).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            c.insert(n, lee(archivo(n)));
        return c;
    }
};

// ---- The data block, byte for byte, with the packing and the final archive around it.

struct CasoBloque {
    const char* nombre;
    FormularioEnvio forma;
    int filas;
};

// Cells are numbered from 6. Form 107 gives 7 per month, then its totals always restart at 90;
// form 108 gives 12 per employee with the name in CDATA; the annex gives 7 per certificate with
// the name plain.
QStringList lineas_esperadas(const CasoBloque& c)
{
    QStringList l{"<DATA>"};
    int id = 6;
    switch (c.forma) {
    case FormularioEnvio::F107:
        for (int i = 1; i <= c.filas; ++i)
            for (const QString& v : celdas_mes_107(i))
                l << casilla(id++, v);
        // Totals start at 90 whatever the number of months: with none the block is <DATA>, cells
        // 90 to 106, </DATA>.
        id = 90;
        for (const QString& v : kTotales107)
            l << casilla(id++, v);
        break;
    case FormularioEnvio::F108:
        for (int i = 0; i < c.filas; ++i) {
            l << casilla(id++, QString::fromUtf8(kEmpleados[i].nit));
            // Form 108 names are always wrapped in CDATA, even an empty one; the annex name in
            // cell 8 carries its quotes as they are.
            l << casilla(id++, QStringLiteral("<![CDATA[") + QString::fromUtf8(kEmpleados[i].en_archivo) + QStringLiteral("]]>"));
            for (const QString& v : kValores108)
                l << casilla(id++, v);
        }
        break;
    case FormularioEnvio::Anexo:
        for (int i = 0; i < c.filas; ++i)
            for (const QString& v : kCertificados[i])
                l << casilla(id++, v);
        break;
    // No form gives just the two DATA tags.
    case FormularioEnvio::Ninguno:
        break;
    }
    return l << "</DATA>";
}

class BloqueDeDatos : public Envio, public ::testing::WithParamInterface<CasoBloque> {};

// Checks every file of one submission byte for byte, and that nothing but those four is left in
// the folder.
TEST_P(BloqueDeDatos, ArchivosDelEnvio)
{
    const CasoBloque& c = GetParam();
    switch (c.forma) {
    case FormularioEnvio::F107: anual(); guarda_107(c.filas); break;
    case FormularioEnvio::F108: anual(); guarda_108(c.filas); break;
    default: mensual(2011, 3); guarda_anexo(c.filas); break;
    }
    ASSERT_EQ(prepara(c.forma), kEnvioPreparado);
    // On failure the texts of any boxes shown are printed to explain why.
    ASSERT_TRUE(genera()) << entorno.mensajes.textos().join(" | ").toStdString();
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
    EXPECT_EQ(esperas, (QList<bool>{true, false}));

    const QByteArray tzi = lee(archivo("FiletoZip.tzi"));
    EXPECT_EQ(tzi, texto_archivo(lineas_esperadas(c)));
    const QByteArray cry = lee(archivo("FileZip.cry"));
    // The packed file must inflate to exactly the data block, which also makes it a zlib stream.
    EXPECT_EQ(infla(cry), tzi);

    const QByteArray xml = lee(archivo("FileXML.dta"));
    // The envelope is a single line with CR LF only at the end.
    EXPECT_EQ(xml.count("\r\n"), 1);
    EXPECT_TRUE(xml.endsWith("</FORMULARIO>\r\n"));
    // The DATOS cell carries the packed block in base64.
    const qsizetype i = xml.indexOf("<CASILLA ID=\"DATOS\">") + 20;
    EXPECT_EQ(QByteArray::fromBase64(xml.mid(i, xml.indexOf("</CASILLA>", i) - i)), cry);

    const QMap<QString, QByteArray> miembros = miembros_zip(final_());
    // Exactly two members, in the alphabetical order miembros_zip gives.
    EXPECT_EQ(miembros.keys(), (QStringList{"FileXML.dta", "FileZip.cry"}));
    EXPECT_EQ(miembros.value("FileXML.dta"), xml);
    EXPECT_EQ(miembros.value("FileZip.cry"), cry);
    // Nothing but the four files is left in the folder.
    const QStringList hay = QDir(estado.carpeta_envio).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // A set, since the order of entryList is not what is being checked.
    EXPECT_EQ(QSet<QString>(hay.begin(), hay.end()),
              (QSet<QString>{estado.nombre_envio + ".zip", "FileXML.dta", "FileZip.cry", "FiletoZip.tzi"}));
}

// Each form is tried with no rows, one row and a larger count; twelve months fill every month cell
// of form 107.
INSTANTIATE_TEST_SUITE_P(Formas, BloqueDeDatos,
                         ::testing::Values(CasoBloque{"F107SinMeses", FormularioEnvio::F107, 0}, CasoBloque{"F107UnMes", FormularioEnvio::F107, 1},
                                           CasoBloque{"F107DoceMeses", FormularioEnvio::F107, 12},
                                           CasoBloque{"F108SinEmpleados", FormularioEnvio::F108, 0},
                                           CasoBloque{"F108UnEmpleado", FormularioEnvio::F108, 1},
                                           CasoBloque{"F108TresEmpleados", FormularioEnvio::F108, 3},
                                           CasoBloque{"AnexoSinConstancias", FormularioEnvio::Anexo, 0},
                                           CasoBloque{"AnexoUnaConstancia", FormularioEnvio::Anexo, 1},
                                           CasoBloque{"AnexoDosConstancias", FormularioEnvio::Anexo, 2}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Envio, NumeracionDeLasCasillasEnLosBordes)
{
    anual();
    guarda_108(3);
    ASSERT_EQ(prepara(FormularioEnvio::F108), kEnvioPreparado);
    // lineas_datos_envio builds the block's lines from the prepared state, without generating the
    // files.
    const QStringList l = lineas_datos_envio(estado)->lineas;
    EXPECT_EQ(l.size(), 2 + 36);
    EXPECT_EQ(l[1], casilla(6, "6K"));
    EXPECT_EQ(l[14], casilla(19, "<![CDATA[José Niño]]>"));  // the second employee's name
    EXPECT_EQ(l[36], casilla(41, "-1"));
}

// The full envelope for one employee: NUMERO from form 77, the period in yyyymmdd, the CDATA name
// and address, the base64 packing, then FECPRE from the fixed clock.
TEST_F(Envio, EnvolturaCompletaConRelojFijo)
{
    anual();
    guarda_108(1);
    ASSERT_EQ(prepara(FormularioEnvio::F108), kEnvioPreparado);
    ASSERT_TRUE(genera());
    const QByteArray datos_empaquetados = lee(archivo("FileZip.cry")).toBase64();
    EXPECT_EQ(lee(archivo("FileXML.dta")),
              "<?xml version='1.0' encoding='ISO-8859-1'?><FORMULARIO NUMERO=\"77\"><SOURCE>VOVEVODUV</SOURCE><VERSION>1.0</VERSION>"
              "<CODIGO_FORMULARIO>108</CODIGO_FORMULARIO><NUMERO_VERSION>8</NUMERO_VERSION><NIT>124</NIT>"
              "<PERIODO_DESDE>20100101</PERIODO_DESDE><PERIODO_HASTA>20101231</PERIODO_HASTA><ANEXOS>0</ANEXOS>"
              "<NOMBRE><![CDATA[Patrono Uno]]></NOMBRE><DIRECCION><![CDATA[5a. Avenida 10-20 Zona 10 Colonia Centro]]></DIRECCION>"
              "<CONTADOR></CONTADOR><CASILLAS><CASILLA ID=\"DATOS\">" +
                  datos_empaquetados +
                  "</CASILLA><CASILLA ID=\"FECPRE\">05/03/2011 14:07:09</CASILLA><CASILLA ID=\"LUGPRE\">----------</CASILLA>"
                  "</CASILLAS><MONTO>0.00</MONTO></FORMULARIO>\r\n");
}

// ---- Texts outside ISO-8859-1: a sign with an equivalent is sent as it, any other character
// stops the submission.

const QString kConSignos = QStringLiteral("Zúñiga O’Connor, José “Chepe” – Ñandú €");
// kConSignos as the files must hold it, byte for byte.
const QByteArray kConSignosEnArchivo = "Z\xFA\xF1iga O'Connor, Jos\xE9 \"Chepe\" - \xD1" "and\xFA EUR";

// Adds helpers that give a form a chosen name and change the agent's columns.
class EnvioConNombres : public Envio {
protected:
    // Form 108 with its third employee, or the annex with its second supplier, named `nombre`:
    // the name's cell is 31 or 15.
    void guarda_con_nombre(FormularioEnvio forma, const QString& nombre)
    {
        // Employee NIT 8 has no catalogue row after guarda_108(3), so registering it here makes
        // `nombre` its name in cell 31.
        if (forma == FormularioEnvio::F108) {
            anual();
            guarda_108(3);
            entorno.agrega_sujeto(QStringLiteral("8"), kAgente, nombre, QStringLiteral("2009-01-01"));
        } else {
            mensual(2011, 3);
            guarda_anexo(2);
            // Supplier 99 of the second certificate has no catalogue row, so this makes `nombre`
            // its name in cell 15.
            entorno.inserta(filas::proveedor(QStringLiteral("99"), kAgente, nombre));
        }
    }
    // `datos` was filled when the period was set, so the name and address are read again;
    // otherwise the header would keep the old ones.
    void cambia_agente(const char* columna, const QString& texto)
    {
        entorno.sql_principal(QStringLiteral("UPDATE agente_retenedor SET %1 = ? WHERE nit_agente = ?").arg(QLatin1String(columna)),
                              {texto, kAgente});
        datos.nombre = busca_nombre_agente(kAgente);
        datos.direccion = direccion_agente();
    }
};

class TextoEnviado : public EnvioConNombres, public ::testing::WithParamInterface<FormularioEnvio> {};

// Typographic quotes, dashes and the euro sign are written as their plain equivalents, while
// accented letters stay as single ISO-8859-1 bytes.
TEST_P(TextoEnviado, LosSignosDeLaHojaDeCalculoVanComoSusEquivalentes)
{
    guarda_con_nombre(GetParam(), kConSignos);
    cambia_agente("nombre_agente", kConSignos);
    cambia_agente("colonia_agente", QStringLiteral("Librería “El Quijote” – O’Higgins €"));
    ASSERT_EQ(prepara(GetParam()), kEnvioPreparado);
    ASSERT_TRUE(genera()) << entorno.mensajes.textos().join(" | ").toStdString();

    const QByteArray tzi = lee(archivo("FiletoZip.tzi"));
    const QByteArray celda = GetParam() == FormularioEnvio::F108 ? "<CASILLA ID=\"31\"><![CDATA[" + kConSignosEnArchivo + "]]></CASILLA>\r\n"
                                                                 : "<CASILLA ID=\"15\">" + kConSignosEnArchivo + "</CASILLA>\r\n";
    EXPECT_TRUE(tzi.contains(celda)) << tzi.toStdString();
    // No '?' anywhere shows no character was replaced by a question mark in the conversion.
    EXPECT_FALSE(tzi.contains('?'));
    EXPECT_EQ(infla(lee(archivo("FileZip.cry"))), tzi);
    const QByteArray xml = lee(archivo("FileXML.dta"));
    EXPECT_TRUE(xml.contains("<NOMBRE><![CDATA[" + kConSignosEnArchivo + "]]></NOMBRE><DIRECCION><![CDATA[5a. Avenida 10-20 Zona 10 "
                             "Colonia Librer\xED" "a \"El Quijote\" - O'Higgins EUR]]></DIRECCION>"))
        << xml.toStdString();
    EXPECT_EQ(miembros_zip(final_()).value("FileXML.dta"), xml);
}

// The test runs for form 108 (CDATA name) and for the annex (plain name).
INSTANTIATE_TEST_SUITE_P(Formas, TextoEnviado, ::testing::Values(FormularioEnvio::F108, FormularioEnvio::Anexo),
                         [](const auto& info) { return info.param == FormularioEnvio::F108 ? "F108" : "Anexo"; });

// A text that cannot be sent, where it stands, and how the box names it.
struct CasoNoEnviable {
    const char* nombre;
    FormularioEnvio forma;
    // A column of agente_retenedor that gets the text; when null the name of employee 8 or
    // supplier 99 gets it.
    const char* columna;  // the agent's column that holds it; nullptr: the row's name
    const char* texto;
    // When true, nothing is generated before the failing one, so the destination must stay empty.
    bool primera;  // no submission was made before
    const char* razon;
};

// gtest prints a failing parameter through this, so it shows the case's name instead of raw bytes.
void PrintTo(const CasoNoEnviable& c, std::ostream* os) { *os << c.nombre; }

// The box of a generation stopped by texts that cannot be sent.
QString caja_no_enviable(const QString& carpeta, const QString& razon)
{
    // The box for texts that cannot be sent: the folder, then the text built by the code, then the
    // line saying the folder's files were left as they were.
    return "No se pudo generar el archivo para envío electrónico en " + carpeta + "\n" + razon +
           "\nLos archivos que había en la carpeta quedaron como estaban.";
}

class NoEnviable : public EnvioConNombres, public ::testing::WithParamInterface<CasoNoEnviable> {};

// A text that cannot be sent must stop generation with one critical box, before anything in the
// folder is changed.
TEST_P(NoEnviable, DetieneLaGeneracionSinTocarLoAnterior)
{
    const CasoNoEnviable& c = GetParam();
    const QString texto = QString::fromUtf8(c.texto);
    const bool en_la_fila = !c.columna;
    // The bad name is stored from the start only for a first submission in the row; otherwise a
    // name that can be sent lets a good set be made first.
    guarda_con_nombre(c.forma, c.primera && en_la_fila ? texto : QStringLiteral("Ana O’Brien"));
    QMap<QString, QByteArray> anteriores;
    if (!c.primera) {
        ASSERT_EQ(prepara(c.forma), kEnvioPreparado);
        ASSERT_TRUE(genera());
        anteriores = contenido_carpeta();
        ASSERT_EQ(anteriores.size(), 4);
        // After a good set exists, the row's name is changed to the bad text for the second
        // generation.
        if (en_la_fila)
            entorno.sql_principal(c.forma == FormularioEnvio::F108 ? "UPDATE sujeto_retencion SET nombre_sujeto = ? WHERE nit_sujeto = '8'"
                                                                   : "UPDATE proveedor SET nombre_proveedor = ? WHERE nit_proveedor = '99'",
                                  {texto});
    }
    // For the agent's columns the bad text goes in after the good set, and `datos` are refreshed
    // so the header carries it.
    if (!en_la_fila)
        cambia_agente(c.columna, texto);
    // Preparation still succeeds; the check of the texts happens in genera.
    ASSERT_EQ(prepara(c.forma), kEnvioPreparado);
    EXPECT_FALSE(genera());
    ASSERT_EQ(entorno.mensajes.textos(), QStringList{caja_no_enviable(estado.carpeta_envio, QString::fromUtf8(c.razon))});
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Critico);
    if (c.primera)
        EXPECT_TRUE(QDir(destino).isEmpty());
    else
        EXPECT_EQ(contenido_carpeta(), anteriores);
}

// Endings of the box texts: one for a single character and one for several, kept apart so each
// case spells out its whole expected text.
#define FUERA_DEL_JUEGO ", que no puede enviarse: no es de ISO-8859-1, el juego de caracteres del envío, ni tiene equivalente en él"
#define DE_CONTROL ", que no puede enviarse: el archivo del envío no lleva caracteres de control"
#define DE_CONTROL_VARIOS ", que no pueden enviarse: el archivo del envío no lleva caracteres de control"
#define DE_MARCADO ", que no puede enviarse: ese dato va sin cambios al archivo, y el receptor no podría leerlo"
#define DE_MARCADO_VARIOS ", que no pueden enviarse: ese dato va sin cambios al archivo, y el receptor no podría leerlo"
#define CORRIJA ". Corrija ese dato y genere el archivo de nuevo."
// A control character shows as a blank in the quoted name and is named by its code only; several
// reasons in one name are joined by "; " and a last "; y".
INSTANTIATE_TEST_SUITE_P(
    Casos, NoEnviable,
    ::testing::Values(
        CasoNoEnviable{"EmpleadoConLetraChina", FormularioEnvio::F108, nullptr, "Ana 中 Pérez", false,
                       "El nombre (casilla 31) del empleado NIT 8, Ana 中 Pérez, contiene el carácter «中» (U+4E2D)" FUERA_DEL_JUEGO CORRIJA},
        CasoNoEnviable{"PrimerEnvioNoDejaCarpetas", FormularioEnvio::F108, nullptr, "Ana 中 Pérez", true,
                       "El nombre (casilla 31) del empleado NIT 8, Ana 中 Pérez, contiene el carácter «中» (U+4E2D)" FUERA_DEL_JUEGO CORRIJA},
        CasoNoEnviable{"ProveedorConEmoji", FormularioEnvio::Anexo, nullptr, "Librería 😀", false,
                       "El nombre (casilla 15) del proveedor NIT 99, Librería 😀, contiene el carácter «😀» (U+1F600)" FUERA_DEL_JUEGO CORRIJA},
        CasoNoEnviable{"DireccionConVineta", FormularioEnvio::Anexo, "colonia_agente", "Centro • Norte", false,
                       "La dirección del agente NIT 124, Patrono Uno, contiene el carácter «•» (U+2022)" FUERA_DEL_JUEGO CORRIJA},
        CasoNoEnviable{"NombreDelAgenteConDaga", FormularioEnvio::F108, "nombre_agente", "Patrono † Uno", false,
                       "El nombre del agente NIT 124, Patrono † Uno, contiene el carácter «†» (U+2020)" FUERA_DEL_JUEGO CORRIJA},
        CasoNoEnviable{"DosCaracteresSinEquivalente", FormularioEnvio::F108, nullptr, "Győző Ω", false,
                       "El nombre (casilla 31) del empleado NIT 8, Győző Ω, contiene los caracteres «ő» (U+0151) y «Ω» (U+03A9), que no "
                       "pueden enviarse: no son de ISO-8859-1, el juego de caracteres del envío, ni tienen equivalente en él" CORRIJA},
        // The name shows the control as a blank; the message names it by its number.
        CasoNoEnviable{"EmpleadoConSaltoDeLinea", FormularioEnvio::F108, nullptr, "Ana\nRuiz", false,
                       "El nombre (casilla 31) del empleado NIT 8, Ana Ruiz, contiene el carácter de control U+000A" DE_CONTROL CORRIJA},
        CasoNoEnviable{"ProveedorConControlC1", FormularioEnvio::Anexo, nullptr, "Distribuidora \u0096 Sur", false,
                       "El nombre (casilla 15) del proveedor NIT 99, Distribuidora   Sur, contiene el carácter de control U+0096" DE_CONTROL CORRIJA},
        CasoNoEnviable{"DireccionEnDosLineas", FormularioEnvio::F108, "colonia_agente", "Centro\r\nNorte", false,
                       "La dirección del agente NIT 124, Patrono Uno, contiene los caracteres de control U+000D y U+000A" DE_CONTROL_VARIOS CORRIJA},
        CasoNoEnviable{"ProveedorConSignosDeEtiqueta", FormularioEnvio::Anexo, nullptr, "Distribuidora <La Económica> Jocotenango S.A.", false,
                       "El nombre (casilla 15) del proveedor NIT 99, Distribuidora <La Económica> Jocotenango S.A., contiene los caracteres "
                       "«<» (U+003C) y «>» (U+003E)" DE_MARCADO_VARIOS CORRIJA},
        CasoNoEnviable{"ProveedorConAmpersandPrimerEnvio", FormularioEnvio::Anexo, nullptr, "Pérez & Cía", true,
                       "El nombre (casilla 15) del proveedor NIT 99, Pérez & Cía, contiene el carácter «&» (U+0026)" DE_MARCADO CORRIJA},
        CasoNoEnviable{"EmpleadoQueCierraElCdata", FormularioEnvio::F108, nullptr, "Ana ]]> Ruiz", false,
                       "El nombre (casilla 31) del empleado NIT 8, Ana ]]> Ruiz, contiene el texto «]]>», que no puede enviarse: cerraría "
                       "antes de tiempo ese dato en el archivo, y el receptor no podría leerlo" CORRIJA},
        CasoNoEnviable{"TresRazonesEnUnNombre", FormularioEnvio::Anexo, nullptr, "Ana\t中 <x>", false,
                       "El nombre (casilla 15) del proveedor NIT 99, Ana 中 <x>, contiene el carácter «中» (U+4E2D)" FUERA_DEL_JUEGO
                       "; el carácter de control U+0009" DE_CONTROL "; y los caracteres «<» (U+003C) y «>» (U+003E)" DE_MARCADO_VARIOS CORRIJA}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Form 108 wraps its names in a CDATA section, which holds the signs a plain cell cannot.
TEST_F(EnvioConNombres, ElNombreDel108LlevaLosSignosDeEtiquetaEnSuCdata)
{
    // "]]" alone does not end a CDATA section, so it stays; the expected bytes end in "]]]]>": the
    // name's "]]" followed by the closing "]]>".
    guarda_con_nombre(FormularioEnvio::F108, QStringLiteral("Ana <Bety> & Cía ]]"));
    ASSERT_EQ(prepara(FormularioEnvio::F108), kEnvioPreparado);
    ASSERT_TRUE(genera()) << entorno.mensajes.textos().join(" | ").toStdString();
    EXPECT_TRUE(lee(archivo("FiletoZip.tzi")).contains("<CASILLA ID=\"31\"><![CDATA[Ana <Bety> & C\xED" "a ]]]]></CASILLA>\r\n"));
}

// Every text that cannot be sent is named in the one box, so that one correction serves; the
// cells of form 107 are checked as the names are.
TEST_F(EnvioConNombres, UnaCajaNombraCadaDatoQueNoPuedeEnviarse)
{
    // Three bad texts in one form 108: the employee NIT 8, the employee 6K with a line break, and
    // the agent's name.
    guarda_con_nombre(FormularioEnvio::F108, QStringLiteral("Győző Ω"));
    entorno.sql_principal("UPDATE sujeto_retencion SET nombre_sujeto = ? WHERE nit_sujeto = '6K'", {QStringLiteral("Luis\nPaz")});
    cambia_agente("nombre_agente", QStringLiteral("Patrono ‰"));
    ASSERT_EQ(prepara(FormularioEnvio::F108), kEnvioPreparado);
    EXPECT_FALSE(genera());
    // The agent comes first, then employees in cell order (7, then 31); each line ends in ".\n"
    // and a single plural request to correct closes the box.
    EXPECT_EQ(entorno.mensajes.textos(),
              QStringList{caja_no_enviable(
                  estado.carpeta_envio,
                  "El nombre del agente NIT 124, Patrono ‰, contiene el carácter «‰» (U+2030)" FUERA_DEL_JUEGO ".\n"
                  "El nombre (casilla 7) del empleado NIT 6K, Luis Paz, contiene el carácter de control U+000A" DE_CONTROL ".\n"
                  "El nombre (casilla 31) del empleado NIT 8, Győző Ω, contiene los caracteres «ő» (U+0151) y «Ω» (U+03A9), que no pueden "
                  "enviarse: no son de ISO-8859-1, el juego de caracteres del envío, ni tienen equivalente en él.\n"
                  "Corrija esos datos y genere el archivo de nuevo.")});
    // The failure comes before any folder is made.
    EXPECT_TRUE(QDir(destino).isEmpty());

    // Clears the recorded boxes so the second part checks only its own.
    entorno.mensajes.olvida();
    anual();
    guarda_107(2);
    // Month 2's first cell is 6 + 7 = 13, its form 105 number, which now holds an ampersand that
    // cannot go in a plain cell.
    entorno.sql_anio(yy(), "UPDATE detalle_declaracion_anual SET numero_form105 = '105&2' WHERE mes = '2'");
    ASSERT_EQ(prepara(FormularioEnvio::F107), kEnvioPreparado);
    EXPECT_FALSE(genera());
    EXPECT_EQ(entorno.mensajes.textos(),
              QStringList{caja_no_enviable(estado.carpeta_envio,
                                           "La casilla 13 del formulario 107 contiene el carácter «&» (U+0026)" DE_MARCADO CORRIJA)});
    EXPECT_TRUE(QDir(destino).isEmpty());
}

// A box names ten texts and counts the others.
TEST(TextoNoEnviables, NombraDiezYCuentaLosDemas)
{
    // Twelve texts in cells 8, 15, ..., 85 (8 + 7 * i), each holding one character outside the
    // set.
    QList<TextoNoEnviable> textos;
    for (int i = 0; i < 12; ++i)
        textos << TextoNoEnviable{QStringLiteral("El nombre (casilla %1)").arg(8 + 7 * i), {U'中'}, {}, {}, false};
    const QStringList lineas = texto_no_enviables(textos).split('\n');
    // Ten named lines, one line counting the rest, and the closing request.
    ASSERT_EQ(lineas.size(), 12);
    // The tenth text has i = 9, so its cell is 8 + 7 * 9 = 71.
    EXPECT_EQ(lineas[9], "El nombre (casilla 71) contiene el carácter «中» (U+4E2D)" FUERA_DEL_JUEGO ".");
    EXPECT_EQ(lineas[10], "Otros 2 datos tienen caracteres que no pueden enviarse.");
    EXPECT_EQ(lineas[11], "Corrija esos datos y genere el archivo de nuevo.");
}

// ---- The header by form and period.

struct CasoEncabezado {
    const char* nombre;
    FormularioEnvio forma;
    const char* del;
    const char* al;
    const char* codigos;  // CODIGO_FORMULARIO and NUMERO_VERSION
    const char* periodo;  // PERIODO_DESDE and PERIODO_HASTA
};

class Encabezado : public ::testing::TestWithParam<CasoEncabezado> {};

TEST_P(Encabezado, FormaYPeriodo)
{
    const CasoEncabezado& c = GetParam();
    // Only the form kind and number are set; the header does not need the rest of the state.
    EstadoEnvio e;
    e.tipo_formulario = static_cast<qint16>(c.forma);
    e.numero_formulario = QStringLiteral("12");
    // The spaces around NIT and name are dropped in the header; an empty address gives an empty
    // CDATA section.
    const DatosEnvio d{QStringLiteral(" 124 "), QStringLiteral(" Ñandú Łtd "), QString(), QString::fromUtf8(c.del), QString::fromUtf8(c.al)};
    EXPECT_EQ(encabezado_xml(e, d), QStringLiteral("<FORMULARIO NUMERO=\"12\"><SOURCE>VOVEVODUV</SOURCE><VERSION>1.0</VERSION>") +
                                        QString::fromUtf8(c.codigos) + QStringLiteral("<NIT>124</NIT>") + QString::fromUtf8(c.periodo) +
                                        QStringLiteral("<ANEXOS>0</ANEXOS><NOMBRE><![CDATA[Ñandú Łtd]]></NOMBRE><DIRECCION><![CDATA[]]>"
                                                       "</DIRECCION><CONTADOR></CONTADOR><CASILLAS>"));
}

#define CODIGOS(c, v) "<CODIGO_FORMULARIO>" c "</CODIGO_FORMULARIO><NUMERO_VERSION>" v "</NUMERO_VERSION>"
#define PERIODO(d, h) "<PERIODO_DESDE>" d "</PERIODO_DESDE><PERIODO_HASTA>" h "</PERIODO_HASTA>"
// Annual forms take their dates as given; the annex turns a month name and year into its first and
// last day, 29 for February 2012 and 28 for February 2011. The codes are 107/8, 108/8 and 121/9.
INSTANTIATE_TEST_SUITE_P(
    Formas, Encabezado,
    ::testing::Values(CasoEncabezado{"F107", FormularioEnvio::F107, "01/01/2010", "31/12/2010", CODIGOS("107", "8"), PERIODO("20100101", "20101231")},
                      CasoEncabezado{"F108PeriodoParcial", FormularioEnvio::F108, "15/03/2010", "31/12/2010", CODIGOS("108", "8"),
                                     PERIODO("20100315", "20101231")},
                      CasoEncabezado{"AnexoMarzo", FormularioEnvio::Anexo, "Marzo", "2011", CODIGOS("121", "9"), PERIODO("20110301", "20110331")},
                      CasoEncabezado{"AnexoDiciembre", FormularioEnvio::Anexo, "Diciembre", "2010", CODIGOS("121", "9"),
                                     PERIODO("20101201", "20101231")},
                      CasoEncabezado{"AnexoFebreroBisiesto", FormularioEnvio::Anexo, "Febrero", "2012", CODIGOS("121", "9"),
                                     PERIODO("20120201", "20120229")},
                      CasoEncabezado{"AnexoFebrero", FormularioEnvio::Anexo, "Febrero", "2011", CODIGOS("121", "9"),
                                     PERIODO("20110201", "20110228")}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The footer uses a 24-hour clock with leading zeros: 21:07:09, and day 05 and month 03 keep their
// zeros.
TEST(PieXml, HoraDeVeinticuatroHorasConCeros)
{
    EXPECT_EQ(pie_xml(QDateTime(QDate(2011, 3, 5), QTime(21, 7, 9))),
              QStringLiteral("<CASILLA ID=\"FECPRE\">05/03/2011 21:07:09</CASILLA><CASILLA ID=\"LUGPRE\">----------</CASILLA></CASILLAS>"
                             "<MONTO>0.00</MONTO></FORMULARIO>"));
}

// ---- The preparation: folders, form number, base name.

TEST_F(Envio, PreparaAnualYMensual)
{
    anual();
    guarda_107(0);
    EXPECT_EQ(prepara(FormularioEnvio::F107), kEnvioPreparado);
    // The annual folder is named "Enero-Diciembre" plus the year; the monthly one, month name plus
    // year.
    EXPECT_EQ(estado.carpeta_envio, destino + "124/Enero-Diciembre2010/");
    EXPECT_TRUE(QFileInfo(estado.carpeta_envio).isDir());
    // Base name parts: a fixed prefix, the NIT, the sending code, the period and the form number.
    EXPECT_EQ(estado.nombre_envio, QStringLiteral("DQX-124-1078-Enero-Diciembre2010-501"));
    EXPECT_EQ(estado.numero_formulario, QStringLiteral("501"));
    EXPECT_EQ(estado.modo, 1);
    // Form 107 is kind 1 and the annex kind 3, matching the checks below.
    EXPECT_EQ(estado.tipo_formulario, 1);
    EXPECT_EQ(estado.codigo_envio, QStringLiteral("1078"));

    mensual(2011, 3);
    guarda_anexo(0);
    EXPECT_EQ(prepara(FormularioEnvio::Anexo), kEnvioPreparado);
    EXPECT_EQ(estado.carpeta_envio, destino + "124/Marzo2011/");
    EXPECT_TRUE(QFileInfo(estado.carpeta_envio).isDir());
    EXPECT_EQ(estado.nombre_envio, QStringLiteral("DQX-124-1219-Marzo-2011-88"));
    EXPECT_EQ(estado.mes_envio, 3);
    EXPECT_EQ(estado.modo, 2);
    EXPECT_EQ(estado.tipo_formulario, 3);
}

// Two stored headers for one year (period 1 form 77 and period 2 form 93): the name carries 77.
TEST_F(Envio, ConDosFormasGuardadasSeUsaLaPrimera)
{
    anual();
    guarda_108(0);
    entorno.sql_anio("10", QStringLiteral("INSERT INTO conciliacion_anual (nit_agente, periodo, no_formulario) VALUES (?, 2, 93)"), {kAgente});
    EXPECT_EQ(prepara(FormularioEnvio::F108), kEnvioPreparado);
    EXPECT_EQ(estado.nombre_envio, QStringLiteral("DQX-124-1088-Enero-Diciembre2010-77"));
}

TEST_F(Envio, SinFormaGuardadaNoQuedanCarpetas)
{
    anual();
    // With no stored form there is nothing to send, and no folder is left behind.
    EXPECT_EQ(prepara(FormularioEnvio::F108), kEnvioSinDatos);
    EXPECT_TRUE(QDir(destino).isEmpty());
    // The annex of another month is not this month's; the NIT's folder that was there stays.
    ASSERT_TRUE(QDir().mkpath(destino + "124"));
    mensual(2011, 4);
    guarda_anexo(1);
    EXPECT_EQ(prepara(FormularioEnvio::Anexo), kEnvioSinDatos);
    EXPECT_EQ(QDir(destino).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"124"});
    EXPECT_TRUE(QDir(destino + "124").isEmpty());
}

// A year file that cannot be read is a failure to tell, never "no stored form": the error
// reaches the window, and the destination is as it was.
TEST_F(Envio, ArchivoDelAnioIlegibleEsUnaFalla)
{
    // The year's database file is replaced with bytes that are not a database; the ErrorBD must
    // reach the caller instead of being read as no data.
    anual();
    guarda_107(0);
    escribe(entorno.carpeta_bd() + "corvalin10.mdb", "no es una base de datos");
    EXPECT_THROW(prepara(FormularioEnvio::F107), ErrorBD);
    EXPECT_TRUE(QDir(destino).isEmpty());
}

// So is a stored form whose rows cannot be read when the data block is written.
TEST_F(Envio, DetalleIlegibleEsUnaFalla)
{
    anual();
    guarda_108(1);
    ASSERT_EQ(prepara(FormularioEnvio::F108), kEnvioPreparado);
    // Renaming the detail table after preparation makes the rows unreadable only when the block is
    // written.
    entorno.sql_anio(yy(), QStringLiteral("ALTER TABLE detalle_conciliacion_anual RENAME TO detalle_apartado"));
    EXPECT_THROW(genera(), ErrorBD);
    // The wait was still ended although the generation threw.
    EXPECT_EQ(esperas, (QList<bool>{true, false}));
    EXPECT_TRUE(QDir(destino).isEmpty());
}

class NitQueNoEsCarpeta : public Envio, public ::testing::WithParamInterface<const char*> {};

// A NIT that would not be one plain folder name is refused before anything is created.
TEST_P(NitQueNoEsCarpeta, NoCreaNada)
{
    anual();
    guarda_107(0);
    datos.nit = QString::fromUtf8(GetParam());
    EXPECT_EQ(prepara(FormularioEnvio::F107), kEnvioDestinoInvalido);
    EXPECT_TRUE(QDir(destino).isEmpty());
    // Only the environment's own folders exist; nothing was created outside the destination
    // either.
    EXPECT_EQ(QDir(entorno.carpeta()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"db", "destino"}));
}

// Parent and current references, either slash, padded dots, empty and blank NITs.
INSTANTIATE_TEST_SUITE_P(Nits, NitQueNoEsCarpeta, ::testing::Values("../fuera", "12/34", "12\\34", ".", "..", " .. ", "", "   "));

TEST_F(Envio, UnaCarpetaQueLlevaFueraDelDestinoSeRechaza)
{
    anual();
    guarda_107(0);
    const QString fuera = entorno.carpeta() + "/fuera";
    ASSERT_TRUE(QDir().mkpath(fuera));
    // The NIT folder is a link to a folder outside the destination; preparation must refuse to
    // follow it.
    ASSERT_TRUE(QFile::link(fuera, destino + "124"));
    EXPECT_EQ(prepara(FormularioEnvio::F107), kEnvioDestinoInvalido);
    EXPECT_TRUE(QDir(fuera).isEmpty());
}

// ---- The agent's address.

struct CasoDireccion {
    const char* nombre;
    const char* sql;
    const char* direccion;
};

class Direccion : public Envio, public ::testing::WithParamInterface<CasoDireccion> {};

// The address is calle, casa, then "Apto. X" when there is an apartment, "Zona" and "Colonia";
// nulls become empty text with the spaces kept, and a missing agent gives "".
TEST_P(Direccion, UnaLinea)
{
    entorno.periodo_anual(2010, kAgente);
    entorno.sql_principal(QString::fromUtf8(GetParam().sql), {kAgente});
    EXPECT_EQ(direccion_agente(), QString::fromUtf8(GetParam().direccion));
}

INSTANTIATE_TEST_SUITE_P(
    Agentes, Direccion,
    ::testing::Values(CasoDireccion{"SinApartamento", "UPDATE agente_retenedor SET apto_agente = NULL WHERE nit_agente = ?", "5a. Avenida 10-20 Zona 10 Colonia Centro"},
                      CasoDireccion{"ConApartamento", "UPDATE agente_retenedor SET apto_agente = '3B' WHERE nit_agente = ?",
                                    "5a. Avenida 10-20 Apto. 3B Zona 10 Colonia Centro"},
                      CasoDireccion{"ColumnasNulas", "UPDATE agente_retenedor SET calle_agente = NULL, zona_agente = NULL WHERE nit_agente = ?",
                                    " 10-20 Zona  Colonia Centro"},
                      CasoDireccion{"SinAgente", "DELETE FROM agente_retenedor WHERE nit_agente = ?", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- Failures: the right box, and no good file lost.

TEST_F(Envio, EnvolturaOcupadaOProtegida)
{
    anual();
    guarda_107(0);
    ASSERT_EQ(prepara(FormularioEnvio::F107), kEnvioPreparado);
    // A folder with the envelope's name makes that file impossible to write; the box asks the user
    // to close it.
    ASSERT_TRUE(QDir().mkdir(archivo("FileXML.dta")));  // a name the writer cannot take over
    EXPECT_FALSE(genera());
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{"Por favor cierre el archivo para poder reescribirlo"});
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Critico);
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("PlurexISR"));
    EXPECT_FALSE(QFileInfo::exists(final_()));
    // This failure comes before the wait starts, so no call was recorded.
    EXPECT_TRUE(esperas.isEmpty());
}

TEST_F(Envio, CarpetaQueYaNoExiste)
{
    anual();
    guarda_107(0);
    ASSERT_EQ(prepara(FormularioEnvio::F107), kEnvioPreparado);
    // The folder made by preparation is gone when generation starts.
    ASSERT_TRUE(QDir(destino + "124").removeRecursively());
    EXPECT_FALSE(genera());
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{"Imposible crear el archivo, destino inválido"});
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Critico);
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("PlurexISR"));
}

TEST_F(Envio, FormaBorradaEntreLaPreparacionYLaEscrituraDejaLoAnterior)
{
    anual();
    guarda_108(1);
    ASSERT_EQ(prepara(FormularioEnvio::F108), kEnvioPreparado);
    ASSERT_TRUE(genera());
    const QByteArray xml = lee(archivo("FileXML.dta"));
    const QByteArray zip = lee(final_());
    esperas.clear();
    // Deleting the header between preparation and a second generation leaves nothing to send: an
    // information box, and the first set untouched.
    entorno.sql_anio("10", QStringLiteral("DELETE FROM conciliacion_anual"));
    EXPECT_FALSE(genera());
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{"No hay datos para generar el archivo de declaración"});
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Informacion);
    EXPECT_EQ(entorno.mensajes.cajas()[0].titulo, QStringLiteral("Corvalin"));
    EXPECT_EQ(lee(archivo("FileXML.dta")), xml);
    EXPECT_EQ(lee(final_()), zip);
    EXPECT_EQ(esperas, (QList<bool>{true, false}));
}

// Packing that fails, as a broken component would.
class FormulariosSinEmpaque : public FormulariosBD {
public:
    using FormulariosBD::FormulariosBD;
    // An empty result is the packing failure the tests use.
    QString EmpaquetaDatos(const QString&, const QString&, const QString&) override { return {}; }
};

TEST_F(Envio, SinEmpaqueNoHayExitoNiSeTocaLoAnterior)
{
    anual();
    guarda_107(1);
    ASSERT_EQ(prepara(FormularioEnvio::F107), kEnvioPreparado);
    ASSERT_TRUE(genera());
    const QByteArray xml = lee(archivo("FileXML.dta"));
    const QByteArray zip = lee(final_());
    // The context now points at this local object, which lives until the end of the test.
    FormulariosSinEmpaque roto([] { return abre_conexion(); });
    entorno.contexto.formularios = &roto;
    esperas.clear();
    // The block and packing of the first set, to compare after the failed generation.
    const QByteArray tzi = lee(archivo("FiletoZip.tzi"));
    const QByteArray cry = lee(archivo("FileZip.cry"));
    EXPECT_FALSE(genera());
    // The failure names FileZip.cry, the file whose content the packing was to give.
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{falla_envio("FileZip.cry", "no se pudieron empaquetar los datos")});
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Critico);
    EXPECT_EQ(lee(archivo("FiletoZip.tzi")), tzi);
    EXPECT_EQ(lee(archivo("FileZip.cry")), cry);
    EXPECT_EQ(lee(archivo("FileXML.dta")), xml);
    EXPECT_EQ(lee(final_()), zip);
    EXPECT_EQ(esperas, (QList<bool>{true, false}));
}

// The disk fills up once the four new files are made: the set's small journal does not fit.
class FormulariosQueLlenanElDisco : public FormulariosBD {
public:
    using FormulariosBD::FormulariosBD;
    // The base class writes the file; then a size limit of 8 bytes is set, so any later write
    // bigger than that fails.
    bool GeneraArchivo(const QString& carpeta, const QString& xml, const QString& nombre) override
    {
        const bool hecho = FormulariosBD::GeneraArchivo(carpeta, xml, nombre);
        // Held in the optional so the test can end the limit with reset().
        lleno.emplace(8);
        return hecho;
    }
    std::optional<LimiteTamano> lleno;
};

TEST_F(Envio, UnDiarioQueNoCabeNombraLaCarpetaYDejaElConjuntoAnterior)
{
    QMap<QString, QByteArray> anteriores;
    ASSERT_NO_FATAL_FAILURE(anexo_generado_y_cambiado(&anteriores));
    FormulariosQueLlenanElDisco llena([] { return abre_conexion(); });
    entorno.contexto.formularios = &llena;
    esperas.clear();
    const bool generado = genera();
    // The limit is ended before the folder is read for the checks.
    llena.lleno.reset();
    EXPECT_FALSE(generado);
    // The failure names the folder, not one of the files, since it is the set's journal that could
    // not be written.
    EXPECT_EQ(entorno.mensajes.textos(),
              QStringList{"No se pudo generar el archivo para envío electrónico en " + estado.carpeta_envio +
                          "\nNo se pudo escribir en la carpeta " + estado.carpeta_envio +
                          "\nMotivo: el archivo sobrepasa el tamaño permitido.\nLos archivos que había en la carpeta quedaron como estaban."});
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Critico);
    EXPECT_EQ(contenido_carpeta(), anteriores);
    EXPECT_EQ(esperas, (QList<bool>{true, false}));
}

TEST_F(Envio, ArchivoFinalQueNoSePuedeEscribir)
{
    mensual(2011, 3);
    guarda_anexo(2);
    ASSERT_EQ(prepara(FormularioEnvio::Anexo), kEnvioPreparado);
    // A folder with the final file's name makes that last step fail.
    ASSERT_TRUE(QDir().mkdir(final_()));
    EXPECT_FALSE(genera());
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{falla_envio(estado.nombre_envio + ".zip", "hay una carpeta con ese nombre")});
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Critico);
    // The folder that was in the way is kept.
    EXPECT_TRUE(QFileInfo(final_()).isDir());
    // Neither the new files without their archive nor anything half-made is left behind.
    EXPECT_EQ(QDir(estado.carpeta_envio).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{estado.nombre_envio + ".zip"});
}

// ---- A disk that fills up while the new set is written: the four previous files stay.

enum class PuntoDeFalla { PrimeraEscritura, MedioDelBloque, UltimoByteDelArchivoFinal };

class DiscoQueSeLlena : public Envio, public ::testing::WithParamInterface<PuntoDeFalla> {};

std::string nombre_punto(const ::testing::TestParamInfo<PuntoDeFalla>& info)
{
    // Indexed by the enum value, so the names must follow the enum's order.
    const char* nombres[] = {"PrimeraEscritura", "MedioDelBloque", "UltimoByteDelArchivoFinal"};
    return nombres[static_cast<int>(info.param)];
}

TEST_P(DiscoQueSeLlena, LosCuatroArchivosAnterioresQuedan)
{
    QMap<QString, QByteArray> anteriores;
    ASSERT_NO_FATAL_FAILURE(anexo_generado_y_cambiado(&anteriores));
    // The same set made elsewhere gives the sizes of the new files.
    EstadoEnvio ensayo = estado;
    ensayo.carpeta_envio = entorno.carpeta() + QStringLiteral("/ensayo/");
    ASSERT_TRUE(QDir().mkpath(ensayo.carpeta_envio));
    ASSERT_TRUE(genera_archivo_envio(datos, ensayo));
    auto tamano = [&](const QString& n) { return QFileInfo(ensayo.carpeta_envio + n).size(); };
    const qint64 tzi = tamano("FiletoZip.tzi"), zip = tamano(estado.nombre_envio + ".zip");
    // The final file is the biggest, so that a limit just under it stops only that one.
    ASSERT_GT(zip, std::max({tzi, tamano("FileZip.cry"), tamano("FileXML.dta")}));

    // What the folder holds while the box is up: the user may look at it then.
    struct CajasQueMiranLaCarpeta : Mensajes {
        MensajesGuion& guion;
        std::function<QStringList()> carpeta;
        QList<QStringList> vistas;
        CajasQueMiranLaCarpeta(MensajesGuion& g, std::function<QStringList()> c) : guion(g), carpeta(std::move(c)) {}
        Respuesta muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones) override
        {
            vistas << carpeta();
            return guion.muestra(texto, titulo, icono, botones);
        }
    } cajas(entorno.mensajes, [this] { return contenido_carpeta().keys(); });
    // Boxes now go through this object; it is put back below before it goes out of scope.
    entorno.contexto.mensajes = &cajas;

    const PuntoDeFalla punto = GetParam();
    esperas.clear();
    bool generado = true;
    {
        // The limit lasts only for this block: 0 bytes fails the first write, half the block size
        // fails inside FiletoZip.tzi, zip - 1 fails the final file.
        LimiteTamano limite(punto == PuntoDeFalla::PrimeraEscritura ? 0 : punto == PuntoDeFalla::MedioDelBloque ? tzi / 2 : zip - 1);
        generado = genera();
    }
    entorno.contexto.mensajes = &entorno.mensajes;
    // One box, shown only after the earlier four files were back in place.
    EXPECT_EQ(cajas.vistas, QList<QStringList>{anteriores.keys()});
    EXPECT_FALSE(generado);
    // Failing on the final archive names that archive; the other two points name the data block.
    const QString fallido = punto == PuntoDeFalla::UltimoByteDelArchivoFinal ? estado.nombre_envio + ".zip" : QStringLiteral("FiletoZip.tzi");
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{falla_envio(fallido, "el archivo sobrepasa el tamaño permitido")});
    EXPECT_EQ(entorno.mensajes.cajas()[0].icono, Icono::Critico);
    EXPECT_EQ(contenido_carpeta(), anteriores);
    EXPECT_EQ(esperas, (QList<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(Puntos, DiscoQueSeLlena,
                         ::testing::Values(PuntoDeFalla::PrimeraEscritura, PuntoDeFalla::MedioDelBloque,
                                           PuntoDeFalla::UltimoByteDelArchivoFinal),
                         nombre_punto);

TEST_F(Envio, UnErrorDeLaBasePrincipalTerminaLaEsperaYNoDejaNada)
{
    anual();
    guarda_108(1);
    ASSERT_EQ(prepara(FormularioEnvio::F108), kEnvioPreparado);
    // The employee's name cannot be looked up: the main file was replaced by something else.
    const QString principal = entorno.carpeta_bd() + "Corvalin.mdb";
    ASSERT_TRUE(QFile::remove(principal));
    escribe(principal, "no es una base de datos");
    EXPECT_THROW(genera(), ErrorBD);
    // The wait was still turned off although the lookup threw.
    EXPECT_EQ(esperas, (QList<bool>{true, false}));
    EXPECT_TRUE(QDir(destino).isEmpty());
}

TEST_F(Envio, UnaSegundaGeneracionReemplazaLosArchivos)
{
    ASSERT_NO_FATAL_FAILURE(anexo_generado_y_cambiado());
    // A new time shows the second generation's envelope in the archive's FECPRE.
    entorno.reloj.fija_hora(QTime(9, 0, 0));
    ASSERT_TRUE(genera());
    const QMap<QString, QByteArray> miembros = miembros_zip(final_());
    // The archive holds the new set: both March certificates, 15 and 16.
    EXPECT_EQ(infla(miembros.value("FileZip.cry")), texto_archivo(lineas_esperadas({"", FormularioEnvio::Anexo, 2})));
    EXPECT_TRUE(miembros.value("FileXML.dta").contains("05/03/2011 09:00:00"));
}

} // namespace
