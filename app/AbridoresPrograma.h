#pragma once

// Registers the catalogue windows that other subsystems' windows open (see shell/ui/Abridores.h).
// The program does it at start-up, before any window opens; window tests do it in their fixture.
void registra_abridores_del_programa();
