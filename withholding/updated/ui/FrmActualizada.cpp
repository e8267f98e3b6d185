#include "withholding/updated/ui/FrmActualizada.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "platform/Reloj.h"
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
#include "shell/ui/RechazoTecleo.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include "withholding/comun/ui/PiezasDeclaracion.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "withholding/final/CDefinitiva.h"
#include <QComboBox>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using M = ModeloActualizada;

QString fondo(ColorBGR c) { return QStringLiteral("background-color: rgb(%1, %2, %3); color: white;").arg(rojo_de(c)).arg(verde_de(c)).arg(azul_de(c)); }

QLabel* etiqueta(QWidget* padre, const QString& texto, const QString& nombre = QString())
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    l->setStyleSheet(fondo(kAzulEtiqueta));
    l->setFont(QFont(QStringLiteral("Tahoma"), 9));
    return l;
}

void pinta(QLabel* l, const EtiquetaDeclaracion& e)
{
    l->setText(e.caption);
    l->setStyleSheet(fondo(e.fondo));
}

QString en_dos(const char* a, const char* b) { return QString::fromUtf8(a) + QLatin1Char('\n') + QString::fromUtf8(b); }

const QString kSeleccioneNit = QStringLiteral("Debe seleccionar un NIT");
const QString kIngreseRenta = QStringLiteral("Debe Ingresar una renta neta");
const QString kNumericos = QStringLiteral("Solo se deben ingresar valores númericos");
const QString kDatosPatrono = QStringLiteral("Debe ingresar los datos del patrono (NIT, Nombre)");
const QString kSinProyectada = QStringLiteral("Debe existir una proyectada para crear una actualización");

} // namespace

FrmActualizada::FrmActualizada(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmActualizada"));
    setWindowTitle(QStringLiteral("Actualizaciones"));
    construye();
    atrapa_errores([this] { carga(); });
    prepara_ventana_fija(this);
}

QLineEdit* FrmActualizada::caja(const char* nombre) const { return tabla_->casilla<QLineEdit>(nombre); }

void FrmActualizada::enfoca(QWidget* w) { w->setFocus(Qt::OtherFocusReason); }

void FrmActualizada::construye()
{
    QGroupBox* Marco = crea_marco(this, QStringLiteral("Marco"), QString());
    auto* g = new QGridLayout(Marco);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    const QFont negrita(QStringLiteral("Verdana"), 9, QFont::Bold);
    auto texto = [&](const char* nombre, bool bloqueado = false) {
        // The agent's name reads from its start, however long.
        QLineEdit* c = qstrcmp(nombre, "Casilla20") == 0 ? new CajaNombre(Marco) : new QLineEdit(Marco);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setFont(negrita);
        c->setReadOnly(bloqueado);
        if (bloqueado)
            c->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
        return c;
    };
    auto monto = [&](const char* nombre, bool tecleable) {
        auto* c = new CajaMonto(Marco);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setFont(negrita);
        if (!tecleable)
            casilla_calculada(c);
        c->setAlignment(Qt::AlignRight);
        return c;
    };
    int f = 0;
    g->addWidget(etiqueta(Marco, QStringLiteral(" Periodo a declarar:")), f, 0);
    auto* del = new QHBoxLayout;
    del->addWidget(etiqueta(Marco, QStringLiteral("Del:")));
    del->addWidget(texto("TxtDel", true));
    del->addWidget(etiqueta(Marco, QStringLiteral("Al:")));
    del->addWidget(texto("TxtAl", true));
    g->addLayout(del, f++, 1, 1, 3);

    g->addWidget(etiqueta(Marco, QStringLiteral(" Seleccione NIT del sujeto de retención:")), f, 0);
    Casilla3 = crea_lista(Marco, QStringLiteral("Casilla3"), true);
    Casilla3->setFont(negrita);
    g->addWidget(Casilla3, f, 1);
    g->addWidget(texto("Casilla4", true), f++, 2, 1, 2);

    g->addWidget(etiqueta(Marco, QStringLiteral(" Actualizar datos a partir de:")), f, 0);
    cmb_meses = crea_lista(Marco, QStringLiteral("cmb_meses"), true);
    cmb_meses->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 192);"));
    g->addWidget(cmb_meses, f++, 1);

    g->addWidget(etiqueta(Marco, QStringLiteral(" Nombre del Patrono ante quien presenta la declaración:")), f, 0, 1, 2);
    g->addWidget(etiqueta(Marco, QStringLiteral("NIT")), f, 2);
    g->addWidget(etiqueta(Marco, QStringLiteral("RENTA NETA*")), f++, 3);
    g->addWidget(texto("Casilla20", true), f, 0, 1, 2);
    g->addWidget(texto("Casilla19", true), f, 2);
    g->addWidget(monto("casilla21", true), f++, 3);

    g->addWidget(etiqueta(Marco, QStringLiteral(" Otros patronos")), f, 0, 1, 2);
    g->addWidget(etiqueta(Marco, QStringLiteral("NIT")), f, 2);
    g->addWidget(etiqueta(Marco, QStringLiteral("RENTA NETA")), f++, 3);
    const char* otros[3][3] = {{"Casilla23", "Casilla22", "casilla24"}, {"Casilla26", "Casilla25", "casilla27"}, {"Casilla29", "Casilla28", "casilla30"}};
    for (auto& fila : otros) {
        g->addWidget(texto(fila[0]), f, 0, 1, 2);
        g->addWidget(texto(fila[1]), f, 2);
        g->addWidget(monto(fila[2], true), f++, 3);
    }
    g->addWidget(etiqueta(Marco, QStringLiteral(" Expatronos")), f, 0, 1, 2);
    g->addWidget(etiqueta(Marco, QStringLiteral("NIT")), f, 2);
    g->addWidget(etiqueta(Marco, QStringLiteral("RENTA NETA")), f++, 3);
    const char* ex[3][3] = {{"txt_nomex1", "txt_nitex1", "txt_renex1"}, {"txt_nomex2", "txt_nitex2", "txt_renex2"}, {"txt_nomex3", "txt_nitex3", "txt_renex3"}};
    for (auto& fila : ex) {
        QLineEdit* nombre = texto(fila[0]);
        casilla_calculada(nombre);
        g->addWidget(nombre, f, 0, 1, 2);
        g->addWidget(texto(fila[1]), f, 2);
        g->addWidget(monto(fila[2], false), f++, 3);
    }
    g->addWidget(etiqueta(Marco, QStringLiteral("Total Renta Neta")), f, 0, 1, 3);
    g->addWidget(monto("Casilla31", false), f++, 3);
    const std::pair<const char*, const char*> deducciones[] = {
        {"Casilla32", "Deducciones personales (Art. 37 ley ISR)"},
        {"Casilla33", "Deducción valor de cuotas por contribuciones de seguro social y otros planes de previsión social"},
        {"Casilla34", "Valor primas por seguros de vida no dotales, accidentes, personales y de gastos médicos"},
        {"Casilla35", "Gastos médicos hospitalarios y de laboratorío"},
        {"Casilla36", "Valor cuotas de pensiones alimenticias fijadas por sentencia judicial"},
        {"Casilla37", "Otras deducciones (aguinaldo, bono14, prestaciones IGSS y otros)"},
        {"Casilla38", "Otros gastos: (donaciones, fianzas, colegiaturas profesionales y otros)"}};
    for (const auto& [nombre, titulo] : deducciones) {
        g->addWidget(etiqueta(Marco, QString::fromUtf8(titulo)), f, 0, 1, 3);
        g->addWidget(monto(nombre, QByteArray(nombre) != "Casilla32"), f++, 3);
    }
    QLabel* Renta_Imponible = etiqueta(Marco, caption_renta_imponible(), QStringLiteral("Renta_Imponible"));
    QLabel* IMPUESTO2 = etiqueta(Marco, caption_impuesto_sujeto(), QStringLiteral("IMPUESTO2"));
    const std::tuple<QLabel*, const char*, QLabel*, const char*> resultados[] = {
        {Renta_Imponible, "Casilla40", etiqueta(Marco, QStringLiteral("Total de deducciones")), "Casilla39"},
        {etiqueta(Marco, QStringLiteral("Impuesto anual a pagar")), "Casilla42", etiqueta(Marco, QStringLiteral("Menos crédito estimado por IVA")), "Casilla43"},
        {etiqueta(Marco, QStringLiteral("Retención acumulada")), "txt_retenacum", IMPUESTO2, "Casilla44"},
        {etiqueta(Marco, QStringLiteral("Subtotal")), "txt_subtotal", etiqueta(Marco, QStringLiteral("Retención mensual")), "Casilla45"}};
    for (const auto& [e1, c1, e2, c2] : resultados) {
        g->addWidget(e1, f, 0);
        g->addWidget(monto(c1, false), f, 1);
        g->addWidget(e2, f, 2);
        g->addWidget(monto(c2, QByteArray(c2) == "Casilla43"), f++, 3);
    }
    g->setColumnStretch(0, 3);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(2, 2);
    g->setColumnStretch(3, 2);

    QGroupBox* Botones = crea_marco(this, QStringLiteral("Botones"), QString());
    Grabar = crea_boton_grabar(Botones, QStringLiteral("Grabar"));
    Grabar->setToolTip(QStringLiteral("Grabar..."));
    Limpiar = crea_boton_limpiar(Botones, QStringLiteral("Limpiar"));
    Limpiar->setToolTip(QStringLiteral("Limpiar..."));
    Calcular = crea_boton(Botones, QStringLiteral("Calcular"), QStringLiteral("Calcular"), QStringLiteral("Calcular..."),
                          QStyle::SP_BrowserReload);
    Eliminar = crea_boton(Botones, QStringLiteral("Eliminar"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar..."),
                          QStyle::SP_TrashIcon);
    Command4 = crea_boton_salir(Botones, QStringLiteral("Command4"));
    Command4->setToolTip(QStringLiteral("Salir..."));
    alinea_botones(Botones, {Grabar, Limpiar, Calcular, Eliminar, Command4});

    pistas_ = new PistasEstado(this, QStringLiteral("Status"));
    PistasEstado* pistas = pistas_;
    apila(this, {Marco, Botones, pistas->barra()});

    tabla_ = std::make_unique<TablaDeclaracion<M>>(
        this, casillas_declaracion<M>(Declaracion::Actualizada, std::initializer_list<TablaDeclaracion<M>::Casilla>{
                                                     {"cmb_meses", &M::cmb_meses},
                                                     {"Casilla35", &M::Casilla35, "Ingrese gastos médicos, hospitalarios y de la laboratorio...",
                                                      "Casilla36", Conversion::Monto},
                                                     {"Casilla43", &M::Casilla43, nullptr, "Calcular", Conversion::Monto},
                                                     {"Casilla44", &M::Casilla44, nullptr, nullptr, Conversion::Monto},
                                                     {"Casilla45", &M::Casilla45, nullptr, nullptr, Conversion::Monto},
                                                     {"txt_retenacum", &M::txt_retenacum, nullptr, nullptr, Conversion::Monto},
                                                     {"txt_subtotal", &M::txt_subtotal, nullptr, nullptr, Conversion::Monto},
                                                     // The header's boxes, filled from the period, not from the model.
                                                     {"TxtDel", nullptr},
                                                     {"TxtAl", nullptr},
                                                     {"Casilla19", nullptr},
                                                     {"Casilla20", nullptr},
                                                 }));
    tabla_->pistas(*pistas);
    tabla_->enter(*new MapaEnter(this));
    pistas->limpia_sobre(Marco);

    // Every change of an amount the user types, box 43 included, waits for a computation.
    for (const char* nombre : {"casilla21", "casilla24", "casilla27", "casilla30", "Casilla33", "Casilla34", "Casilla35", "Casilla36",
                               "Casilla37", "Casilla38", "Casilla43"})
        connect(caja(nombre), &QLineEdit::textChanged, this, [this] { Grabar->setEnabled(false); });
    // The month decides the withholding of the months before it and the new monthly one.
    connect(cmb_meses, &QComboBox::currentTextChanged, this, [this] { Grabar->setEnabled(false); });
    enter_en_lista_de_nits(Casilla3, caja("casilla21"));
    QLineEdit* c31 = caja("Casilla31");
    connect(c31, &QLineEdit::textChanged, this, [c31](const QString& t) {
        if (t.isEmpty())
            c31->setText(QStringLiteral("0"));
    });

    validacion_ = new ValidacionAlSalir(this);
    validacion_->vigila(Casilla3, [this] { return sale_de_nit(); });
    connect(Casilla3, qOverload<int>(&QComboBox::activated), this, [this] { atrapa_errores([this] { elige_de_lista(); }); });
    validacion_->vigila(caja("casilla21"), [this] { return sale_de_renta(); });
    for (int i = 0; i < 3; ++i) {
        validacion_->vigila(caja(otros[i][2]), [this, i] { return sale_de_renta_otro(i); });
        validacion_->vigila(caja(otros[i][1]), [this, c = caja(otros[i][1])] { return sale_de_nit_otro(c); });
        validacion_->vigila(caja(otros[i][0]), [this, c = caja(otros[i][0])] { return sale_de_nombre_otro(c); });
        validacion_->vigila(caja(ex[i][1]), [this, c = caja(ex[i][1])] { return sale_de_expatrono(c); });
    }
    for (const char* nombre : {"Casilla33", "Casilla34", "Casilla35", "Casilla36", "Casilla37", "Casilla38"})
        validacion_->vigila(caja(nombre), [this, c = caja(nombre)] { return sale_de_deduccion(c); });
    validacion_->vigila(cmb_meses, [this] { return sale_de_mes(); });
    validacion_->vigila(caja("Casilla43"), [this] { return sale_de_credito(); });
    RechazoTecleo::al_soltar(cmb_meses, QStringLiteral("Debe seleccionar un valor de la lista..."), Icono::Exclamacion, [] {});

    AlEntrar::vigila(caja("casilla21"), [this] {
        if (Casilla3->currentText().isEmpty()) {
            avisa(kSeleccioneNit, Icono::Critico);
            enfoca(Casilla3);
        }
    });
    AlEntrar::vigila(caja("Casilla33"), [this] {
        if (caja("casilla21")->text().trimmed().isEmpty()) {
            avisa(QStringLiteral("Se debe ingresar una renta neta"), Icono::Informacion);
            enfoca(caja("casilla21"));
        }
        recalcula();
    });

    validacion_->comprueba_y_ejecuta(Calcular, [this] { calcula(); });
    conecta_grabar(*validacion_, Grabar, Calcular, [this] { graba(); });
    validacion_->comprueba_y_ejecuta(Eliminar, [this] { elimina(); });
    validacion_->comprueba_y_ejecuta(Limpiar, [this] { limpia(); });
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
}

void FrmActualizada::carga()
{
    Eliminar->setEnabled(false);
    caja("Casilla32")->setText(texto_deduccion_personal());
    periodo_ = PeriodoDeVentana::actual();
    if (admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual,
                       {findChild<QGroupBox*>(QStringLiteral("Marco")), Grabar, Limpiar, Calcular})) {
        estado_actualizada().credito_iva_automatico = true;
        muestra_cabecera_declaracion(periodo_, {caja("TxtDel"), caja("TxtAl"), caja("Casilla19"), caja("Casilla20")}, [this] { carga_nits(); });
    }
    carga_meses();
}

void FrmActualizada::carga_meses()
{
    // Filling the list is not the user choosing a month: Grabar keeps its state.
    const QSignalBlocker sin_senales(cmb_meses);
    cmb_meses->clear();
    for (int mes = 1; mes <= 12; ++mes)
        cmb_meses->addItem(nombre_mes(mes));
    cmb_meses->setCurrentIndex(ctx().reloj->hoy().month() - 1);
}

void FrmActualizada::carga_nits()
{
    try {
        Casilla3->addItems(nits_sin_baja());
    } catch (const ErrorBD&) {
        avisa(QStringLiteral("Se produjo un error en la carga de los datos"), Icono::Critico);
    }
    Casilla3->setCurrentIndex(-1);
    Casilla3->clearEditText();
}

ModeloActualizada FrmActualizada::lee() const { return tabla_->lee(); }
void FrmActualizada::muestra(const ModeloActualizada& m) { tabla_->muestra(m); }

ResultadoActualizada FrmActualizada::recalcula()
{
    const CalculoActualizada r = tabla_->aplica([](ModeloActualizada& m) { return calcula_actualizada(m); });
    // What a refused computation, or none, left behind is never saved.
    if (r.resultado != ResultadoActualizada::Calculado)
        Grabar->setEnabled(false);
    return r.resultado;
}

void FrmActualizada::toma_expatronos()
{
    ModeloActualizada m = lee();
    if (expatronos_.toma(m))
        muestra(m);
}

bool FrmActualizada::sale_de_nit()
{
    bool seguir = true;
    // A choice from the list that was refused has given the focus back: the list was not left.
    if (Casilla3->hasFocus())
        return true;
    atrapa_errores([&] {
        Calcular->setEnabled(true);
        if (Casilla3->currentText().isEmpty())
            return;
        if (!valida_nit(Casilla3->currentText().trimmed())) {
            avisa(QStringLiteral("Debe de ingresar un NIT válido"), Icono::Informacion);
            caja("Casilla4")->clear();
            Casilla3->clearEditText();
            seguir = false;
            return;
        }
        // The NIT as it is kept from here on.
        const QString nit = Casilla3->currentText().trimmed().toUpper();
        Casilla3->setEditText(nit);
        QString nombre;
        ModeloActualizada m = lee();
        if (lee_sujeto_actualizada(nit, nombre)) {
            m.Casilla4 = busca_nombre_sujeto(nit);
        } else if (confirma(QStringLiteral("El NIT ingresado no existe, desea agregarlo al catalogo?"), Botones::AceptarCancelar)) {
            abre_asalariado_sin_esperar();
        } else {
            avisa(QStringLiteral("Usted canceló la operación"), Icono::Informacion);
        }

        if (existe_actualizada(nit)) {
            limpia_montos(m);
            carga_actualizada(nit, m);
            m.cmb_meses = nombre_mes(mes_actualizacion(nit));
        } else if (!hay_proyectada(nit)) {
            avisa(kSinProyectada, Icono::Critico);
            limpia_actualizada(m);
            muestra(m);
            carga_meses();
            Calcular->setEnabled(false);
            enfoca(Casilla3);
            return;
        } else {
            limpia_montos(m);
            muestra(m);
            carga_meses();
            m.cmb_meses = cmb_meses->currentText();
            carga_desde_proyectada(nit, m);
        }
        if (lee_sujeto_actualizada(nit, nombre))
            m.Casilla4 = nombre;
        muestra(m);
        Eliminar->setEnabled(true);
        if (tiene_expatronos(nit)) {
            carga_expatronos_actualizada(m);
            muestra(m);
        }
        recalcula();
        enfoca(caja("casilla21"));
    });
    return seguir;
}

void FrmActualizada::elige_de_lista()
{
    const QString nit = Casilla3->currentText();
    if (!existe_actualizada(nit) && !hay_proyectada(nit)) {
        avisa(kSinProyectada, Icono::Critico);
        ModeloActualizada m = lee();
        limpia_actualizada(m);
        muestra(m);
        carga_meses();
        Calcular->setEnabled(false);
        enfoca(Casilla3);
        return;
    }
    // Leaving the list loads the employee.
    enfoca(caja("casilla21"));
}

bool FrmActualizada::sale_de_renta()
{
    QLineEdit* c = caja("casilla21");
    if (c->text().isEmpty())
        return true;
    if (!valida_dato(c->text(), QStringLiteral("C"))) {
        avisa(QStringLiteral("Solo debes de ingresar números"), Icono::Informacion);
        return false;
    }
    if (lee_numero_inicial(c->text()) > 0) {
        atrapa_errores([this] { recalcula(); });
        return true;
    }
    avisa(QStringLiteral("El valor de la Renta Neta no puede ser menor o igual a cero"), Icono::Exclamacion);
    c->clear();
    return false;
}

bool FrmActualizada::sale_de_renta_otro(int fila)
{
    static const char* kFilas[3][3] = {{"Casilla22", "Casilla23", "casilla24"}, {"Casilla25", "Casilla26", "casilla27"},
                                       {"Casilla28", "Casilla29", "casilla30"}};
    QLineEdit* renta = caja(kFilas[fila][2]);
    QLineEdit* nit = caja(kFilas[fila][0]);
    QLineEdit* nombre = caja(kFilas[fila][1]);
    QLineEdit* c21 = caja("casilla21");
    if (renta->text().isEmpty())
        return true;
    if (lee_numero_inicial(renta->text()) > lee_numero_inicial(c21->text())) {
        avisa(en_dos("Esta Renta no puede ser mayor a la reportada por el declarante", "Refierase al Artículo 33 del Reglamento del ISR"),
              Icono::Informacion);
        renta->clear();
        return false;
    }
    if (const QString mal = tabla_->rechazo(renta); !mal.isEmpty()) {
        avisa(mal, Icono::Informacion);
        if (fila == 2)
            renta->setSelection(0, renta->text().size() - 1);
        return false;
    }
    auto sin_patrono = [&] {
        if (nombre->text().isEmpty() || nit->text().isEmpty()) {
            avisa(kDatosPatrono, Icono::Exclamacion);
            enfoca(nit);
        }
    };
    auto sin_renta = [&](const char* texto) {
        if (c21->text().trimmed().isEmpty()) {
            avisa(QString::fromUtf8(texto), Icono::Informacion);
            enfoca(c21);
        }
    };
    if (fila < 2) {
        sin_patrono();
        sin_renta("Se debe de ingresar una renta neta");
    } else {
        sin_renta("Se debe ingresar una renta neta");
        sin_patrono();
    }
    atrapa_errores([this] { recalcula(); });
    return true;
}

bool FrmActualizada::sale_de_deduccion(QLineEdit* c)
{
    if (c->text().isEmpty())
        return true;
    if (const QString mal = tabla_->rechazo(c); !mal.isEmpty()) {
        avisa(mal, Icono::Informacion);
        return false;
    }
    atrapa_errores([this] { recalcula(); });
    return true;
}

bool FrmActualizada::sale_de_nit_otro(QLineEdit* c)
{
    if (c->text().isEmpty() || valida_nit(c->text()))
        return true;
    avisa(QStringLiteral("El NIT  es inválido"), Icono::Exclamacion);
    c->clear();
    return false;
}

bool FrmActualizada::sale_de_nombre_otro(QLineEdit* c)
{
    if (c->text().isEmpty() || !tiene_caracteres_invalidos(c->text()))
        return true;
    avisa(QStringLiteral("El campo contiene caracteres inválidos !#$%&/()=?¡¿¡[]"), Icono::Exclamacion);
    c->clear();
    return false;
}

bool FrmActualizada::sale_de_mes()
{
    const int mes = numero_mes(cmb_meses->currentText());
    const int anio = fecha_de_texto(fin_de_periodo(ctx().estado.periodo_actual)).year();
    const QDate hoy = ctx().reloj->hoy();
    if (anio == hoy.year() && mes > hoy.month()) {
        avisa(QStringLiteral("No puede actualizar a partir de un mes mayor a la fecha actual..."), Icono::Exclamacion);
        return false;
    }
    return true;
}

bool FrmActualizada::sale_de_credito()
{
    switch (revisa_credito_iva(lee())) {
    case RevisionCredito::SinValor:
        avisa(kNumericos, Icono::Informacion);
        return false;
    case RevisionCredito::SobreLimite:
        avisa(en_dos("El valor del Credito por IVA no puede ser mayor", "al 12% del total de su renta neta"), Icono::Informacion);
        return false;
    case RevisionCredito::Documentado:
        avisa(en_dos("Debe tener un documento de soporte para grabar este cambio...", "Refiérase al Art. 35 inciso 5 del Reglamento del ISR..."),
              Icono::Informacion);
        estado_actualizada().credito_iva_automatico = false;
        // Boxes 44 and 45 follow the documented credit before it may be saved.
        atrapa_errores([this] {
            toma_expatronos();
            if (recalcula() == ResultadoActualizada::Calculado)
                Grabar->setEnabled(true);
        });
        return true;
    case RevisionCredito::Aceptado:
        break;
    }
    return true;
}

bool FrmActualizada::sale_de_expatrono(QLineEdit* c)
{
    return revisa_expatrono_declaracion(c, Casilla3->currentText(), this, Grabar, expatronos_, [this] {
        atrapa_errores([this] {
            if (tiene_expatronos(Casilla3->currentText())) {
                ModeloActualizada m = lee();
                carga_expatronos_actualizada(m);
                muestra(m);
            }
        });
    });
}

void FrmActualizada::calcula()
{
    Grabar->setEnabled(false);
    if (Casilla3->currentText().isEmpty()) {
        avisa(kSeleccioneNit, Icono::Critico);
        enfoca(Casilla3);
        return;
    }
    if (caja("casilla21")->text().isEmpty()) {
        avisa(kIngreseRenta, Icono::Critico);
        enfoca(caja("casilla21"));
        return;
    }
    toma_expatronos();
    const ResultadoActualizada r = recalcula();
    if (r == ResultadoActualizada::SinSujeto) {
        avisa(QStringLiteral("El NIT que ingreso no existe en el catalogo"), Icono::Critico);
        enfoca(Casilla3);
        return;
    }
    if (r != ResultadoActualizada::Calculado)
        return;
    if (estado_actualizada().credito_iva_automatico) {
        ModeloActualizada m = lee();
        calcula_credito_iva(m);
        muestra(m);
    }
    Grabar->setEnabled(true);
    pistas_->panel(2)->clear();
}

// One shape for the three declarations: the agent and period shown are still the working ones,
// the model passes its check, then the store; a refusal or a failure keeps every box.
void FrmActualizada::graba()
{
    if (!periodo_.comprueba_vigente())
        return;
    ModeloActualizada m = lee();
    const RechazoGrabar rechazo = comprueba_grabar_actualizada(m, m.Casilla3.isEmpty() ? QDate() : inicio_sujeto_catalogo(m.Casilla3));
    if (rechazo.rechaza()) {
        avisa(rechazo.texto, rechazo.icono);
        enfoca(tabla_->casilla(rechazo.control));
        return;
    }
    if (rechaza_expatronos_cambiados(expatronos_, m.Casilla3, Grabar, Calcular))
        return;
    const ResultadoGrabacion r = graba_actualizada(m);
    muestra(m);
    // The month chosen stays with the boxes a failure keeps.
    if (vacia_tras_grabar(r)) {
        carga_meses();
        enfoca(Casilla3);
    }
}

void FrmActualizada::elimina()
{
    if (!periodo_.comprueba_vigente())
        return;
    const QString nit = Casilla3->currentText();
    if (nit.isEmpty()) {
        avisa(kSeleccioneNit, Icono::Critico);
        enfoca(Casilla3);
        return;
    }
    if (!existe_actualizada(nit)) {
        avisa(QStringLiteral("La información que desea eliminar fue modificada por otro usuario"), Icono::Critico);
        ModeloActualizada m = lee();
        limpia_actualizada(m);
        muestra(m);
        carga_meses();
        enfoca(Casilla3);
        return;
    }
    if (!confirma(QStringLiteral("Desea eliminar la actualizada?, de ser así \ntambién se eliminará su declaración definitiva si tuviera"),
                  Botones::AceptarCancelar)) {
        avisa(QStringLiteral("Usted canceló la operación"), Icono::Informacion);
        return;
    }
    const int r = elimina_actualizada(nit);
    if (existe_definitiva(nit) && elimina_definitiva(nit) == 0)
        avisa(QStringLiteral("No se pudo eliminar la definitiva"), Icono::Informacion);
    if (r == 1) {
        restaura_retenciones(nit);
        avisa(QStringLiteral("La información fue eliminada con éxito"), Icono::Informacion);
    } else {
        avisa(QStringLiteral("Ocurrio algún error al eliminar la información"), Icono::Critico);
    }
    limpia();
}

void FrmActualizada::limpia()
{
    ModeloActualizada m = lee();
    limpia_actualizada(m);
    muestra(m);
    enfoca(Casilla3);
    Eliminar->setEnabled(false);
    carga_meses();
}
