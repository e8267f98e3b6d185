#pragma once
#include "platform/EstadosPrograma.h"
#include <QString>
#include <QtGlobal>
#include <functional>

class Ajustes;
class AlmacenConexiones;
class Dialogos;
class Documentos;
class Formularios;
class Mensajes;
class Reloj;
class Reportes;
class Rutas;

// The working state every window reads: database folder, agent and period.
struct EstadoTrabajo {
    QString carpeta_bd;         // ends in "/" when it comes from the program; a stored folder is used as it stands
    QString nit_agente_actual;
    QString periodo_actual;     // annual period text; empty in monthly mode
    qint16 anio_actual = 0;     // monthly period; 0 in annual mode
    qint16 mes_actual = 0;
};

// The one application context: the platform services, the working state and the records the
// subsystems keep between events.
// The program installs one at start-up; each test installs its own.
struct Contexto {
    Ajustes* ajustes = nullptr;
    Mensajes* mensajes = nullptr;
    Reloj* reloj = nullptr;
    Rutas* rutas = nullptr;
    Documentos* documentos = nullptr;
    Dialogos* dialogos = nullptr;
    AlmacenConexiones* conexiones = nullptr;
    Reportes* reportes = nullptr;
    Formularios* formularios = nullptr;
    EstadoTrabajo estado;
    // What subsystems keep between events; a new context starts it empty.
    EstadosPrograma estados;
    // Called with the path of a database file just before it is looked for on disk. The program
    // leaves it empty; a test fixture uses it to put a file in place only when it is first wanted.
    std::function<void(const QString& ruta)> antes_de_buscar_archivo;
    // Called after each commit of a batch run with the number of its items committed so far. The
    // program leaves it empty; the benchmarks commit bare SQLite at the same places.
    std::function<void(int confirmados)> tras_confirmar_lote;
    // Items a batch run commits at a time. The program leaves it 0 and closes batches by the work
    // done; a test fixes it, so that what a failure leaves is known to the item.
    int items_por_confirmacion = 0;
};

Contexto& ctx();
// The agent the user works on, as the period windows chose it.
inline const QString& agente() { return ctx().estado.nit_agente_actual; }
void instala_contexto(Contexto* contexto);
// Whether one is installed (for work a timer may start after a test has removed its own).
bool hay_contexto();

// The database password: setting BD/Clave, which the program reads and never writes.
QString clave_bd();
// Its default, the one the installation keys new files with.
QString clave_bd_por_defecto();
