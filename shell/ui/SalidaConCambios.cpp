#include "shell/ui/SalidaConCambios.h"
#include "shell/Avisos.h"
#include "shell/ui/ValidacionAlSalir.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

SalidaConCambios::SalidaConCambios(QWidget* ventana, ValidacionAlSalir& validacion)
    : QObject(ventana), ventana_(ventana), validacion_(validacion)
{
    ventana->installEventFilter(this);
}

// The user's own edits only: a text the window writes (loading, computing, emptying) is nothing
// the user would lose.
void SalidaConCambios::vigila(QLineEdit* caja)
{
    connect(caja, &QLineEdit::textEdited, this, [this] { tecleado_ = true; });
}

void SalidaConCambios::vigila(QComboBox* lista)
{
    connect(lista, &QComboBox::activated, this, [this] { tecleado_ = true; });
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

bool SalidaConCambios::graba()
{
    const bool vaciada = graba_();
    if (vaciada)
        olvida();
    return vaciada;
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

bool SalidaConCambios::pregunta_y_graba()
{
    if (!tecleado_ && !(reglas_.sin_grabar && reglas_.sin_grabar()))
        return true;
    bool quiere = false;
    validacion_.en_espera([&quiere] { quiere = confirma(QStringLiteral("No ha grabado información!\nDesea grabarla?"), Botones::SiNo); });
    if (!quiere)
        return true;
    if (!validacion_.resuelve_al_dejar(ventana_))
        return false;
    if (reglas_.antes_de_grabar && !reglas_.antes_de_grabar())
        return false;
    return graba();
}
