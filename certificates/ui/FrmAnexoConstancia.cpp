/*
 * Window for the monthly annex of general-regime certificates: it shows the agent and month
 * chosen, previews the annex with a new form number, saves it (replacing an existing one after
 * confirmation) and prints it. The buttons unlock in order: Grabar only after a preview has set
 * noFormV, and Imprimir only after a save succeeds. periodo_ holds the agent and month shown at
 * load; graba checks it is still the current choice, and yy() takes the year file from it.
 */
#include "certificates/ui/FrmAnexoConstancia.h"
#include "certificates/CAnexoConstancia.h"
#include "certificates/ui/PiezasConstancias.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "platform/Contexto.h"
#include "platform/Formularios.h"
#include "shell/Avisos.h"
#include "shell/ModoPeriodo.h"
#include "shell/Periodos.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/VentanaFija.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

FrmAnexoConstancia::FrmAnexoConstancia(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAnexoConstancia"));
    setWindowTitle(QStringLiteral("Generación de Anexo a Constancias del ISR e IPF"));

    QGroupBox* Frame1 = crea_marco(this, QStringLiteral("Frame1"), QStringLiteral("Generación anexo de constancias"));
    QGroupBox* Frame2 = crea_marco(Frame1, QStringLiteral("Frame2"), QStringLiteral("Información del Agente Retenedor"));
    coloca_cabecera_agente(Frame2,
                           {QStringLiteral("Período a declarar"), QStringLiteral("Mes"), QStringLiteral("Año"),
                            QStringLiteral("NIT"), QStringLiteral("Nombre del Agente")},
                           {{{QStringLiteral("TxtMes"), &TxtMes}, {QStringLiteral("TxtAno"), &TxtAno},
                             {QStringLiteral("TxtNit"), &TxtNit}, {QStringLiteral("TxtNombre"), &TxtNombre}}});
    auto* r0 = new QGridLayout(Frame1);
    r0->addWidget(Frame2, 0, 0);

    QGroupBox* Frame3 = crea_marco(this, QStringLiteral("Frame3"), QString());
    Grabar = crea_boton_grabar(Frame3, QStringLiteral("Grabar"));
    Previsualizar = crea_boton(Frame3, QStringLiteral("Previsualizar"), QStringLiteral("Vista Previa"), QStringLiteral("Vista Previa..."),
                               QStyle::SP_FileDialogContentsView);
    Imprimir = crea_boton(Frame3, QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."),
                          QStyle::SP_FileDialogDetailedView);
    QPushButton* Command4 = crea_boton_salir(Frame3, QStringLiteral("Command4"));
    alinea_botones(Frame3, {Grabar, Previsualizar, Imprimir, Command4});

    auto* pistas = new PistasEstado(this, QStringLiteral("Status"));
    pistas->pista(Command4, QStringLiteral("Presione para salir..."));
    pistas->pista(Grabar, QStringLiteral("Presione para grabar el anexo..."));
    pistas->pista(Imprimir, QStringLiteral("Presione para imprimir el anexo..."));
    pistas->pista(Previsualizar, QStringLiteral("Presione para previsualizar el anexo..."));
    pistas->limpia_sobre(Frame1);
    // The extra hints show while the mouse is over the two buttons.
    connect(Grabar, &QPushButton::pressed, this, [pistas] { pistas->panel(2)->setText(QStringLiteral("Guarde la información para poder imprimir")); });
    connect(Previsualizar, &QPushButton::pressed, this,
            [pistas] { pistas->panel(2)->setText(QStringLiteral("Presione previsualizar para poder grabar")); });
    apila(this, {Frame1, Frame3, pistas->barra()});

    connect(Previsualizar, &QPushButton::clicked, this, [this] { atrapa_errores([this] { previsualiza(); }); });
    connect(Grabar, &QPushButton::clicked, this, [this] { atrapa_errores([this] { graba(); }); });
    connect(Imprimir, &QPushButton::clicked, this, [this] { atrapa_errores([this] { imprime(); }); });
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);

    // Both buttons start disabled: nothing can be saved before a preview has set noFormV, nor
    // printed before a save.
    Grabar->setEnabled(false);
    Imprimir->setEnabled(false);
    // The header is loaded only when admite_periodo accepts the chosen monthly period; otherwise
    // its boxes stay empty.
    if (admite_periodo(periodo_mensual_elegido(), AvisoPeriodo::Mensual, {Frame1, Previsualizar}))
        atrapa_errores([this] { carga(); });
    prepara_ventana_fija(this);
}

void FrmAnexoConstancia::carga()
{
    periodo_ = PeriodoDeVentana::actual();
    muestra_cabecera(periodo_, {TxtMes, TxtAno, TxtNit, TxtNombre});
}

QString FrmAnexoConstancia::yy() const { return yy_de_anio(periodo_.anio); }

void FrmAnexoConstancia::prepara(bool vista_previa)
{
    // The report takes agent, month and name from the header boxes, the year from periodo_ and
    // noFormV as the form number; vista_previa selects preview or print.
    prepara_anexo(reporte, vista_previa, yy(), TxtNit->text(), numero_mes(TxtMes->text().trimmed()), periodo_.anio, TxtNombre->text(), noFormV);
    reporte.ejecuta();
}

void FrmAnexoConstancia::previsualiza()
{
    // Each preview asks for a number again and overwrites noFormV, so a save carries the number of
    // the last preview.
    const qint32 numero = obtiene_numero_formulario();
    if (numero <= 0)
        return;  // the box has said why; without a number there is nothing to save
    noFormV = QString::number(numero);
    // An exception from the report skips this line, so Grabar stays as it was.
    prepara(true);
    Grabar->setEnabled(true);
}

// Printing uses noFormV from the last preview.
void FrmAnexoConstancia::imprime() { prepara(false); }

void FrmAnexoConstancia::graba()
{
    // The annex belongs to the agent and month shown: another choice since is refused.
    if (!periodo_.comprueba_vigente())
        return;
    const QString nit = TxtNit->text().trimmed();
    const int mes = numero_mes(TxtMes->text().trimmed());
    const int anio = TxtAno->text().trimmed().toInt();
    // noFormV holds a positive number here, since Grabar is enabled only after a preview that
    // produced one.
    const qint32 numero = noFormV.toInt();
    const QString error = QStringLiteral("Error! Ha ocurrido un error al momento de almacenar los datos");
    int resultado;
    // An existing annex for this agent and month is replaced only after confirmation. Either way,
    // kAnexoSinConstancias is refused with its own message before the generic failure check.
    if (existe_anexo(yy(), nit, mes, anio)) {
        if (!confirma(QStringLiteral("Ya existe una Constancia para este período\nDesea sobreescribir la Constancia anterior"),
                      Botones::AceptarCancelar))
            return avisa(QStringLiteral("NO se realizaron cambios en el Anexo"), Icono::Exclamacion);
        resultado = recrea_anexo(yy(), nit, mes, anio, numero);
        if (resultado == kAnexoSinConstancias)
            return avisa(QStringLiteral("No puede grabar el informe si no contiene datos"), Icono::Exclamacion);
    } else {
        resultado = crea_anexo(yy(), nit, mes, anio, numero);
        if (resultado == kAnexoSinConstancias)
            return avisa(QStringLiteral("No puedes grabar el informe si no contiene datos"), Icono::Exclamacion);
    }
    // Any result other than 1 is a database failure, and Imprimir stays disabled.
    if (resultado != 1)
        return avisa_falla_bd(error, Icono::Critico);
    avisa(QStringLiteral("Exito! La información ha sido almacenada con éxito!"), Icono::Exclamacion);
    Imprimir->setEnabled(true);
}
