/*
 * A window that loads a chosen ".isr" file into the agent and period that were current when it
 * opened. The constructor builds the controls and then `carga` reads the period, which fixes the
 * one kind of document allowed. `elige_archivo` stores the path in `ruta_` and enables Cargar.
 * `cargar` checks that `periodo_` is still current, runs `carga_archivo`, and keeps the log path
 * in `log_` and the refused count in `canterrores_`. `muestra_errores` hands `log_` to a
 * `VeErrores` viewer, and `limpiar` drops the file, the log and the count.
 */
#include "exchange/ui/FrmCargaDocumento.h"
#include "exchange/CCargaDocumento.h"
#include "exchange/ui/VeErrores.h"
#include "platform/Contexto.h"
#include "platform/Dialogos.h"
#include "shell/Avisos.h"
#include "shell/CarpetaRecordada.h"
#include "shell/PeriodoDeVentana.h"
#include "shell/Periodos.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/CursorEspera.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/VentanaFija.h"
#include "shell/ui/VentanaUnica.h"
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

FrmCargaDocumento::FrmCargaDocumento(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCargaDocumento"));
    setWindowTitle(QStringLiteral("Carga de documentos"));
    // `construye` must run before `carga`, because `carga` sets the state of Cargar, both radio
    // buttons, Marco, Limpiar and the status panel, all of which are created in `construye`.
    construye();
    carga();
    prepara_ventana_fija(this);
}

void FrmCargaDocumento::construye()
{
    Marco = crea_marco(this, QStringLiteral("Marco"), QStringLiteral("Carga de documentos"));
    Definitiva = new QRadioButton(QStringLiteral("Definitiva"), Marco);
    Definitiva->setObjectName(QStringLiteral("Definitiva"));
    Retenciones = new QRadioButton(QStringLiteral("Retenciones Mercantiles"), Marco);
    Retenciones->setObjectName(QStringLiteral("Retenciones"));
    auto* Label6 = new QLabel(QStringLiteral("Seleccione un archivo a cargar:"), Marco);
    Label6->setObjectName(QStringLiteral("Label6"));
    TxtDir = crea_caja(Marco, QStringLiteral("TxtDir"), 0);
    TxtDir->setReadOnly(true);
    TxtDir->setEnabled(false);
    TxtDir->setMinimumWidth(twips(6000));
    cmd_dire = crea_boton(Marco, QStringLiteral("cmd_dire"), QString(), QStringLiteral("Seleccione la ubicación del archivo..."),
                          QStyle::SP_DirOpenIcon);
    auto* rejilla = new QGridLayout(Marco);
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(Definitiva);
    opciones->addWidget(Retenciones);
    opciones->addStretch();
    // Row 0 holds the two document kinds across both columns, row 1 the prompt, and row 2 the path
    // box beside the folder button.
    rejilla->addLayout(opciones, 0, 0, 1, 2);
    rejilla->addWidget(Label6, 1, 0, 1, 2);
    rejilla->addWidget(TxtDir, 2, 0);
    rejilla->addWidget(cmd_dire, 2, 1);

    QGroupBox* Frame2 = crea_marco(this, QStringLiteral("Frame2"), QString());
    Cargar = crea_boton(Frame2, QStringLiteral("Cargar"), QStringLiteral("Cargar"), QStringLiteral("Cargar..."),
                        QStyle::SP_ArrowUp);
    Limpiar = crea_boton_limpiar(Frame2, QStringLiteral("Limpiar"));
    Command1 = crea_boton_salir(Frame2, QStringLiteral("Command1"));
    alinea_botones(Frame2, {Cargar, Limpiar, Command1});

    Status = new PistasEstado(this, QStringLiteral("Status"));
    Status->pista(Cargar, QStringLiteral("Presiones para iniciar el proceso de carga..."));
    Status->pista(Limpiar, QStringLiteral("Presione para limpiar pantalla..."));
    Status->pista(Command1, QStringLiteral("Presione para salir..."));
    Status->pista(cmd_dire, QStringLiteral("Seleccione la ubicación del archivo..."));
    Status->limpia_sobre(Frame2);
    Status->limpia_sobre(Marco);
    apila(this, {Marco, Frame2, Status->barra()});
    orden_tabulacion({cmd_dire, Cargar, Limpiar, Command1});

    // Choosing and loading run inside `atrapa_errores`; clearing only resets widgets and members,
    // and closing goes straight to `QWidget::close`.
    connect(cmd_dire, &QPushButton::clicked, this, [this] { atrapa_errores([this] { elige_archivo(); }); });
    connect(Cargar, &QPushButton::clicked, this, [this] { atrapa_errores([this] { cargar(); }); });
    connect(Limpiar, &QPushButton::clicked, this, [this] { limpiar(); });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void FrmCargaDocumento::carga()
{
    // Cargar stays off until `elige_archivo` accepts a file. With no period that never happens,
    // because Marco, which holds the folder button, is disabled too.
    Cargar->setEnabled(false);
    log_.clear();
    // The snapshot taken here is what `cargar` later checks with `comprueba_vigente` and what the
    // title and status panel name.
    periodo_ = PeriodoDeVentana::actual();
    // Each kind of period loads its own kind of document only.
    QString texto;
    // Monthly allows only withholdings and annual only final declarations; the other button is
    // disabled so the user cannot switch. With no period the method returns before any NIT text is
    // set.
    switch (modo_periodo_con_agente()) {
    case ModoPeriodo::Mensual:
        Retenciones->setChecked(true);
        Definitiva->setEnabled(false);
        texto = QStringLiteral("' -   Mes '") + nombre_mes(periodo_.mes) + QStringLiteral("' -   Año '") + QString::number(periodo_.anio) +
                QStringLiteral("'");
        break;
    case ModoPeriodo::Anual:
        Definitiva->setChecked(true);
        Retenciones->setEnabled(false);
        texto = QStringLiteral("' -   Período '") + periodo_.periodo;
        break;
    case ModoPeriodo::Ninguno:
        avisa_falta_periodo(AvisoPeriodo::Periodo);
        Marco->setEnabled(false);
        Limpiar->setEnabled(false);
        return;
    }
    // The same agent and period text goes both to status panel 2 and to the end of the window
    // title.
    Status->panel(2)->setText(QStringLiteral("NIT '") + periodo_.agente + texto);
    setWindowTitle(windowTitle() + QStringLiteral("-  NIT '") + periodo_.agente + texto);
}

void FrmCargaDocumento::elige_archivo()
{
    // The dialog filters on "*.isr" and opens in the folder remembered for loads.
    const QString archivo = ctx().dialogos->elige_archivo(QStringLiteral("Seleccione un archivo a cargar"), QStringLiteral("*.isr"),
                                                          carpeta_inicial(CarpetaDialogo::Carga));
    // A cancelled dialog leaves the file chosen before as it was.
    if (archivo.isEmpty())
        return;
    // The folder is remembered only for an accepted file, so a cancelled dialog does not change
    // where the next one opens.
    recuerda_carpeta(CarpetaDialogo::Carga, QFileInfo(archivo).absolutePath());
    ruta_ = archivo;
    TxtDir->setText(ruta_);
    Cargar->setEnabled(true);
}

void FrmCargaDocumento::cargar()
{
    // The load goes into the agent and period the window shows; another choice since is refused.
    if (!periodo_.comprueba_vigente())
        return;

    // The count is reset so that `canterrores()` reports 0 after a load that refused nothing; only
    // the errors case below sets it again.
    canterrores_ = 0;
    // Disabled first: the focus leaves it then, and the next button's hint must not cover the
    // text that the load is under way.
    Cargar->setEnabled(false);
    QLabel* panel = Status->panel(2);
    panel->setText(QStringLiteral("Cargando datos Espere......"));
    panel->repaint();  // the load holds the event loop until it ends
    // `log_` names this file's log while the load runs; the log the result reports replaces it
    // once the load returns.
    log_ = ruta_log_carga(ruta_);
    ResultadoCarga r;
    {
        // The wait cursor is scoped to the load alone, so it is gone before any of the message
        // boxes below.
        CursorEspera espera;
        r = carga_archivo(ruta_, Definitiva->isChecked());
    }
    log_ = r.log;
    panel->setText(QStringLiteral("Datos Cargados"));
    // Cargar comes back on for every result. Only a complete load turns it off again, so the same
    // file is not loaded twice unless a file is chosen again.
    Cargar->setEnabled(true);

    switch (r.resultado) {
    case kCargaCompleta:
        avisa(QStringLiteral("Exito! Todos los registros se cargaron satisfactoriamente!"), Icono::Exclamacion, titulo_aplicacion());
        Cargar->setEnabled(false);
        break;
    case kCargaSinDatos:
        avisa(QStringLiteral("Error! El archivo no contiene datos!"), Icono::Critico);
        break;
    case kCargaConErrores:
        canterrores_ = r.errores;
        // The viewer opens only if the user accepts the question, which shows the count just
        // stored.
        if (confirma(QStringLiteral("El archivo se ha cargado con %1 errores\r\nDesea ver los errores?").arg(canterrores_),
                     Botones::AceptarCancelar))
            muestra_errores();
        break;
    case kCargaSinBitacora:
    case kCargaNoIniciada:
        break;  // the load's own box said what failed, and what it stored
    // Any result not listed is reported as a storage failure in which no line was processed.
    default:
        avisa_falla_bd(QStringLiteral("Hubo un error grave al almacenar la información, no fue procesada ninguna línea"), Icono::Critico);
        break;
    }
}

void FrmCargaDocumento::muestra_errores()
{
    // The viewer still open shows the rows it read first; once closed, the next one reads the
    // latest log.
    if (errores_ && errores_->isVisible())
        return trae_al_frente(errores_);
    // The viewer reads `log_` once, in its constructor, so it shows the log of the load current at
    // this moment.
    errores_ = new VeErrores(log_, this);
    trae_al_frente(errores_);
}

// Clearing leaves the document kind and the period as `carga` set them; only the file, its log and
// the error count go.
void FrmCargaDocumento::limpiar()
{
    TxtDir->clear();
    log_.clear();
    canterrores_ = 0;
    ruta_.clear();
    cmd_dire->setFocus();
    Cargar->setEnabled(false);
}
