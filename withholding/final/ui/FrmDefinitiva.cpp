#include "withholding/final/ui/FrmDefinitiva.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/Validaciones.h"
#include "shell/ui/Abridores.h"
#include "shell/ui/AlEntrar.h"
#include "shell/ui/CajaMonto.h"
#include "shell/ui/CajaNombre.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/MapaEnter.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include "withholding/comun/ui/PiezasDeclaracion.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "withholding/final/CDefinitiva.h"
#include "withholding/final/CalculoDefinitiva.h"
#include "withholding/final/FuentesDefinitiva.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using M = ModeloDefinitiva;

enum class Tipo { Texto, Bloqueado, Nombre, TextoApagado, Monto, MontoApagado };

// Every box of the window, as it is built: its name, its kind and the label beside it.
struct Campo {
    const char* nombre;
    Tipo tipo;
    const char* etiqueta;
};

const Campo kCampos[] = {
    {"Casilla4", Tipo::Bloqueado, nullptr},
    {"Casilla20", Tipo::Nombre, " Nombre del Patrono ante quien presenta la declaración:"},
    {"Casilla19", Tipo::Bloqueado, "NIT"},
    {"casilla21", Tipo::Monto, "RENTA NETA*"},
    {"Casilla23", Tipo::Texto, nullptr},
    {"Casilla22", Tipo::Texto, nullptr},
    {"casilla24", Tipo::Monto, nullptr},
    {"Casilla26", Tipo::Texto, nullptr},
    {"Casilla25", Tipo::Texto, nullptr},
    {"casilla27", Tipo::Monto, nullptr},
    {"Casilla29", Tipo::Texto, nullptr},
    {"Casilla28", Tipo::Texto, nullptr},
    {"casilla30", Tipo::Monto, nullptr},
    {"txt_nomex1", Tipo::TextoApagado, nullptr},
    {"txt_nitex1", Tipo::Texto, nullptr},
    {"txt_renex1", Tipo::MontoApagado, nullptr},
    {"txt_nomex2", Tipo::TextoApagado, nullptr},
    {"txt_nitex2", Tipo::Texto, nullptr},
    {"txt_renex2", Tipo::MontoApagado, nullptr},
    {"txt_nomex3", Tipo::TextoApagado, nullptr},
    {"txt_nitex3", Tipo::Texto, nullptr},
    {"txt_renex3", Tipo::MontoApagado, nullptr},
    {"Casilla31", Tipo::MontoApagado, "Total Renta Neta"},
    {"Casilla32", Tipo::MontoApagado, "Deducciones personales (Art. 37 ley ISR)"},
    {"Casilla33", Tipo::Monto, "Deducción valor de cuotas por contribuciones de seguro social y otros planes de previsión social"},
    {"Casilla34", Tipo::Monto, "Valor primas por seguros de vida no dotales, accidentes, personales y de gastos médicos"},
    {"Casilla35", Tipo::Monto, "Gastos médicos, hospitalarios y de laboratorio (adjuntar comprobantes)"},
    {"Casilla36", Tipo::Monto, "Valor cuotas de pensiones alimenticias fijadas por sentencia judicial"},
    {"Casilla37", Tipo::Monto, "Otras deducciones (aguinaldo, bono14, prestaciones IGSS y otros)"},
    {"Casilla38", Tipo::Monto, "Otros gastos: (donaciones, fianzas, colegiaturas profesionales y otros)"},
    {"Casilla39", Tipo::MontoApagado, "Total de deducciones"},
    {"Casilla40", Tipo::MontoApagado, nullptr},  // label Renta_Imponible
    {"Casilla42", Tipo::MontoApagado, "Impuesto anual a pagar"},
    {"Casilla48", Tipo::Monto, "Menos crédito por IVA"},
    {"Casilla49", Tipo::MontoApagado, "Impuesto anual definitivo"},
    {"Casilla50", Tipo::Monto, nullptr},  // label IMPUESTO2
    {"Casilla51", Tipo::MontoApagado, "Subtotal"},
    {"Casilla52", Tipo::Monto, "Menos retenciones al impuesto practicadas"},
    {"Casilla53", Tipo::MontoApagado, "Impuesto a retener"},
    {"Casilla54", Tipo::MontoApagado, "Impuesto retenido en exceso"},
};

// A change of these amounts, typed or written, asks for Calcular before Grabar.
const char* const kMontosQueDeshabilitanGrabar[] = {"casilla21", "casilla24", "casilla27", "casilla30", "Casilla33",
                                                     "Casilla34", "Casilla35", "Casilla36", "Casilla37", "Casilla38",
                                                     "Casilla48", "Casilla50", "Casilla52"};

QString t(const char* texto) { return QString::fromUtf8(texto); }
double valor(const QString& texto) { return lee_numero_inicial(texto); }

const QString kDatosPatrono = QStringLiteral("Debe ingresar los datos del patrono (NIT, Nombre)");

void colorea(QLabel* etiqueta, const EtiquetaDeclaracion& estado)
{
    etiqueta->setText(estado.caption);
    QPalette p = etiqueta->palette();
    const quint32 c = estado.fondo;
    p.setColor(QPalette::Window, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    p.setColor(QPalette::WindowText, Qt::white);
    etiqueta->setPalette(p);
    etiqueta->setAutoFillBackground(true);
}

} // namespace

FrmDefinitiva::FrmDefinitiva(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmDefinitiva"));
    setWindowTitle(QStringLiteral("Declaración Definitiva"));
    construye();
    prepara_ventana_fija(this);
    carga_formulario();
}

void FrmDefinitiva::construye()
{
    pistas_ = new PistasEstado(this, QStringLiteral("StatusBar"));
    validacion_ = new ValidacionAlSalir(this);
    enter_ = new MapaEnter(this);

    Marco_ = crea_marco(this, QStringLiteral("Marco"), QString());
    auto* rejilla = new QGridLayout(Marco_);
    rejilla->setHorizontalSpacing(6);
    rejilla->setVerticalSpacing(3);

    for (const Campo& c : kCampos) {
        QLineEdit* caja = (c.tipo == Tipo::Monto || c.tipo == Tipo::MontoApagado) ? new CajaMonto(Marco_)
                          : c.tipo == Tipo::Nombre                              ? new CajaNombre(Marco_)
                                                                                : new QLineEdit(Marco_);
        caja->setObjectName(t(c.nombre));
        if (c.tipo == Tipo::Monto || c.tipo == Tipo::MontoApagado) {
            caja->setMaxLength(64);
            caja->setAlignment(Qt::AlignRight);
        }
        caja->setReadOnly(c.tipo == Tipo::Bloqueado || c.tipo == Tipo::Nombre);
        if (c.tipo == Tipo::TextoApagado || c.tipo == Tipo::MontoApagado)
            casilla_calculada(caja);
    }
    Casilla3_ = crea_lista(Marco_, QStringLiteral("Casilla3"), true);
    Renta_Imponible_ = new QLabel(Marco_);
    Renta_Imponible_->setObjectName(QStringLiteral("Renta_Imponible"));
    IMPUESTO2_ = new QLabel(Marco_);
    IMPUESTO2_->setObjectName(QStringLiteral("IMPUESTO2"));
    colorea(Renta_Imponible_, M().Renta_Imponible);
    colorea(IMPUESTO2_, M().IMPUESTO2);
    for (const char* nombre : {"txtDel", "txtAl"}) {
        auto* oculta = new QLineEdit(Marco_);
        oculta->setObjectName(t(nombre));
        oculta->hide();
    }

    // The buttons and the table come before the layout, which reaches the boxes through the table.
    auto* botones = crea_marco(this, QStringLiteral("Botones"), QString());
    Grabar_ = crea_boton_grabar(botones, QStringLiteral("Grabar"));
    Limpiar_ = crea_boton_limpiar(botones, QStringLiteral("Limpiar"));
    Calcular_ = crea_boton(botones, QStringLiteral("Calcular"), QString(), QStringLiteral("Calcular..."), QStyle::SP_BrowserReload);
    Eliminar_ = crea_boton(botones, QStringLiteral("Eliminar"), QString(), QStringLiteral("Eliminar..."), QStyle::SP_TrashIcon);
    Command4_ = crea_boton_salir(botones, QStringLiteral("Command4"));
    // Picture buttons: no caption, only the tooltip.
    for (auto [boton, ayuda] : {std::pair{Grabar_, "Grabar..."}, std::pair{Limpiar_, "Limpiar..."}, std::pair{Command4_, "Salir..."}}) {
        boton->setText(QString());
        boton->setToolTip(t(ayuda));
    }
    alinea_botones(botones, {Grabar_, Limpiar_, Calcular_, Eliminar_, Command4_});

    const Conversion monto = Conversion::Monto;
    tabla_ = std::make_unique<TablaDeclaracion<M>>(
        this, Declaracion::Definitiva, std::initializer_list<TablaDeclaracion<M>::Casilla>{
                                                     {"Casilla20", &M::Casilla20},
                                                     {"Casilla19", &M::Casilla19},
                                                     {"Casilla35", &M::Casilla35, "Ingrese gastos médicos, hospitalarios y de la laboratorio...",
                                                      "Casilla36", monto},
                                                     {"Casilla48", &M::Casilla48, "Ingrese valor credito por IVA...", "Casilla50", monto},
                                                     {"Casilla49", &M::Casilla49, nullptr, nullptr, monto},
                                                     {"Casilla50", &M::Casilla50, "Ingrese valor otros créditos...", "Calcular", monto},
                                                     {"Casilla51", &M::Casilla51, nullptr, nullptr, monto},
                                                     {"Casilla52", &M::Casilla52, nullptr, "Calcular", monto},
                                                     {"Casilla53", &M::Casilla53, nullptr, nullptr, monto},
                                                     {"Casilla54", &M::Casilla54, nullptr, nullptr, monto},
                                                     {"txtDel", nullptr},
                                                     {"txtAl", nullptr},
                                                 },
        colorea);
    caja(QStringLiteral("Casilla48"))->setToolTip(QStringLiteral("Según copia de planilla presentada ante DQX"));
    caja(QStringLiteral("Casilla50"))->setToolTip(QStringLiteral("Constancias de retención de otros patronos"));

    // Rows top to bottom: employee and agent, other employers, former employers, the figures.
    auto etiqueta = [this](const QString& texto) { return new QLabel(texto, Marco_); };
    int fila = 0;
    rejilla->addWidget(etiqueta(QStringLiteral(" Seleccione NIT del sujeto de retención:")), fila, 0);
    rejilla->addWidget(Casilla3_, fila, 1);
    rejilla->addWidget(caja(QStringLiteral("Casilla4")), fila++, 2, 1, 2);
    // The agent's row under its labels, in the columns of the other employers' rows below, so
    // the name has the width of theirs.
    rejilla->addWidget(etiqueta(QStringLiteral(" Nombre del Patrono ante quien presenta la declaración:")), fila, 0);
    rejilla->addWidget(etiqueta(QStringLiteral("NIT")), fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("RENTA NETA*")), fila++, 3);
    rejilla->addWidget(caja(QStringLiteral("Casilla20")), fila, 0);
    rejilla->addWidget(caja(QStringLiteral("Casilla19")), fila, 1);
    rejilla->addWidget(caja(QStringLiteral("casilla21")), fila++, 3);
    rejilla->addWidget(etiqueta(QStringLiteral(" Otros patronos")), fila, 0);
    rejilla->addWidget(etiqueta(QStringLiteral("NIT")), fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("RENTA NETA")), fila++, 3);
    for (int i = 0; i < 3; ++i) {
        rejilla->addWidget(caja(QStringLiteral("Casilla%1").arg(23 + 3 * i)), fila, 0);
        rejilla->addWidget(caja(QStringLiteral("Casilla%1").arg(22 + 3 * i)), fila, 1);
        rejilla->addWidget(caja(QStringLiteral("casilla%1").arg(24 + 3 * i)), fila++, 3);
    }
    rejilla->addWidget(etiqueta(QStringLiteral("Expatronos")), fila, 0);
    rejilla->addWidget(etiqueta(QStringLiteral("NIT")), fila, 1);
    rejilla->addWidget(etiqueta(QStringLiteral("RENTA NETA")), fila++, 3);
    for (int i = 1; i <= 3; ++i) {
        rejilla->addWidget(caja(QStringLiteral("txt_nomex%1").arg(i)), fila, 0);
        rejilla->addWidget(caja(QStringLiteral("txt_nitex%1").arg(i)), fila, 1);
        rejilla->addWidget(caja(QStringLiteral("txt_renex%1").arg(i)), fila++, 3);
    }
    for (const Campo& c : kCampos) {
        const QString nombre = t(c.nombre);
        if (!nombre.startsWith(QStringLiteral("Casilla")) || nombre.mid(7).toInt() < 31)
            continue;
        QLabel* rotulo = nombre == QStringLiteral("Casilla40")   ? Renta_Imponible_
                         : nombre == QStringLiteral("Casilla50") ? IMPUESTO2_
                                                                 : etiqueta(t(c.etiqueta));
        rotulo->setWordWrap(true);
        rejilla->addWidget(rotulo, fila, 0, 1, 3);
        rejilla->addWidget(caja(nombre), fila++, 3);
    }
    rejilla->setColumnStretch(0, 3);
    rejilla->setColumnStretch(1, 2);
    rejilla->setColumnStretch(2, 1);
    rejilla->setColumnStretch(3, 2);

    pistas_->limpia_sobre(Marco_);
    apila(this, {Marco_, botones, pistas_->barra()});

    tabla_->pistas(*pistas_);
    tabla_->enter(*enter_);

    // Tab goes through what the user types, top to bottom, then to the buttons.
    QWidget* anterior = Casilla3_;
    for (const char* nombre : {"casilla21", "Casilla23", "Casilla22", "casilla24", "Casilla26", "Casilla25", "casilla27", "Casilla29",
                               "Casilla28", "casilla30", "txt_nitex1", "txt_nitex2", "txt_nitex3", "Casilla33", "Casilla34",
                               "Casilla35", "Casilla36", "Casilla37", "Casilla38", "Casilla48", "Casilla50", "Casilla52"}) {
        QWidget::setTabOrder(anterior, caja(t(nombre)));
        anterior = caja(t(nombre));
    }
    for (QWidget* boton : {Calcular_, Grabar_, Limpiar_, Eliminar_, Command4_}) {
        QWidget::setTabOrder(anterior, boton);
        anterior = boton;
    }

    for (const char* nombre : kMontosQueDeshabilitanGrabar)
        connect(caja(t(nombre)), &QLineEdit::textChanged, this, [this] { Grabar_->setEnabled(false); });
    connect(caja(QStringLiteral("Casilla31")), &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (texto.isEmpty())
            pon(QStringLiteral("Casilla31"), QStringLiteral("0"));
    });

    // Checks on leaving a box.
    validacion_->vigila(Casilla3_, [this] { return sale_de_nit(); });
    validacion_->vigila(caja(QStringLiteral("casilla21")), [this] { return sale_de_renta(); });
    for (int i = 0; i < 3; ++i) {
        const QString nit = QStringLiteral("Casilla%1").arg(22 + 3 * i);
        const QString nombre = QStringLiteral("Casilla%1").arg(23 + 3 * i);
        validacion_->vigila(caja(nit), [this, nit] { return sale_de_nit_otro(nit); });
        validacion_->vigila(caja(nombre), [this, nombre] { return sale_de_nombre_otro(nombre); });
        validacion_->vigila(caja(QStringLiteral("casilla%1").arg(24 + 3 * i)), [this, i] { return sale_de_renta_otro(i + 1); });
        const QString expatrono = QStringLiteral("txt_nitex%1").arg(i + 1);
        validacion_->vigila(caja(expatrono), [this, expatrono] { return sale_de_expatrono(expatrono); });
    }
    for (int n = 33; n <= 38; ++n) {
        const QString nombre = QStringLiteral("Casilla%1").arg(n);
        validacion_->vigila(caja(nombre), [this, nombre] { return sale_de_deduccion(nombre); });
    }
    validacion_->vigila(caja(QStringLiteral("Casilla48")), [this] { return sale_de_credito(); });
    validacion_->vigila(caja(QStringLiteral("Casilla50")), [this] { return sale_de_otros_creditos(); });
    validacion_->vigila(caja(QStringLiteral("Casilla52")), [this] { return sale_de_retenciones(); });

    AlEntrar::vigila(Casilla3_, [this] { al_entrar(QStringLiteral("Casilla3")); });
    for (const QString& nombre : {QStringLiteral("casilla21"), QStringLiteral("Casilla33"), QStringLiteral("Casilla23")})
        AlEntrar::vigila(caja(nombre), [this, nombre] { al_entrar(nombre); });
    connect(Casilla3_, &QComboBox::activated, this, [this] { atrapa_errores([this] { elige_de_lista(); }); });

    validacion_->comprueba_y_ejecuta(Calcular_, [this] { calcula(); });
    conecta_grabar(*validacion_, Grabar_, Calcular_, [this] { graba(); });
    validacion_->comprueba_y_ejecuta(Eliminar_, [this] { elimina(); });
    validacion_->comprueba_y_ejecuta(Limpiar_, [this] { limpia(); });
    connect(Command4_, &QPushButton::clicked, this, [this] { atrapa_errores([this] { sale(); }); });
}

void FrmDefinitiva::carga_formulario()
{
    Eliminar_->setEnabled(false);
    pon(QStringLiteral("Casilla32"), texto_deduccion_personal());
    periodo_ = PeriodoDeVentana::actual();
    if (!admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Marco_, Grabar_, Limpiar_, Calcular_}))
        return;
    setWindowTitle(QStringLiteral("Declaración Definitiva periodo del ") + periodo_.inicio() + QStringLiteral(" al ") + periodo_.fin());
    muestra_cabecera_declaracion(periodo_, {caja(QStringLiteral("txtDel")), caja(QStringLiteral("txtAl")), caja(QStringLiteral("Casilla19")),
                                            caja(QStringLiteral("Casilla20"))},
                                 [this] { carga_nits(); });
    Casilla3_->setFocus(Qt::OtherFocusReason);
}

void FrmDefinitiva::carga_nits()
{
    try {
        auto cn = abre_conexion();
        Recordset rs = abre_consulta({QStringLiteral("SELECT nit_sujeto FROM sujeto_retencion WHERE nit_agente = ? ORDER BY rowid"),
                                      {ctx().estado.nit_agente_actual}},
                                     *cn);
        const QString escrito = Casilla3_->currentText();
        for (; !rs.eof(); rs.siguiente())
            Casilla3_->addItem(rs.campo("nit_sujeto").toString());
        Casilla3_->setEditText(escrito);
    } catch (const ErrorBD&) {
        avisa(QStringLiteral("Se produjo un error en la carga de los datos"), Icono::Critico);
    }
}

QLineEdit* FrmDefinitiva::caja(const QString& nombre) const { return tabla_->casilla<QLineEdit>(nombre); }
QString FrmDefinitiva::texto(const QString& nombre) const { return caja(nombre)->text(); }

void FrmDefinitiva::pon(const QString& nombre, const QString& texto)
{
    QLineEdit* c = caja(nombre);
    if (c->text() != texto)
        c->setText(texto);
}

void FrmDefinitiva::enfoca(const QString& nombre) { tabla_->casilla(nombre)->setFocus(Qt::OtherFocusReason); }

ModeloDefinitiva FrmDefinitiva::lee() const { return tabla_->lee(); }
void FrmDefinitiva::muestra(const ModeloDefinitiva& m) { tabla_->muestra(m); }

bool FrmDefinitiva::recalcula()
{
    if (Casilla3_->currentText().trimmed().isEmpty())
        return false;
    ModeloDefinitiva m = lee();
    ResultadoDefinitiva r;
    try {
        r = calcula_definitiva(m);
    } catch (const ErrorBD& e) {
        // Nothing computed: the boxes stay as the user left them, and cannot be saved so.
        muestra_error_bd(e);
        Grabar_->setEnabled(false);
        return false;
    }
    muestra(m);
    if (r.rechazo != MotivoRechazo::Ninguno) {
        avisa(mensaje_rechazo(r.rechazo), Icono::Exclamacion);
        Grabar_->setEnabled(false);
        return false;
    }
    return true;
}

void FrmDefinitiva::vacia_ventana()
{
    ModeloDefinitiva m = lee();
    limpia_definitiva(m);
    muestra(m);
    enfoca(QStringLiteral("Casilla3"));
}

void FrmDefinitiva::al_entrar(const QString& nombre)
{
    if (nombre == QStringLiteral("Casilla3")) {
        // Every return to the employee list starts from an empty window.
        ModeloDefinitiva m = lee();
        limpia_definitiva(m);
        muestra(m);
        Casilla3_->clear();
        Casilla3_->setEditText(QString());
        carga_nits();
        return;
    }
    // The other arrivals may show a box: once the focus has settled.
    QMetaObject::invokeMethod(
        this,
        [this, nombre] {
            // A check of the box left before may have taken the focus back meanwhile.
            if (!caja(nombre)->hasFocus())
                return;
            if (nombre == QStringLiteral("casilla21")) {
                if (Casilla3_->currentText().isEmpty()) {
                    avisa(QStringLiteral("Debe seleccionar un NIT"), Icono::Critico);
                    enfoca(QStringLiteral("Casilla3"));
                }
            } else if (nombre == QStringLiteral("Casilla33")) {
                if (texto(QStringLiteral("casilla21")).trimmed().isEmpty()) {
                    avisa(QStringLiteral("Se debe ingresar una renta neta"), Icono::Informacion);
                    enfoca(QStringLiteral("casilla21"));
                }
                atrapa_errores([this] { recalcula(); });
            } else if (texto(QStringLiteral("casilla21")).trimmed().isEmpty()) {  // Casilla23
                enfoca(QStringLiteral("casilla21"));
            }
        },
        Qt::QueuedConnection);
}

// ---- The employee ----

bool FrmDefinitiva::sale_de_nit()
{
    const QString escrito = Casilla3_->currentText();
    if (escrito.isEmpty())
        return true;
    if (tiene_caracteres_invalidos(escrito)) {
        avisa(QStringLiteral("El campo que ingreso contiene caracteres inválidos !#$%&/()=?¿¡[]@"), Icono::Exclamacion);
        return false;
    }
    if (!valida_nit(escrito.trimmed())) {
        avisa(QStringLiteral("Debe ingresar un NIT válido"), Icono::Informacion);
        pon(QStringLiteral("Casilla4"), QString());
        Casilla3_->setEditText(QString());
        return false;
    }
    // Accepted once, in the form every statement uses.
    const QString nit = escrito.trimmed().toUpper();
    Casilla3_->setEditText(nit);
    if (!sujeto_en_catalogo(nit)) {
        if (!confirma(QStringLiteral("El NIT ingresado no existe, desea agregarlo al catalogo?"), Botones::AceptarCancelar)) {
            avisa(QStringLiteral("El NIT no existe, debe ingresarlo antes al catalogo"), Icono::Exclamacion);
            return false;
        }
        abre_asalariado_modal(nit, this);
        Casilla3_->clear();
        Casilla3_->setEditText(nit);
        if (!sujeto_en_catalogo(nit)) {
            avisa(QStringLiteral("El NIT no existe, debe ingresarlo antes al catalogo"), Icono::Exclamacion);
            return false;
        }
    }
    ModeloDefinitiva m = lee();
    try {
        // The employee's name and dates, read now.
        lee_entradas_definitiva(nit);
        m.Casilla4 = busca_nombre_sujeto(nit);
    } catch (const ErrorBD& e) {
        muestra_error_bd(e);
        limpia_definitiva(m);
        muestra(m);
        return true;
    }
    limpia_casillas_definitiva(m);
    muestra(m);
    enfoca(QStringLiteral("casilla21"));
    precedencia(nit);
    carga_expatronos_y_creditos(nit);
    return true;
}

void FrmDefinitiva::elige_de_lista()
{
    const QString nit = Casilla3_->currentText().trimmed();
    if (nit.isEmpty())
        return;
    precedencia(nit);
    carga_expatronos_y_creditos(nit);
    if (sujeto_en_catalogo(nit))
        pon(QStringLiteral("Casilla4"), busca_nombre_sujeto(nit));
}

void FrmDefinitiva::precedencia(const QString& nit)
{
    ModeloDefinitiva m = lee();
    if (existe_definitiva(nit)) {
        limpia_casillas_definitiva(m);
        carga_definitiva(nit, m);
        Eliminar_->setEnabled(true);
    } else if (tiene_actualizada(nit)) {
        limpia_casillas_definitiva(m);
        carga_desde_actualizada(nit, m);
        Eliminar_->setEnabled(false);
    } else if (hay_proyectada_definitiva(nit)) {
        limpia_casillas_definitiva(m);
        carga_desde_proyectada_definitiva(nit, m);
        Eliminar_->setEnabled(false);
    } else {
        caja(QStringLiteral("Casilla52"))->setEnabled(true);
        return;
    }
    muestra(m);
    Grabar_->setEnabled(false);
    Calcular_->setFocus(Qt::OtherFocusReason);
}

void FrmDefinitiva::carga_expatronos_y_creditos(const QString& nit)
{
    // Read before the fill: a change meanwhile makes the next Calcular fill box 50 again.
    expatronos_.cargadas(nit);
    if (!tiene_expatronos(nit))
        return;
    ModeloDefinitiva m = lee();
    carga_expatronos_definitiva(m);
    m.Casilla50 = texto_simple(suma_retencion_expatronos_definitiva(nit));
    muestra(m);
}

// ---- Checks on leaving a box ----

bool FrmDefinitiva::sale_de_renta()
{
    const QString r = texto(QStringLiteral("casilla21"));
    if (r.isEmpty())
        return true;
    if (!valida_dato(r, QStringLiteral("C"))) {
        avisa(QStringLiteral("Solo debe ingresar números"), Icono::Informacion);
        return false;
    }
    if (valor(r) <= 0) {
        avisa(QStringLiteral("El valor de la Renta Neta no puede ser menor o igual a cero"), Icono::Exclamacion);
        pon(QStringLiteral("casilla21"), QString());
        return false;
    }
    recalcula();
    return true;
}

bool FrmDefinitiva::sale_de_nit_otro(const QString& nombre)
{
    const QString nit = texto(nombre);
    if (nit.isEmpty() || valida_nit(nit))
        return true;
    avisa(QStringLiteral("El NIT  es inválido"), Icono::Exclamacion);
    pon(nombre, QString());
    return false;
}

bool FrmDefinitiva::sale_de_nombre_otro(const QString& nombre)
{
    const QString n = texto(nombre);
    if (n.isEmpty() || !tiene_caracteres_invalidos(n))
        return true;
    avisa(QStringLiteral("El campo contiene caracteres inválidos !#$%&/()=?¡¿¡[]"), Icono::Exclamacion);
    pon(nombre, QString());
    return false;
}

bool FrmDefinitiva::sale_de_renta_otro(int fila)
{
    const QString renta = QStringLiteral("casilla%1").arg(21 + 3 * fila);
    const QString nit = QStringLiteral("Casilla%1").arg(19 + 3 * fila);
    const QString nombre = QStringLiteral("Casilla%1").arg(20 + 3 * fila);
    const QString r = texto(renta);
    if (r.isEmpty())
        return true;
    if (valor(r) > valor(texto(QStringLiteral("casilla21")))) {
        avisa(QStringLiteral("Esta Renta no puede ser mayor a la reportada por el declarante\nRefierase al Artículo 33 del Reglamento del ISR"),
              Icono::Informacion);
        pon(renta, QString());
        return false;
    }
    if (const QString mal = tabla_->rechazo(caja(renta)); !mal.isEmpty()) {
        avisa(mal, Icono::Informacion);
        return false;
    }
    const bool sin_patrono = texto(nit).isEmpty() || texto(nombre).isEmpty();
    const bool sin_renta_neta = texto(QStringLiteral("casilla21")).trimmed().isEmpty();
    if (fila < 3) {
        if (sin_patrono) {
            avisa(kDatosPatrono, Icono::Exclamacion);
            enfoca(nit);
        }
        if (sin_renta_neta) {
            avisa(QStringLiteral("Se debe de ingresar una renta neta"), Icono::Informacion);
            enfoca(QStringLiteral("casilla21"));
        }
    } else {
        if (sin_renta_neta) {
            avisa(QStringLiteral("Se debe ingresar una renta neta"), Icono::Informacion);
            enfoca(QStringLiteral("casilla21"));
        }
        if (sin_patrono) {
            avisa(kDatosPatrono, Icono::Exclamacion);
            enfoca(nit);
        }
    }
    recalcula();
    return true;
}

bool FrmDefinitiva::revisa_monto(const QString& nombre, bool calcula_despues)
{
    const QString m = texto(nombre);
    if (m.isEmpty())
        return true;
    if (const QString mal = tabla_->rechazo(caja(nombre)); !mal.isEmpty()) {
        avisa(mal, Icono::Informacion);
        return false;
    }
    if (calcula_despues)
        recalcula();
    return true;
}

bool FrmDefinitiva::sale_de_deduccion(const QString& nombre) { return revisa_monto(nombre, true); }

bool FrmDefinitiva::sale_de_retenciones() { return revisa_monto(QStringLiteral("Casilla52"), false); }

bool FrmDefinitiva::sale_de_credito()
{
    if (texto(QStringLiteral("Casilla48")).isEmpty())
        return true;
    if (excede_credito_iva(lee())) {
        avisa(QStringLiteral("El valor de la planilla no puede exceder la tarifa\nvigente del IVA sobre la Renta Neta"), Icono::Informacion);
        pon(QStringLiteral("Casilla48"), QString());
        return false;
    }
    return revisa_monto(QStringLiteral("Casilla48"), true);
}

bool FrmDefinitiva::sale_de_otros_creditos()
{
    const QString c = texto(QStringLiteral("Casilla50"));
    if (c.isEmpty())
        return true;
    if (const QString mal = tabla_->rechazo(caja(QStringLiteral("Casilla50"))); !mal.isEmpty()) {
        avisa(mal, Icono::Informacion);
        return false;
    }
    const QString nit = Casilla3_->currentText().trimmed();
    if (!nit.isEmpty() && tiene_expatronos(nit)) {
        if (const RechazoGrabar bajo = compara_otros_creditos(c, suma_retencion_expatronos_definitiva(nit)); bajo.rechaza()) {
            avisa(bajo.texto, bajo.icono);
            return false;
        }
    }
    recalcula();
    return true;
}

bool FrmDefinitiva::sale_de_expatrono(const QString& nombre)
{
    const QString sujeto = Casilla3_->currentText().trimmed();
    return revisa_expatrono_declaracion(caja(nombre), sujeto, this, Grabar_, expatronos_, [this, sujeto] {
        if (!sujeto.isEmpty())
            carga_expatronos_y_creditos(sujeto);
    });
}

// ---- Buttons ----

void FrmDefinitiva::calcula()
{
    Grabar_->setEnabled(false);
    if (texto(QStringLiteral("casilla21")).isEmpty()) {
        avisa(QStringLiteral("Debe Ingresar una renta neta"), Icono::Critico);
        enfoca(QStringLiteral("casilla21"));
        return;
    }
    if (Casilla3_->currentText().isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un NIT"), Icono::Critico);
        enfoca(QStringLiteral("Casilla3"));
        return;
    }
    // Former employers changed since the window last took them (in any column) come in with
    // their withholding (box 50), as when the employee is chosen.
    ModeloDefinitiva m = lee();
    if (expatronos_.toma(m)) {
        muestra(m);
        carga_expatronos_y_creditos(Casilla3_->currentText().trimmed());
    }
    if (recalcula())
        Grabar_->setEnabled(true);
}

// One shape for the three declarations: the agent and period shown are still the working ones,
// the model passes its check, then the store; a refusal or a failure keeps every box.
bool FrmDefinitiva::graba()
{
    if (!periodo_.comprueba_vigente())
        return false;
    ModeloDefinitiva m = lee();
    const RechazoGrabar rechazo = comprueba_grabar(m);
    if (rechazo.rechaza()) {
        avisa(rechazo.texto, rechazo.icono);
        enfoca(rechazo.control);
        return false;
    }
    if (rechaza_expatronos_cambiados(expatronos_, m.Casilla3, Grabar_, Calcular_))
        return false;
    // Other credits never below what the catalogue's former employers withheld.
    if (const RechazoGrabar bajo = rechaza_otros_creditos(m); bajo.rechaza()) {
        avisa(bajo.texto, bajo.icono);
        enfoca(bajo.control);
        return false;
    }
    const ResultadoGrabacion r = graba_definitiva(m);
    muestra(m);
    if (vacia_tras_grabar(r))
        enfoca(QStringLiteral("Casilla3"));
    return r == ResultadoGrabacion::Guardada;
}

void FrmDefinitiva::elimina()
{
    if (!periodo_.comprueba_vigente())
        return;
    const QString nit = Casilla3_->currentText().trimmed();
    if (nit.isEmpty()) {
        avisa(QStringLiteral("Debe seleccionar un NIT"), Icono::Critico);
        enfoca(QStringLiteral("Casilla3"));
        return;
    }
    if (!existe_definitiva(nit)) {
        avisa(QStringLiteral("La información que desea eliminar fue modificada por otro usuario"), Icono::Critico);
        vacia_ventana();
        return;
    }
    if (!confirma(QStringLiteral("Esta seguro de eliminar esta información"), Botones::AceptarCancelar)) {
        avisa(QStringLiteral("Usted canceló la operación"), Icono::Informacion);
        return;
    }
    if (elimina_definitiva(nit) == 1)
        avisa(QStringLiteral("La información fue eliminada con éxito"), Icono::Informacion);
    else
        avisa(QStringLiteral("Ocurrio algún error al eliminar la información"), Icono::Critico);
    limpia();
}

void FrmDefinitiva::limpia()
{
    vacia_ventana();
    Eliminar_->setEnabled(false);
}

void FrmDefinitiva::sale()
{
    if (valor(texto(QStringLiteral("casilla21"))) > 0 && Grabar_->isEnabled()) {
        const bool quiere = confirma(QStringLiteral("No ha grabado información!\nDesea grabarla?"), Botones::SiNo);
        // Closes only once the declaration is stored; a refused or failed save keeps the boxes.
        if (quiere && !graba())
            return;
    }
    close();
}
