#pragma once

class QWidget;

// Turns the mouse wheel `muescas` notches with the pointer over the middle of `control` (a
// positive count away from the user, up the page; a negative one toward the user, down), as
// the window system delivers it: through the platform's queue to the window under the pointer.
// So Qt's own steps on the way all run (the widget under the pointer receives it, the focus the
// wheel gives, the passing to the parents), which an event sent straight to a widget skips.
// Serves the events that follow each notch.
//
// Returns the widget Qt handed the last notch to, before anything of the program heard it: the
// control itself or a part of it (the box of an editable list) when the wheel reached it;
// nullptr when the window system delivered it nowhere (a window not shown). A window without
// a place on the platform fails the test.
QWidget* gira_rueda_sobre(QWidget* control, int muescas);
