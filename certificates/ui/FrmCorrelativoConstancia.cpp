/*
 * Window for the agent's certificate number ranges: the Ingreso tab takes a range, a resolution
 * number and a resolution date and stores them, and the Consulta tab lists the ranges carga_rangos
 * returns and deletes the selected one. Enter moves through the four boxes to Acepta, and
 * ValidacionAlSalir checks the range limits when their boxes are left. Saving checks the boxes,
 * asks the database about an equal range, an overlap or a reused resolution, stores the range and
 * reloads the list. The grid keeps each row's stored values, which deletion binds, and it widens
 * the window to fit its columns.
 */
#include "certificates/ui/FrmCorrelativoConstancia.h"
#include "certificates/CCorrelativoConstancia.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Reloj.h"
#include "shell/Avisos.h"
#include "shell/Fechas.h"
#include "shell/Validaciones.h"
#include "shell/ui/CajaFecha.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/EntradaEnPantalla.h"
#include "shell/ui/GridConsulta.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kErrorAlmacenar = QStringLiteral("Hubo un error al almacenar la información");

QLineEdit* crea_caja(QWidget* padre, const QString& nombre)
{
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(nombre);
    return caja;
}

} // namespace

FrmCorrelativoConstancia::FrmCorrelativoConstancia(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCorrelativoConstancia"));
    setWindowTitle(QStringLiteral("Ingreso de Correlativos"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto* ingreso = new QWidget;
    QGroupBox* Frame1 = crea_marco(ingreso, QStringLiteral("Frame1"), QString());
    TxtDe = crea_caja(Frame1, QStringLiteral("TxtDe"));
    TxtA = crea_caja(Frame1, QStringLiteral("TxtA"));
    // Nine digits at most stay below the qint32 maximum of 2147483647 that valor_limite returns.
    TxtDe->setMaxLength(9);
    TxtA->setMaxLength(9);
    // Unfilled places show "_" and stay in the text, as the resolution is stored.
    no_res = new CajaMascara(QStringLiteral("0000-00-00-nnnnnnnn"), Frame1);
    no_res->setObjectName(QStringLiteral("no_res"));
    fecha = new CajaFecha(Frame1);
    fecha->setObjectName(QStringLiteral("fecha"));
    auto* rejilla = new QGridLayout(Frame1);
    rejilla->addWidget(new QLabel(QStringLiteral("Del:"), Frame1), 0, 0);
    rejilla->addWidget(TxtDe, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Al:"), Frame1), 0, 2);
    rejilla->addWidget(TxtA, 0, 3);
    rejilla->addWidget(new QLabel(QStringLiteral(" Número de resolución:"), Frame1), 1, 0);
    rejilla->addWidget(no_res, 1, 1, 1, 3);
    rejilla->addWidget(new QLabel(QStringLiteral(" Fecha de Resolución:"), Frame1), 2, 0);
    rejilla->addWidget(fecha, 2, 1);
    auto* columna_ingreso = new QVBoxLayout(ingreso);
    columna_ingreso->addWidget(Frame1);
    columna_ingreso->addStretch();
    SSTab1->addTab(ingreso, QStringLiteral("Ingreso"));

    auto* consulta = new QWidget;
    grid = crea_grid(consulta, QStringLiteral("grid"));
    grid->verticalHeader()->hide();  // the list's own first column stands in for it
    auto* Label6 = new QLabel(QStringLiteral("Solamente se lista el o los correlativos que estén activos. Es decir que no han sido "
                                             "utilizados y el que se encuentra en uso."),
                              consulta);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    auto* columna_consulta = new QVBoxLayout(consulta);
    columna_consulta->addWidget(grid, 1);
    columna_consulta->addWidget(Label6);
    SSTab1->addTab(consulta, QStringLiteral("Consulta"));

    QGroupBox* botones = crea_marco(this, QStringLiteral("Frame2"), QString());
    QPushButton* Acepta = crea_boton_grabar(botones, QStringLiteral("Acepta"));
    QPushButton* Limpiar = crea_boton_limpiar(botones, QStringLiteral("Limpiar"));
    QPushButton* Eliminar = crea_boton(botones, QStringLiteral("Eliminar"), QStringLiteral("Eliminar"),
                                       QStringLiteral("Eliminar..."), QStyle::SP_TrashIcon);
    QPushButton* Command2 = crea_boton_salir(botones, QStringLiteral("Command2"));
    alinea_botones(botones, {Acepta, Limpiar, Eliminar, Command2});

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas->pista(TxtDe, QStringLiteral("Ingrese rango desde..."));
    pistas->pista(TxtA, QStringLiteral("Ingrese rango hasta..."));
    pistas->pista(fecha, QStringLiteral("Ingrese fecha de resolución..."));
    pistas->pista(Acepta, QStringLiteral("Presione para grabar la información..."));
    pistas->pista(Limpiar, QStringLiteral("Presione para limpiar pantalla..."));
    pistas->pista(Command2, QStringLiteral("Presione para salir..."));
    pistas->limpia_sobre(this);

    apila(this, {SSTab1, botones, pistas->barra()});
    orden_tabulacion({TxtDe, TxtA, no_res, fecha, Acepta, Limpiar, Eliminar, Command2});

    auto* enter = new MapaEnter(this);
    enter->enlaza(TxtDe, TxtA);
    enter->enlaza(TxtA, no_res);
    enter->enlaza(no_res, fecha);
    enter->enlaza(fecha, Acepta);

    auto* validacion = new ValidacionAlSalir(this);
    // A limit that limite_valido rejects is cleared with a warning when its box is left. A blank
    // one passes here and is refused only when saving.
    validacion->vigila(TxtDe, [this] { return comprueba_limite(TxtDe); });
    validacion->vigila(TxtA, [this] { return comprueba_limite(TxtA); });
    validacion->comprueba_y_ejecuta(Acepta, [this] { graba(); });
    validacion->comprueba_y_ejecuta(Limpiar, [this] { limpia(); });
    validacion->comprueba_y_ejecuta(Eliminar, [this] { elimina(); });
    entrada_ = new EntradaEnPantalla(this, *validacion, {{TxtDe, TxtA, no_res, fecha}, nullptr, nullptr, Command2, [this] { return graba(); }});

    // The columns are laid out before the list is read, so a failed first read leaves headers with
    // no rows and the error shown.
    grid->setMinimumHeight(160);
    prepara_grid();
    atrapa_errores([this] { llena_grid(); });
    prepara_ventana_fija(this);
}

bool FrmCorrelativoConstancia::comprueba_limite(QLineEdit* campo)
{
    if (campo->text().trimmed().isEmpty() || limite_valido(campo->text()))
        return true;
    avisa(QStringLiteral("Solo puede asignar valores numéricos"), Icono::Exclamacion);
    campo->clear();
    return false;
}

bool FrmCorrelativoConstancia::graba()
{
    auto rechaza = [](const QString& texto, Icono icono, QWidget* foco) {
        avisa(texto, icono);
        if (foco)
            foco->setFocus();
        return false;
    };
    // The checks follow the box order. Each refusal puts the focus on the box at fault, except the
    // range-order and future-date ones.
    if (TxtDe->text().trimmed().isEmpty())
        return rechaza(QStringLiteral("Debe ingresar un correlativo"), Icono::Exclamacion, TxtDe);
    if (TxtA->text().trimmed().isEmpty())
        return rechaza(QStringLiteral("Debe ingresar un correlativo"), Icono::Exclamacion, TxtA);
    if (no_res->esta_vacia())
        return rechaza(QStringLiteral("Debe ingresar un numero de resolución"), Icono::Exclamacion, no_res);
    if (fecha->esta_vacia())
        return rechaza(QStringLiteral("Debe ingresar la fecha de aprobación de los rangos"), Icono::Exclamacion, fecha);
    const qint32 de = valor_limite(TxtDe->text());
    const qint32 a = valor_limite(TxtA->text());
    // The upper limit must be strictly greater, so 100 to 100 or 200 to 100 is refused and a range
    // holds at least two numbers.
    if (a <= de)
        return rechaza(QStringLiteral("Los correlativos no concuerdan"), Icono::Exclamacion, nullptr);
    // The date must parse and pass valida_dato's "D" check, and it may not be later than the
    // clock's today; today itself is accepted.
    const QDate dia = fecha_de_texto(fecha->displayText());
    if (!dia.isValid() || !valida_dato(fecha->displayText(), QStringLiteral("D")))
        return rechaza(QStringLiteral("Debe ingresar una fecha válida"), Icono::Critico, fecha);
    if (dia > ctx().reloj->hoy())
        return rechaza(QStringLiteral("¡¡¡¡La fecha de correlativo es inválida!!!! \nLa fecha no puede ser mayor que la actual"),
                       Icono::Critico, nullptr);

    const QString resolucion = no_res->texto();
    QString rechazo;
    // The lookups run in order and the first hit sets the message: an equal range, then any
    // overlap, then a reused resolution. A database failure in any of them is reported as a failed
    // save, and nothing is stored.
    try {
        if (existe_rango(de, a))
            rechazo = QStringLiteral("El rango de correlativos ya fue utilizado anteriomente.\nFavor digite otro rango...");
        else if (rango_traslapado(de, a))
            rechazo = QStringLiteral("Algunos de los correlativos ya fueron utilizados anteriomente.\nFavor digite otro rango...");
        else if (existe_resolucion(resolucion))
            rechazo = QStringLiteral("La resolución ya fue utilizada anteriomente.\nFavor digite otra resolución...");
    } catch (const ErrorBD&) {
        avisa_falla_bd(kErrorAlmacenar, Icono::Critico);
        return false;
    }
    // A range refused stays as typed, to be corrected.
    if (!rechazo.isEmpty())
        return rechaza(rechazo, Icono::Critico, TxtDe);
    // Any result other than 1 returns before limpia, so the boxes keep what was typed.
    if (graba_rango(de, a, resolucion, dia) != 1) {
        avisa_falla_bd(kErrorAlmacenar, Icono::Critico);
        return false;
    }
    avisa(QStringLiteral("Correlativos almacenados con éxito"), Icono::Exclamacion);
    // The boxes are cleared before the reload, so they are empty even when reading the list fails.
    limpia();
    // The range is stored. The list is read before the grid is set up again: one that cannot be
    // read is told, and the grid keeps what it showed rather than look empty.
    atrapa_errores([this] { llena_grid(); });
    return true;
}

void FrmCorrelativoConstancia::limpia()
{
    TxtDe->clear();
    TxtA->clear();
    no_res->reinicia();
    fecha->reinicia();
    entrada_->cargada(QString(), std::nullopt);
    TxtDe->setFocus();
}

void FrmCorrelativoConstancia::elimina()
{
    const int fila = grid->currentRow();
    // The grid keeps each range's stored values; the deletion binds those.
    const QVariantList valores = valores_fila(grid, fila);
    // A row with no stored values, such as the blank one left after the last deletion, refuses the
    // deletion.
    if (valores.isEmpty())
        return avisa(QStringLiteral("Error, no existen constancias que eliminar"), Icono::Critico);
    if (!confirma(QStringLiteral("Esta seguro de eliminar la información seleccionada?"), Botones::SiNo))
        return;
    // Positions 0, 1 and 2 of the stored values hold the lower limit, the upper limit and the
    // resolution.
    const qint32 de = valores[0].toInt();
    const qint32 a = valores[1].toInt();
    const QString resolucion = valores[2].toString();

    int eliminado = 0;
    try {
        // The count is read first. A series with certificates needs a second confirmation that
        // names how many will be deleted, and elimina_serie receives whether there are any.
        const int constancias = cuenta_constancias_serie(de, a);
        if (constancias > 0) {
            const QString pregunta = QStringLiteral("La serie que desea elimininar contiene ") + QString::number(constancias)
                                     + QStringLiteral(" constancias de retención las cuales \nserán eliminadas, esta seguro de continuar?");
            if (!confirma(pregunta, Botones::AceptarCancelar)) {
                avisa(QStringLiteral("Usted cancelo la operación"), Icono::Informacion);
                // Cancelling shows both the cancellation notice and the not-deleted message.
                return avisa_falla_bd(QStringLiteral("El registro no pudo ser eliminado"), Icono::Exclamacion);
            }
        }
        eliminado = elimina_serie(de, a, resolucion, constancias > 0);
    } catch (const ErrorBD& e) {
        // The error is kept for avisa_falla_bd below, whose own text comes first, and eliminado
        // stays 0.
        deja_error_bd(e);
    }
    if (eliminado != 1)
        return avisa_falla_bd(QStringLiteral("El registro no pudo ser eliminado"), Icono::Exclamacion);
    avisa(QStringLiteral("El registro ha sido eliminado con éxito"), Icono::Informacion);
    // The only row is emptied rather than removed, so the grid keeps one blank row. With more
    // rows, only the selected one goes, and the list is not read again.
    if (grid->rowCount() == 1) {
        vacia_fila(grid, 0);
    } else {
        grid->removeRow(fila);
    }
}

void FrmCorrelativoConstancia::prepara_grid()
{
    ::llena_grid(grid, columnas_rangos(), {}, true);
    ensancha_a_columnas();
}

void FrmCorrelativoConstancia::llena_grid()
{
    QList<FilaGrid> filas;
    for (const FilaRango& r : carga_rangos())
        filas << fila_rango(r);
    ::llena_grid(grid, columnas_rangos(), filas, true);
    ensancha_a_columnas();
}

void FrmCorrelativoConstancia::ensancha_a_columnas()
{
    // The grid as wide as its columns, so that none hides behind its edge: a range wider than
    // those listed so far widens the window.
    int ancho = 2 * grid->frameWidth();
    // Example: a frame width of 1 and columns of 80, 80 and 200 give 362. The minimum rises only
    // when this is larger than the current one, so the grid never narrows.
    for (int c = 0; c < grid->columnCount(); ++c)
        ancho += grid->columnWidth(c);
    if (ancho <= grid->minimumWidth())
        return;
    grid->setMinimumWidth(ancho);
    // Before the window is shown, only the minimum is raised; once it is visible,
    // fija_tamano_ventana sets the window's size again.
    if (isVisible())
        fija_tamano_ventana(this);
}
