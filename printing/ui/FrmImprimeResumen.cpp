#include "printing/ui/FrmImprimeResumen.h"
#include "platform/Contexto.h"
#include "printing/CImprimeResumen.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/ListasPeriodo.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/RechazoTecleo.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmImprimeResumen::FrmImprimeResumen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmImprimeResumen"));
    setWindowTitle(QStringLiteral("Reporte Resumen del ISR Mensual"));
    construye();
    atrapa_errores([this] { carga(); });
    carga_periodos_resumen();
    prepara_ventana_fija(this);
}

void FrmImprimeResumen::construye()
{
    Marco = crea_marco(this, QStringLiteral("Marco"), QStringLiteral("Impresión Resumen del ISR"));
    auto* rejilla = new QGridLayout(Marco);

    QGroupBox* Frame2 = crea_marco(Marco, QStringLiteral("Frame2"), QStringLiteral("Información predeterminada"));
    auto* datos = new QGridLayout(Frame2);
    txt_Nit = crea_caja(Frame2, QStringLiteral("txt_Nit"), 0);
    txt_Nombre = crea_caja(Frame2, QStringLiteral("txt_Nombre"), 0);
    TxtDel = crea_caja(Frame2, QStringLiteral("TxtDel"), 0);
    TxtAl = crea_caja(Frame2, QStringLiteral("TxtAl"), 0);
    for (QLineEdit* c : {txt_Nit, txt_Nombre, TxtDel, TxtAl})
        c->setReadOnly(true);
    txt_Nombre->setMinimumWidth(twips(4500));
    del = new QLabel(QStringLiteral("Del:"), Frame2);
    del->setObjectName(QStringLiteral("del"));
    al = new QLabel(QStringLiteral("Al:"), Frame2);
    al->setObjectName(QStringLiteral("al"));
    datos->addWidget(new QLabel(QStringLiteral("NIT"), Frame2), 0, 0);
    datos->addWidget(txt_Nit, 0, 1);
    datos->addWidget(new QLabel(QStringLiteral(" Nombre"), Frame2), 0, 2);
    datos->addWidget(txt_Nombre, 0, 3, 1, 3);
    datos->addWidget(new QLabel(QStringLiteral(" Periodo a declarar:"), Frame2), 1, 0, 1, 2);
    datos->addWidget(del, 1, 2);
    datos->addWidget(TxtDel, 1, 3);
    datos->addWidget(al, 1, 4);
    datos->addWidget(TxtAl, 1, 5);
    Frame2->setEnabled(false);

    CmbMes = crea_lista(Marco, QStringLiteral("CmbMes"), true);
    CmbAno = crea_lista(Marco, QStringLiteral("CmbAno"), true);
    CmbMes->setToolTip(QStringLiteral("Seleccione el mes que desea imprimir..."));
    CmbAno->setToolTip(QStringLiteral("Seleccione el año..."));
    CmbMes->setMinimumWidth(twips(1800));
    CmbAno->setMinimumWidth(twips(1200));
    rejilla->addWidget(Frame2, 0, 0, 1, 5);
    rejilla->addWidget(new QLabel(QStringLiteral(" Seleccione periodo:"), Marco), 1, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("Mes:"), Marco), 1, 1);
    rejilla->addWidget(CmbMes, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Año:"), Marco), 1, 3);
    rejilla->addWidget(CmbAno, 1, 4);

    QGroupBox* botones = crea_marco(this, QStringLiteral("FraBotones"), QString());
    Imprimir = crea_boton(botones, QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."),
                          QStyle::SP_FileDialogDetailedView);
    Salir = crea_boton_salir(botones, QStringLiteral("Salir"));
    alinea_botones(botones, {Imprimir, Salir});

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas->pista(CmbMes, QStringLiteral("Seleccione mes..."));
    pistas->pista(CmbAno, QStringLiteral("Seleccione año..."));
    pistas->limpia_sobre(Marco);

    apila(this, {Marco, botones, pistas->barra()});
    orden_tabulacion({CmbMes, CmbAno, Imprimir, Salir});
    auto* enter = new MapaEnter(this);
    enter->enlaza(CmbMes, CmbAno);

    // Typing in the month list throws away both choices; moving through it (Tab, arrows) is
    // not typing.
    RechazoTecleo::al_soltar(CmbMes, QStringLiteral("No puede alterar los valores \ndebe seleccionar los predeterminados"),
                             Icono::Informacion, [this] { carga_periodos_resumen(); });
    auto* validacion = new ValidacionAlSalir(this);
    validacion->vigila(CmbAno, [this] { return revisa_anio(); });
    validacion->comprueba_y_ejecuta(Imprimir, [this] { imprime(); });
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);
}

void FrmImprimeResumen::carga()
{
    const EstadoTrabajo& e = ctx().estado;
    const ModoPeriodo modo = modo_periodo();
    if (modo == ModoPeriodo::Anual) {
        TxtDel->setText(inicio_de_periodo(e.periodo_actual));
        TxtAl->setText(fin_de_periodo(e.periodo_actual));
    } else if (modo == ModoPeriodo::Mensual) {
        TxtDel->setText(nombre_mes(e.mes_actual));
        TxtAl->setText(QString::number(e.anio_actual));
        del->setText(QStringLiteral("Mes"));
        al->setText(QStringLiteral("Año"));
    }
    if (modo == ModoPeriodo::Ninguno) {
        avisa_falta_periodo(AvisoPeriodo::PeriodoYNit);
        Marco->setEnabled(false);
        Imprimir->setEnabled(false);
        return;
    }
    txt_Nit->setText(e.nit_agente_actual);
    txt_Nombre->setText(busca_valor(e.nit_agente_actual, QStringLiteral("agente_retenedor"), QStringLiteral("nombre_agente"),
                                    QStringLiteral("nit_agente")));
}

void FrmImprimeResumen::carga_periodos_resumen()
{
    // The years the monthly period window offers, so that the working year is always there.
    llena_meses_y_anios(CmbMes, CmbAno);
}

bool FrmImprimeResumen::revisa_anio()
{
    const EstadoTrabajo& e = ctx().estado;
    const double anio = lee_numero_inicial(CmbAno->currentText());
    double limite = 0;
    switch (modo_periodo()) {
    case ModoPeriodo::Anual: limite = lee_numero_inicial(fin_de_periodo(e.periodo_actual).mid(6)); break;
    case ModoPeriodo::Mensual: limite = e.anio_actual; break;
    case ModoPeriodo::Ninguno: return true;
    }
    if (anio <= limite)
        return true;
    avisa(QStringLiteral("Seleccione un periodo actual o anterior"), Icono::Exclamacion);
    return false;
}

void FrmImprimeResumen::imprime()
{
    const QString mes = CmbMes->currentText();
    const QString anio = CmbAno->currentText();
    if (mes.isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un Mes"), Icono::Exclamacion);
        CmbMes->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (anio.isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un Año"), Icono::Exclamacion);
        CmbAno->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A typed year names a year file only when it is one of the list's; it prints as listed.
    int listado = -1;
    for (int i = 0; i < CmbAno->count() && listado < 0; ++i)
        if (CmbAno->itemText(i).trimmed() == anio.trimmed())
            listado = i;
    if (listado < 0) {
        avisa(QStringLiteral("Debe seleccionar un Año de la lista"), Icono::Exclamacion);
        CmbAno->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int numero = CmbMes->findText(mes, Qt::MatchExactly) + 1;
    limpia_formulas(CryResumen, 100);
    imprime_resumen(CryResumen, PedidoResumen{txt_Nit->text(), txt_Nombre->text(), mes, QString::number(numero), CmbAno->itemText(listado)});
}
