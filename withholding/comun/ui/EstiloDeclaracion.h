#pragma once
#include "platform/Mensajes.h"
#include "withholding/comun/ui/CasillasDeclaracion.h"
#include <array>

class QLabel;
class QWidget;

// What a box is to the window that dresses it.
enum class Papel {
    Lista,           // the employee's NIT list
    Periodo,         // the period's dates in the header
    Empleado,        // the employee's name
    NombrePatrono,   // the agent's name
    NitPatrono,      // the agent's NIT
    Nombre,          // another employer's name
    Nit,             // another or a former employer's NIT
    Calculada,       // a text the program fills (a former employer's name)
    Monto,           // an amount the user types
    MontoCalculado,  // an amount the program fills
};

struct Celda {
    int columna;
    int ancho = 1;
};

// Leaving an other employer's net income (one of the three rows), as a window checks it. The
// income is refused when it is above the declarant's own (article 33 of the regulation: told and
// emptied) or when it is no number (told and kept, the focus in it). Accepted, a row without its
// employer's name or NIT and a declarant without an income of his own are told; then the window
// computes again.
struct RevisionRentaOtro {
    // The box a row without its employer's name or NIT sends the focus to.
    enum class Foco {
        Nit,           // the NIT's, whichever is missing
        VacioONombre,  // the empty one; both empty, the name's
        VacioONit,     // the empty one; both empty, the NIT's
    };
    bool numero_antes_que_limite = false;      // "no number" is looked at before article 33
    const char* no_es_numero = nullptr;        // its message; nullptr: the amount box's own
    bool selecciona_sin_ultima_cifra = false;  // a refused number stays selected but for its last digit
    const char* sin_patrono = "Debe ingresar los datos del patrono (NIT, Nombre)";
    Icono icono_sin_patrono = Icono::Exclamacion;
    Foco foco_sin_patrono = Foco::Nit;
    bool sin_patrono_termina = false;  // a row without its employer ends the check: nothing more told, nothing computed
    bool renta_propia_primero = false;  // the declarant's own income is asked for before the employer
    const char* sin_renta_propia = "Se debe de ingresar una renta neta";
};
// The rows as the update and the final declaration check them: the third asks for the
// declarant's own income first, in other words.
inline constexpr RevisionRentaOtro kRentaOtro{};
inline constexpr RevisionRentaOtro kTerceraRentaOtro{.renta_propia_primero = true, .sin_renta_propia = "Se debe ingresar una renta neta"};
inline constexpr std::array<RevisionRentaOtro, 3> kRentasOtros{kRentaOtro, kRentaOtro, kTerceraRentaOtro};
// `fila` with its refused number left selected but for its last digit.
constexpr RevisionRentaOtro con_numero_rechazado_seleccionado(RevisionRentaOtro fila)
{
    fila.selecciona_sin_ultima_cifra = true;
    return fila;
}

// How one declaration window draws what the three share (captions, column spans, fonts and
// colours) and what its checks of those rows say where the windows differ; everything else about
// those rows is the body's. Written with designated initialisers; a value left out is the
// default given here.
struct EstiloDeclaracion {
    Declaracion declaracion;
    const char* barra;                   // the status bar's objectName
    std::array<const char*, 4> rotulos;  // captions: employee list, agent row, other employers, former employers
    int ancho_lista;                     // grid columns the employee list spans
    Celda nombre, nit, renta;            // the columns of a row of name, NIT and net income
    bool botones_solo_con_imagen = false;      // the buttons' captions only in their tooltips
    void (*rotula)(QLabel*) = nullptr;         // dresses every caption; nullptr: as Qt draws them
    void (*viste)(QWidget*, Papel) = nullptr;  // dresses every box; nullptr: as Qt draws them
    int espacio_horizontal = -1, espacio_vertical = -1;  // the grid's spacing; -1: the style's own
    std::array<int, 6> estiramiento{};   // each column's stretch factor; 0: none
    std::array<int, 6> ancho_minimo{};   // each column's least width, in pixels; 0: none
    // Leaving an other employer's name with invalid characters: the message of each row.
    std::array<const char*, 3> caracteres_invalidos;
    const char* solo_numeros = nullptr;  // an amount revisa_monto refuses as no number; nullptr: the box's own message
    std::array<RevisionRentaOtro, 3> rentas_otros = kRentasOtros;  // leaving an other employer's income
};
