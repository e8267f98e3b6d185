/*
 * Window that carries the working agent's projections to a later annual period. The constructor
 * lays out a read-only header and a period list; abre fills them only when admite_periodo accepts
 * the working annual period. Generar runs genera, which checks the choice and that the working
 * period has projections. When the target already has some, genera asks before replacing, then
 * calls copia_proyectadas and tells its result. Errors from abre and genera are caught by
 * atrapa_errores.
 */
#include "withholding/projected/ui/FrmExportaProyectada.h"
#include "platform/Contexto.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Periodos.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/VentanaFija.h"
#include "withholding/projected/CExportaProyectada.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "shell/ui/CajaNombre.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmExportaProyectada::FrmExportaProyectada(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmExportaProyectada"));
    setWindowTitle(QStringLiteral("Exportar Proyectadas al siguiente periodo fiscal..."));

    QGroupBox* Marco = crea_marco(this, QStringLiteral("Marco"), QStringLiteral("Exportar datos..."));
    QGroupBox* datos = crea_marco(Marco, QStringLiteral("Frame2"), QStringLiteral("Informacion predeterminada"));
    auto* rejilla = new QGridLayout(datos);
    // Each header box is named, read-only and given the same minimum width.
    const auto caja = [](QLineEdit* c, const char* nombre) {
        c->setObjectName(QString::fromLatin1(nombre));
        c->setReadOnly(true);
        c->setMinimumWidth(twips(4500));
        return c;
    };
    cabecera_.nit = caja(new QLineEdit(datos), "TxtNit");
    cabecera_.nombre = caja(new CajaNombre(datos), "Nombre");
    cabecera_.del = caja(new QLineEdit(datos), "TxtDel");
    cabecera_.al = caja(new QLineEdit(datos), "TxtAl");
    const std::pair<QLineEdit*, const char*> filas[] = {
        {cabecera_.nit, "NIT:"}, {cabecera_.nombre, "Nombre:"}, {cabecera_.del, "Del:"}, {cabecera_.al, "Al:"}};
    int fila = 0;
    for (const auto& [c, leyenda] : filas) {
        rejilla->addWidget(new QLabel(QString::fromUtf8(leyenda), datos), fila, 0);
        rejilla->addWidget(c, fila++, 1);
    }
    // The whole header frame is disabled: it only shows what abre writes into it.
    datos->setEnabled(false);
    Cmb_periodo = crea_lista(Marco, QStringLiteral("Cmb_periodo"), true);
    auto* columna = new QVBoxLayout(Marco);
    columna->addWidget(datos);
    columna->addWidget(new QLabel(QStringLiteral(" Seleccione periodo a donde desee llevar la         información:"), Marco));
    columna->addWidget(Cmb_periodo);

    QGroupBox* botones = crea_marco(this, QStringLiteral("Frame1"), QString());
    QPushButton* Generar = crea_boton(botones, QStringLiteral("Generar"), QStringLiteral("Generar"), QStringLiteral("Iniciar proceso..."),
                                      QStyle::SP_ArrowForward);
    QPushButton* Salir = crea_boton_salir(botones, QStringLiteral("Salir"));
    alinea_botones(botones, {Generar, Salir});
    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    apila(this, {Marco, botones, pistas->barra()});
    orden_tabulacion({Cmb_periodo, Generar, Salir});

    // Wrapped so that a database error thrown by genera is caught by atrapa_errores.
    connect(Generar, &QPushButton::clicked, this, [this] { atrapa_errores([this] { genera(); }); });
    connect(Salir, &QPushButton::clicked, this, &QWidget::close);

    // When the period is refused, abre never runs and the list stays empty; Generar and the frame
    // are handed to admite_periodo with the check.
    if (admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Generar, Marco}))
        atrapa_errores([this] { abre(); });
    prepara_ventana_fija(this);
}

void FrmExportaProyectada::abre()
{
    Cmb_periodo->addItems(periodos_destino());
    // No period is selected at first, so pressing Generar without a choice is refused.
    Cmb_periodo->setCurrentIndex(-1);
    muestra_cabecera(PeriodoDeVentana::actual(), cabecera_);
}

void FrmExportaProyectada::genera()
{
    // Only a listed period is a target: a typed text may name none, or the working year's file.
    const QString periodo = Cmb_periodo->currentText().trimmed();
    // findText below 0 refuses typed text that matches no listed period.
    if (periodo.isEmpty() || Cmb_periodo->findText(periodo) < 0) {
        avisa(QStringLiteral("Seleccione periodo"), Icono::Critico);
        Cmb_periodo->setFocus();
        return;
    }
    const QString yy = yy_de_periodo(periodo);
    // Checked before the target is looked at, so an empty source never prompts the replace
    // question.
    if (!hay_proyectadas_origen()) {
        avisa(QStringLiteral("El periodo seleccionado no contiene información"), Icono::Informacion);
        return;
    }
    bool reemplaza = false;
    // Replacing is asked about only when the target already holds projections; answering No leaves
    // both files untouched.
    if (existen_proyectadas_destino(yy)) {
        if (!confirma(QStringLiteral("La base de datos a donde desea copiar la información ya contiene datos...\nDesea "
                                     "reemplazar la información existente?"),
                      Botones::SiNo))
            return;
        reemplaza = true;
    }
    // Each outcome gets its own message; SinOrigen repeats the wording of the check above.
    switch (copia_proyectadas(yy, periodo, reemplaza)) {
    case ResultadoExporta::Copiado:
        avisa(QStringLiteral("La información ha sido almacenada con éxito"), Icono::Exclamacion);
        break;
    case ResultadoExporta::SinOrigen:
        avisa(QStringLiteral("El periodo seleccionado no contiene información"), Icono::Informacion);
        break;
    case ResultadoExporta::FallaBorrado:
        avisa_falla_bd(QStringLiteral("Hubo algún problema al borrar la información del periodo seleccionado..."), Icono::Exclamacion);
        break;
    case ResultadoExporta::FallaCopia:
        avisa_falla_bd(QStringLiteral("Error en la BD"), Icono::Critico);
        break;
    }
}
