#include "shell/ui/SalidaConCambios.h"
#include "shell/Avisos.h"
#include "shell/Validaciones.h"
#include "shell/ui/ValidacionAlSalir.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <stdexcept>

namespace {

const QString kPregunta = QStringLiteral("No ha grabado información!\nDesea grabarla?");

// The focus moves a user makes: a click, the tab keys, a shortcut. Any other (the program's
// own setFocus) is the window's rule at work, not the user leaving the entry.
bool es_del_usuario(Qt::FocusReason razon)
{
    return razon == Qt::MouseFocusReason || razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason ||
           razon == Qt::ShortcutFocusReason;
}


} // namespace

SalidaConCambios::SalidaConCambios(QWidget* ventana, ValidacionAlSalir& validacion)
    : QObject(ventana), ventana_(ventana), validacion_(validacion)
{
    ventana->installEventFilter(this);
}

// The user's own edits only: a text the window writes (loading, computing, emptying) is nothing
// the user would lose.
void SalidaConCambios::vigila(QLineEdit* caja)
{
    connect(caja, &QLineEdit::textEdited, this, &SalidaConCambios::marca_tecleado);
}

void SalidaConCambios::vigila(QComboBox* lista)
{
    connect(lista, &QComboBox::activated, this, &SalidaConCambios::marca_tecleado);
}

void SalidaConCambios::vigila(const std::vector<QWidget*>& casillas)
{
    for (QWidget* c : casillas) {
        if (auto* lista = qobject_cast<QComboBox*>(c)) {
            vigila(lista);
            if (QLineEdit* tecleo = lista->lineEdit())
                vigila(tecleo);
        } else if (auto* caja = qobject_cast<QLineEdit*>(c)) {
            vigila(caja);
        } else {
            throw std::logic_error(QStringLiteral("SalidaConCambios (window \"%1\"): \"%2\" is neither a box nor a list")
                                       .arg(ventana_->objectName(), c->objectName())
                                       .toStdString());
        }
    }
}

void SalidaConCambios::vigila_llave(QComboBox* llave, bool cuenta_al_salir)
{
    caja_llave_ = llave;
    if (!cuenta_al_salir)
        return;
    // A NIT chosen from the list loads what is stored for it: only a NIT typed counts.
    connect(llave->lineEdit(), &QLineEdit::textEdited, this, [this] { tecleada_llave_ = true; });
}

void SalidaConCambios::marca_tecleado()
{
    if (!tecleado_ && caja_llave_)
        llave_ = normaliza_nit(caja_llave_->currentText());
    tecleado_ = true;
}

void SalidaConCambios::conecta(QAbstractButton* salir, std::function<bool()> graba, ReglasSalida reglas)
{
    graba_ = std::move(graba);
    reglas_ = std::move(reglas);
    connect(salir, &QAbstractButton::clicked, this, [this] {
        if (deja_salir())
            ventana_->close();
    });
}

bool SalidaConCambios::eventFilter(QObject* objeto, QEvent* evento)
{
    // The close box reaches the window from the window system, as a spontaneous event; a close
    // the program (or the window's own exit button, once it may) asks for is not.
    if (objeto != ventana_ || evento->type() != QEvent::Close || !evento->spontaneous() || deja_salir())
        return false;
    evento->ignore();
    return true;
}

bool SalidaConCambios::deja_salir()
{
    bool deja = false;
    atrapa_errores([this, &deja] { deja = pregunta_y_graba(); });
    return deja;
}

bool SalidaConCambios::hay_que_perder() const { return tecleado_ || (reglas_.sin_grabar && reglas_.sin_grabar()); }

bool SalidaConCambios::pregunta_y_graba()
{
    if (!pierde_al_salir())
        return true;
    bool quiere = false;
    validacion_.en_espera([&quiere] { quiere = confirma(kPregunta, Botones::SiNo); });
    if (!quiere)
        return true;
    if (!validacion_.resuelve_al_dejar(ventana_))
        return false;
    return graba_por_si();
}

bool SalidaConCambios::graba_por_si()
{
    if (reglas_.antes_de_grabar && !reglas_.antes_de_grabar())
        return false;
    return graba_ && graba_();
}

SalidaConCambios::Decision SalidaConCambios::pregunta_antes_de_perder()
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

void SalidaConCambios::al_volver(QWidget* llave, std::function<void()> empieza)
{
    // Its own watcher on the key, so that the window's filter stays for the close box alone.
    struct Vigia : QObject {
        Vigia(SalidaConCambios* s, QWidget* l, std::function<void()> e) : QObject(l), salida(s), trabajo(std::move(e)) {}
        bool eventFilter(QObject* o, QEvent* ev) override
        {
            if (ev->type() == QEvent::FocusIn)
                salida->vuelve(static_cast<QWidget*>(o), trabajo, static_cast<QFocusEvent*>(ev)->reason());
            return false;
        }
        SalidaConCambios* salida;
        std::function<void()> trabajo;
    };
    llave->installEventFilter(new Vigia(this, llave, std::move(empieza)));
}

void SalidaConCambios::vuelve(QWidget* llave, const std::function<void()>& empieza, Qt::FocusReason razon)
{
    // The focus coming back from the key's own list or from another window (a box closing) is
    // no arrival.
    if (razon == Qt::PopupFocusReason || razon == Qt::ActiveWindowFocusReason)
        return;
    if (!es_del_usuario(razon) || !hay_que_perder()) {
        atrapa_errores(empieza);
        return;
    }
    // The box is asked once the focus change is over: the check of the box just left runs
    // first, and may keep the focus there, when the user has not reached the key after all.
    QMetaObject::invokeMethod(
        this,
        [this, llave = QPointer<QWidget>(llave), empieza] {
            if (!llave || !llave->hasFocus())
                return;
            // A click on the arrow of a list that had no focus opened it: it closes for the question.
            if (auto* lista = qobject_cast<QComboBox*>(llave.data()))
                lista->hidePopup();
            atrapa_errores([&] {
                if (pregunta_antes_de_perder() != Decision::Conservada)
                    empieza();
            });
        },
        Qt::QueuedConnection);
}

SalidaConCambios::CambioLlave SalidaConCambios::cambia_llave(QComboBox* caja, const QString& llave,
                                                             const std::function<bool()>& guardada)
{
    const CambioLlave cambio = decide_cambio(caja, llave, guardada);
    conservada_ = cambio != CambioLlave::Carga;
    return cambio;
}

SalidaConCambios::CambioLlave SalidaConCambios::decide_cambio(QComboBox* caja, const QString& llave,
                                                              const std::function<bool()>& guardada)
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
    caja->setEditText(llave_);
    const Decision d = pregunta_antes_de_perder();
    if (d != Decision::Descartada)
        return CambioLlave::Conserva;
    caja->setEditText(llave);
    llave_ = nueva;
    return CambioLlave::Carga;
}

bool SalidaConCambios::deja_terminar_programa()
{
    // The window the user is working in first, then the others as the program holds them.
    QList<QWidget*> ventanas = QApplication::topLevelWidgets();
    if (QWidget* activa = QApplication::activeWindow(); activa && ventanas.removeOne(activa))
        ventanas.prepend(activa);
    for (const QPointer<QWidget> w : ventanas) {
        if (!w || !w->isVisible())
            continue;
        for (SalidaConCambios* s : w->findChildren<SalidaConCambios*>(QString(), Qt::FindDirectChildrenOnly)) {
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
