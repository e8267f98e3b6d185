/*
 * Supplier catalogue window: a NIT combo and a name box on the first tab, a grid of stored
 * suppliers on the second, and save, clear, delete and exit buttons. Leaving the NIT box runs
 * comprueba_nit, which normalizes the NIT and hands it to elige_proveedor; that either loads a
 * stored supplier through muestra_proveedor or begins a new one. entrada_ keeps the loaded NIT and
 * its row fingerprint (huella), and graba and elimina pass that fingerprint on, so a row changed
 * by someone else since loading is asked about rather than overwritten. After a save or delete,
 * limpia empties the boxes and reloads the NIT list.
 */
#include "catalogues/ui/FrmProveedor.h"
#include "catalogues/CAgente.h"
#include "catalogues/CProveedor.h"
#include "catalogues/ui/PiezasCatalogo.h"
#include "platform/Contexto.h"
#include "platform/Mensajes.h"
#include "shell/PreguntaOtraCopia.h"
#include "shell/Avisos.h"
#include "shell/EliminaComparando.h"
#include "shell/ModoPeriodo.h"
#include "shell/Numeros.h"
#include "shell/Validaciones.h"
#include "shell/ui/AlEntrar.h"
#include "shell/ui/CajaNombreEditable.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/GridConsulta.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/EntradaEnPantalla.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include "shell/ui/VentanaUnica.h"
#include "shell/ui/CabeceraPeriodo.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

FrmProveedor::FrmProveedor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmProveedor"));
    setWindowTitle(QStringLiteral("Catalogo Régimen General"));
    crea_controles();
    conecta();
    prepara_ventana_fija(this);

    // When the period is not admitted, construction stops here: Eliminar is not disabled and
    // neither the grid nor the NIT list is filled.
    if (!admite_periodo(modo_periodo_con_agente() != ModoPeriodo::Ninguno, AvisoPeriodo::Mensual, {Frame1, Limpiar, Grabar, Eliminar}))
        return;
    Eliminar->setEnabled(false);
    atrapa_errores([this] {
        llena_grid_proveedores();
        entra_en_nit();  // the window opens on the NIT
    });
}

void FrmProveedor::abre_modal(const QString& nit, QWidget* sobre)
{
    auto* ventana = new FrmProveedor;
    // The NIT is only placed as edit text, not chosen; it is checked when the box is left, like a
    // typed one.
    ventana->Nit->setEditText(nit);
    muestra_modal_unica(ventana, sobre);
}

void FrmProveedor::Nit_KeyPress() { txtnombre->setFocus(Qt::OtherFocusReason); }

void FrmProveedor::crea_controles()
{
    Generales = crea_pestanas(this, QStringLiteral("Generales"));
    auto* datos = new QWidget;
    Frame1 = crea_marco(datos, QStringLiteral("Frame1"), QString());
    Nit = crea_lista(Frame1, QStringLiteral("Nit"), true);
    Nit->setMinimumWidth(twips(2000));
    txtnombre = dispone_caja(new CajaNombreEditable(Frame1), QStringLiteral("txtnombre"), kLargoNombreProveedor);
    txtnombre->setMinimumWidth(twips(5200));
    auto* rejilla = new QGridLayout(Frame1);
    rejilla->addWidget(new QLabel(QStringLiteral("* = Datos Obligatorios"), Frame1), 0, 0, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("NIT*"), Frame1), 1, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("Apellidos y nombres o razón social*"), Frame1), 1, 1);
    rejilla->addWidget(Nit, 2, 0);
    rejilla->addWidget(txtnombre, 2, 1);
    rejilla->setRowStretch(3, 1);
    (new QVBoxLayout(datos))->addWidget(Frame1);
    Generales->addTab(datos, QStringLiteral("Datos Generales"));

    Consulta = agrega_pestana_grid(Generales, QStringLiteral("Consulta"), QStringLiteral("Consulta"));

    QGroupBox* Botones = crea_botones_catalogo(this, &Grabar, &Limpiar, &Eliminar, &Command4);

    using P = Proveedor;
    // The NIT's hint comes with its list's reload, when the box is entered empty.
    tabla_ = std::make_unique<TablaCasillas<Proveedor>>(this, std::vector<TablaCasillas<Proveedor>::Casilla>{
                                                                  {"Nit", &P::nit, nullptr, "txtnombre", Conversion::Nit},
                                                                  {"txtnombre", &P::nombre, "Ingrese el nombre...", "Grabar"},
                                                                  {"Grabar", nullptr, "Presione para grabar la información..."},
                                                                  {"Limpiar", nullptr, "Presione para limpiar pantalla..."},
                                                              });
    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    tabla_->pistas(*pistas);
    pistas->limpia_sobre(Frame1);
    pistas_ = pistas;
    // Each entry into the NIT box goes through entra_en_nit, which reloads the list only while the
    // box is empty.
    AlEntrar::vigila(Nit, [this] { entra_en_nit(); });

    apila(this, {Generales, Botones, pistas->barra()});
    orden_tabulacion({Nit, txtnombre, Grabar, Limpiar, Eliminar, Command4});
    // The fourth entry of each casilla above names the control Enter moves to: Nit, then
    // txtnombre, then Grabar.
    tabla_->enter(*new MapaEnter(this));
}

void FrmProveedor::conecta()
{
    // An item picked from the list is normalized and chosen at once, without waiting for the box
    // to be left.
    connect(Nit, &QComboBox::activated, this, [this](int i) { atrapa_errores([&] { elige_proveedor(normaliza_nit(Nit->itemText(i))); }); });
    connect(Consulta, &QTableWidget::cellDoubleClicked, this, [this](int fila) { elige_del_grid(fila); });

    auto* validacion = new ValidacionAlSalir(this);
    validacion->vigila(Nit, [this] { return comprueba_nit(); });
    validacion->vigila(txtnombre, [this] {
        // An empty name passes here; that it is required is checked only by graba.
        const QString t = txtnombre->text().trimmed();
        if (t.isEmpty() || !tiene_caracteres_invalidos(t))
            return true;
        avisa(QStringLiteral("No debe ingresar estos caracteres !#$%&/()[]?'¡¿"), Icono::Informacion);
        // Rejected text is wiped rather than left for correction, and false keeps the leave from
        // counting.
        txtnombre->clear();
        return false;
    });
    // Choosing a NIT from its list loads that supplier, and a NIT another window fills in is not
    // the user's: only what is typed in it counts. A NIT corrected under a typed name keeps the
    // name; otherwise the name was the other supplier's.
    entrada_ = new EntradaEnPantalla(this, *validacion,
                                     {.casillas = tabla_->campos(Nit), .llave = Nit, .salir = Command4, .graba = [this] { return graba(); },
                                      .otra_llave = [this] { txtnombre->clear(); }});
    validacion->comprueba_y_ejecuta(Grabar, [this] { graba(); });
    validacion->comprueba_y_ejecuta(Eliminar, [this] { elimina(); });
    // Limpiar is connected directly, not through validacion, so clearing skips the check on the
    // box being left.
    connect(Limpiar, &QPushButton::clicked, this, [this] { limpia(); });
}

void FrmProveedor::entra_en_nit()
{
    if (!Nit->currentText().isEmpty())
        return;
    pistas_->panel(2)->setText(QStringLiteral("Ingresar o seleccionar el NIT del contribuyente sin guiones o espacios en blanco..."));
    recarga_nits();
}

void FrmProveedor::recarga_nits()
{
    // The rows are read before the list is cleared, so a read that throws leaves the old items in
    // place.
    const QList<FilaGrid> filas = filas_grid_proveedores();
    Nit->clear();
    for (const FilaGrid& f : filas)
        Nit->addItem(f.textos.value(0).trimmed());
    // The NIT box is empty here: a name typed before it stays, and still counts.
    Nit->setCurrentIndex(-1);
    Nit->clearEditText();
}

void FrmProveedor::limpia()
{
    Nit->clearEditText();
    txtnombre->clear();
    // No NIT and no fingerprint: entrada_ now treats the screen as a new, unloaded entry.
    entrada_->cargada(QString(), std::nullopt);
    Eliminar->setEnabled(false);
    // The list holds every supplier stored now, one just saved included: right after a box
    // closes, the focus given to the NIT arrives only with the window's activation, which
    // reloads nothing.
    atrapa_errores([this] { recarga_nits(); });
    Nit->setFocus(Qt::OtherFocusReason);
}

void FrmProveedor::muestra_proveedor(const QString& nit)
{
    // Read before the row: a change between the two reads asks at the save, never passes unseen.
    HuellaFila huella = huella_proveedor(nit);
    const std::optional<Proveedor> p = lee_proveedor(nit);
    // A NIT with no row shows nothing, and entrada_ keeps whatever it held before.
    if (!p)
        return;
    tabla_->muestra(*p);  // a NIT that changes empties the name, which comes next
    entrada_->cargada(nit, std::move(huella));
}

void FrmProveedor::llena_grid_proveedores() { llena_grid(Consulta, columnas_grid_proveedores(), filas_grid_proveedores()); }

bool FrmProveedor::comprueba_nit()
{
    const QString tecleado = Nit->currentText();
    const QString nit = normaliza_nit(tecleado);
    if (nit.isEmpty())
        return true;
    const int r = valida_nit_proveedor(nit);
    // The typed text is rejected either when its leading number is zero or absent, or when
    // valida_nit_proveedor returns -1.
    if (lee_numero_inicial(tecleado) <= 0 || r == -1) {
        avisa(QStringLiteral("El NIT ingresado no es válido, favor verifique"), Icono::Exclamacion);
        entrada_->rechaza_llave(Nit);
        return false;
    }
    if (nit != tecleado)
        Nit->setEditText(nit);
    // A result of -2 marks the NIT as stored and loads it; any other accepted result begins a new
    // supplier under it.
    elige_proveedor(nit, r == -2);
    return true;
}

void FrmProveedor::elige_proveedor(const QString& nit, bool guardado)
{
    // Disabled before carga_llave asks, so a new NIT leaves delete off even when the user keeps
    // what was typed.
    if (!guardado)
        Eliminar->setEnabled(false);
    // When carga_llave returns false, the boxes keep their text and nothing else changes.
    if (!entrada_->carga_llave(Nit, nit, [guardado] { return guardado; }))
        return;
    if (!guardado) {
        txtnombre->clear();
        return;
    }
    muestra_proveedor(nit);
    Eliminar->setEnabled(true);
}

bool FrmProveedor::graba()
{
    // NIT is checked before name, and the focus goes to the first one missing.
    if (Nit->currentText().trimmed().isEmpty()) {
        avisa(QStringLiteral("Debe de ingresar un NIT"), Icono::Critico);
        Nit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (txtnombre->text().trimmed().isEmpty()) {
        avisa(QStringLiteral("Debe de ingresar un Nombre"), Icono::Critico);
        txtnombre->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Proveedor p;
    tabla_->lee(p);
    // An empty result means no save was attempted, and false is returned with no message of this
    // method's own.
    const std::optional<int> r =
        entrada_->graba_comparando(kEsteProveedor, [&](Comparacion& c) { return graba_proveedor(p.nit, p.nombre.trimmed(), &c); });
    if (!r)
        return false;
    // Any count other than 1 counts as a failure, including 0 rows written.
    if (*r != 1) {
        // What was typed stays, so that the user can save it again once the fault is mended.
        avisa_falla_bd(QStringLiteral("Ocurrio algún problema al guardar la información"), Icono::Critico);
        return false;
    }
    avisa(QStringLiteral("La información fue ingresada satisfactoriamente"), Icono::Exclamacion);
    // limpia already reloads the NIT list; the grid is refreshed separately.
    limpia();
    llena_grid_proveedores();
    Nit->setFocus(Qt::OtherFocusReason);
    return true;
}

void FrmProveedor::elimina()
{
    if (!confirma(QStringLiteral("Desea eliminar la información?"), Botones::AceptarCancelar))
        return;
    const QString nit = normaliza_nit(Nit->currentText());
    // Decided under the delete's lock: a supplier changed since it was loaded asks again.
    const std::optional<int> r =
        elimina_comparando(entrada_->huella(), kEsteProveedor, [&](Comparacion& c) { return elimina_proveedor(nit, &c); });
    if (!r)
        return;
    if (*r == 1) {
        avisa(QStringLiteral("La información fue eliminada"), Icono::Exclamacion);
        limpia();
        llena_grid_proveedores();
    } else {
        avisa(QStringLiteral("La información ya no existe"), Icono::Informacion);
        limpia();
    }
}

void FrmProveedor::elige_del_grid(int fila)
{
    const std::optional<QString> nit = elige_nit_del_grid(Consulta, fila, Generales, Nit);
    // A row that yields no NIT chooses nothing.
    if (!nit)
        return;
    // A NIT taken from the grid is treated as stored, so it is loaded and delete is enabled.
    atrapa_errores([&] { elige_proveedor(*nit); });
}
