#pragma once
#include <QString>
#include <array>

// The twelve monthly rows of form 107 while they are typed, between the window and the save.

// One month, each field the text exactly as typed; COL_F is written only by the save.
struct DetalleMes {
    QString numero_form105, COL_A, COL_B, COL_C, COL_D, COL_E, COL_F;
    // Nothing typed or loaded (COL_F is not looked at).
    bool vacio() const;
};
// January first, December twelfth.
using TablaMeses = std::array<DetalleMes, 12>;

struct MesesDeclaracion {
    TablaMeses meses_nuevos;    // a declaration not stored yet
    TablaMeses meses_grabados;  // a stored one: typed months, and stored rows loaded into empty ones
    QString numero_formulario_107;  // from the last successful preview
};

// The records of the working agent and year file, held by the program's context. They outlive
// the window; another agent or year file starts them empty, so a save never stores months typed
// under another agent.
MesesDeclaracion& meses_declaracion();

// True when the working agent has more than one stored month row in the working year file.
bool existe_detalle_declaracion();
// meses_grabados when existe_detalle_declaracion(), meses_nuevos otherwise; decided anew each time.
TablaMeses& tabla_en_uso();
