#pragma once
#include "shell/ui/TablaCasillas.h"
#include <initializer_list>
#include <optional>
#include <vector>

class QComboBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// Pieces the catalogue windows share.

// The frame "Botones" under the tabs: Grabar, Limpiar, Eliminar and the exit button Command4,
// in a row, centred. Returns the frame; the buttons come back through the pointers.
QGroupBox* crea_botones_catalogo(QWidget* ventana, QPushButton** grabar, QPushButton** limpiar, QPushButton** eliminar,
                                 QPushButton** salir);

// A row of the Consulta grid chosen: back to the first tab with the row's stored NIT in the NIT
// box. Returns that NIT; nothing when there is no such row.
std::optional<QString> elige_nit_del_grid(QTableWidget* grid, int fila, QTabWidget* pestanas, QComboBox* nit);

// The municipalities of the department `depto` shows, put in `muni`: the municipality shown
// stays while it belongs to that department; any other is emptied.
void llena_municipios(QComboBox* depto, QComboBox* muni);
// A stored row's department and municipality shown as the items chosen in their lists: an
// editable list showing one of its items with none chosen takes that item when it loses the
// focus, as if the user had chosen it there (which would count as typed work and reload the
// municipalities).
void elige_mostrados(std::initializer_list<QComboBox*> listas);

// The boxes of a name and address (the agent's, an employee's) by their names in the window, in
// the order Enter goes through them.
struct NombresDomicilio {
    const char* nombre;
    const char* calle;
    const char* casa;
    const char* apto;
    const char* zona;
    const char* colonia;
    const char* departamento;
    const char* municipio;
    const char* telefonos;
    const char* fax;
    const char* postal;
    const char* email;
};

// Those boxes bound to the fields of the same names of a catalogue row, with their hints; Enter
// goes from the e-mail box to `tras_email`. The telephone's hint is spelt as each window has it.
template <class Fila>
std::vector<typename TablaCasillas<Fila>::Casilla> casillas_domicilio(const NombresDomicilio& n, const char* pista_telefono,
                                                                      const char* tras_email)
{
    return {
        {n.nombre, &Fila::nombre, "Ingrese apellidos y nombres o razón social...", n.calle},
        {n.calle, &Fila::calle, "Ingrese nombre o numero de calle o avenida...", n.casa},
        {n.casa, &Fila::casa, "Ingrese numero de casa...", n.apto},
        {n.apto, &Fila::apto, "Ingrese apartamento o similar...", n.zona},
        {n.zona, &Fila::zona, "Ingrese zona...", n.colonia},
        {n.colonia, &Fila::colonia, "Ingrese nombre de colonia o barrio...", n.departamento},
        {n.departamento, &Fila::departamento, "Seleccione departamento...", n.municipio},
        {n.municipio, &Fila::municipio, "Seleccione municipio...", n.telefonos},
        {n.telefonos, &Fila::telefonos, pista_telefono, n.fax},
        {n.fax, &Fila::fax, "Ingrese numero de fax...", n.postal},
        {n.postal, &Fila::postal, "Ingrese apartado postal...", n.email},
        {n.email, &Fila::email, "Ingrese dirección de correo electrónico...", tras_email},
    };
}
