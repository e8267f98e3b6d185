#pragma once

class QWidget;

// Design sizes are in twips; 15 twips make one pixel.
constexpr int twips(int medida) { return medida / 15; }

// A working window of fixed size: a top-level window of its own (so that disabling the main
// window leaves it alone) with a close box and neither maximise nor minimise box, sized to
// its contents, centred on the screen. Closing it discards it, so the next time the menu
// shows it it loads afresh.
void prepara_ventana_fija(QWidget* ventana);
// The size part alone: a window whose contents grow after it was prepared fixes its size again
// (never below its minimum size) and is centred anew.
void fija_tamano_ventana(QWidget* ventana);

// Places a window, at its present size, in the middle of the screen.
void centra_en_pantalla(QWidget* ventana);
