#pragma once

// The rule of the mouse wheel for every window of the program: a list, combo box or number box
// (dates included) changes with the wheel only while the user works in it, the focus inside it.
// None of them takes the focus from the wheel; a wheel over one the user is not in scrolls the
// nearest scrolled part around it, and does nothing in a window that does not scroll. A combo
// box's open list scrolls with the wheel as ever.
//
// Puts the rule in place for the whole program, once: a second call does nothing. The program's
// start calls it, and so does the preparation of each window, so that a window built without the
// program's start (in a test) keeps the rule as well.
void instala_rueda_con_foco();
