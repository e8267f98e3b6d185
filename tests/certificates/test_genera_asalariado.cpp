/*
 * Exercises the yearly run that turns final declarations (definitiva) into salaried-employee
 * certificates: each eligible final takes a number from the agent's range, gets a row in
 * retencion_asalariado and is marked "G". The fixture opens the 2010 yearly period for agent "35",
 * stores active ranges and finals, and reads certificates and marks back as strings. The tests
 * cover which finals qualify, the date and credit copied, a range that runs out mid-run, a
 * rejected insert, another copy editing finals during the run, a full disk, and the printed-date
 * helper.
 */
#include "certificates/CGeneraCAsalariado.h"
#include "certificates/CImprimeConstAsalariado.h"
#include "platform/ErrorBD.h"
#include "platform/ExplicaErrorBD.h"
#include "shell/AccesoDatos.h"
#include "tests/support/EntornoPrueba.h"
#include "tests/support/OtraCopia.h"
#include <gtest/gtest.h>

namespace {

const QString kAgente = QStringLiteral("35");
const QString kAnio = QStringLiteral("10");
const QString kExito = QStringLiteral("La información ha sido almacenada con éxito");
const QString kSinRango = QStringLiteral("Se acabaron los correlativos, favor de solicitar mas");

class Generacion : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    Generacion() { entorno.periodo_anual(2010, kAgente); }

    // actual -1 means the range starts at de; every range is stored active with entry date
    // 2010-01-01.
    void rango(qint64 de, qint64 a, qint64 actual = -1)
    {
        entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                             "VALUES (?, ?, ?, '2010-01-01', ?, 'A', ?)"),
                              {de, a, QStringLiteral("R%1").arg(de), actual < 0 ? de : actual, kAgente});
    }
    // A final declaration with the amounts the certificate copies.
    void definitiva(const QString& sujeto, double valor, const QVariant& credito = 120.5, const QVariant& status = QVariant(),
                    const QString& agente = kAgente)
    {
        entorno.sql_anio(kAnio, QStringLiteral("INSERT INTO definitiva (nit_sujeto, nit_agente, renta_imponible, credito_por_iva, "
                                               "VALOR_CONSTANCIA, status) VALUES (?, ?, 50000.25, ?, ?, ?)"),
                         {sujeto, agente, credito, valor, status});
    }
    // Every certificate as "employee:number:credit:value:date", in stored order.
    QStringList constancias()
    {
        // Besides building the list, the loop asserts that every certificate belongs to agent "35"
        // and carries the fixed taxable income.
        Recordset rs = entorno.consulta_anio(kAnio, QStringLiteral("SELECT nit_sujeto, correlativo_utilizado, credito_por_iva, "
                                                                   "VALOR_CONSTANCIA, fecha_constancia, nit_agente, renta_imponible "
                                                                   "FROM retencion_asalariado ORDER BY rowid"));
        QStringList l;
        for (; !rs.eof(); rs.siguiente()) {
            EXPECT_EQ(rs.campo(QStringLiteral("nit_agente")).toString(), kAgente);
            EXPECT_EQ(rs.campo(QStringLiteral("renta_imponible")).toDouble(), 50000.25);
            l << QStringLiteral("%1:%2:%3:%4:%5").arg(rs.campo(QStringLiteral("nit_sujeto")).toString(), rs.campo(QStringLiteral("correlativo_utilizado")).toString(), rs.campo(QStringLiteral("credito_por_iva")).toString(),
                                                      rs.campo(QStringLiteral("VALOR_CONSTANCIA")).toString(), rs.campo(QStringLiteral("fecha_constancia")).toString());
        }
        return l;
    }
    QStringList marcas()
    {
        // ifnull turns both NULL and empty status into "S1:", so this list does not tell the two
        // apart.
        Recordset rs = entorno.consulta_anio(kAnio, QStringLiteral("SELECT nit_sujeto || ':' || ifnull(status, '') AS valor FROM definitiva ORDER BY rowid"));
        QStringList l;
        for (; !rs.eof(); rs.siguiente())
            l << rs.campo(QStringLiteral("valor")).toString();
        return l;
    }
};

// Only A1, B2 and E5 qualify: C3's value is 0, D4 is already "G", and F6 belongs to agent "99";
// E5's empty status counts as none. The progress callback therefore sees total 3 with hechas
// rising to 3, and numbers 1 to 3 go out in rowid order.
TEST_F(Generacion, CertificaLasAptasConFechaCreditoYMarca)
{
    rango(1, 100);
    entorno.agrega_sujeto(QStringLiteral("A1"), kAgente, QStringLiteral("Se fue"), QStringLiteral("2010-01-01"), QStringLiteral("2010-06-15"));
    entorno.agrega_sujeto(QStringLiteral("B2"), kAgente, QStringLiteral("Sigue"), QStringLiteral("2010-01-01"));
    definitiva(QStringLiteral("A1"), 300);
    definitiva(QStringLiteral("B2"), 400, QVariant());                        // no VAT credit: stored as 0
    definitiva(QStringLiteral("C3"), 0);                                      // nothing to certify
    definitiva(QStringLiteral("D4"), 500, 1, QStringLiteral("G"));            // already certified
    definitiva(QStringLiteral("E5"), 600, 2, QString());                      // empty status counts as none; no catalogue row
    definitiva(QStringLiteral("F6"), 700, 3, QVariant(), QStringLiteral("99"));  // another agent
    int ultimo = 0;
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente, [&](int hechas, int total) {
                  EXPECT_EQ(total, 3);
                  EXPECT_GT(hechas, ultimo);
                  ultimo = hechas;
              }),
              kGeneracionHecha);
    EXPECT_EQ(ultimo, 3);
    // A1 has an end date in the employee catalogue, so its certificate is dated 2010-06-15; B2,
    // with no end date, and E5, with no catalogue row, get 2010-12-31. B2's NULL credit is stored
    // as 0.
    EXPECT_EQ(constancias(), (QStringList{QStringLiteral("A1:1:120.5:300:2010-06-15"), QStringLiteral("B2:2:0:400:2010-12-31"),
                                          QStringLiteral("E5:3:2:600:2010-12-31")}));
    // C3 and F6 stay unmarked, and D4 keeps the "G" it already had.
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("A1:G"), QStringLiteral("B2:G"), QStringLiteral("C3:"), QStringLiteral("D4:G"),
                                     QStringLiteral("E5:G"), QStringLiteral("F6:")}));
    // The one left without a certificate is named, and why.
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{kExito + QStringLiteral("\n\nQuedó sin constancia esta declaración definitiva, porque "
                                                                             "su valor de constancia está vacío o no es mayor que 0:\nNIT C3")});

    // A second run finds nothing left, also after a certificate was deleted.
    entorno.mensajes.olvida();
    // A1's certificate is deleted through its loaded record, and a second deletion finds no row
    // and returns 0. A1 is not certified again, so deleting a certificate does not make its final
    // eligible; the run returns kSinDeclaracionesAptas and shows no box, not even the note about
    // C3.
    const ConstanciaAsalariado primera = carga_constancias_asalariados(kAnio, kAgente).first();
    EXPECT_EQ(elimina_constancia_asalariado(kAnio, primera), 1);
    EXPECT_EQ(elimina_constancia_asalariado(kAnio, primera), 0);
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kSinDeclaracionesAptas);
    EXPECT_EQ(constancias().size(), 2);
    EXPECT_TRUE(entorno.mensajes.cajas().isEmpty());
}

// With range 1-3, numbers 1 and 2 warn that 2 and 1 remain, and 3 closes the range without a
// warning. The fourth final then finds no active range: the run shows kSinRango instead of the
// success text, still returns kGeneracionHecha, and leaves S4 and S5 unmarked.
TEST_F(Generacion, ElRangoSeAcabaALaTerceraYLaSiguienteCorridaHaceElResto)
{
    rango(1, 3);
    for (const char* s : {"S1", "S2", "S3", "S4", "S5"})
        definitiva(QString::fromLatin1(s), 100);
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    EXPECT_EQ(constancias().size(), 3);
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("S1:G"), QStringLiteral("S2:G"), QStringLiteral("S3:G"), QStringLiteral("S4:"),
                                     QStringLiteral("S5:")}));
    const QString aviso = QStringLiteral("Es necesario que solicite una nueva resolución, ya que solo le quedan %1 correlativos ");
    EXPECT_EQ(entorno.mensajes.textos(), (QStringList{aviso.arg(2), aviso.arg(1), kSinRango}));

    entorno.mensajes.olvida();
    // A second range is stored already active starting at 10, so numbering resumes at 10 rather
    // than 4.
    entorno.sql_principal(QStringLiteral("INSERT INTO rango_correlativo (de, a, no_resol, fecha_ingreso, actual, status, nit_agente) "
                                         "VALUES (10, 40, 'R10', '2010-02-01', 10, 'A', ?)"), {kAgente});
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    // Only S4 and S5 are still eligible, and they take 10 and 11; this run shows only the success
    // text.
    EXPECT_EQ(constancias().mid(3), (QStringList{QStringLiteral("S4:10:120.5:100:2010-12-31"), QStringLiteral("S5:11:120.5:100:2010-12-31")}));
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{kExito});
}

// The trigger aborts S2's insert. S1 stays certified, S2 gets no certificate and no mark, S3 is
// left unmarked because the run stops there, and a critical "Error en la BD" box replaces the
// success text while the return value stays kGeneracionHecha.
TEST_F(Generacion, UnaFallaAlGuardarDeshaceEsaDeclaracionYPara)
{
    rango(1, 100);
    for (const char* s : {"S1", "S2", "S3"})
        definitiva(QString::fromLatin1(s), 100);
    entorno.sql_anio(kAnio, QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON retencion_asalariado WHEN NEW.nit_sujeto = 'S2' "
                                           "BEGIN SELECT RAISE(ABORT, 'rechazada'); END"));
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    EXPECT_EQ(constancias(), QStringList{QStringLiteral("S1:1:120.5:100:2010-12-31")});
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("S1:G"), QStringLiteral("S2:"), QStringLiteral("S3:")}));
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{QStringLiteral("Error en la BD")});
    EXPECT_EQ(entorno.mensajes.cajas().first().icono, Icono::Critico);
    // The failed declaration's number went back with it.
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT actual FROM rango_correlativo")).campo(QStringLiteral("actual")).toInt(), 2);
}

// With no range at all the run still returns kGeneracionHecha, certifies nothing, leaves S1
// unmarked and shows only the out-of-numbers message.
TEST_F(Generacion, SinRangoNoCertificaNada)
{
    definitiva(QStringLiteral("S1"), 100);
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    EXPECT_TRUE(constancias().isEmpty());
    EXPECT_EQ(marcas(), QStringList{QStringLiteral("S1:")});
    EXPECT_EQ(entorno.mensajes.textos(), QStringList{kSinRango});
}

// Starting at 85 of 100, sixteen finals use exactly 85 to 100: fifteen warnings counting down from
// 15, none for 100, then the success box, and the range ends as "T".
TEST_F(Generacion, DieciseisUltimosNumerosAvisanDeQuinceAUno)
{
    rango(1, 100, 85);
    for (int i = 0; i < 16; ++i)
        definitiva(QStringLiteral("S%1").arg(i), 10);
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    QStringList esperado;
    for (int n = 15; n >= 1; --n)
        esperado << QStringLiteral("Es necesario que solicite una nueva resolución, ya que solo le quedan %1 correlativos ").arg(n);
    esperado << kExito;
    EXPECT_EQ(entorno.mensajes.textos(), esperado);
    EXPECT_EQ(entorno.consulta_principal(QStringLiteral("SELECT status FROM rango_correlativo")).campo(QStringLiteral("status")).toString(), QStringLiteral("T"));
}

// Another copy saves finals while the run goes: after the run listed its declarations, before
// its write batch. Each certificate carries the figures of its own final as stored when it was
// made, every "G" has its certificate, and a final stored meanwhile is left for the next run and
// named in the closing box.
struct CambioDuranteLaCorrida {
    const char* nombre;
    std::function<void(Conexion&)> cambio;
    QStringList constancias;  // "employee:credit:value"
    QStringList marcas;
    QString cierre;
};

class GeneracionConOtraCopia : public Generacion, public ::testing::WithParamInterface<CambioDuranteLaCorrida> {
protected:
    // Certificates whose figures are not their final's, finals marked "G" with no certificate,
    // and certificates with no final.
    QStringList descuadres()
    {
        // Certificate and final are matched on both nit_sujeto and nit_agente. Only taxable income
        // and value are compared here; the credit is checked through each case's certificate list.
        return entorno.lista_anio(
            kAnio, QStringLiteral(
                       "SELECT 'cifras ' || r.nit_sujeto AS fila FROM retencion_asalariado r JOIN definitiva d ON d.nit_sujeto = r.nit_sujeto "
                       "AND d.nit_agente = r.nit_agente WHERE d.renta_imponible <> r.renta_imponible OR d.VALOR_CONSTANCIA <> r.VALOR_CONSTANCIA "
                       "UNION ALL SELECT 'G sin constancia ' || d.nit_sujeto FROM definitiva d WHERE d.status = 'G' AND NOT EXISTS "
                       "(SELECT 1 FROM retencion_asalariado r WHERE r.nit_sujeto = d.nit_sujeto AND r.nit_agente = d.nit_agente) "
                       "UNION ALL SELECT 'sin definitiva ' || r.nit_sujeto FROM retencion_asalariado r WHERE NOT EXISTS "
                       "(SELECT 1 FROM definitiva d WHERE d.nit_sujeto = r.nit_sujeto AND d.nit_agente = r.nit_agente)"));
    }
};

TEST_P(GeneracionConOtraCopia, CertificaLoGuardadoAlCertificar)
{
    const CambioDuranteLaCorrida& k = GetParam();
    rango(1, 100);
    definitiva(QStringLiteral("S1"), 300);
    definitiva(QStringLiteral("S2"), 400);
    // OtraCopia gets the year file's path and the parameter's change through cambia_cuando_espere;
    // termino_su_cambio below makes the test fail if that change never ran.
    OtraCopia otra(entorno.archivo_anio(kAnio));
    otra.cambia_cuando_espere(k.cambio);
    EXPECT_EQ(genera_constancias_asalariados(kAnio, kAgente), kGeneracionHecha);
    EXPECT_TRUE(otra.termino_su_cambio());
    QStringList hechas;
    for (Recordset rs = entorno.consulta_anio(kAnio, QStringLiteral("SELECT nit_sujeto, credito_por_iva, VALOR_CONSTANCIA FROM "
                                                                    "retencion_asalariado ORDER BY rowid"));
         !rs.eof(); rs.siguiente())
        hechas << QStringLiteral("%1:%2:%3").arg(rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString());
    // Lists are joined with '|' into std::string so that a mismatch prints the whole list.
    const auto texto = [](const QStringList& l) { return l.join(QLatin1Char('|')).toStdString(); };
    EXPECT_EQ(texto(hechas), texto(k.constancias));
    EXPECT_EQ(texto(marcas()), texto(k.marcas));
    EXPECT_EQ(texto(descuadres()), "");
    EXPECT_EQ(texto(entorno.mensajes.textos()), k.cierre.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cambios, GeneracionConOtraCopia,
    ::testing::Values(
        CambioDuranteLaCorrida{"Reemplazada",
                               [](Conexion& cn) {
                                   // S1's figures are replaced after the run listed it; its
                                   // certificate carries the new credit 7 and value 8998, not the
                                   // 120.5 and 300 stored when the run began.
                                   cn.ejecuta(Sentencia(QStringLiteral("UPDATE definitiva SET renta_imponible = 64002, credito_por_iva = 7, "
                                                                        "VALOR_CONSTANCIA = 8998 WHERE nit_sujeto = 'S1'")));
                               },
                               {QStringLiteral("S1:7:8998"), QStringLiteral("S2:120.5:400")},
                               {QStringLiteral("S1:G"), QStringLiteral("S2:G")},
                               kExito},
        // The new final takes the rowid the deleted one had.
        CambioDuranteLaCorrida{"BorradaYOtraGrabada",
                               [](Conexion& cn) {
                                   // S2 is deleted, so no certificate is made for it; S3, stored
                                   // meanwhile, is neither certified nor marked and is named in
                                   // the closing text.
                                   cn.ejecuta(Sentencia(QStringLiteral("DELETE FROM definitiva WHERE nit_sujeto = 'S2'")));
                                   cn.ejecuta({QStringLiteral("INSERT INTO definitiva (nit_sujeto, nit_agente, renta_imponible, credito_por_iva, "
                                                              "VALOR_CONSTANCIA) VALUES ('S3', ?, 1000, 1, 900)"),
                                               {kAgente}});
                               },
                               {QStringLiteral("S1:120.5:300")},
                               {QStringLiteral("S1:G"), QStringLiteral("S3:")},
                               kExito + QStringLiteral("\n\nQuedó para la próxima generación esta declaración definitiva, grabada mientras "
                                                       "se generaban las constancias:\nNIT S3")}),
    [](const ::testing::TestParamInfo<CambioDuranteLaCorrida>& i) { return std::string(i.param.nombre); });

// A disk that fills up during the run: the run stops with nothing of its batch stored, and says
// that the disk is full, as every save does.
TEST_F(Generacion, UnDiscoLlenoSeDiceComoDiscoLleno)
{
    // A thousand numbers and 300 finals make a batch large enough to run into the page limit set
    // below.
    rango(1, 1000);
    for (int i = 0; i < 300; ++i)
        definitiva(QStringLiteral("S%1").arg(i), 100);
    {
        // The year file may not grow by a page: as the program's handle keeps it attached, so the
        // run's certificates meet a full file.
        ConexionPtr cn = abre_conexion();
        const auto anio = adjunta_anio(*cn, kAnio);
        // page_count of the attached schema "anio" gives its current size, and max_page_count set
        // to that value lets it grow by no page.
        const int paginas = cn->consulta(Sentencia(QStringLiteral("PRAGMA anio.page_count"))).unico().toInt();
        cn->consulta(Sentencia(QStringLiteral("PRAGMA anio.max_page_count = %1").arg(paginas)));
    }
    QString dicho;
    // The failure may come out as a thrown ErrorBD or as a box; the test takes the exception's
    // description, else the last box, and requires both parts of the full-disk wording.
    try {
        genera_constancias_asalariados(kAnio, kAgente);
    } catch (const ErrorBD& e) {
        dicho = e.descripcion();
    }
    const QStringList cajas = entorno.mensajes.textos();
    if (dicho.isEmpty() && !cajas.isEmpty())
        dicho = cajas.last();
    EXPECT_TRUE(dicho.contains(QStringLiteral("No se pueden guardar los datos: el disco donde está el archivo de base de datos")))
        << dicho.toStdString();
    EXPECT_TRUE(dicho.contains(QStringLiteral("está lleno"))) << dicho.toStdString();
    // No certificate row remains, so the batch was undone as a whole, not only the write that
    // failed.
    EXPECT_EQ(entorno.cuenta_anio(kAnio, QStringLiteral("retencion_asalariado")), 0);
}

TEST(FechaImpresa, DiaSinCeroMesEnEspanolYAnio)
{
    // 5 March 2010 prints day "5" with no leading zero and month "marzo" in lowercase.
    const FechaImpresa f = fecha_impresa(QDate(2010, 3, 5));
    EXPECT_EQ(f.dia, QStringLiteral("5"));
    EXPECT_EQ(f.mes, QStringLiteral("marzo"));
    EXPECT_EQ(f.anio, QStringLiteral("2010"));
    // An invalid QDate gives three empty strings.
    const FechaImpresa vacia = fecha_impresa(QDate());
    EXPECT_TRUE(vacia.dia.isEmpty() && vacia.mes.isEmpty() && vacia.anio.isEmpty());
}

} // namespace
