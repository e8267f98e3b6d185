// Compiled, never run: the build of each CASO shows whether the compiler accepts the description,
// and a broken rule names the entry (or column) that broke it. 0 is sound; each other CASO breaks
// one rule, the one its test in CMakeLists.txt looks for.
#include "withholding/comun/CasillaDescrita.h"

struct FilaPrueba {
    QVariant uno, dos, tres;
};
inline constexpr DefinicionTabla kTablaPrueba{
    "prueba", {COLUMNA_DE(FilaPrueba, uno), COLUMNA_DE(FilaPrueba, dos), COLUMNA_DE(FilaPrueba, tres)}};

struct ModeloComun {
    QString Casilla1, Casilla2;
};
struct ModeloPrueba : ModeloComun {
    QString Casilla3, Casilla4;
};
struct ModeloAparte {
    QString Casilla3;
};

using F = FilaPrueba;
using C = ModeloComun;
using M = ModeloPrueba;

constexpr std::array<CasillaDescrita<F, C>, 2> kComunes{{
    CASILLA_DE(C, Casilla1, Origen::Tecleada, .campo = &F::uno, .impresas = imprime("Casilla1", 1), .carga = {1, "Uno"}),
    CASILLA_DE(C, Casilla2, Origen::Traida, .clase = Clase::Texto, .aparte = "a name the catalogue keeps"),
}};

#if CASO == 11
constexpr CasillaDescrita<F, ModeloAparte> kPropias[] = {
    CASILLA_DE(ModeloAparte, Casilla3, Origen::Tecleada, .campo = &F::dos, .impresas = imprime("Casilla3", 2), .carga = {2, "Dos"}),
};
#else
constexpr CasillaDescrita<F, M> kPropias[] = {
    CASILLA_DE(M, Casilla3, Origen::Tecleada, .campo = &F::dos, .impresas = imprime("Casilla3", 2), .carga = {2, "Dos"}),
#if CASO == 1  // printed without a column
    CASILLA_DE(M, Casilla4, Origen::Calculada, .impresas = imprime("Casilla4", 3), .aparte = "worked out each time"),
#elif CASO == 2  // no column and no reason
    CASILLA_DE(M, Casilla4, Origen::Calculada),
#elif CASO == 3  // filled back from a column it does not have
    CASILLA_DE(M, Casilla4, Origen::Calculada, .se_carga = false, .aparte = "worked out each time"),
#elif CASO == 4  // a name in an amount column
    CASILLA_DE(M, Casilla4, Origen::Tecleada, .clase = Clase::Texto, .campo = &F::tres, .impresas = imprime("Casilla4", 3),
               .carga = {3, "Tres"}),
#elif CASO == 5  // a common box described again
    CASILLA_DE(M, Casilla1, Origen::Tecleada, .aparte = "described twice"),
#elif CASO == 6  // the column of box 3
    CASILLA_DE(M, Casilla4, Origen::Calculada, .campo = &F::dos, .impresas = imprime("Casilla4", 3), .carga = {3, "Tres"}),
#elif CASO == 7  // the load field of box 3
    CASILLA_DE(M, Casilla4, Origen::Calculada, .campo = &F::tres, .impresas = imprime("Casilla4", 3), .carga = {2, "Tres"}),
#elif CASO == 8  // the place of box 3 on the form
    CASILLA_DE(M, Casilla4, Origen::Calculada, .campo = &F::tres, .impresas = imprime("Casilla4", 2), .carga = {3, "Tres"}),
#elif CASO == 9  // column tres then stores no box
    CASILLA_DE(M, Casilla4, Origen::Calculada, .aparte = "worked out each time"),
#else
    CASILLA_DE(M, Casilla4, Origen::Calculada, .campo = &F::tres, .impresas = imprime("Casilla4", 3), .carga = {3, "Tres"}),
#endif
};
#endif

inline constexpr auto kCasillasPrueba = describe_declaracion(kComunes, kPropias, CargaMasiva::Si);

#if CASO == 10  // column tres stores box 4 and is also said to be set by the save
static_assert(cubre_columnas(kCasillasPrueba, kTablaPrueba, {&F::tres}));
#elif CASO != 11
static_assert(cubre_columnas(kCasillasPrueba, kTablaPrueba, {}));
#endif

#if CASO == 12  // the common boxes described for a row that is no declaration's
#include "withholding/comun/CasillasComunesDescritas.h"
struct FilaAjena : FilaProyectada {};
inline constexpr auto kComunesAjenas = casillas_comunes_descritas<FilaAjena>();
#endif

int main() { return kCasillasPrueba.size() == 4 ? 0 : 1; }
