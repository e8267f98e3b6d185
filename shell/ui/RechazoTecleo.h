#pragma once
#include "platform/Mensajes.h"
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QKeyEvent;

// Lists of fixed choices that refuse typed text with a message of their own (title "Corvalin").
// Keys that type or edit nothing (Enter, arrows, Tab, page keys, modifiers, function keys,
// Escape) are never refused, so moving through the window raises no box. Text dragged onto a
// list is not taken.
class RechazoTecleo : public QObject {
    Q_OBJECT
public:
    // Tells the refusal for each character as it is typed; the character is then entered
    // when `admite` accepts the text it would make (always, when no test is given). A
    // backspace is always entered; other editing keys (paste, cut, undo) are not.
    static void al_teclear(QComboBox* lista, const QString& texto, Icono icono,
                           std::function<bool(const QString&)> admite = {});

    // Tells the refusal when an editing key comes up; the key never reaches the list. `despues`
    // then runs (emptying or reloading lists); a database error there is shown.
    static void al_soltar(QComboBox* lista, const QString& texto, Icono icono, std::function<void()> despues);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    RechazoTecleo(QComboBox* lista, const QString& texto, Icono icono, bool al_soltar);
    bool tecla_pulsada(QKeyEvent* tecla);
    bool tecla_soltada(QKeyEvent* tecla);
    void avisa_rechazo();

    QComboBox* lista_;
    QString texto_;
    Icono icono_;
    bool al_soltar_;
    std::function<bool(const QString&)> admite_;
    std::function<void()> despues_;
};
