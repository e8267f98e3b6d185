#include "platform/ui/MensajesQt.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

namespace {

// A Yes/No question has to be answered: Qt would take Escape and the window's close button
// as "No", which closes a window and drops its work without the user choosing it. Boxes with
// Cancel, or with one button, keep Qt's escape.
class Caja : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool sin_escape = false;

protected:
    void keyPressEvent(QKeyEvent* evento) override
    {
        if (sin_escape && evento->matches(QKeySequence::Cancel)) {
            evento->accept();
            return;
        }
        QMessageBox::keyPressEvent(evento);
    }
    void closeEvent(QCloseEvent* evento) override
    {
        if (sin_escape && !clickedButton()) {
            evento->ignore();
            return;
        }
        QMessageBox::closeEvent(evento);
    }
};

} // namespace

// Follows which window the user works in. A dialog does not count: a file dialog is gone, and
// no window is active yet, at the moment its caller shows what became of the file (the window
// system gives the activation back to the window under it a moment later).
class MensajesQt::Vigia : public QObject {
public:
    Vigia() { qApp->installEventFilter(this); }
    QWidget* ventana() const { return QApplication::activeWindow() ? QApplication::activeWindow() : ultima_.data(); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::WindowActivate && objeto->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objeto);
            if (w->isWindow() && !qobject_cast<QDialog*>(w))
                ultima_ = w;
        }
        return false;
    }

private:
    QPointer<QWidget> ultima_;
};

MensajesQt::MensajesQt() : vigia_(std::make_unique<Vigia>()) {}

MensajesQt::~MensajesQt() = default;

Respuesta MensajesQt::muestra(const QString& texto, const QString& titulo, Icono icono, Botones botones)
{
    Caja caja(vigia_->ventana());
    caja.setText(texto);
    caja.setWindowTitle(titulo);
    switch (icono) {
    case Icono::Critico: caja.setIcon(QMessageBox::Critical); break;
    case Icono::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
    case Icono::Informacion: caja.setIcon(QMessageBox::Information); break;
    case Icono::Pregunta: caja.setIcon(QMessageBox::Question); break;
    case Icono::Ninguno: caja.setIcon(QMessageBox::NoIcon); break;
    }
    switch (botones) {
    case Botones::Aceptar: caja.setStandardButtons(QMessageBox::Ok); break;
    case Botones::AceptarCancelar: caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Botones::SiNo:
        caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        caja.sin_escape = true;
        break;
    case Botones::SiNoCancelar:
        caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (caja.exec()) {
    case QMessageBox::Ok: return Respuesta::Aceptar;
    case QMessageBox::Yes: return Respuesta::Si;
    case QMessageBox::No: return Respuesta::No;
    default: return Respuesta::Cancelar;
    }
}
