/*
 * Builds the window that prints an employee's projected, updated or final declaration before the
 * employer, and drives that print. The constructor lays out three lists (NIT, period and
 * declaration type), a frame of employee fields that is never shown, and the buttons. It fills the
 * lists only when the chosen annual period is accepted. Each list is checked as the focus leaves
 * it. An accepted NIT copies the employee's catalogue data into the hidden fields and records that
 * NIT in nit_cargado_. imprime makes sure those fields still belong to the NIT in the box, then
 * hands them, the period, the type and the agent's name to imprime_declaracion.
 */
#include "printing/ui/FrmImprimeDeclaracion.h"
#include "platform/Contexto.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"
#include "shell/ui/AlEntrar.h"
#include "shell/ui/CajaNombre.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include "shell/ui/CabeceraPeriodo.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shared by the period and type checks when the typed text is not one of the values the list
// accepts.
const QString kDeLaLista = QStringLiteral("Debe seleccionar un valor de la lista");

// The hidden employee fields in the order of the catalogue's columns.
constexpr const char* kOcultos[] = {"txt_nombre", "txt_calle", "txt_casa", "txt_apto", "txt_zona", "txt_colonia",
                                    "txt_tel",    "txt_fax",   "txt_pos",  "txt_mail"};

// Leaves the list with no item chosen and no typed text, but keeps all its items, so the user must
// pick again.
void vacia_texto(QComboBox* lista)
{
    lista->setCurrentIndex(-1);
    lista->clearEditText();
}

} // namespace

FrmImprimeDeclaracion::FrmImprimeDeclaracion(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmImprimeDeclaracion"));
    setWindowTitle(QStringLiteral("Impresión de declaraciones ante el patrono"));
    construye();
    // The lists are loaded only when admite_periodo accepts the annual period; it is given the
    // frame and both action buttons. carga runs inside atrapa_errores, so a failure while loading
    // does not escape the constructor.
    if (admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Marco, cmd_Imprimir, cmd_Limpiar}))
        atrapa_errores([this] { carga(); });
    prepara_ventana_fija(this);
}

// Looks up a hidden field by the object name construye gave it; Qt's findChild returns null for a
// name that was never created.
QLineEdit* FrmImprimeDeclaracion::oculto(const char* nombre) const { return findChild<QLineEdit*>(QString::fromLatin1(nombre)); }

void FrmImprimeDeclaracion::construye()
{
    Marco = crea_marco(this, QStringLiteral("Marco"), QStringLiteral("Impresión de Declaraciones"));
    txt_nit = crea_lista(Marco, QStringLiteral("txt_nit"), true);
    Cmb_periodo = crea_lista(Marco, QStringLiteral("Cmb_periodo"), true);
    cmb_tipodecl = crea_lista(Marco, QStringLiteral("cmb_tipodecl"), true);
    txt_nit->setMinimumWidth(twips(2400));
    Cmb_periodo->setMinimumWidth(twips(3600));
    cmb_tipodecl->setMinimumWidth(twips(2400));
    auto* rejilla = new QGridLayout(Marco);
    rejilla->addWidget(new QLabel(QStringLiteral(" Seleccione NIT del sujeto de retención:"), Marco), 0, 0);
    rejilla->addWidget(txt_nit, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral(" Seleccione periodo de presentación:"), Marco), 1, 0);
    rejilla->addWidget(Cmb_periodo, 1, 1);
    rejilla->addWidget(new QLabel(QStringLiteral(" Seleccione la declación a imprimir:"), Marco), 2, 0);
    rejilla->addWidget(cmb_tipodecl, 2, 1);

    // Never shown: what the print takes of the agent and of the employee, the names in name boxes.
    Patrono1 = new CajaNombre(QStringLiteral("Patrono1"), this);
    Patrono1->hide();
    FraInfoGeneral = crea_marco(this, QStringLiteral("FraInfoGeneral"), QStringLiteral("Información general"));
    auto* ocultos = new QVBoxLayout(FraInfoGeneral);
    for (const char* nombre : kOcultos) {
        const QString caja = QString::fromLatin1(nombre);
        // Only the first entry, txt_nombre, becomes a CajaNombre. The pointer comparison holds
        // because nombre is taken from the same array.
        ocultos->addWidget(nombre == kOcultos[0] ? new CajaNombre(caja, FraInfoGeneral) : crea_caja(FraInfoGeneral, caja, 0));
    }
    cmb_depto = crea_lista(FraInfoGeneral, QStringLiteral("cmb_depto"), true);
    cmb_muni = crea_lista(FraInfoGeneral, QStringLiteral("cmb_muni"), true);
    ocultos->addWidget(cmb_depto);
    ocultos->addWidget(cmb_muni);
    oculto("txt_zona")->setMaxLength(2);
    // Disabled and hidden, the frame only stores what the print needs; the user can neither see
    // nor edit these fields.
    FraInfoGeneral->setEnabled(false);
    FraInfoGeneral->hide();

    QGroupBox* botones = crea_marco(this, QStringLiteral("FraBotones"), QString());
    cmd_Imprimir = crea_boton(botones, QStringLiteral("cmd_Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."),
                              QStyle::SP_FileDialogDetailedView);
    cmd_Limpiar = crea_boton_limpiar(botones, QStringLiteral("cmd_Limpiar"));
    cmd_Salir = crea_boton_salir(botones, QStringLiteral("cmd_Salir"));
    alinea_botones(botones, {cmd_Imprimir, cmd_Limpiar, cmd_Salir});

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas->pista(txt_nit, QStringLiteral("Ingresar o seleccionar el NIT del contribuyente sin guiones o espacios en blanco..."));
    pistas->pista(Cmb_periodo, QStringLiteral("Seleccione periodo..."));
    pistas->pista(cmb_tipodecl, QStringLiteral("Seleccione declaración..."));
    pistas->pista(cmd_Imprimir, QStringLiteral("Presione para imprimir la declaración..."));
    pistas->pista(cmd_Limpiar, QStringLiteral("Presione para limpiar pantalla..."));
    pistas->pista(cmd_Salir, QStringLiteral("Presione para salir..."));
    pistas->limpia_sobre(Marco);

    apila(this, {Marco, botones, pistas->barra()});
    // The tab order follows the three lists, then the buttons.
    orden_tabulacion({txt_nit, Cmb_periodo, cmb_tipodecl, cmd_Imprimir, cmd_Limpiar, cmd_Salir});

    // Enter moves from each list to the next, and from the type list to the print button.
    auto* enter = new MapaEnter(this);
    enter->enlaza(txt_nit, Cmb_periodo);
    enter->enlaza(Cmb_periodo, cmb_tipodecl);
    enter->enlaza(cmb_tipodecl, cmd_Imprimir);

    // The NIT list is reread every time the box is entered, so it matches the catalogue at that
    // moment.
    AlEntrar::vigila(txt_nit, [this] { llena_nits(); });
    auto* validacion = new ValidacionAlSalir(this);
    // Each list is checked as the focus leaves it. Print and Clear go through the same validator
    // instead of being connected directly.
    validacion->vigila(txt_nit, [this] { return revisa_nit(); });
    validacion->vigila(Cmb_periodo, [this] { return revisa_periodo(); });
    validacion->vigila(cmb_tipodecl, [this] { return revisa_tipo(); });
    validacion->comprueba_y_ejecuta(cmd_Imprimir, [this] { imprime(); });
    validacion->comprueba_y_ejecuta(cmd_Limpiar, [this] { limpia_impresion_declaracion(); });
    connect(cmd_Salir, &QPushButton::clicked, this, &QWidget::close);
}

void FrmImprimeDeclaracion::carga()
{
    llena_nits();  // the NIT box is the first to have the focus
    Cmb_periodo->addItems(periodos_declaracion());
    // addItems selects the first period on its own, so the selection is cleared to make the user
    // choose one. The same happens for the type list.
    vacia_texto(Cmb_periodo);
    cmb_tipodecl->addItems({QStringLiteral("Proyectada"), QStringLiteral("Actualizada"), QStringLiteral("Definitiva")});
    vacia_texto(cmb_tipodecl);
    // Last: a name that cannot be read is told (the caller shows the error) and stops nothing the
    // window needs; the box stays empty, and the print reads the name again.
    Patrono1->setText(busca_valor(ctx().estado.nit_agente_actual, QStringLiteral("agente_retenedor"), QStringLiteral("nombre_agente"),
                                  QStringLiteral("nit_agente")));
}

void FrmImprimeDeclaracion::llena_nits()
{
    // Read first: a list that cannot be read is told, and the box keeps the list it had.
    const QStringList nits = nits_sujetos_declaracion();
    // clear() drops the items and clearEditText() drops the typed text. vacia_texto after addItems
    // undoes Qt's automatic selection of the first item.
    txt_nit->clear();
    txt_nit->clearEditText();
    txt_nit->addItems(nits);
    vacia_texto(txt_nit);
}

bool FrmImprimeDeclaracion::revisa_nit()
{
    // An empty NIT passes here so the user can move on; imprime refuses it later. A malformed NIT
    // and an unknown NIT are each warned about, cleared and rejected. Only a NIT found in the
    // catalogue loads the hidden fields.
    const QString nit = txt_nit->currentText();
    if (nit.isEmpty())
        return true;
    if (!valida_nit(nit)) {
        avisa(QStringLiteral("El NIT ingresado no es válido, favor verifique"), Icono::Exclamacion);
        txt_nit->clearEditText();
        return false;
    }
    if (existe_sujeto_declaracion(nit)) {
        muestra_sujeto(nit);
        return true;
    }
    avisa(QStringLiteral("El NIT que ingreso no existe en el catalogo"), Icono::Critico);
    txt_nit->clearEditText();
    return false;
}

bool FrmImprimeDeclaracion::revisa_periodo()
{
    const QString periodo = Cmb_periodo->currentText();
    // Empty text passes. Any other text must name an existing annual period. The check is on the
    // text itself, not on its place in the list.
    if (periodo.isEmpty() || existe_periodo_anual(periodo))
        return true;
    avisa(kDeLaLista, Icono::Critico);
    return false;
}

bool FrmImprimeDeclaracion::revisa_tipo()
{
    const QString tipo = cmb_tipodecl->currentText();
    // The typed type must map to a TipoDeclaracion other than Ninguna; for example, "Proyectada"
    // from the list passes.
    if (tipo.isEmpty() || tipo_declaracion(tipo) != TipoDeclaracion::Ninguna)
        return true;
    avisa(kDeLaLista, Icono::Critico);
    return false;
}

void FrmImprimeDeclaracion::muestra_sujeto(const QString& nit)
{
    // valores follows the order of kOcultos, so both must change together. Department and
    // municipality are set as edit text, because those lists are never filled. nit_cargado_ is
    // written last, and then names the employee the fields now hold.
    const DatosSujeto d = carga_datos_sujeto(nit);
    const QString valores[] = {d.nombre, d.calle, d.casa, d.apto, d.zona, d.colonia, d.tel, d.fax, d.postal, d.email};
    for (size_t i = 0; i < std::size(kOcultos); ++i)
        oculto(kOcultos[i])->setText(valores[i]);
    cmb_depto->setEditText(d.depto);
    cmb_muni->setEditText(d.muni);
    nit_cargado_ = nit;
}

DatosSujeto FrmImprimeDeclaracion::sujeto() const
{
    // The initializer is positional, so its order must match the member order of DatosSujeto.
    // Municipality comes before department here.
    auto t = [this](const char* nombre) { return oculto(nombre)->text(); };
    return DatosSujeto{t("txt_nombre"), t("txt_calle"), t("txt_casa"),   t("txt_apto"), t("txt_zona"), t("txt_colonia"),
                       cmb_muni->currentText(), cmb_depto->currentText(), t("txt_tel"), t("txt_fax"), t("txt_pos"), t("txt_mail")};
}

void FrmImprimeDeclaracion::imprime()
{
    // The three empty checks run in screen order and put the focus on the first list that is
    // empty. Text made only of blanks counts as empty.
    if (txt_nit->currentText().trimmed().isEmpty()) {
        avisa(QStringLiteral("Ingrese NIT del contribuyente"), Icono::Critico);
        txt_nit->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Cmb_periodo->currentText().trimmed().isEmpty()) {
        avisa(QStringLiteral("Seleccione periodo"), Icono::Critico);
        Cmb_periodo->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (cmb_tipodecl->currentText().trimmed().isEmpty()) {
        avisa(QStringLiteral("Seleccione tipo declaración"), Icono::Critico);
        cmb_tipodecl->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString nit = txt_nit->currentText();
    // Never another employee's name and address under this NIT.
    if (nit != nit_cargado_) {
        if (!existe_sujeto_declaracion(nit)) {
            avisa(QStringLiteral("El NIT que ingreso no existe en el catalogo"), Icono::Critico);
            txt_nit->setFocus(Qt::OtherFocusReason);
            return;
        }
        muestra_sujeto(nit);
    }
    // The agent's name as the catalogue has it now: one the window could not read when it opened
    // is never printed empty (a read that fails now is told and nothing prints).
    Patrono1->setText(busca_nombre_agente(ctx().estado.nit_agente_actual));
    const QString periodo = Cmb_periodo->currentText();
    // The report object lives as long as the window, so its formulas are cleared before each
    // print.
    limpia_formulas(CryFrm1109, 110);
    // The year file is derived from the period text. The type is passed as its text.
    imprime_declaracion(nit, yy_de_periodo(periodo), cmb_tipodecl->currentText(), periodo, sujeto(), Patrono1->text(), CryFrm1109);
}

void FrmImprimeDeclaracion::limpia_impresion_declaracion()
{
    // nit_cargado_ is cleared together with the hidden fields, so the next print loads the
    // employee again. The period and type lists keep their items.
    txt_nit->clearEditText();
    for (const char* nombre : kOcultos)
        oculto(nombre)->clear();
    cmb_depto->clearEditText();
    cmb_muni->clearEditText();
    nit_cargado_.clear();
    vacia_texto(Cmb_periodo);
    vacia_texto(cmb_tipodecl);
    txt_nit->setFocus(Qt::OtherFocusReason);
}
