#pragma once
#include <QStringList>

// The desktop session ending, as a session manager asks it of the program: the program's
// request to save its data comes, the manager letting it ask the user or not. What the program
// answered, in order: "release" (done asking, the end goes on) and "cancel" (the end stopped).
QStringList termina_sesion(bool permite_preguntar);
