#include "certificates/ui/FrmGeneraCAsalariado.h"
#include "certificates/CGeneraCAsalariado.h"
#include "certificates/ui/PiezasConstancias.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "platform/Contexto.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/CAnual.h"
#include "shell/Fechas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Periodos.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/VentanaFija.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

FrmGeneraCAsalariado::FrmGeneraCAsalariado(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGeneraCAsalariado"));
    setWindowTitle(QStringLiteral("Generación de Constacias de Retención"));

    QGroupBox* Marco = crea_marco(this, QStringLiteral("Marco"), QStringLiteral("Generación de Constancias de Retención Asalariados"));
    QGroupBox* Frame1 = crea_marco(Marco, QStringLiteral("Frame1"), QStringLiteral("Informacion predeterminada"));
    coloca_cabecera_agente(Frame1,
                           {QStringLiteral(" Periodo a declarar:"), QStringLiteral("Del:"), QStringLiteral("Al:"),
                            QStringLiteral("NIT"), QStringLiteral(" Nombre")},
                           {{{QStringLiteral("TxtDel"), &TxtDel}, {QStringLiteral("TxtAl"), &TxtAl},
                             {QStringLiteral("TxtNit"), &TxtNit}, {QStringLiteral("Nombre"), &Nombre}}});
    Frame1->setEnabled(false);
    Cmb_periodo = crea_lista(Marco, QStringLiteral("Cmb_periodo"), true);
    Cmb_periodo->setMinimumWidth(twips(4000));
    auto* r2 = new QGridLayout(Marco);
    r2->addWidget(Frame1, 0, 0, 1, 2);
    r2->addWidget(etiqueta_azul(Marco, QStringLiteral(" Seleccione periodo de presentación:")), 1, 0);
    r2->addWidget(Cmb_periodo, 1, 1);

    QGroupBox* botones = crea_marco(this, QStringLiteral("Frame2"), QString());
    Generar = crea_boton(botones, QStringLiteral("Generar"), QStringLiteral("Generar"), QStringLiteral("Generar archivo..."),
                         QStyle::SP_MediaPlay);
    QPushButton* Salir = crea_boton_salir(botones, QStringLiteral("Salir"));
    alinea_botones(botones, {Generar, Salir});
    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    apila(this, {Marco, botones, pistas->barra()});

    connect(Generar, &QPushButton::clicked, this, [this] { atrapa_errores([this] { genera(); }); });
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);

    if (admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Generar, Marco}))
        atrapa_errores([this] { carga(); });
    prepara_ventana_fija(this);
}

void FrmGeneraCAsalariado::carga()
{
    periodo_ = PeriodoDeVentana::actual();
    // The period and the NIT are known without the main file: shown before the list that needs it.
    muestra_cabecera(periodo_, {TxtDel, TxtAl, TxtNit, Nombre});
    agrega_sin_elegir(Cmb_periodo, lee_listas_anual().periodos);
}

void FrmGeneraCAsalariado::genera()
{
    // Only one of the listed periods is a choice; anything else typed counts as none.
    const QString periodo = Cmb_periodo->currentText().trimmed();
    if (periodo.isEmpty() || Cmb_periodo->findText(Cmb_periodo->currentText(), Qt::MatchExactly) < 0) {
        avisa(QStringLiteral("Seleccione periodo"), Icono::Critico);
        return Cmb_periodo->setFocus();
    }
    // The certificates belong to the agent shown: another choice since is refused.
    if (!periodo_.comprueba_vigente())
        return;
    const QString yy = yy_de_periodo(Cmb_periodo->currentText());

    muestra_falla_debida();  // a box still owed comes before the progress window, not over it
    QProgressDialog progreso(QStringLiteral("Generando constancias de retención..."), QString(), 0, 1, this);
    progreso.setWindowTitle(titulo_corvalin());
    progreso.setWindowModality(Qt::WindowModal);
    progreso.setMinimumDuration(0);
    progreso.setAutoClose(false);
    progreso.setAutoReset(false);
    // Up before the run: a warning box the run shows first would otherwise end up beneath it,
    // out of the user's reach, while the run holds the files.
    progreso.show();
    const int resultado = genera_constancias_asalariados(yy, periodo_.agente, [&](int hechas, int total) {
        if (hechas % 25 != 0 && hechas != total)
            return;  // the bar moves in steps, so drawing it costs the run nothing
        progreso.setMaximum(total);
        progreso.setValue(hechas);
    });
    progreso.close();
    if (resultado == kSinDeclaracionesAptas)
        avisa(texto_sin_declaraciones_aptas(yy, periodo_.agente), Icono::Informacion);
}
