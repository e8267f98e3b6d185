/*
 * Entry and query of general-regime withholding certificates for the agent and month captured at
 * load. On the entry tab the user gives the supplier NIT, activity, concept and base. The name,
 * rate and tax follow through signal chains: choosing a concept sets the rate, a rate change
 * recomputes the tax, and leaving the base recomputes it again. EntradaEnPantalla, keyed on the
 * NIT box, is asked before a typed entry is dropped for another supplier, and saving goes through
 * graba. The query tab lists the certificates of one supplier NIT and deletes the current one.
 * periodo_ and con_periodo_ are set by carga and read by the listing and saving code.
 */
#include "certificates/ui/FrmRetencionIPF.h"
#include "certificates/CRetencionIPF.h"
#include "certificates/Correlativos.h"
#include "certificates/ui/PiezasConstancias.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"
#include "shell/ui/Abridores.h"
#include "shell/ui/AlEntrar.h"
#include "shell/ui/CajaMonto.h"
#include "shell/ui/CajaNombre.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/GridConsulta.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/RechazoTecleo.h"
#include "shell/ui/EntradaEnPantalla.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Message shown when typing is refused in the activity and concept lists.
const QString kRechazoLista = QStringLiteral("No puede modificar los valores");

} // namespace

FrmRetencionIPF::FrmRetencionIPF(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmRetencionIPF"));
    setWindowTitle(QStringLiteral("Constancia Retención"));
    // carga needs the widgets made by crea_controles, and every connection from conecta is already
    // in place when it fills the lists.
    crea_controles();
    conecta();
    carga();
    prepara_ventana_fija(this);
}

void FrmRetencionIPF::crea_controles()
{
    lengueta = new QTabWidget(this);
    lengueta->setObjectName(QStringLiteral("lengueta"));
    lengueta->setFont(QFont(QStringLiteral("Georgia")));

    auto* ingreso = new QWidget;
    QGroupBox* Frame1 = crea_marco(ingreso, QStringLiteral("Frame1"), QStringLiteral("Información Predeterminada"));
    coloca_cabecera_agente(Frame1, rotulos_periodo_mensual(),
                           {{{QStringLiteral("TxtMes"), &TxtMes}, {QStringLiteral("TxtAno"), &TxtAno},
                             {QStringLiteral("TxtNit"), &TxtNit}, {QStringLiteral("txtnombre"), &txtnombre}}});

    QGroupBox* ingresos = crea_marco(ingreso, QStringLiteral("ingresos"), QStringLiteral("Información General"));
    CmbNitProveedor = crea_lista(ingresos, QStringLiteral("CmbNitProveedor"), true);
    TxtNombreProveedor = new CajaNombre(QStringLiteral("TxtNombreProveedor"), ingresos);
    // The name is never typed; it is shown only from the NIT's lookup.
    TxtNombreProveedor->setEnabled(false);
    CmbActividad = crea_lista(ingresos, QStringLiteral("CmbActividad"), false);
    CmbConcepto = crea_lista(ingresos, QStringLiteral("CmbConcepto"), false);
    CmbConcepto->setMinimumWidth(twips(5000));
    CmbConcepto->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    TxtTarifa = crea_caja(ingresos, QStringLiteral("TxtTarifa"), 0, Qt::AlignRight);
    // The rate is filled only from the chosen concept, so it stays read-only.
    TxtTarifa->setEnabled(false);
    TxtMonto = new CajaMonto(ingresos);
    TxtMonto->setObjectName(QStringLiteral("TxtMonto"));
    TxtImpuesto = new CajaMonto(ingresos);
    TxtImpuesto->setObjectName(QStringLiteral("TxtImpuesto"));
    // The tax is computed from the rate and base, never typed.
    TxtImpuesto->setEnabled(false);
    QGroupBox* Frame2 = crea_marco(ingresos, QStringLiteral("Frame2"), QString());
    Grabar = crea_boton_grabar(Frame2, QStringLiteral("Grabar"));
    Limpiar = crea_boton_limpiar(Frame2, QStringLiteral("Limpiar"));
    Salir = crea_boton_salir(Frame2, QStringLiteral("Salir"));
    alinea_botones(Frame2, {Grabar, Limpiar, Salir});
    auto* r2 = new QGridLayout(ingresos);
    const char* titulos[] = {"NIT", "Nombre", "Actividad", "Concepto Retención", "Tarifa", "Base", "Impuesto"};
    QWidget* campos[] = {CmbNitProveedor, TxtNombreProveedor, CmbActividad, CmbConcepto, TxtTarifa, TxtMonto, TxtImpuesto};
    // Label i and field i share grid row i. The "%" sign sits in column 2 of row 4, beside the
    // rate, and the buttons take row 7 across all three columns.
    for (int i = 0; i < 7; ++i) {
        r2->addWidget(etiqueta_azul(ingresos, QString::fromUtf8(titulos[i])), i, 0);
        r2->addWidget(campos[i], i, 1);
    }
    r2->addWidget(new QLabel(QStringLiteral("%"), ingresos), 4, 2);
    r2->addWidget(Frame2, 7, 0, 1, 3);
    auto* c1 = new QVBoxLayout(ingreso);
    c1->addWidget(Frame1);
    c1->addWidget(ingresos);
    lengueta->addTab(ingreso, QStringLiteral("Ingreso"));

    auto* consulta = new QWidget;
    consulta->setObjectName(QStringLiteral("Consultas"));
    CmbNitProveedorConsulta = crea_lista(consulta, QStringLiteral("CmbNitProveedorConsulta"), true);
    grid = crea_grid(consulta, QStringLiteral("grid"));
    grid->setMinimumWidth(twips(11500));
    Eliminar = crea_boton(consulta, QStringLiteral("Eliminar"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar..."),
                          QStyle::SP_TrashIcon);
    auto* r3 = new QGridLayout(consulta);
    r3->addWidget(etiqueta_azul(consulta, QStringLiteral("Seleccione NIT:")), 0, 0);
    r3->addWidget(CmbNitProveedorConsulta, 0, 1);
    r3->addWidget(grid, 1, 0, 1, 4);
    r3->addWidget(etiqueta_azul(consulta, QStringLiteral("Eliminar")), 2, 2);
    r3->addWidget(Eliminar, 2, 3);
    lengueta->addTab(consulta, QStringLiteral("Consultas"));

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas->pista(CmbNitProveedor, QStringLiteral("Seleccione el NIT..."));
    pistas->pista(TxtNombreProveedor, QString());
    pistas->pista(CmbActividad, QStringLiteral("Seleccione actividad..."));
    pistas->pista(CmbConcepto, QStringLiteral("Seleccione concepto de retención..."));
    pistas->pista(TxtMonto, QStringLiteral("Ingrese monto base para calcular el impuesto..."));
    pistas->pista(Grabar, QStringLiteral("Presione para grabar la información..."));
    pistas->pista(Limpiar, QStringLiteral("Presione para limpiar pantalla..."));
    pistas->pista(Salir, QStringLiteral("Presione para salir..."));
    pistas->pista(CmbNitProveedorConsulta, QStringLiteral("Seleccione el NIT..."));
    pistas->pista(Eliminar, QStringLiteral("Presione para eliminar el registro actual..."));
    pistas->limpia_sobre(lengueta);
    apila(this, {lengueta, pistas->barra()});
    // Only the fields the user fills in, plus the buttons, are in the tab order; the read-only
    // name, rate and tax are skipped.
    orden_tabulacion({CmbNitProveedor, CmbActividad, CmbConcepto, TxtMonto, Grabar, Limpiar, Salir});
    resize(twips(9990), twips(5760));
}

void FrmRetencionIPF::conecta()
{
    auto* enter = new MapaEnter(this);
    // Enter walks activity, concept, base and then Grabar. From the NIT it only moves on when the
    // box is not empty.
    enter->enlaza(CmbActividad, CmbConcepto);
    enter->enlaza(CmbConcepto, TxtMonto);
    enter->enlaza(TxtMonto, Grabar);
    enter->al_pulsar(CmbNitProveedor, [this] {
        if (!CmbNitProveedor->currentText().isEmpty())
            focusNextChild();
    });

    // The name was the supplier's of the NIT shown before; a NIT corrected under a typed entry
    // keeps the rest of the entry (the entry's `otra_llave` below empties it otherwise).
    connect(CmbNitProveedor, &QComboBox::editTextChanged, TxtNombreProveedor, &QLineEdit::clear);
    // The chosen index goes to elige_de_lista. Any error raised while looking up the supplier is
    // caught by atrapa_errores.
    connect(CmbNitProveedor, &QComboBox::activated, this, [this](int i) { atrapa_errores([this, i] { elige_de_lista(i); }); });
    // Another supplier takes another concept, whose rate comes with it; the rate of a concept
    // kept under a corrected NIT stays.
    connect(TxtNombreProveedor, &QLineEdit::textChanged, this, [this] {
        if (!entrada_ || !entrada_->hay_que_perder())
            TxtTarifa->clear();
    });

    // On entering the activity, the supplier is looked up first. With no NIT at all, the user is
    // warned and sent back to the NIT box.
    AlEntrar::vigila(CmbActividad, [this] {
        elige_proveedor();
        if (CmbNitProveedor->currentText().isEmpty()) {
            avisa(QStringLiteral("Debe ingresar antes un NIT válido"), Icono::Exclamacion);
            CmbNitProveedor->setFocus();
        }
    });
    // A new activity reloads its concepts and clears the rate that belonged to the old concept.
    connect(CmbActividad, &QComboBox::activated, this, [this] { elige_actividad(); });
    // After refusing typed text, the activity list is rebuilt from the full set of activity names.
    RechazoTecleo::al_soltar(CmbActividad, kRechazoLista, Icono::Exclamacion, [this] {
        vacia_lista(CmbActividad);
        carga_actividades();
    });

    AlEntrar::vigila(CmbConcepto, [this] {
        if (CmbActividad->currentText().isEmpty()) {
            avisa(QStringLiteral("Debe seleccionar antes una actividad!"), Icono::Exclamacion);
            CmbActividad->setFocus();
        }
    });
    // Setting the rate here fires the rate handler below, which recomputes the tax. The chain is
    // concept, then rate, then tax, with no extra call needed.
    connect(CmbConcepto, &QComboBox::activated, this, [this] { TxtTarifa->setText(tarifa_de_concepto(CmbConcepto->currentText())); });
    // The concept list is rebuilt through elige_actividad, which also clears the rate and so the
    // tax derived from it.
    RechazoTecleo::al_soltar(CmbConcepto, kRechazoLista, Icono::Exclamacion, [this] {
        vacia_lista(CmbConcepto);
        elige_actividad();
    });
    // Any rate change, including clearing it, recomputes the tax from the rate and the current
    // base.
    connect(TxtTarifa, &QLineEdit::textChanged, this,
            [this] { TxtImpuesto->setText(impuesto_al_cambiar_tarifa(TxtTarifa->text(), TxtMonto->text())); });

    // Entering the base before a concept is chosen sends the focus back to the concept list.
    AlEntrar::vigila(TxtMonto, [this] {
        if (CmbConcepto->currentText().isEmpty()) {
            avisa(QStringLiteral("Debe seleccionar antes un concepto de retención!"), Icono::Exclamacion);
            CmbConcepto->setFocus();
        }
    });

    // Each entry to the query list reloads the suppliers and relists the grid for whatever text
    // the list shows once it is refilled.
    AlEntrar::vigila(CmbNitProveedorConsulta, [this] {
        vacia_lista(CmbNitProveedorConsulta);
        seteagrid();
        carga_proveedores_consulta();
        llena_grid_constancias();
    });
    // Choosing a NIT relists through lista_consulta, which skips the listing when the text is
    // blank.
    connect(CmbNitProveedorConsulta, &QComboBox::activated, this, [this] { atrapa_errores([this] { lista_consulta(); }); });
    // Enter relists directly, without the blank-text test.
    enter->al_pulsar(CmbNitProveedorConsulta, [this] {
        seteagrid();
        llena_grid_constancias();
    });

    auto* validacion = new ValidacionAlSalir(this);
    // The bool each lambda returns is the answer to that field's check when the focus leaves it.
    validacion->vigila(CmbNitProveedor, [this] { return comprueba_proveedor(); });
    validacion->vigila(TxtMonto, [this] { return comprueba_base(); });
    // Leaving the query list always passes; its only effect is to relist the grid.
    validacion->vigila(CmbNitProveedorConsulta, [this] {
        atrapa_errores([this] { lista_consulta(); });
        return true;
    });
    // The supplier, the activity, the concept and the base the user gives count; the name, the
    // rate and the tax the window shows for them come from those.
    // Coming back to the NIT starts another certificate: the entry is emptied, once the user lets it go.
    entrada_ = new EntradaEnPantalla(this, *validacion,
                                    {.casillas = {CmbActividad, CmbConcepto, TxtMonto},
                                     .llave = CmbNitProveedor,
                                     .al_volver = [this] { empieza_otra(); },
                                     .salir = Salir,
                                     .graba = [this] { return graba(); },
                                     .otra_llave = [this] { limpia_retenido(); }});
    // Grabar, Limpiar and Eliminar are wired through the same validation object, not connected
    // directly.
    validacion->comprueba_y_ejecuta(Grabar, [this] { graba(); });
    validacion->comprueba_y_ejecuta(Limpiar, [this] { limpia_constancia(); });
    validacion->comprueba_y_ejecuta(Eliminar, [this] { elimina(); });
}

void FrmRetencionIPF::carga()
{
    seteagrid();
    // Stays disabled until a listing returns rows; llena_grid_constancias turns it back on.
    Eliminar->setEnabled(false);
    // Without a month there is no year file to list from either.
    con_periodo_ = admite_periodo(periodo_mensual_elegido(), AvisoPeriodo::AntesMensual,
                                  {CmbNitProveedor, TxtNombreProveedor, CmbActividad, CmbConcepto, TxtTarifa, TxtMonto, TxtImpuesto,
                                   Grabar, Limpiar, lengueta->widget(1)});
    // With no period accepted, periodo_ keeps its default and con_periodo_ stays false, so later
    // listings read nothing.
    if (!con_periodo_)
        return;
    periodo_ = PeriodoDeVentana::actual();
    // A main file that cannot be read is told once: the header's box and a list's failing the
    // same way are one box, and the second list is not read after the first failed.
    atrapa_errores([this] {
        muestra_cabecera(periodo_, {TxtMes, TxtAno, TxtNit, txtnombre});
        carga_proveedores_consulta();
        carga_proveedores();
    });
    // The activity names do not depend on the agent, so they are loaded outside the trapped block,
    // even when that block failed.
    carga_actividades();
}

// The :: prefix calls the free function with the same name, not this member, which would otherwise
// call itself.
void FrmRetencionIPF::carga_proveedores() { agrega_sin_elegir(CmbNitProveedor, ::carga_proveedores(periodo_.agente)); }

void FrmRetencionIPF::carga_proveedores_consulta() { agrega_sin_elegir(CmbNitProveedorConsulta, ::carga_proveedores(periodo_.agente)); }

void FrmRetencionIPF::carga_actividades() { agrega_sin_elegir(CmbActividad, leyendas_actividades()); }

// The concepts offered depend on the activity text shown at the moment of the call.
void FrmRetencionIPF::carga_conceptos() { agrega_sin_elegir(CmbConcepto, leyendas_conceptos(CmbActividad->currentText())); }

void FrmRetencionIPF::limpia_constancia()
{
    // Forgotten first: emptying the NIT then empties the rest too.
    entrada_->cargada(QString(), std::nullopt);
    // Emptying the NIT text also fires the name-clearing connection on editTextChanged.
    CmbNitProveedor->setEditText(QString());
    limpia_retenido();
}

void FrmRetencionIPF::limpia_retenido()
{
    // Every field that follows the NIT is reset. The activity list is refilled so the next
    // supplier starts with a full choice.
    TxtNombreProveedor->clear();
    vacia_lista(CmbConcepto);
    TxtTarifa->clear();
    TxtImpuesto->clear();
    TxtMonto->clear();
    vacia_lista(CmbActividad);
    carga_actividades();
}

// Emptying the grid keeps the column headings for the query tab.
void FrmRetencionIPF::seteagrid() { llena_grid(grid, columnas_constancias(QStringLiteral("NIT retenido")), {}, true); }

void FrmRetencionIPF::llena_grid_constancias()
{
    QList<FilaGrid> filas;
    // Without an accepted period nothing is read: the grid is emptied and Eliminar is disabled.
    if (con_periodo_)
        for (const FilaConstanciaIPF& c :
             lista_constancias(anio_periodo_mensual(), periodo_.agente, CmbNitProveedorConsulta->currentText()))
            filas << fila_constancia(c);
    llena_grid(grid, columnas_constancias(QStringLiteral("NIT retenido")), filas, true);
    if (!filas.isEmpty())
        grid->setCurrentCell(0, 0);  // the first certificate is the one chosen until another is clicked
    // Eliminar is enabled only while the grid shows at least one certificate.
    Eliminar->setEnabled(!filas.isEmpty());
}

void FrmRetencionIPF::lista_consulta()
{
    // The grid is always emptied; it is refilled only for a non-blank NIT, and Eliminar is left as
    // it was.
    seteagrid();
    if (!CmbNitProveedorConsulta->currentText().trimmed().isEmpty())
        llena_grid_constancias();
}

void FrmRetencionIPF::elige_de_lista(int i)
{
    // A list left with a NIT typed that is one of its items "chooses" that item as the focus goes:
    // that is the NIT typed, which the box's check takes as a correction of the certificate.
    if (!CmbNitProveedor->hasFocus()) {
        // Outside the box there is no choice to ask about; only the name is looked up.
        elige_proveedor();
        return;
    }
    // Every item is a supplier of its own: a typed certificate is asked about under the supplier
    // it was typed with before another one shows.
    const QString nit = CmbNitProveedor->itemText(i);
    // The check passed to cambia_llave accepts every key. When the typed entry is kept, only the
    // name of the newly shown NIT is displayed, and the focus stays.
    if (entrada_->cambia_llave(CmbNitProveedor, nit, [] { return true; }) == EntradaEnPantalla::CambioLlave::Conserva) {
        muestra_nombre_proveedor();
        return;
    }
    elige_proveedor();
}

void FrmRetencionIPF::elige_proveedor()
{
    // The focus only moves on to the activity when the NIT was found and its name shown.
    if (muestra_nombre_proveedor())
        CmbActividad->setFocus();
}

bool FrmRetencionIPF::muestra_nombre_proveedor()
{
    const QString nit = CmbNitProveedor->currentText();
    // An empty or unknown NIT shows no name and leaves the name box untouched; the return value
    // tells callers whether a name was shown.
    if (nit.isEmpty() || !existe_retenido(nit, periodo_.agente))
        return false;
    TxtNombreProveedor->setText(nombre_retenido(nit.trimmed(), periodo_.agente));
    return true;
}

void FrmRetencionIPF::empieza_otra()
{
    limpia_constancia();
    vacia_lista(CmbNitProveedor);
    carga_proveedores();
}

void FrmRetencionIPF::rechaza_proveedor()
{
    // A typed entry stays under its own supplier, whose name comes back with it; with nothing
    // typed, another certificate begins.
    entrada_->rechaza_llave(CmbNitProveedor, [this] { empieza_otra(); });
    // Whichever NIT rechaza_proveedor leaves in the box, its name is shown again when it exists.
    muestra_nombre_proveedor();
}

bool FrmRetencionIPF::comprueba_proveedor()
{
    const QString nit = CmbNitProveedor->currentText().trimmed();
    // A blank NIT passes the check. The name is cleared, and the concept list is emptied only when
    // there is no typed entry that would be lost.
    if (nit.isEmpty()) {
        TxtNombreProveedor->clear();
        if (!entrada_->hay_que_perder())
            vacia_lista(CmbConcepto);
        return true;
    }
    // A badly formed NIT is refused before any lookup is made.
    if (!valida_nit(nit)) {
        avisa(QStringLiteral("El NIT ingresado es inválido\nFavor verifique..."), Icono::Informacion);
        rechaza_proveedor();
        return false;
    }
    // Database errors from the lookups and the reload are shown, and the check then fails.
    try {
        if (existe_retenido(nit, periodo_.agente)) {
            TxtNombreProveedor->setText(nombre_retenido(nit, periodo_.agente));
            CmbActividad->setFocus();
            return true;
        }
        if (confirma(QStringLiteral("El retenido no existe. ¿Desea ingresarlo?"), Botones::SiNo)) {
            // The NIT text is saved first because clear() on the list also wipes the edit text; it
            // is put back after the supplier form closes, and the list is reloaded.
            const QString guardado = CmbNitProveedor->currentText();
            abre_proveedor_modal(guardado, this);
            activateWindow();  // the focus comes back here, where the NIT is tested again
            CmbNitProveedor->clear();
            CmbNitProveedor->setEditText(guardado);
            carga_proveedores();
            // The supplier just added is named at once, as one chosen from the list.
            if (muestra_nombre_proveedor())
                return true;
        } else {
            rechaza_proveedor();
        }
        // After the new-supplier form, or a refusal, the box may hold a NIT that exists, and that
        // NIT is accepted.
        if (existe_retenido(CmbNitProveedor->currentText().trimmed(), periodo_.agente))
            return true;
        avisa(QStringLiteral("El NIT no existe, debe ingresarlo antes al catalogo"), Icono::Exclamacion);
        // The unknown NIT stays in the box for correction while the list is reloaded under it, and
        // the check fails.
        const QString texto = CmbNitProveedor->currentText();
        CmbNitProveedor->clear();
        CmbNitProveedor->setEditText(texto);
        carga_proveedores();
    } catch (const ErrorBD& e) {
        muestra_error_bd(e);
    }
    return false;
}

void FrmRetencionIPF::elige_actividad()
{
    vacia_lista(CmbConcepto);
    carga_conceptos();
    TxtTarifa->clear();
}

bool FrmRetencionIPF::comprueba_base()
{
    const QString base = TxtMonto->text().trimmed();
    // An empty base passes, and the tax is left as it was.
    if (base.isEmpty())
        return true;
    // When valida_dato rejects the text, the base is cleared and the focus stays on it.
    if (!valida_dato(base, QStringLiteral("C"))) {
        avisa(QStringLiteral("No debe ingresar letras y/o !\"#$%&/()=?¡[]{}¿,;"), Icono::Exclamacion);
        TxtMonto->clear();
        return false;
    }
    // Leaving the base recomputes the tax from the current rate and base.
    TxtImpuesto->setText(impuesto_al_salir_de_base(TxtTarifa->text(), TxtMonto->text()));
    return true;
}

bool FrmRetencionIPF::graba()
{
    // The fields are checked in the order they are typed, and the focus goes to the first one that
    // is missing.
    if (CmbNitProveedor->currentText().trimmed().isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un NIT válido"), Icono::Exclamacion);
        CmbNitProveedor->setFocus();
        return false;
    }
    if (CmbActividad->currentText().trimmed().isEmpty() || CmbConcepto->currentText().trimmed().isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar una actividad o bien un concepto"), Icono::Exclamacion);
        (CmbActividad->currentText().trimmed().isEmpty() ? CmbActividad : CmbConcepto)->setFocus();
        return false;
    }
    if (TxtMonto->text().trimmed().isEmpty()) {
        avisa(QStringLiteral("Debe ingresar la base, es un campo obligatorio"), Icono::Exclamacion);
        TxtMonto->setFocus();
        return false;
    }
    // The number and the row belong to the agent and month shown: another choice since is refused.
    if (!periodo_.comprueba_vigente())
        return false;
    // The record is built from the boxes as displayed. The month and year come from periodo_, and
    // the agent's NIT from the header.
    ConstanciaIPF c;
    c.nit_agente = TxtNit->text();
    c.mes = periodo_.mes;
    c.anio = periodo_.anio;
    c.nit_proveedor = CmbNitProveedor->currentText();
    c.actividad = CmbActividad->currentText();
    c.concepto = CmbConcepto->currentText();
    c.tarifa = TxtTarifa->text();
    c.monto = TxtMonto->text();
    c.impuesto = TxtImpuesto->text();
    // A result of 1 means the certificate was stored. The two named codes report
    // certificate-number problems, and anything else is a database error.
    switch (graba_constancia(c)) {
    case 1:
        avisa(QStringLiteral("La información ha sido almacenada con éxito"), Icono::Exclamacion);
        // After a save, the entry is emptied for the next certificate and the query grid is
        // emptied until it is listed again.
        limpia_constancia();
        seteagrid();
        return true;
    case kFallaCorrelativo:
        avisa_falla_bd(QStringLiteral("Existe un problema con los correlativos"), Icono::Exclamacion);
        break;
    case kSinRangoActivo:
        avisa(QStringLiteral("Se acabaron los correlativos, favor de solicitar mas"), Icono::Exclamacion);
        break;
    default:
        avisa_falla_bd(QStringLiteral("Error en la BD"), Icono::Critico);
    }
    return false;
}

void FrmRetencionIPF::elimina()
{
    const int fila = grid->currentRow();
    const QVariantList valores = valores_fila(grid, fila);
    if (valores.isEmpty())
        return avisa(QStringLiteral("Error, no existen constancias que eliminar"), Icono::Critico);
    // A missing cell reads as an empty string in the question.
    auto celda = [&](int c) { return grid->item(fila, c) ? grid->item(fila, c)->text() : QString(); };
    // The question shows grid columns 0, 3, 4, 5, 6 and 8.
    const QString pregunta = QStringLiteral("Desea eliminiar el ingreso con la siguiente información\n\n")
                             + QStringLiteral("NIT Agente     = ") + celda(0) + QStringLiteral("\n")
                             + QStringLiteral("NIT retenido   = ") + celda(3) + QStringLiteral("\n")
                             + QStringLiteral("Correlativo    = ") + celda(4) + QStringLiteral("\n")
                             + QStringLiteral("Actividad      = ") + celda(5) + QStringLiteral("\n")
                             + QStringLiteral("Concepto       = ") + celda(6) + QStringLiteral("\n")
                             + QStringLiteral("Base           = ") + celda(8);
    if (!confirma(pregunta, Botones::SiNo))
        return;
    // Success means exactly one record was deleted.
    if (elimina_constancia(anio_periodo_mensual(), constancia_de_valores(valores)) != 1)
        return avisa_falla_bd(QStringLiteral("El registro no pudo ser eliminado"), Icono::Critico);
    avisa(QStringLiteral("El registro ha sido eliminado con éxito"), Icono::Exclamacion);
    // Only the other rows that still hold values are counted. With two certificates listed,
    // deleting one leaves 1, so the grid is relisted from the data. With one listed, the count is
    // 0: the row is blanked and Eliminar is disabled.
    int quedan = 0;
    for (int f = 0; f < grid->rowCount(); ++f)
        quedan += (f != fila && !valores_fila(grid, f).isEmpty());
    if (quedan > 0)
        return lista_consulta();
    vacia_fila(grid, fila);
    Eliminar->setEnabled(false);
}
