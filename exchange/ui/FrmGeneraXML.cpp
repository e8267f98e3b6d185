/*
 * A window that writes the electronic submission for a stored form 107 or 108 (annual period) or
 * for the annex (monthly period) into a chosen folder. `carga` fills the agent and period box,
 * disables the forms the period does not allow, and sets `modo` (and, for annual, the hidden
 * period folder name in `txt_anio`). `elige_destino` keeps the folder in `txtFileDest`. `genera`
 * checks the destination and the form, refreshes the agent's name and address, and calls
 * `prepara_envio` and then `genera_archivo_envio`, which drives the wait cursor through a
 * callback.
 */
#include "exchange/ui/FrmGeneraXML.h"
#include "platform/Contexto.h"
#include "platform/Dialogos.h"
#include "platform/Mensajes.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/CarpetaRecordada.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/CursorEspera.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/VentanaFija.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

FrmGeneraXML::FrmGeneraXML(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmGeneraXML"));
    setWindowTitle(QStringLiteral("Generación del archivo para envío electrónico"));
    construye();
    // `carga` runs inside `atrapa_errores`, so a failing read of the agent's address, which comes
    // last in `carga`, still lets the constructor finish preparing the window.
    atrapa_errores([this] { carga(); });
    prepara_ventana_fija(this);
}

void FrmGeneraXML::construye()
{
    Marco = crea_marco(this, QStringLiteral("Marco"), QStringLiteral("Generación del archivo para envío electrónico"));
    auto* rejilla = new QGridLayout(Marco);
    info = crea_info_predeterminada(Marco, QStringLiteral("Frame1"));

    Op_1089 = new QRadioButton(QStringLiteral("Formulario 108"), Marco);
    Op_1089->setObjectName(QStringLiteral("Op_1089"));
    Op_1079 = new QRadioButton(QStringLiteral("Formulario 107"), Marco);
    Op_1079->setObjectName(QStringLiteral("Op_1079"));
    Op_anexo = new QRadioButton(QStringLiteral("Anexo a constacias"), Marco);
    Op_anexo->setObjectName(QStringLiteral("Op_anexo"));

    txtFileDest = crea_caja(Marco, QStringLiteral("txtFileDest"), 0);
    txtFileDest->setEnabled(false);  // filled by the folder browser only
    txtFileDest->setMinimumWidth(twips(5000));
    cmd_dir = crea_boton(Marco, QStringLiteral("cmd_dir"), QString(), QString(), QStyle::SP_DirOpenIcon);
    // Kept out of sight: the period folder's name and the agent's address line.
    txt_anio = crea_caja(Marco, QStringLiteral("txt_anio"), 0);
    txt_anio->setVisible(false);
    txt_dire = crea_caja(Marco, QStringLiteral("txt_dire"), 0);
    txt_dire->setVisible(false);

    // The agent box spans all three columns, the three forms sit in column 1 on rows 2 to 4, and
    // row 5 holds the destination and its button.
    rejilla->addWidget(info.marco, 0, 0, 1, 3);
    rejilla->addWidget(new QLabel(QStringLiteral(" Seleccione el formulario que desea generar:"), Marco), 1, 0, 1, 3);
    rejilla->addWidget(Op_1089, 2, 1);
    rejilla->addWidget(Op_1079, 3, 1);
    rejilla->addWidget(Op_anexo, 4, 1);
    rejilla->addWidget(new QLabel(QStringLiteral(" Destino:"), Marco), 5, 0);
    rejilla->addWidget(txtFileDest, 5, 1);
    rejilla->addWidget(cmd_dir, 5, 2);

    QGroupBox* botones = crea_marco(this, QStringLiteral("FraBotones"), QString());
    Generar = crea_boton(botones, QStringLiteral("Generar"), QStringLiteral("Generar"), QStringLiteral("Generar archivo..."),
                         QStyle::SP_DialogApplyButton);
    Salir = crea_boton_salir(botones, QStringLiteral("Salir"));
    alinea_botones(botones, {Generar, Salir});

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas->pista(cmd_dir, QStringLiteral("Seleccione destino..."));
    for (QRadioButton* o : {Op_1079, Op_1089, Op_anexo})
        pistas->pista(o, QStringLiteral("Seleccione el formulario que desea generar..."));
    pistas->pista(Generar, QStringLiteral("Presione para generar el archivo..."));
    pistas->pista(Salir, QStringLiteral("Presione para salir..."));
    pistas->limpia_sobre(Marco);

    apila(this, {Marco, botones, pistas->barra()});
    // The hidden boxes and the read-only destination are left out of the tab order.
    orden_tabulacion({Op_1089, Op_1079, Op_anexo, cmd_dir, Generar, Salir});

    connect(cmd_dir, &QPushButton::clicked, this, [this] { atrapa_errores([this] { elige_destino(); }); });
    connect(Generar, &QPushButton::clicked, this, [this] { atrapa_errores([this] { genera(); }); });
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
}

void FrmGeneraXML::carga()
{
    // Annual allows forms 107 and 108 and sets `modo` to 1 with the period folder name. Monthly
    // allows only the annex and sets `modo` to 2, leaving `txt_anio` empty. With no period, `modo`
    // stays 0, Generar is disabled and the address is never read.
    switch (llena_info_predeterminada(info)) {
    case ModoPeriodo::Anual:
        Op_anexo->setEnabled(false);
        modo = 1;
        txt_anio->setText(carpeta_periodo_anual());
        break;
    case ModoPeriodo::Mensual:
        Op_1079->setEnabled(false);
        Op_1089->setEnabled(false);
        modo = 2;
        break;
    case ModoPeriodo::Ninguno:
        Marco->setEnabled(false);
        Generar->setEnabled(false);
        return;
    }
    // Last, so that a main file that cannot be read leaves the period shown and the form choice.
    txt_dire->setText(direccion_agente());
}

void FrmGeneraXML::elige_destino()
{
    const QString carpeta = ctx().dialogos->elige_carpeta(QStringLiteral("Ubicación del subdirectorio donde desea el archivo..."),
                                                          carpeta_inicial(CarpetaDialogo::Envio));
    // A cancelled dialog warns and keeps any destination chosen before.
    if (carpeta.isEmpty()) {
        avisa(QStringLiteral("No ha especificado el destino. Imposible iniciar el proceso..."), Icono::Critico, titulo_aplicacion());
        return;
    }
    recuerda_carpeta(CarpetaDialogo::Envio, carpeta);
    // The folder always ends in a slash: "a/b" becomes "a/b/", and "a/b/" is kept as it is.
    txtFileDest->setText(carpeta.endsWith(QLatin1Char('/')) ? carpeta : carpeta + QLatin1Char('/'));
}

// The three buttons share one parent, so at most one is checked. None is checked until the user
// picks one, which gives `Ninguno`.
FormularioEnvio FrmGeneraXML::forma_elegida() const
{
    if (Op_1079->isChecked())
        return FormularioEnvio::F107;
    if (Op_1089->isChecked())
        return FormularioEnvio::F108;
    if (Op_anexo->isChecked())
        return FormularioEnvio::Anexo;
    return FormularioEnvio::Ninguno;
}

void FrmGeneraXML::genera()
{
    // The destination is checked before the form, so with neither chosen only the destination
    // message appears.
    if (txtFileDest->text().isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar el destino del archivo"), Icono::Informacion, titulo_aplicacion());
        return;
    }
    const FormularioEnvio forma = forma_elegida();
    if (forma == FormularioEnvio::Ninguno) {
        avisa(QStringLiteral("Debe seleccionar un formulario"), Icono::Critico);
        // Form 107 is enabled only in an annual period, so in a monthly period the focus stays
        // where it was.
        if (Op_1079->isEnabled())
            Op_1079->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The agent's name and address go into the envelope as the catalogue has them now: one that
    // could not be read when the window opened is never sent empty (a read that fails stops here,
    // before any folder is made).
    info.txt_Nombre->setText(busca_nombre_agente(info.txt_Nit->text()));
    txt_dire->setText(direccion_agente());
    // This snapshot of NIT, name, address and the two period bounds is what both `prepara_envio`
    // and `genera_archivo_envio` receive.
    const DatosEnvio datos{info.txt_Nit->text(), info.txt_Nombre->text(), txt_dire->text(), info.TxtDel->text(), info.TxtAl->text()};
    // `txt_anio` is empty in a monthly period. Only an invalid destination and missing data stop
    // here; every other result goes on to generation.
    switch (prepara_envio(forma, modo, txtFileDest->text(), datos, txt_anio->text(), estado_envio())) {
    case kEnvioDestinoInvalido:
        avisa_destino_invalido();
        return;
    case kEnvioSinDatos:
        avisa_sin_datos_envio();
        return;
    default:
        break;
    }
    // The hourglass while the submission is written, gone before any box.
    std::optional<CursorEspera> espera;
    // The callback creates the wait cursor on true and drops it on false. Because `espera` lives
    // until `genera` returns, a cursor still set is dropped then at the latest.
    if (!genera_archivo_envio(datos, estado_envio(), [&espera](bool en_espera) {
            if (en_espera)
                espera.emplace();
            else
                espera.reset();
        }))
        return;
    // The message lines are joined with carriage returns and end with the trimmed destination.
    avisa(QStringList{QStringLiteral("Proceso finalizado, el archivo fue generado con éxito..."), QStringLiteral("¡¡¡ ATENCION !!!"),
                      QStringLiteral("Este archivo fue generado en una carpeta que lleva por nombre el NIT del contribuyente"),
                      QStringLiteral("y dentro de esta otra carpeta que lleva el nombre del PERIODO de los datos"),
                      QStringLiteral("que esta generando, estas carpetas las encontrara en la direccion que usted indico"),
                      txtFileDest->text().trimmed()}
              .join(QLatin1Char('\r')),
          Icono::Informacion);
}
