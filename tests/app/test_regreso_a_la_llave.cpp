#include "tests/support/Filas.h"
#include "tests/support/FilasDeCasos.h"
#include "withholding/comun/RechazosDeclaracion.h"
#include "tests/support/ui/MundoVentana.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

// Going back to an entry's NIT (the catalogue's NIT box, the employee list, the supplier's NIT)
// begins another entry, and the window empties for it; but what the user typed
// under the NIT shown is never lost without the leaving question, which then offers a third way
// that keeps the entry, so that its NIT can be corrected without typing the rest again.

namespace {

const QString kPregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");
const QString kAgente = QStringLiteral("124");
const QString kSujeto = QStringLiteral("6K");
const QString kOtroSujeto = QStringLiteral("35");  // an employee with nothing stored
const QString kProveedor = QStringLiteral("5550009");
const QString kOtroProveedor = QStringLiteral("19");
const QString kAnio = QStringLiteral("10");

QString guardado_anio(MundoVentana& m, const QString& sql, const QString& nit)
{
    Recordset rs = m.e.consulta_anio(kAnio, sql, {nit});
    return rs.eof() ? QString() : rs.campo(QStringLiteral("v")).toString();
}

// A window whose entry stands under a NIT, as its test drives it.
struct VentanaConLlave {
    const char* item;
    const char* ventana;
    const char* llave;      // the NIT box or list
    const char* siguiente;  // the control after it in the tab order
    std::function<void(MundoVentana&)> prepara;  // the data and the period, then the program started
    // The entry chosen under `nit` as the user does, nothing typed yet.
    std::function<void(MundoVentana&, const QString& nit)> elige;
    // Types the figure into the entry, and whatever Grabar then needs (Calcular).
    std::function<void(MundoVentana&)> teclea;
    const char* caja;   // the box the figure is typed in, and the figure
    const char* texto;
    // The figure as stored under that NIT; empty when nothing is stored.
    std::function<QString(MundoVentana&, const QString& nit)> guardado;
    const char* grabada;  // what a save says
    QString nit;          // the entry's NIT
    QString otra;         // a NIT the user may correct it to
    // Leaving the control after the NIT asks for Calcular again: Yes after Shift+Tab from it
    // saves nothing, and keeps everything.
    bool siguiente_pide_calcular = false;
    // No drops what was typed and shows again what the window loaded for the NIT, which stays.
    bool no_muestra_lo_cargado = false;
};

void anual(MundoVentana& m, bool con_proyectada)
{
    m.e.agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
    m.e.agrega_sujeto(kSujeto, kAgente, QStringLiteral("Ana"), QStringLiteral("2010-06-01"));
    m.e.agrega_sujeto(kOtroSujeto, kAgente, QStringLiteral("Beto"), QStringLiteral("2010-06-01"));
    if (con_proyectada)
        m.e.inserta(kAnio, filas::proyectada(kSujeto, kAgente)
                               .con({{"periodo", 5}, {"renta_neta", 80000}, {"total_renta_neta", 80000}, {"deduccion_personal", 36000},
                                     {"total_deducciones", 36000}, {"renta_imponible", 44000}}));
    m.e.periodo_anual(2010, kAgente);
    m.e.arranca();
}

void elige_empleado(MundoVentana& m, const QString& nit)
{
    sustituye_y_sale(m.lista("Casilla3"), nit);
    QTRY_VERIFY(!m.caja("Casilla4")->text().isEmpty());
}

void teclea_primas_y_calcula(MundoVentana& m)
{
    if (m.caja("casilla21")->text().isEmpty())
        m.teclea("casilla21", QStringLiteral("80000"));
    m.teclea("Casilla34", QStringLiteral("500"));
    m.pulsa("Calcular");
    QTRY_VERIFY(m.boton("Grabar")->isEnabled());
}

QString primas(MundoVentana& m, const QString& tabla, const QString& nit)
{
    return guardado_anio(m, QStringLiteral("SELECT primas_seguros AS v FROM %1 WHERE nit_sujeto = ?").arg(tabla), nit);
}

const VentanaConLlave kVentanas[] = {
    {"AgenteRetenedor", "FrmAgente", "Nit", "TxtApe",
     [](MundoVentana& m) {
         m.e.agrega_agente(kAgente, QStringLiteral("Agencia Uno"));
         m.e.periodo_mensual(2010, 3, kAgente);
         m.e.arranca();
     },
     [](MundoVentana& m, const QString& nit) {
         teclea_y_sale(m.lista("Nit"), nit);
         QTRY_VERIFY(nit != kAgente || !m.caja("TxtApe")->text().isEmpty());
     },
     [](MundoVentana& m) { m.teclea("TxtFax", QStringLiteral("5555")); }, "TxtFax", "5555",
     [](MundoVentana& m, const QString& nit) {
         Recordset rs = m.e.consulta_principal(QStringLiteral("SELECT fax_agente AS v FROM agente_retenedor WHERE nit_agente = ?"), {nit});
         return rs.eof() ? QString() : rs.campo(QStringLiteral("v")).toString();
     },
     "Agente Ingresado Satisfactoriamente!", kAgente, QStringLiteral("35")},
    {"Proyectada", "FrmProyectada", "Casilla3", "casilla21", [](MundoVentana& m) { anual(m, false); }, elige_empleado,
     teclea_primas_y_calcula, "Casilla34", "500",
     [](MundoVentana& m, const QString& nit) { return primas(m, QStringLiteral("proyectada"), nit); },
     "La información fue grabada con éxito", kSujeto, kOtroSujeto, true, true},
    {"Definitiva", "FrmDefinitiva", "Casilla3", "casilla21", [](MundoVentana& m) { anual(m, true); }, elige_empleado,
     teclea_primas_y_calcula, "Casilla34", "500",
     [](MundoVentana& m, const QString& nit) { return primas(m, QStringLiteral("definitiva"), nit); },
     "La información fue guardada con éxito", kSujeto, kOtroSujeto, false, true},
    {"constanciaReten", "FrmRetencionIPF", "CmbNitProveedor", "CmbActividad",
     [](MundoVentana& m) {
         m.e.agrega_agente(kAgente, QStringLiteral("Agencia Uno"));
         m.e.inserta(filas::proveedor(kProveedor, kAgente, QStringLiteral("Proveedor Uno")));
         m.e.inserta(filas::proveedor(kOtroProveedor, kAgente, QStringLiteral("Proveedor Dos")));
         m.e.inserta(filas::rango(1, 100, kAgente).con("actual", 7));
         m.e.periodo_mensual(2010, 3, kAgente);
         m.e.arranca();
     },
     [](MundoVentana& m, const QString& nit) {
         teclea_y_sale(m.lista("CmbNitProveedor"), nit);
         QTRY_VERIFY(!m.caja("TxtNombreProveedor")->text().isEmpty());
     },
     [](MundoVentana& m) {
         QComboBox* actividad = m.lista("CmbActividad");
         da_foco(actividad);
         actividad->setCurrentIndex(2);
         emit actividad->activated(2);
         QComboBox* concepto = m.lista("CmbConcepto");
         da_foco(concepto);
         concepto->setCurrentIndex(1);
         emit concepto->activated(1);
         m.teclea("TxtMonto", QStringLiteral("333.33"));
     },
     "TxtMonto", "333.33",
     [](MundoVentana& m, const QString& nit) {
         return guardado_anio(m, QStringLiteral("SELECT monto AS v FROM retencion_mercantil WHERE nit_proveedor = ?"), nit);
     },
     "La información ha sido almacenada con éxito", kProveedor, kOtroProveedor},
};

QString texto_de(QWidget* control)
{
    if (auto* lista = qobject_cast<QComboBox*>(control))
        return lista->currentText();
    return static_cast<QLineEdit*>(control)->text();
}

// The user's way back to the NIT: a click on it, or Shift+Tab from the control after it.
void vuelve(MundoVentana& m, const VentanaConLlave& v, const QString& por)
{
    QComboBox* llave = m.lista(v.llave);
    if (por == QLatin1String("clic")) {
        QTest::mouseClick(llave->lineEdit(), Qt::LeftButton);
    } else {
        QWidget* siguiente = m.c(v.siguiente);
        da_foco(siguiente);
        QTest::keyClick(siguiente, Qt::Key_Backtab);
    }
    atiende_eventos();
}

// One case per window of a table of windows.
template <class Ventana, std::size_t N>
void una_fila_por_ventana(const Ventana (&ventanas)[N])
{
    una_fila_por_caso("ventana", ventanas, &Ventana::ventana);
}

// The case's window opened from the menu on its own data; false when it did not open.
template <class Ventana>
bool abre(MundoVentana& m, const Ventana& v)
{
    v.prepara(m);
    return m.abre(QString::fromLatin1(v.item)) != nullptr;
}

// The NIT in the box, as the user has it there, replaced by another and left with Tab.
void cambia_nit(QComboBox* llave, const QString& nit)
{
    llave->lineEdit()->selectAll();
    QTest::keyClicks(llave, nit);
    QTest::keyClick(llave, Qt::Key_Tab);
    atiende_eventos();
}

// A window whose NIT, once changed, emptied or reloaded the rest: the entry typed, then the NIT
// edited in its box and left.
struct NitEditado {
    const char* item;
    const char* ventana;
    const char* llave;
    std::function<void(MundoVentana&)> prepara;
    std::function<void(MundoVentana&)> teclea;  // the entry under `antes`, the NIT typed first
    const char* caja;
    const char* texto;
    QString antes;
    QString despues;
};

const NitEditado kNitsEditados[] = {
    {"SujetoRetencion", "FrmAsalariado", "Nit", [](MundoVentana& m) { anual(m, false); },
     [](MundoVentana& m) {
         teclea_y_sale(m.lista("Nit"), QStringLiteral("19"));
         teclea_y_sale(m.caja("txt_Nombre"), QStringLiteral("Lopez, Ana"));
         teclea_y_sale(m.caja("txt_calle"), QStringLiteral("5a. avenida"));
     },
     "txt_Nombre", "Lopez, Ana", QStringLiteral("19"), QStringLiteral("27")},
    {"Proveedores", "FrmProveedor", "Nit",
     [](MundoVentana& m) {
         m.e.agrega_agente(kAgente);
         m.e.periodo_mensual(2010, 3, kAgente);
         m.e.arranca();
     },
     [](MundoVentana& m) {
         teclea_y_sale(m.lista("Nit"), QStringLiteral("19"));
         teclea_y_sale(m.caja("txtnombre"), QStringLiteral("Juan Perez"));
     },
     "txtnombre", "Juan Perez", QStringLiteral("19"), QStringLiteral("27")},
    // The same employee again: what was typed over her update stays, nothing is read again.
    {"Actualizaciones", "FrmActualizada", "Casilla3", [](MundoVentana& m) { anual(m, true); },
     [](MundoVentana& m) {
         elige_empleado(m, kSujeto);
         m.teclea("Casilla34", QStringLiteral("500"));
     },
     "Casilla34", "500", kSujeto, kSujeto},
};

} // namespace

class PruebaRegresoALaLlave : public QObject {
    Q_OBJECT
private slots:
    void el_nit_editado_conserva_lo_tecleado_data();
    void el_nit_editado_conserva_lo_tecleado();
    void volver_a_la_llave_pregunta_solo_si_se_pierde_algo_data();
    void volver_a_la_llave_pregunta_solo_si_se_pierde_algo();
    void la_llave_corregida_conserva_lo_tecleado_data();
    void la_llave_corregida_conserva_lo_tecleado();
    void otra_llave_guardada_pregunta_por_la_entrada_tecleada_data();
    void otra_llave_guardada_pregunta_por_la_entrada_tecleada();
};

void PruebaRegresoALaLlave::volver_a_la_llave_pregunta_solo_si_se_pierde_algo_data()
{
    QTest::addColumn<int>("ventana");
    QTest::addColumn<QString>("por");        // clic, or tab (Shift+Tab)
    QTest::addColumn<QString>("respuesta");  // nada tecleado, si, no, cancelar
    for (int i = 0; i < int(std::size(kVentanas)); ++i)
        for (const char* por : {"clic", "tab"})
            for (const char* respuesta : {"nada tecleado", "si", "no", "cancelar"})
                QTest::addRow("%s, %s, %s", kVentanas[i].ventana, por, respuesta) << i << por << respuesta;
}

void PruebaRegresoALaLlave::volver_a_la_llave_pregunta_solo_si_se_pierde_algo()
{
    QFETCH(int, ventana);
    QFETCH(QString, por);
    QFETCH(QString, respuesta);
    const VentanaConLlave& v = kVentanas[ventana];
    MundoVentana m(QString::fromLatin1(v.ventana));
    QVERIFY(abre(m, v));
    v.elige(m, v.nit);
    const bool tecleado = respuesta != QLatin1String("nada tecleado");
    if (tecleado)
        v.teclea(m);
    const QString antes = v.guardado(m, v.nit);
    m.e.mensajes.olvida();
    if (tecleado)
        m.e.mensajes.responde(respuesta == QLatin1String("si")   ? Respuesta::Si
                              : respuesta == QLatin1String("no") ? Respuesta::No
                                                                 : Respuesta::Cancelar);

    vuelve(m, v, por);

    QComboBox* llave = m.lista(v.llave);
    const bool si = respuesta == QLatin1String("si");
    const bool rehusada = si && por == QLatin1String("tab") && v.siguiente_pide_calcular;
    QStringList esperados;
    if (tecleado)
        esperados << kPregunta;
    if (si)
        esperados << (rehusada ? mensaje_calcular_pendiente() : QString::fromUtf8(v.grabada));
    QCOMPARE(m.e.mensajes.textos(), esperados);
    if (tecleado)
        QCOMPARE(m.e.mensajes.cajas().first().botones, Botones::SiNoCancelar);
    if (rehusada) {
        // A save refused keeps everything, and sends the user where the refusal says.
        QTRY_VERIFY(m.boton("Calcular")->hasFocus());
        QCOMPARE(texto_de(m.c(v.caja)), QString::fromLatin1(v.texto));
        QCOMPARE(llave->currentText(), v.nit);
        QCOMPARE(v.guardado(m, v.nit), antes);
        m.e.mensajes.olvida();
        return;
    }
    QTRY_VERIFY(llave->hasFocus());
    if (respuesta == QLatin1String("cancelar")) {
        // Everything as it was, the NIT ready to be corrected.
        QCOMPARE(texto_de(m.c(v.caja)), QString::fromLatin1(v.texto));
        QCOMPARE(llave->currentText(), v.nit);
    } else if (respuesta == QLatin1String("no") && v.no_muestra_lo_cargado) {
        QTRY_VERIFY(texto_de(m.c(v.caja)) != QString::fromLatin1(v.texto));
        QCOMPARE(llave->currentText(), v.nit);
    } else {
        // Saved or not, the window is emptied for the next entry.
        QTRY_COMPARE(texto_de(m.c(v.caja)), QString());
        QCOMPARE(llave->currentText(), QString());
    }
    QCOMPARE(v.guardado(m, v.nit), si ? QString::fromLatin1(v.texto) : antes);
    QVERIFY(m.e.mensajes.inesperadas().isEmpty());
    m.e.mensajes.olvida();
}

// A NIT typed wrong and noticed after the rest: back to it, Cancelar, the NIT corrected and left;
// what was typed stays, and Grabar stores it under the NIT corrected, nothing under the other.
void PruebaRegresoALaLlave::la_llave_corregida_conserva_lo_tecleado_data() { una_fila_por_ventana(kVentanas); }

void PruebaRegresoALaLlave::la_llave_corregida_conserva_lo_tecleado()
{
    QFETCH(int, ventana);
    const VentanaConLlave& v = kVentanas[ventana];
    MundoVentana m(QString::fromLatin1(v.ventana));
    QVERIFY(abre(m, v));
    v.elige(m, v.nit);
    v.teclea(m);
    const QString antes = v.guardado(m, v.nit);
    m.e.mensajes.olvida();
    m.e.mensajes.responde(Respuesta::Cancelar);
    vuelve(m, v, QStringLiteral("clic"));
    QCOMPARE(m.e.mensajes.textos(), QStringList{kPregunta});
    m.e.mensajes.olvida();

    QComboBox* llave = m.lista(v.llave);
    cambia_nit(llave, v.otra);

    QCOMPARE(m.e.mensajes.textos(), QStringList());
    QCOMPARE(llave->currentText(), v.otra);
    QCOMPARE(texto_de(m.c(v.caja)), QString::fromLatin1(v.texto));
    // The figures are the other employee's now: computed again before they are saved.
    if (m.w->findChild<QPushButton*>(QStringLiteral("Calcular"))) {
        QVERIFY(!m.boton("Grabar")->isEnabled());
        m.pulsa("Calcular");
        QTRY_VERIFY(m.boton("Grabar")->isEnabled());
    }
    m.pulsa("Grabar");
    QCOMPARE(m.e.mensajes.textos(), QStringList{QString::fromUtf8(v.grabada)});
    QCOMPARE(v.guardado(m, v.otra), QString::fromLatin1(v.texto));
    QCOMPARE(v.guardado(m, v.nit), antes);
    m.e.mensajes.olvida();
}

// The entry typed, then another NIT chosen that has an entry stored: the question is about the
// entry typed, under its own NIT. Sí stores it there; No shows the other; Cancelar keeps it.
void PruebaRegresoALaLlave::otra_llave_guardada_pregunta_por_la_entrada_tecleada_data()
{
    QTest::addColumn<QString>("respuesta");
    for (const char* respuesta : {"si", "no", "cancelar"})
        QTest::addRow("%s", respuesta) << respuesta;
}

void PruebaRegresoALaLlave::otra_llave_guardada_pregunta_por_la_entrada_tecleada()
{
    QFETCH(QString, respuesta);
    const VentanaConLlave& v = kVentanas[0];
    MundoVentana m(QString::fromLatin1(v.ventana));
    v.prepara(m);
    const QString otro = QStringLiteral("35");
    m.e.inserta(filas::agente(otro, QStringLiteral("Agencia Dos")).con("fax_agente", QStringLiteral("7777")));
    QVERIFY(m.abre(QString::fromLatin1(v.item)));
    v.elige(m, v.nit);
    v.teclea(m);
    m.e.mensajes.olvida();
    // Back to the NIT, kept there, then the other agent chosen from its list.
    m.e.mensajes.responde(Respuesta::Cancelar);
    m.e.mensajes.responde(respuesta == QLatin1String("si")   ? Respuesta::Si
                          : respuesta == QLatin1String("no") ? Respuesta::No
                                                             : Respuesta::Cancelar);

    QComboBox* llave = m.lista(v.llave);
    vuelve(m, v, QStringLiteral("clic"));
    QVERIFY(elige_de_lista(llave, otro));
    atiende_eventos();

    QStringList esperados{kPregunta, kPregunta};
    if (respuesta == QLatin1String("si"))
        esperados << QString::fromUtf8(v.grabada);
    QCOMPARE(m.e.mensajes.textos(), esperados);
    QCOMPARE(v.guardado(m, v.nit), respuesta == QLatin1String("si") ? QStringLiteral("5555") : QString());
    QCOMPARE(v.guardado(m, otro), QStringLiteral("7777"));
    if (respuesta == QLatin1String("no")) {
        QCOMPARE(llave->currentText(), otro);
        QCOMPARE(m.caja("TxtFax")->text(), QStringLiteral("7777"));
    } else if (respuesta == QLatin1String("cancelar")) {
        QCOMPARE(llave->currentText(), v.nit);
        QCOMPARE(m.caja("TxtFax")->text(), QStringLiteral("5555"));
    }
    m.e.mensajes.olvida();
}

void PruebaRegresoALaLlave::el_nit_editado_conserva_lo_tecleado_data() { una_fila_por_ventana(kNitsEditados); }

void PruebaRegresoALaLlave::el_nit_editado_conserva_lo_tecleado()
{
    QFETCH(int, ventana);
    const NitEditado& v = kNitsEditados[ventana];
    MundoVentana m(QString::fromLatin1(v.ventana));
    QVERIFY(abre(m, v));
    v.teclea(m);
    m.e.mensajes.olvida();

    QComboBox* llave = m.lista(v.llave);
    QTest::mouseClick(llave->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(llave->hasFocus());
    cambia_nit(llave, v.despues);

    QCOMPARE(m.e.mensajes.textos(), QStringList());
    QCOMPARE(llave->currentText(), v.despues);
    QCOMPARE(texto_de(m.c(v.caja)), QString::fromLatin1(v.texto));
    m.e.mensajes.olvida();
}

QTEST_MAIN(PruebaRegresoALaLlave)
#include "test_regreso_a_la_llave.moc"
