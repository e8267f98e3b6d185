#pragma once

class QAbstractButton;

// A form's Grabar stores the form the last preview numbered: before a save that a question on
// leaving asks for, the window says so when no preview has enabled Grabar. True when it has.
bool hay_vista_previa(const QAbstractButton* grabar);
