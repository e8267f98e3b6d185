#pragma once
#include "shell/Numeros.h"
#include "tests/support/Filas.h"
#include "tests/support/ui/MundoVentana.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QtTest>
#include <functional>

// The three declaration windows on one world, for the tests of what they share.

namespace declaraciones {

inline const QString kAgente = QStringLiteral("124");
inline const QString kSujeto = QStringLiteral("6K");
inline const QString kAnio = QStringLiteral("10");
inline const QString kExpatrono = QStringLiteral("19");
// The code of the annual period of 2010, which a declaration stored for it carries.
inline constexpr int kCodigoPeriodo = 5;
// Ana's net income from the agent, as her stored declarations hold it: what the window shows once
// she is chosen.
inline const QString kRentaNeta = QStringLiteral("80000");

// A declaration window: its menu item, its name and the table its declaration is stored in.
struct VentanaDeclaracion {
    const char* item;
    const char* ventana;
    const char* tabla;
};
inline constexpr VentanaDeclaracion kVentanas[] = {{"Proyectada", "FrmProyectada", "proyectada"},
                                                   {"Actualizaciones", "FrmActualizada", "actualizada"},
                                                   {"Definitiva", "FrmDefinitiva", "definitiva"}};

// The columns of a table of cases over the three windows, and the rows' first three values.
inline void columnas_de_ventana()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ventana");
    QTest::addColumn<QString>("tabla");
}
inline QTestData& fila_de_ventana(const VentanaDeclaracion& v, const char* caso = nullptr)
{
    QTestData& fila = caso ? QTest::addRow("%s, %s", v.tabla, caso) : QTest::addRow("%s", v.tabla);
    return fila << QString::fromLatin1(v.item) << QString::fromLatin1(v.ventana) << QString::fromLatin1(v.tabla);
}
// A table of one case per window, with nothing but those columns.
inline void una_fila_por_ventana()
{
    columnas_de_ventana();
    for (const VentanaDeclaracion& v : kVentanas)
        fila_de_ventana(v);
}

// The employee typed into the window's list and the list left with Tab, as a user chooses;
// `antes` runs just before the Tab.
inline void elige_tecleando(MundoVentana& m, const QString& nit, const std::function<void()>& antes = {})
{
    QComboBox* lista = m.lista("Casilla3");
    QVERIFY(muestra_activa(m.w));
    lista->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(lista->hasFocus());
    lista->lineEdit()->selectAll();
    QTest::keyClicks(lista, nit);
    atiende_eventos();
    if (antes)
        antes();
    QTest::keyClick(lista, Qt::Key_Tab);
    QTRY_VERIFY(!lista->hasFocus());
    atiende_eventos();
}

// Ana (6K) joined the agent on 1 June 2010 with 80000 of yearly income from it; before that she
// may have worked for employer 19, who paid her 40000 from January to May. Today is 15 June 2010.
// The update and the final declaration start from her projection, when she has one.
class MundoDeclaracion : public MundoVentana {
public:
    explicit MundoDeclaracion(bool con_proyectada, const QString& nombre = QStringLiteral("Ana")) : nombre_(nombre)
    {
        e.agrega_agente(kAgente, QStringLiteral("Patrono Uno"));
        e.agrega_sujeto(kSujeto, kAgente, nombre, QStringLiteral("2010-06-01"));
        if (con_proyectada)
            e.inserta(kAnio, filas::proyectada(kSujeto, kAgente)
                                 .con({{"periodo", kCodigoPeriodo}, {"renta_neta", 80000}, {"total_renta_neta", 80000}, {"deduccion_personal", 36000},
                                       {"total_deducciones", 36000}, {"renta_imponible", 44000}}));
        e.periodo_anual(2010, kAgente);
        e.arranca();
    }

    // For a case of una_fila_por_ventana, in a world made with her projection: her declaration
    // stored as the case's window loads it (for the update's window and the final
    // declaration's, her update from June over the projection), then the window opened from the
    // menu; false when it did not open. Nothing is told so far.
    bool abre_con_la_guardada()
    {
        QFETCH(QString, item);
        QFETCH(QString, ventana);
        QFETCH(QString, tabla);
        if (tabla != QLatin1String("proyectada"))
            e.inserta(kAnio, filas::actualizada(kSujeto, kAgente)
                                 .con({{"Mes_Act", 6}, {"renta_neta", 80000}, {"total_renta_neta", 80000}, {"deduccion_personal", 36000},
                                       {"total_deducciones", 36000}, {"renta_imponible", 44000}}));
        const bool abierta = abre(item, ventana) != nullptr;
        e.mensajes.olvida();
        return abierta;
    }

    // The former employer as stored from the former-employer window opened from the menu.
    void agrega_en_la_ventana_abierta(QWidget* expatronos)
    {
        QVERIFY(muestra_activa(expatronos));
        auto campo = [expatronos](const char* n) { return control_de<QWidget>(expatronos, n); };
        teclea_y_sale(campo("txtSujeto"), kSujeto);
        teclea_y_sale(campo("txtNit"), kExpatrono);
        teclea_y_sale(campo("txtNombre"), QStringLiteral("Empresa Anterior"));
        teclea_y_sale(campo("txtRenta"), QStringLiteral("40000"));
        teclea_y_sale(campo("txt_reten"), QStringLiteral("500"));
        teclea_y_sale(campo("FechaInicio"), QStringLiteral("01012010"));
        teclea_y_sale(campo("FechaFin"), QStringLiteral("31052010"));
        pulsa_boton(expatronos, "Grabar");
        QCOMPARE(e.mensajes.textos(), QStringList{"La información fue guardada con éxito"});
        e.mensajes.olvida();
        QVERIFY(muestra_activa(w));
    }
    // The withholding of the stored former employer changed in the window opened from the menu.
    void cambia_retencion_en_la_ventana_abierta(QWidget* expatronos, const QString& retencion)
    {
        QVERIFY(muestra_activa(expatronos));
        auto campo = [expatronos](const char* n) { return control_de<QWidget>(expatronos, n); };
        teclea_y_sale(campo("txtSujeto"), kSujeto);
        teclea_y_sale(campo("txtNit"), kExpatrono);
        QTRY_COMPARE(control_de<QLineEdit>(expatronos, "txt_reten")->text(), QStringLiteral("500"));
        sustituye_y_sale(campo("txt_reten"), retencion);
        e.mensajes.responde(Respuesta::Aceptar);
        pulsa_boton(expatronos, "Grabar");
        QCOMPARE(e.mensajes.textos(),
                 (QStringList{"La información ya existe, desea modificarla?", "La información fue actualizada con éxito"}));
        e.mensajes.olvida();
        QVERIFY(muestra_activa(w));
    }
    // The employee's only former employer deleted in the window opened from the menu: listed on
    // its second tab, its row chosen, Eliminar, Yes.
    void borra_en_la_ventana_abierta(QWidget* expatronos)
    {
        QVERIFY(muestra_activa(expatronos));
        control_de<QTabWidget>(expatronos, "Generales")->setCurrentIndex(1);
        auto* lista = control_de<QComboBox>(expatronos, "CmbNitConsulta");
        da_foco(lista);
        QTRY_VERIFY(elige_de_lista(lista, kSujeto));
        auto* grid = control_de<QTableWidget>(expatronos, "grid");
        QCOMPARE(grid->rowCount(), 1);
        grid->setCurrentCell(0, 1);
        e.mensajes.responde(Respuesta::Si);
        pulsa_boton(expatronos, "Eliminar");
        QCOMPARE(e.mensajes.textos().last(), QStringLiteral("El registro ha sido eliminado con éxito"));
        e.mensajes.olvida();
        QVERIFY(muestra_activa(w));
    }
    void inserta_expatrono(const QString& nombre = QStringLiteral("Empresa Anterior"))
    {
        e.inserta(kAnio, filas::expatrono(kAgente, kSujeto, kExpatrono)
                             .con({{"nombreexpatrono", nombre}, {"rentaneta", 40000.0}, {"retencion", 500.0},
                                   {"fechadesde", QStringLiteral("2010-01-01")}, {"fechahasta", QStringLiteral("2010-05-31")}}));
    }

    // Chooses Ana as a user does, and nothing more.
    void elige_empleada()
    {
        sustituye_y_sale(c<QComboBox>("Casilla3"), kSujeto);
        QTRY_COMPARE(c<QLineEdit>("Casilla4")->text(), nombre_);
    }
    // Chooses Ana; the projection also needs her income from the agent, typed.
    void elige(const QString& ventana)
    {
        elige_empleada();
        if (ventana == QLatin1String("FrmProyectada"))
            teclea("casilla21", kRentaNeta);
        QTRY_COMPARE(c<QLineEdit>("casilla21")->text(), kRentaNeta);
    }
    void elige_y_calcula(const QString& ventana)
    {
        elige(ventana);
        calcula();
    }
    void calcula()
    {
        pulsa("Calcular");
        QTRY_VERIFY(c<QPushButton>("Grabar")->isEnabled());
    }

    long long guardadas(const QString& tabla) { return e.cuenta_anio(kAnio, tabla); }
    QVariant guardado(const QString& tabla, const QString& columna)
    {
        Recordset rs = e.consulta_anio(kAnio, QStringLiteral("SELECT %1 FROM %2 WHERE nit_sujeto = ?").arg(columna, tabla), {kSujeto});
        return rs.eof() ? QVariant() : rs.campo(columna);
    }
    QVariant total_guardado(const QString& tabla) { return guardado(tabla, QStringLiteral("total_renta_neta")); }
    // What the catalogue holds now: the employee's former employers' withholding, empty without rows.
    QString retencion_en_catalogo()
    {
        Recordset rs = e.consulta_anio(kAnio, QStringLiteral("SELECT sum(retencion) AS suma FROM expatrono WHERE nitsujeto = ?"), {kSujeto});
        return rs.campo(QStringLiteral("suma")).isNull() ? QString() : texto_simple(rs.campo(QStringLiteral("suma")).toDouble());
    }

private:
    QString nombre_;
};

} // namespace declaraciones
