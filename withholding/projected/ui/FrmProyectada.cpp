#include "withholding/projected/ui/FrmProyectada.h"
#include "platform/Contexto.h"
#include "platform/ErrorBD.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/ModoPeriodo.h"
#include "shell/Numeros.h"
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
#include "withholding/comun/PeriodoSujeto.h"
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include "withholding/comun/ui/PiezasDeclaracion.h"
#include "shell/ui/CabeceraPeriodo.h"
#include "withholding/projected/AlmacenProyectada.h"
#include "withholding/projected/ListaSujetos.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using M = ModeloProyectada;
const QString kRenta = QStringLiteral("Debe ingresar una renta neta");
// An employee who starts on 2 December or later has no month left in which to withhold.
const QString kIniciaTarde = QStringLiteral("El empleado inicia labores demasiado tarde en el año para hacerle una proyección: "
                                            "a partir del 2 de diciembre ya no queda ningún mes en el que se le pueda retener.");

QColor color_de(ColorBGR c) { return QColor(rojo_de(c), verde_de(c), azul_de(c)); }

void pinta(QLabel* etiqueta, const EtiquetaDeclaracion& e)
{
    etiqueta->setText(e.caption);
    etiqueta->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: white; }").arg(color_de(e.fondo).name()));
}

// One other-employer row and what its checks say.
struct FilaOtro {
    const char* nombre;
    const char* nit;
    const char* renta;
    bool monto_primero;           // amount test before the article 33 test
    const char* mensaje_monto;
    const char* mensaje_fila;
    bool sin_ambos_a_nombre;      // both missing: focus to the name box (else the NIT box)
    const char* mensaje_renta;
    const char* mensaje_caracteres;
};
const FilaOtro kFilas[] = {
    {"Casilla23", "Casilla22", "casilla24", true, "Solo debe ingresar números", "Debes de ingresar el nombre del patrono y el NIT", true,
     "Debe ingresar una renta neta", "No puedes ingresar los siguientes caracteres !#$%&/()=?¡¿¡[]"},
    {"Casilla26", "Casilla25", "casilla27", false, "Solo debe ingresar números", "Debe ingresar el nombre del patrono y su NIT", true,
     "Debe de ingresar una renta neta", "No puede ingresar los siguientes caracteres !#$%&/()=?¡¿¡[]"},
    {"Casilla29", "Casilla28", "casilla30", false, "Solo debes de ingresar números", "Debes de ingresar el nombre del patrono y su NIT",
     false, "Debe de ingresar una renta neta", "No debe ingresar los siguientes caracteres !#$%&/()=?¡¿¡[]"},
};

// Steps of the employee choice run with errors ignored: a step that fails is skipped.
void sin_errores(const std::function<void()>& paso)
{
    try {
        paso();
    } catch (const ErrorBD&) {
    }
}

} // namespace

FrmProyectada::FrmProyectada(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmProyectada"));
    setWindowTitle(QStringLiteral("Ingreso de información para la Proyectada"));
    construye();
    prepara_ventana_fija(this);
    atrapa_errores([this] { abre(); });
}

FrmProyectada::~FrmProyectada() = default;

void FrmProyectada::construye()
{
    Marco = crea_marco(this, QStringLiteral("Marco"), QString());
    auto* g = new QGridLayout(Marco);
    auto etiqueta = [this](const QString& texto, const QString& nombre = QString()) {
        auto* l = new QLabel(texto, Marco);
        if (!nombre.isEmpty())
            l->setObjectName(nombre);
        l->setWordWrap(true);
        pinta(l, {texto, kAzulEtiqueta});
        return l;
    };
    auto texto = [this](const char* nombre, bool bloqueada = false, bool centrada = false) {
        // The agent's name reads from its start, however long.
        QLineEdit* c = qstrcmp(nombre, "Casilla20") == 0 ? new CajaNombre(Marco) : new QLineEdit(Marco);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setReadOnly(bloqueada);
        if (centrada)
            c->setAlignment(Qt::AlignCenter);
        return c;
    };
    auto amarilla = [&](const char* nombre, bool centrada) {
        QLineEdit* c = texto(nombre, true, centrada);
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
        c->setStyleSheet(QStringLiteral("QLineEdit { background-color: #FFFFC0; }"));
        return c;
    };
    // The amount boxes (plain number while focused).
    auto monto = [&](const char* nombre, bool habilitada = true) {
        auto* c = new CajaMonto(Marco);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setAlignment(Qt::AlignRight);
        if (!habilitada)
            casilla_calculada(c);
        return static_cast<QLineEdit*>(c);
    };

    int f = 0;
    g->addWidget(etiqueta(QStringLiteral("Periodo a declarar")), f, 0);
    g->addWidget(etiqueta(QStringLiteral("Del:")), f, 1);
    g->addWidget(amarilla("TxtDel", true), f, 2);
    g->addWidget(etiqueta(QStringLiteral("Al:")), f, 3);
    g->addWidget(amarilla("TxtAl", true), f, 4);
    ++f;
    g->addWidget(etiqueta(QStringLiteral("Seleccione NIT del sujeto de retención:")), f, 0);
    Casilla3 = crea_lista(Marco, QStringLiteral("Casilla3"), true);
    g->addWidget(Casilla3, f, 1, 1, 2);
    QLineEdit* Casilla4 = texto("Casilla4", true);
    QFont negrita = Casilla4->font();
    negrita.setBold(true);
    Casilla4->setFont(negrita);
    g->addWidget(Casilla4, f, 3, 1, 3);
    ++f;
    g->addWidget(etiqueta(QStringLiteral("Nombre del Patrono ante quien presenta la declaración:")), f, 0, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("NIT")), f, 3);
    g->addWidget(etiqueta(QStringLiteral("RENTA NETA*")), f, 4, 1, 2);
    ++f;
    g->addWidget(amarilla("Casilla20", false), f, 0, 1, 3);
    g->addWidget(amarilla("Casilla19", true), f, 3);
    g->addWidget(monto("casilla21"), f, 4, 1, 2);
    ++f;
    g->addWidget(etiqueta(QStringLiteral("Otros patronos")), f, 0, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("NIT")), f, 3);
    g->addWidget(etiqueta(QStringLiteral("RENTA NETA")), f, 4, 1, 2);
    for (const FilaOtro& o : kFilas) {
        ++f;
        g->addWidget(texto(o.nombre), f, 0, 1, 3);
        g->addWidget(texto(o.nit, false, true), f, 3);
        g->addWidget(monto(o.renta), f, 4, 1, 2);
    }
    ++f;
    g->addWidget(etiqueta(QStringLiteral("Expatronos")), f, 0, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("NIT")), f, 3);
    g->addWidget(etiqueta(QStringLiteral("RENTA NETA")), f, 4, 1, 2);
    for (int i = 1; i <= 3; ++i) {
        ++f;
        QLineEdit* nombre = texto(QStringLiteral("txt_nomex%1").arg(i).toLatin1().constData());
        casilla_calculada(nombre);
        g->addWidget(nombre, f, 0, 1, 3);
        g->addWidget(texto(QStringLiteral("txt_nitex%1").arg(i).toLatin1().constData(), false, true), f, 3);
        g->addWidget(monto(QStringLiteral("txt_renex%1").arg(i).toLatin1().constData(), false), f, 4, 1, 2);
    }
    ++f;
    g->addWidget(etiqueta(QStringLiteral("Total Renta Neta")), f, 3);
    Casilla31 = monto("Casilla31", false);
    Casilla31->setStyleSheet(QStringLiteral("QLineEdit { background-color: white; }"));
    g->addWidget(Casilla31, f, 4, 1, 2);
    const std::pair<const char*, const char*> deducciones[] = {
        {"Deducciones personales (Art. 37 ley ISR)", "Casilla32"},
        {"Deducción valor de cuotas por contribuciones de seguro social y otros planes de previsión social", "Casilla33"},
        {"Valor primas por seguros de vida no dotales, accidentes, personales y de gastos médicos", "Casilla34"},
        {"Valor cuotas de pensiones alimenticias fijadas por sentencia judicial", "Casilla36"},
        {"Otras deducciones (aguinaldo, bono14, prestaciones IGSS y otros)", "Casilla37"},
        {"Otros gastos: (donaciones, fianzas, colegiaturas profesionales y otros)", "Casilla38"},
    };
    for (const auto& [leyenda, nombre] : deducciones) {
        ++f;
        g->addWidget(etiqueta(QString::fromUtf8(leyenda)), f, 0, 1, 4);
        g->addWidget(monto(nombre, QLatin1String(nombre) != QLatin1String("Casilla32")), f, 4, 1, 2);
    }
    ++f;
    g->addWidget(etiqueta(caption_renta_imponible(), QStringLiteral("Renta_Imponible")), f, 0);
    g->addWidget(monto("Casilla40", false), f, 1, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("Total de deducciones")), f, 3);
    g->addWidget(monto("Casilla39", false), f, 4, 1, 2);
    ++f;
    g->addWidget(etiqueta(QStringLiteral("Impuesto anual a pagar")), f, 0);
    g->addWidget(monto("Casilla42", false), f, 1, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("Menos crédito estimado por IVA")), f, 3);
    g->addWidget(monto("Casilla43", false), f, 4, 1, 2);
    ++f;
    g->addWidget(etiqueta(QStringLiteral("Retención mensual")), f, 0);
    g->addWidget(monto("Casilla45", false), f, 1, 1, 2);
    g->addWidget(etiqueta(caption_impuesto_sujeto(), QStringLiteral("IMPUESTO2")), f, 3);
    g->addWidget(monto("Casilla44", false), f, 4, 1, 2);
    g->setColumnMinimumWidth(0, twips(3000));
    g->setColumnMinimumWidth(3, twips(1800));
    g->setColumnMinimumWidth(4, twips(1500));

    QGroupBox* Botones = crea_marco(this, QStringLiteral("Botones"), QString());
    Grabar = crea_boton_grabar(Botones, QStringLiteral("Grabar"));
    Limpiar = crea_boton_limpiar(Botones, QStringLiteral("Limpiar"));
    Calcular = crea_boton(Botones, QStringLiteral("Calcular"), QStringLiteral("Calcular"), QStringLiteral("Calcular..."),
                          QStyle::SP_BrowserReload);
    Eliminar = crea_boton(Botones, QStringLiteral("Eliminar"), QStringLiteral("Eliminar"), QStringLiteral("Eliminar..."),
                          QStyle::SP_TrashIcon);
    Command4 = crea_boton_salir(Botones, QStringLiteral("Command4"));
    alinea_botones(Botones, {Grabar, Limpiar, Calcular, Eliminar, Command4});

    pistas_ = new PistasEstado(this, QStringLiteral("StatusBar"));
    pistas_->limpia_sobre(Marco);
    apila(this, {Marco, Botones, pistas_->barra()});

    tabla_ = std::make_unique<TablaDeclaracion<M>>(
        this, casillas_declaracion<M>(Declaracion::Proyectada, std::initializer_list<TablaDeclaracion<M>::Casilla>{
                                                     {"Casilla19", &M::Casilla19},
                                                     {"Casilla43", &M::Casilla43, nullptr, nullptr, Conversion::Monto},
                                                     {"Casilla44", &M::Casilla44, nullptr, nullptr, Conversion::Monto},
                                                     {"Casilla45", &M::Casilla45, nullptr, nullptr, Conversion::Monto},
                                                     // The header the program fills, reached through the table too.
                                                     {"Casilla20", nullptr},
                                                     {"TxtDel", nullptr},
                                                     {"TxtAl", nullptr},
                                                 }));
    tabla_->pistas(*pistas_);
    auto* enter = new MapaEnter(this);
    tabla_->enter(*enter);

    orden_tabulacion({Casilla3, caja("casilla21"), caja("Casilla23"), caja("Casilla22"), caja("casilla24"), caja("Casilla26"),
                      caja("Casilla25"), caja("casilla27"), caja("Casilla29"), caja("Casilla28"), caja("casilla30"),
                      caja("Casilla33"), caja("Casilla34"), caja("Casilla36"), caja("Casilla37"), caja("Casilla38"),
                      caja("Casilla4"), caja("Casilla20"), caja("Casilla19"), caja("TxtAl"), caja("TxtDel"), Grabar, Command4,
                      Eliminar, Limpiar, Calcular, caja("txt_nitex1"), caja("txt_nitex2"), caja("txt_nitex3")});

    enter_en_lista_de_nits(Casilla3, caja("casilla21"));
    const std::pair<QWidget*, void (FrmProyectada::*)()> al_entrar[] = {
        {Casilla3, &FrmProyectada::entra_nit},
        {caja("casilla21"), &FrmProyectada::entra_renta},
        {caja("Casilla23"), &FrmProyectada::entra_nombre_otro1},
        {caja("Casilla33"), &FrmProyectada::entra_deducciones},
    };
    for (const auto& [campo, trabajo] : al_entrar)
        AlEntrar::vigila(campo, [this, campo = campo, trabajo = trabajo] { en_cola(campo, [this, trabajo] { (this->*trabajo)(); }); });

    auto* salida = new ValidacionAlSalir(this);
    salida->vigila(Casilla3, [this] { return sale_de_nit(); });
    salida->vigila(caja("casilla21"), [this] { return sale_de_renta(); });
    for (int i = 0; i < 3; ++i) {
        salida->vigila(caja(kFilas[i].renta), [this, i] { return sale_de_renta_otro(i); });
        salida->vigila(caja(kFilas[i].nit), [this, i] { return sale_de_nit_otro(i); });
        salida->vigila(caja(kFilas[i].nombre), [this, i] { return sale_de_nombre_otro(i); });
    }
    for (const char* d : {"Casilla33", "Casilla34", "Casilla36", "Casilla37", "Casilla38"})
        salida->vigila(caja(d), [this, c = caja(d)] { return sale_de_deduccion(c); });
    for (int i = 1; i <= 3; ++i) {
        QLineEdit* c = caja(QStringLiteral("txt_nitex%1").arg(i).toLatin1().constData());
        salida->vigila(c, [this, c] { return sale_de_expatrono(c); });
    }
    salida->comprueba_y_ejecuta(Calcular, [this] { calcula(); });
    conecta_grabar(*salida, Grabar, Calcular, [this] { graba(); });
    salida->comprueba_y_ejecuta(Eliminar, [this] { elimina(); });
    salida->comprueba_y_ejecuta(Limpiar, [this] { limpia(); });
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);

    connect(Casilla3, &QComboBox::activated, this, [this] { elige_de_lista(); });
    connect(Casilla31, &QLineEdit::textChanged, this, [this](const QString& t) {
        // An emptied total becomes 0, which changes it again and so recomputes.
        if (t.isEmpty())
            Casilla31->setText(QStringLiteral("0"));
        else
            atrapa_errores([this] { recalcula(); });
    });
}

void FrmProyectada::abre()
{
    Eliminar->setEnabled(false);
    Grabar->setEnabled(false);
    caja("Casilla32")->setText(texto_deduccion_personal());
    periodo_ = PeriodoDeVentana::actual();
    if (!admite_periodo(periodo_anual_elegido(), AvisoPeriodo::Anual, {Marco, Grabar, Limpiar, Calcular}))
        return;
    muestra_cabecera_declaracion(periodo_, {caja("TxtDel"), caja("TxtAl"), caja("Casilla19"), caja("Casilla20")}, [this] { carga_nits(); });
    Casilla3->setFocus(Qt::TabFocusReason);
}

QLineEdit* FrmProyectada::caja(const char* nombre) const { return tabla_->casilla<QLineEdit>(nombre); }

ModeloProyectada FrmProyectada::lee() const { return tabla_->lee(); }
void FrmProyectada::muestra(const ModeloProyectada& m) { tabla_->muestra(m); }

// Every computation of this window takes the dates the catalogue holds for the employee shown.
ResultadoCalculo FrmProyectada::recalcula()
{
    const ResultadoCalculo r = tabla_->aplica([](ModeloProyectada& m) { return calcula_proyectada_sujeto(m); });
    // Boxes that a stopped or refused computation left behind are never saved.
    if (!permite_grabar(r))
        Grabar->setEnabled(false);
    return r;
}

void FrmProyectada::escribe_total() { Casilla31->setText(total_renta_neta(lee())); }

void FrmProyectada::restaura_etiquetas()
{
    tabla_->pinta_etiquetas(ModeloProyectada{});
}

void FrmProyectada::vacia(std::initializer_list<const char*> casillas)
{
    for (const char* c : casillas)
        caja(c)->clear();
}

void FrmProyectada::carga_nits()
{
    // Adding to an empty list would choose its first item: the typed text stays what it was.
    const QString texto = Casilla3->currentText();
    const int elegido = Casilla3->currentIndex();
    try {
        Casilla3->addItems(nits_proyectada());
        Casilla3->setCurrentIndex(elegido);
        if (Casilla3->currentText() != texto)
            Casilla3->setEditText(texto);
    } catch (const ErrorBD&) {
        avisa(QStringLiteral("Se produjo un error en la carga de los datos"), Icono::Critico);
    }
}

void FrmProyectada::limpia_proyectada()
{
    Grabar->setEnabled(false);
    Casilla3->setEditText(QString());
    caja("Casilla4")->clear();
    limpia_montos_proyectada();
}

void FrmProyectada::limpia_montos_proyectada()
{
    for (const char* c : nombres_montos_comunes(true))
        caja(c)->clear();
    vacia({"Casilla43", "Casilla44", "Casilla45"});
    Eliminar->setEnabled(false);
    restaura_etiquetas();
}

// The previous employee's former employers go with the rest.
void FrmProyectada::limpia()
{
    limpia_proyectada();
    enfoca(Casilla3);
}

void FrmProyectada::enfoca(QWidget* control) { control->setFocus(Qt::OtherFocusReason); }

// Got-focus work runs once the focus change is over, and only while the control still has it.
void FrmProyectada::en_cola(QWidget* control, std::function<void()> accion)
{
    QMetaObject::invokeMethod(
        this,
        [control, accion = std::move(accion)] {
            if (control->hasFocus())
                atrapa_errores(accion);
        },
        Qt::QueuedConnection);
}

void FrmProyectada::entra_nit()
{
    limpia_proyectada();
    Casilla3->clear();
    Casilla3->setEditText(QString());
    carga_nits();
}

void FrmProyectada::entra_renta()
{
    if (Casilla3->currentText().isEmpty()) {
        avisa(QStringLiteral("Debe ingresar un NIT..."), Icono::Informacion);
        enfoca(Casilla3);
        return;
    }
    pistas_->panel(2)->setText(QStringLiteral("Ingrese renta neta..."));
}

void FrmProyectada::entra_nombre_otro1()
{
    if (caja("casilla21")->text().isEmpty())
        enfoca(caja("casilla21"));
}

void FrmProyectada::entra_deducciones()
{
    if (caja("casilla21")->text().trimmed().isEmpty()) {
        avisa(kRenta, Icono::Informacion);
        enfoca(caja("casilla21"));
    }
    escribe_total();
}

// ---- Choice of the employee

void FrmProyectada::lee_sujeto(const QString& nit)
{
    QString nombre;
    if (lee_sujeto_proyectada(nit, &nombre))
        caja("Casilla4")->setText(nombre);
}

void FrmProyectada::carga_expatronos_en_ventana()
{
    ModeloProyectada m = lee();
    carga_expatronos(m);
    muestra(m);
}

// A stored projection: its boxes, its former employers, and the tax computed again.
void FrmProyectada::carga_guardada(const QString& nit)
{
    sin_errores([&] { lee_sujeto(nit); });
    sin_errores([&] {
        if (tiene_expatronos(nit))
            carga_expatronos_en_ventana();
    });
    sin_errores([&] {
        ModeloProyectada m = lee();
        carga_proyectada(m);
        muestra(m);
    });
    sin_errores([&] {
        escribe_total();
        recalcula();
    });
    Eliminar->setEnabled(true);
}

void FrmProyectada::elige_de_lista()
{
    const QString nit = Casilla3->currentText();
    ModeloProyectada clave = lee();
    if (existe_proyectada(clave) == 1) {
        sin_errores([&] { lee_sujeto(nit); });
        sin_errores([&] { caja("Casilla4")->setText(busca_nombre_sujeto(nit)); });
        limpia_montos_proyectada();
        carga_guardada(nit);
        return;
    }
    limpia_montos_proyectada();
    Calcular->setEnabled(true);
    sin_errores([&] { lee_sujeto(nit); });
    sin_errores([&] {
        if (tiene_expatronos(nit))
            carga_expatronos_en_ventana();
    });
    enfoca(caja("casilla21"));
}

bool FrmProyectada::sale_de_nit()
{
    const QString nit = Casilla3->currentText();
    if (nit.isEmpty())
        return true;
    if (tiene_caracteres_invalidos(nit.trimmed())) {
        avisa(QStringLiteral("El campo que ingreso contiene caracteres inválidos !#$%&/()=?¿¡[]@"), Icono::Exclamacion);
        return true;
    }
    bool tarde = false;
    if (valida_nit(nit.trimmed()))
        sin_errores([&] { tarde = inicia_tarde_para_proyectada(nit); });
    if (!valida_nit(nit.trimmed()) || tarde) {
        avisa(tarde ? kIniciaTarde : QStringLiteral("Debe ingresar un NIT válido"), Icono::Informacion);
        caja("Casilla4")->clear();
        Casilla3->setEditText(QString());
        enfoca(Casilla3);
        return true;
    }
    if (mes_baja_sujeto(nit) != 0) {
        avisa(QStringLiteral("NIT dado de baja!!!"), Icono::Critico, titulo_aplicacion());
        enfoca(Casilla3);
        return true;
    }
    if (existe_proyectada(lee()) == 1) {
        limpia_montos_proyectada();
        carga_guardada(nit);
    } else {
        limpia_montos_proyectada();
        Calcular->setEnabled(true);
    }

    bool existe = false;
    sin_errores([&] { existe = lee_sujeto_proyectada(nit); });
    if (!existe) {
        if (confirma(QStringLiteral("El NIT ingresado no existe, desea agregarlo al catalogo?"), Botones::AceptarCancelar)) {
            abre_asalariado_modal(nit, this);
            activateWindow();
            Casilla3->clear();
            Casilla3->setEditText(nit);
            sin_errores([&] { existe = lee_sujeto_proyectada(nit); });
        }
        if (!existe) {
            avisa(QStringLiteral("El NIT no existe, debe ingresarlo antes al catalogo"), Icono::Exclamacion);
            enfoca(Casilla3);
            return true;
        }
    }
    sin_errores([&] { lee_sujeto(nit); });
    enfoca(caja("casilla21"));
    sin_errores([&] {
        if (tiene_expatronos(nit))
            carga_expatronos_en_ventana();
    });
    return true;
}

bool FrmProyectada::sale_de_expatrono(QLineEdit* c)
{
    return revisa_expatrono_declaracion(c, Casilla3->currentText(), this, Grabar, expatronos_, [this] {
        if (tiene_expatronos(Casilla3->currentText()))
            carga_expatronos_en_ventana();
    });
}

// ---- Checks on leaving a box

bool FrmProyectada::sale_de_renta()
{
    Grabar->setEnabled(false);
    QLineEdit* c = caja("casilla21");
    if (c->text().isEmpty())
        return true;
    if (!valida_dato(c->text(), QStringLiteral("C"))) {
        avisa(QStringLiteral("Solo debe ingresar números"), Icono::Informacion);
        c->clear();
        return false;
    }
    if (lee_numero_inicial(c->text()) <= 0) {
        avisa(QStringLiteral("El valor de la Renta Neta no puede ser menor o igual a cero"), Icono::Exclamacion);
        c->clear();
        return false;
    }
    escribe_total();
    return true;
}

bool FrmProyectada::sale_de_renta_otro(int fila)
{
    Grabar->setEnabled(false);
    const FilaOtro& o = kFilas[fila];
    QLineEdit* c = caja(o.renta);
    if (c->text().isEmpty())
        return true;
    auto monto = [&] {
        if (valida_dato(c->text(), QStringLiteral("C")))
            return true;
        avisa(QString::fromUtf8(o.mensaje_monto), Icono::Informacion);
        return false;
    };
    auto articulo33 = [&] {
        if (lee_numero_inicial(c->text()) <= lee_numero_inicial(caja("casilla21")->text()))
            return true;
        avisa(QStringLiteral("Esta Renta no puede ser mayor a la reportada por el declarante\nRefierase al Artículo 33 del Reglamento del ISR"),
              Icono::Informacion);
        c->clear();
        return false;
    };
    if (o.monto_primero ? !(monto() && articulo33()) : !(articulo33() && monto()))
        return false;
    QLineEdit* nombre = caja(o.nombre);
    QLineEdit* nit = caja(o.nit);
    if (nombre->text().isEmpty() || nit->text().isEmpty()) {
        avisa(QString::fromUtf8(o.mensaje_fila), Icono::Informacion);
        if (nombre->text().isEmpty() && nit->text().isEmpty())
            enfoca(o.sin_ambos_a_nombre ? nombre : nit);
        else
            enfoca(nombre->text().isEmpty() ? nombre : nit);
        return true;
    }
    if (caja("casilla21")->text().trimmed().isEmpty()) {
        avisa(QString::fromUtf8(o.mensaje_renta), Icono::Informacion);
        enfoca(caja("casilla21"));
    }
    escribe_total();
    recalcula();
    return true;
}

bool FrmProyectada::sale_de_nit_otro(int fila)
{
    Grabar->setEnabled(false);
    QLineEdit* c = caja(kFilas[fila].nit);
    if (c->text().isEmpty() || valida_nit(c->text()))
        return true;
    avisa(QStringLiteral("El NIT  es inválido"), Icono::Exclamacion);
    c->clear();
    return false;
}

bool FrmProyectada::sale_de_nombre_otro(int fila)
{
    Grabar->setEnabled(false);
    QLineEdit* c = caja(kFilas[fila].nombre);
    if (c->text().isEmpty() || !tiene_caracteres_invalidos(c->text()))
        return true;
    avisa(QString::fromUtf8(kFilas[fila].mensaje_caracteres), Icono::Exclamacion);
    c->clear();
    return false;
}

bool FrmProyectada::sale_de_deduccion(QLineEdit* c)
{
    Grabar->setEnabled(false);
    if (c->text().isEmpty())
        return true;
    if (!valida_dato(c->text(), QStringLiteral("C"))) {
        avisa(QStringLiteral("Solo debe ingresar números"), Icono::Informacion);
        return false;
    }
    recalcula();
    return true;
}

// ---- Buttons

void FrmProyectada::calcula()
{
    Grabar->setEnabled(false);
    caja("Casilla43")->setText(QStringLiteral("0"));
    if (caja("casilla21")->text().trimmed().isEmpty()) {
        avisa(QStringLiteral("Debe ingresar una renta neta válida"), Icono::Exclamacion);
        return;
    }
    ModeloProyectada m = lee();
    if (expatronos_.toma(m))
        muestra(m);
    escribe_total();
    Grabar->setEnabled(permite_grabar(recalcula()));
}

// One shape for the three declarations: the agent and period shown are still the working ones,
// the model passes its check, then the store; a refusal or a failure keeps every box.
void FrmProyectada::graba()
{
    if (!periodo_.comprueba_vigente())
        return;
    ModeloProyectada m = lee();
    const RechazoGrabar rechazo = comprueba_grabar_proyectada(m);
    if (rechazo.rechaza()) {
        avisa(rechazo.texto, rechazo.icono);
        enfoca(tabla_->casilla(rechazo.control));
        return;
    }
    if (rechaza_expatronos_cambiados(expatronos_, m.Casilla3, Grabar, Calcular))
        return;
    if (vacia_tras_grabar(graba_proyectada(m)))
        limpia();
}

void FrmProyectada::elimina()
{
    if (!periodo_.comprueba_vigente())
        return;
    if (!confirma(QStringLiteral("Desea eliminar la proyectada? al ser eliminada esta declaración \ntambién se eliminará su "
                                 "actualización y definitiva si tuviera"),
                  Botones::AceptarCancelar)) {
        avisa(QStringLiteral("Usted cancelo la operación"), Icono::Informacion);
        return;
    }
    const ModeloProyectada m = lee();
    if (existe_proyectada(m) != 1) {
        avisa(QStringLiteral("La proyectada ya no existe"), Icono::Informacion);
        limpia_montos_proyectada();
        Eliminar->setEnabled(false);
        return;
    }
    const FallaEliminacion falla = elimina_proyectada(m);
    if (falla == FallaEliminacion::Actualizada)
        avisa(QStringLiteral("No se pudo eliminar la actualizada"), Icono::Informacion);
    else if (falla == FallaEliminacion::Definitiva)
        avisa(QStringLiteral("No se pudo eliminar la definitiva"), Icono::Informacion);
    if (falla != FallaEliminacion::Ninguna) {
        avisa(QStringLiteral("No se pudo eliminar la proyectada"), Icono::Informacion);
        return;
    }
    avisa(QStringLiteral("La información fue eliminada con éxito"), Icono::Informacion);
    limpia();
    Eliminar->setEnabled(false);
}
