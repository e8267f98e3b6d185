// Compiled, never run: the build of each CASO shows whether the compiler accepts the definition.
// 0 is sound; 1 has a field the definition lacks; 2 names one field twice and leaves another out.
#include "platform/DefinicionTabla.h"

struct FilaPrueba {
    QVariant uno, dos;
#if CASO == 1
    QVariant tres;
#endif
};

#if CASO == 2
inline constexpr DefinicionTabla kPrueba{"prueba", {COLUMNA_DE(FilaPrueba, uno), COLUMNA_DE(FilaPrueba, uno)}};
#else
inline constexpr DefinicionTabla kPrueba{"prueba", {COLUMNA_DE(FilaPrueba, uno), COLUMNA_DE(FilaPrueba, dos)}};
#endif

int main() { return kPrueba.columnas().size() == 2 ? 0 : 1; }
