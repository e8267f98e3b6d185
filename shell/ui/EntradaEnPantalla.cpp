#include "shell/ui/EntradaEnPantalla.h"
#include "shell/Avisos.h"
#include "shell/Validaciones.h"
#include "shell/ui/ValidacionAlSalir.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>
#include <stdexcept>

namespace {

const QString kPregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");

} // namespace

bool EntradaEnPantalla::es_del_usuario(Qt::FocusReason razon)
{
    return razon == Qt::MouseFocusReason || razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason ||
           razon == Qt::ShortcutFocusReason;
}

EntradaEnPantalla::EntradaEnPantalla(QWidget* ventana, ValidacionAlSalir& validacion)
    : QObject(ventana), ventana_(ventana), validacion_(validacion)
{
    ventana->installEventFilter(this);
}

EntradaEnPantalla::EntradaEnPantalla(QWidget* ventana, ValidacionAlSalir& validacion, PartesEntrada partes)
    : EntradaEnPantalla(ventana, validacion)
{
    recibe(std::move(partes));
}

void EntradaEnPantalla::recibe(PartesEntrada partes)
{
    vigila(partes.casillas);
    if (partes.llave) {
        vigila_llave(partes.llave, partes.llave_cuenta_al_salir);
        if (partes.al_volver)
            al_volver(partes.llave, std::move(partes.al_volver));
        if (partes.otra_llave)
            al_cambiar_llave(partes.llave, std::move(partes.otra_llave));
    }
    if (partes.salir)
        conecta(partes.salir, std::move(partes.graba), std::move(partes.reglas));
}

// The user's own edits only: a text the window writes (loading, computing, emptying) is nothing
// the user would lose.
void EntradaEnPantalla::vigila(QLineEdit* caja)
{
    connect(caja, &QLineEdit::textEdited, this, &EntradaEnPantalla::marca_tecleado);
}

void EntradaEnPantalla::vigila(QComboBox* lista)
{
    connect(lista, &QComboBox::activated, this, &EntradaEnPantalla::marca_tecleado);
}

void EntradaEnPantalla::vigila(const std::vector<QWidget*>& casillas)
{
    for (QWidget* c : casillas) {
        if (auto* lista = qobject_cast<QComboBox*>(c)) {
            vigila(lista);
            if (QLineEdit* tecleo = lista->lineEdit())
                vigila(tecleo);
        } else if (auto* caja = qobject_cast<QLineEdit*>(c)) {
            vigila(caja);
        } else {
            throw std::logic_error(QStringLiteral("EntradaEnPantalla (window \"%1\"): \"%2\" is neither a box nor a list")
                                       .arg(ventana_->objectName(), c->objectName())
                                       .toStdString());
        }
    }
}

void EntradaEnPantalla::vigila_llave(QComboBox* llave, bool cuenta_al_salir)
{
    lee_llave_ = [llave] { return llave->currentText(); };
    muestra_llave_ = [llave](const QString& texto) { llave->setEditText(texto); };
    if (!cuenta_al_salir)
        return;
    // A NIT chosen from the list loads what is stored for it: only a NIT typed counts.
    connect(llave->lineEdit(), &QLineEdit::textEdited, this, [this] { tecleada_llave_ = true; });
}

void EntradaEnPantalla::vigila_llave(const std::vector<QLineEdit*>& cajas, std::function<QString()> lee,
                                     std::function<void(const QString&)> muestra)
{
    lee_llave_ = std::move(lee);
    muestra_llave_ = std::move(muestra);
    for (QLineEdit* caja : cajas)
        connect(caja, &QLineEdit::textEdited, this, [this] { tecleada_llave_ = true; });
}

void EntradaEnPantalla::cargada(const QString& llave, HuellaFila huella)
{
    olvida();
    llave_ = normaliza_nit(llave);
    huella_ = std::move(huella);
}

void EntradaEnPantalla::marca_tecleado()
{
    if (!tecleado_ && lee_llave_)
        llave_ = normaliza_nit(lee_llave_());
    tecleado_ = true;
}

void EntradaEnPantalla::conecta(QAbstractButton* salir, std::function<bool()> graba, ReglasSalida reglas)
{
    graba_ = std::move(graba);
    reglas_ = std::move(reglas);
    connect(salir, &QAbstractButton::clicked, this, [this] {
        if (deja_salir())
            ventana_->close();
    });
}

bool EntradaEnPantalla::eventFilter(QObject* objeto, QEvent* evento)
{
    // The close box reaches the window from the window system, as a spontaneous event; a close
    // the program (or the window's own exit button, once it may) asks for is not.
    if (objeto != ventana_ || evento->type() != QEvent::Close || !evento->spontaneous() || deja_salir())
        return false;
    evento->ignore();
    return true;
}

bool EntradaEnPantalla::deja_salir()
{
    bool deja = false;
    atrapa_errores([this, &deja] { deja = pregunta_y_graba(); });
    return deja;
}

bool EntradaEnPantalla::hay_que_perder() const { return tecleado_ || (reglas_.sin_grabar && reglas_.sin_grabar()); }

bool EntradaEnPantalla::pregunta_y_graba()
{
    if (!pierde_al_salir())
        return true;
    Respuesta respuesta = Respuesta::Cancelar;
    validacion_.en_espera([&respuesta] { respuesta = pregunta(kPregunta, Botones::SiNoCancelar); });
    if (respuesta == Respuesta::Cancelar)
        return false;
    if (respuesta == Respuesta::No)
        return true;
    if (!validacion_.resuelve_al_dejar(ventana_))
        return false;
    return graba_por_si();
}

bool EntradaEnPantalla::graba_por_si()
{
    if (reglas_.antes_de_grabar && !reglas_.antes_de_grabar())
        return false;
    return graba_ && graba_();
}

EntradaEnPantalla::Decision EntradaEnPantalla::pregunta_antes_de_perder()
{
    if (!hay_que_perder())
        return Decision::Descartada;
    Respuesta respuesta = Respuesta::Cancelar;
    validacion_.en_espera([&respuesta] { respuesta = pregunta(kPregunta, Botones::SiNoCancelar); });
    if (respuesta == Respuesta::No) {
        olvida();
        return Decision::Descartada;
    }
    if (respuesta == Respuesta::Si && graba_por_si())
        return Decision::Grabada;
    return Decision::Conservada;
}

void EntradaEnPantalla::al_volver(QWidget* llave, std::function<void()> empieza, std::function<void(const QString&)> tras_no)
{
    // Its own watcher on the key, so that the window's filter stays for the close box alone.
    struct Vigia : QObject {
        Vigia(EntradaEnPantalla* s, QWidget* l, Vuelta v) : QObject(l), entrada(s), trabajo(std::move(v)) {}
        bool eventFilter(QObject* o, QEvent* ev) override
        {
            auto* llave = static_cast<QWidget*>(o);
            if (ev->type() == QEvent::FocusIn)
                entrada->vuelve(llave, trabajo, static_cast<QFocusEvent*>(ev)->reason());
            // The list's arrow or its keys over typed work: the question first, the list after it.
            if (!abre_lista(ev) || !qobject_cast<QComboBox*>(llave) || !entrada->hay_que_perder())
                return false;
            entrada->pregunta_en_cola(llave, trabajo, true);
            return true;
        }
        static bool abre_lista(QEvent* ev)
        {
            if (ev->type() == QEvent::MouseButtonPress)
                return static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton;
            if (ev->type() != QEvent::KeyPress)
                return false;
            const auto* tecla = static_cast<QKeyEvent*>(ev);
            const bool alt = tecla->modifiers() & Qt::AltModifier;
            return tecla->key() == Qt::Key_F4 || (alt && (tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_Up));
        }
        EntradaEnPantalla* entrada;
        Vuelta trabajo;
    };
    llave->installEventFilter(new Vigia(this, llave, {std::move(empieza), std::move(tras_no)}));
}

void EntradaEnPantalla::elegida(const std::function<void()>& sobre_entrada, const std::function<void()>& carga)
{
    if (hay_que_perder())
        sobre_entrada();
    else
        carga();
}

void EntradaEnPantalla::al_cambiar_llave(QComboBox* llave, std::function<void()> vacia)
{
    connect(llave, &QComboBox::editTextChanged, this, [this, vacia = std::move(vacia)] {
        if (!hay_que_perder())
            vacia();
    });
}

void EntradaEnPantalla::vuelve(QWidget* llave, const Vuelta& vuelta, Qt::FocusReason razon)
{
    // The focus coming back from the key's own list or from another window (a box closing) is
    // no arrival; nor is the program sending the focus here (a key refused, a required key
    // missing), which keeps the entry for the user to correct its key.
    if (!es_del_usuario(razon))
        return;
    if (!hay_que_perder()) {
        atrapa_errores(vuelta.empieza);
        return;
    }
    // The box is asked once the focus change is over: the check of the box just left runs
    // first, and may keep the focus there, when the user has not reached the key after all.
    pregunta_en_cola(llave, vuelta, false);
}

void EntradaEnPantalla::pregunta_en_cola(QWidget* llave, const Vuelta& vuelta, bool abre_lista)
{
    // A later question for the same gesture (the arrow pressed once the click gave the focus)
    // takes the place of this one; so does one for a later arrival, the keys typed ahead.
    QMetaObject::invokeMethod(
        this,
        [this, turno = ++vueltas_, llave = QPointer<QWidget>(llave), vuelta, abre_lista] {
            if (turno != vueltas_ || !llave || !llave->hasFocus())
                return;
            auto* lista = qobject_cast<QComboBox*>(llave.data());
            // A click on the arrow of a list that had no focus opened it: it closes for the question.
            if (lista)
                lista->hidePopup();
            atrapa_errores([&] {
                const Decision d = pregunta_antes_de_perder();
                if (d == Decision::Conservada)
                    return;
                if (d == Decision::Descartada && vuelta.tras_no)
                    vuelta.tras_no(llave_);
                else
                    vuelta.empieza();
                if (abre_lista && lista)
                    lista->showPopup();
            });
        },
        Qt::QueuedConnection);
}

EntradaEnPantalla::CambioLlave EntradaEnPantalla::cambia_llave(QComboBox* caja, const QString& llave,
                                                             const std::function<bool()>& guardada)
{
    return cambia_llave(llave, guardada, [caja](const QString& texto) { caja->setEditText(texto); });
}

EntradaEnPantalla::CambioLlave EntradaEnPantalla::cambia_llave(const QString& llave, const std::function<bool()>& guardada)
{
    return cambia_llave(llave, guardada, muestra_llave_);
}

EntradaEnPantalla::CambioLlave EntradaEnPantalla::cambia_llave(const QString& llave, const std::function<bool()>& guardada,
                                                             const std::function<void(const QString&)>& muestra)
{
    const CambioLlave cambio = decide_cambio(llave, guardada, muestra);
    conservada_ = cambio != CambioLlave::Carga;
    // Under another key what was loaded is another row's: a load reads the new key's own, and
    // a correction stands where nothing is stored.
    if (cambio != CambioLlave::Conserva)
        huella_.reset();
    return cambio;
}

EntradaEnPantalla::CambioLlave EntradaEnPantalla::decide_cambio(const QString& llave, const std::function<bool()>& guardada,
                                                              const std::function<void(const QString&)>& muestra)
{
    const QString nueva = normaliza_nit(llave);
    if (!hay_que_perder()) {
        llave_ = nueva;
        return CambioLlave::Carga;
    }
    if (nueva == llave_)
        return CambioLlave::Conserva;
    if (!guardada()) {
        llave_ = nueva;
        return CambioLlave::Corrige;
    }
    // The question is about the entry on screen, under the key it was typed with.
    muestra(llave_);
    if (pregunta_antes_de_perder() == Decision::Conservada)
        return CambioLlave::Conserva;
    muestra(llave);
    llave_ = nueva;
    return CambioLlave::Carga;
}

void EntradaEnPantalla::elige(const std::function<void()>& carga)
{
    conservada_ = true;
    const auto fin = qScopeGuard([this] {
        if (!conservada_)
            olvida();
    });
    carga();
}

void EntradaEnPantalla::rechaza_llave(QComboBox* caja)
{
    // A key typed alone and refused is nothing left to lose.
    if (!hay_que_perder())
        olvida();
    caja->setEditText(llave_);
    if (QLineEdit* tecleo = caja->lineEdit())
        tecleo->selectAll();
}

void EntradaEnPantalla::rechaza_llave(QComboBox* caja, const std::function<void()>& vacia)
{
    if (hay_que_perder()) {
        rechaza_llave(caja);
        return;
    }
    vacia();
    cargada(QString(), std::nullopt);
}

bool EntradaEnPantalla::deja_terminar_programa()
{
    // The window the user is working in first, then the others as the program holds them.
    QList<QWidget*> ventanas = QApplication::topLevelWidgets();
    if (QWidget* activa = QApplication::activeWindow(); activa && ventanas.removeOne(activa))
        ventanas.prepend(activa);
    for (const QPointer<QWidget> w : ventanas) {
        if (!w || !w->isVisible())
            continue;
        for (EntradaEnPantalla* s : w->findChildren<EntradaEnPantalla*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!s->pierde_al_salir())
                continue;
            if (w->isMinimized())
                w->showNormal();
            w->raise();
            w->activateWindow();
            if (!s->deja_salir())
                return false;
        }
    }
    return true;
}
