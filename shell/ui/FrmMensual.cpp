/*
 * Builds the window where an agent's NIT, a month and a year are chosen and saved as the working
 * period. Enter walks through the lists in order, from the NIT to the month, then the year, then
 * the save button. Typing in any list is rejected when the key is released, and the lists are
 * refilled from llena_nits or llena_listas. The year text is checked with comprueba_anio_mensual
 * on leaving. graba saves the three texts and, only if that succeeds, puts them in the main title.
 */
#include "shell/ui/FrmMensual.h"
#include "platform/Contexto.h"
#include "platform/Reloj.h"
#include "shell/Avisos.h"
#include "shell/CMDICorvalin.h"
#include "shell/CMensual.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/ListasPeriodo.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/RechazoTecleo.h"
#include "shell/ui/TituloPrincipal.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Both the items and the typed text go, so a refill starts from nothing and adds no duplicates.
void vacia(QComboBox* lista)
{
    lista->clear();
    lista->clearEditText();
}

} // namespace

FrmMensual::FrmMensual(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMensual"));
    setWindowTitle(QStringLiteral("Predeterminar periodo mensual"));

    QGroupBox* Frame1 = crea_marco(this, QStringLiteral("Frame1"), QStringLiteral("Seleccione NIT y periodo a trabajar"));
    CmbNit = crea_lista(Frame1, QStringLiteral("CmbNit"), true);
    CmbMes = crea_lista(Frame1, QStringLiteral("CmbMes"), true);
    CmbAno = crea_lista(Frame1, QStringLiteral("CmbAno"), true);
    CmbNit->setMinimumWidth(twips(2700));
    CmbMes->setMinimumWidth(twips(1800));
    CmbAno->setMinimumWidth(twips(1200));
    auto* rejilla = new QGridLayout(Frame1);
    rejilla->addWidget(new QLabel(QStringLiteral(" Seleccione NIT:"), Frame1), 0, 0);
    // The NIT spans four columns, so it stretches over the labels and lists of the period row
    // below.
    rejilla->addWidget(CmbNit, 0, 1, 1, 4);
    rejilla->addWidget(new QLabel(QStringLiteral(" Seleccione periodo:"), Frame1), 1, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("Mes:"), Frame1), 1, 1);
    rejilla->addWidget(CmbMes, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Año:"), Frame1), 1, 3);
    rejilla->addWidget(CmbAno, 1, 4);

    QGroupBox* Frame2 = crea_marco(this, QStringLiteral("Frame2"), QString());
    QPushButton* Command1 = crea_boton_grabar(Frame2, QStringLiteral("Command1"));
    QPushButton* Command2 = crea_boton_salir(Frame2, QStringLiteral("Command2"));
    alinea_botones(Frame2, {Command1, Command2});

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas->pista(CmbNit, QStringLiteral("Seleccione NIT del Agente..."));
    pistas->pista(CmbMes, QStringLiteral("Seleccione mes..."));
    pistas->pista(CmbAno, QStringLiteral("Seleccione año..."));
    pistas->pista(Command1, QStringLiteral("Presione para predeterminar la información seleccionada..."));
    pistas->pista(Command2, QStringLiteral("Presione para salir..."));
    pistas->limpia_sobre(Frame1);

    apila(this, {Frame1, Frame2, pistas->barra()});
    orden_tabulacion({CmbNit, CmbMes, CmbAno, Command1, Command2});

    auto* enter = new MapaEnter(this);
    enter->enlaza(CmbNit, CmbMes);
    enter->enlaza(CmbMes, CmbAno);
    // Enter in the year list only moves focus to the save button; it does not press it.
    enter->enlaza(CmbAno, Command1);

    // Typing in a list throws away what it would have typed: the NIT list alone is
    // reloaded, while the month and year lists reload every list, the NIT included.
    const QString no_alterar = QStringLiteral("No puede alterar los valores \ndebe seleccionar los predeterminados");
    RechazoTecleo::al_soltar(CmbNit, QStringLiteral("Debe seleccionar un valor de la lista..."), Icono::Exclamacion,
                             [this] { llena_nits(); });
    RechazoTecleo::al_soltar(CmbMes, no_alterar, Icono::Informacion, [this] { llena_listas(); });
    RechazoTecleo::al_soltar(CmbAno, no_alterar, Icono::Informacion, [this] { llena_listas(); });

    auto* validacion = new ValidacionAlSalir(this);
    // Only the year is checked on leaving; the month and the NIT are not.
    validacion->vigila(CmbAno, [this] { return comprueba_anio_mensual(CmbAno->currentText()); });
    validacion->comprueba_y_ejecuta(Command1, [this] { graba(); });
    validacion->comprueba_y_ejecuta(Command2, [this] { close(); });

    // The first fill runs under atrapa_errores, like the refills that follow rejected typing.
    atrapa_errores([this] { llena_listas(); });
    prepara_ventana_fija(this);
}

void FrmMensual::llena_listas()
{
    // Months and years come first, then the NITs, so a refill from the month or year list also
    // resets the NIT.
    llena_meses_y_anios(CmbMes, CmbAno);
    llena_nits();
}

void FrmMensual::llena_nits()
{
    vacia(CmbNit);
    CmbNit->addItems(nits_mensual());
    // After the refill, no NIT is chosen.
    CmbNit->setCurrentIndex(-1);
}

void FrmMensual::graba()
{
    // graba_periodo_mensual takes year, month and NIT, while titulo_periodo_mensual takes month,
    // year and NIT; the texts are read once and passed in each order.
    const QString anio = CmbAno->currentText();
    const QString mes = CmbMes->currentText();
    const QString nit = CmbNit->currentText();
    if (graba_periodo_mensual(anio, mes, nit))
        fija_titulo_principal(titulo_periodo_mensual(mes, anio, nit));
}
