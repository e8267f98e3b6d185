/*
 * Builds the window where a NIT and an annual period are chosen and saved as the ones to work on.
 * The constructor lays out the two lists, the buttons and a hint bar. It checks each character
 * typed in the NIT list with nit_posible, and sends both buttons through ValidacionAlSalir, which
 * also checks the period list on leaving. carga fills the lists once, with nothing chosen. graba
 * saves the two current texts and, only when saving succeeds, changes the main title.
 */
#include "shell/ui/FrmAnual.h"
#include "shell/Avisos.h"
#include "shell/CAnual.h"
#include "shell/ui/ControlesVentana.h"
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

FrmAnual::FrmAnual(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAnual"));
    setWindowTitle(QStringLiteral("Predeterminar periodo anual"));

    QGroupBox* Frame1 = crea_marco(this, QStringLiteral("Frame1"), QStringLiteral("Seleccione NIT y Periodo a trabajar"));
    // The NIT list is created with the flag true and the period list with false; only the NIT list
    // gets a typing check below.
    CmbNIT = crea_lista(Frame1, QStringLiteral("CmbNIT"), true);
    ListPerAnual = crea_lista(Frame1, QStringLiteral("ListPerAnual"), false);
    CmbNIT->setMinimumWidth(twips(2700));
    ListPerAnual->setMinimumWidth(twips(3600));
    auto* rejilla = new QGridLayout(Frame1);
    rejilla->addWidget(new QLabel(QStringLiteral(" Seleccione NIT:"), Frame1), 0, 0);
    rejilla->addWidget(CmbNIT, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral(" Seleccione Periodo:"), Frame1), 1, 0);
    rejilla->addWidget(ListPerAnual, 1, 1);

    QGroupBox* Frame2 = crea_marco(this, QStringLiteral("Frame2"), QString());
    QPushButton* Grabar = crea_boton_grabar(Frame2, QStringLiteral("Grabar"));
    QPushButton* Command2 = crea_boton_salir(Frame2, QStringLiteral("Command2"));
    alinea_botones(Frame2, {Grabar, Command2});

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas->pista(CmbNIT, QStringLiteral("Seleccione NIT..."));
    pistas->pista(ListPerAnual, QStringLiteral("Seleccione Periodo..."));
    pistas->pista(Grabar, QStringLiteral("Presione para predeterminar NIT y Periodo..."));
    pistas->pista(Command2, QStringLiteral("Presione para salir..."));
    pistas->limpia_sobre(Frame1);

    apila(this, {Frame1, Frame2, pistas->barra()});
    orden_tabulacion({CmbNIT, ListPerAnual, Grabar, Command2});

    auto* enter = new MapaEnter(this);
    // Enter in the NIT list always moves focus to the period list, since no condition is given.
    enter->enlaza(CmbNIT, ListPerAnual);
    // A NIT may be typed by hand, but only characters that keep it the beginning of a
    // listed NIT are entered.
    RechazoTecleo::al_teclear(CmbNIT, QStringLiteral("No es un NIT válido"), Icono::Critico,
                              [this](const QString& texto) { return nit_posible(texto); });

    auto* validacion = new ValidacionAlSalir(this);
    // The period text is checked with comprueba_periodo_anual when the period list is left.
    validacion->vigila(ListPerAnual, [this] { return comprueba_periodo_anual(ListPerAnual->currentText()); });
    validacion->comprueba_y_ejecuta(Grabar, [this] { graba(); });
    validacion->comprueba_y_ejecuta(Command2, [this] { close(); });

    // Loading runs under atrapa_errores, the same wrapper MapaEnter uses for the work it runs on
    // Enter.
    atrapa_errores([this] { carga(); });
    prepara_ventana_fija(this);
}

void FrmAnual::carga()
{
    const ListasAnual listas = lee_listas_anual();
    ListPerAnual->addItems(listas.periodos);
    CmbNIT->addItems(listas.nits);
    // Nothing is chosen beforehand, whatever the settings hold.
    ListPerAnual->setCurrentIndex(-1);
    CmbNIT->setCurrentIndex(-1);
    // The typed text of the editable NIT list is emptied as well, so no NIT shows while none is
    // chosen.
    CmbNIT->clearEditText();
}

void FrmAnual::graba()
{
    // When graba_periodo_anual returns false, the main title keeps its old text.
    if (graba_periodo_anual(CmbNIT->currentText(), ListPerAnual->currentText()))
        fija_titulo_principal(titulo_anual_guardado());
}

// Matching is a case-insensitive prefix test against each listed NIT. For example, "80a" matches
// "800A12", but "81" does not. Empty text matches whenever the list has at least one item, and
// nothing matches when it is empty.
bool FrmAnual::nit_posible(const QString& texto) const
{
    for (int i = 0; i < CmbNIT->count(); ++i)
        if (CmbNIT->itemText(i).startsWith(texto, Qt::CaseInsensitive))
            return true;
    return false;
}
