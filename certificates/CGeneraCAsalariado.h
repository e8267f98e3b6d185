#pragma once
#include <QDate>
#include <QString>
#include <functional>

// Employees' certificates made in bulk from the final declarations of year file yy.

// The date an employee's certificate of year file yy carries: the employee's end date with the
// agent when there is one, else the 31st of December of 20yy. Generation stores it; a loaded
// certificate, stored without a date, prints with it.
QDate fecha_constancia_asalariado(const QDate& fin_sujeto, const QString& yy);

// genera_constancias_asalariados's results.
constexpr int kGeneracionHecha = 1;         // the run took place; it has told its outcome
constexpr int kSinDeclaracionesAptas = 2;   // no declaration to certify: nothing changed

// Generation names the agent's final declarations it leaves without a certificate because their
// certificate value is empty or not above 0 (a load line whose field 36 was left empty, say): a
// paragraph after its own box says so and gives the employee's NIT and name, in stored order,
// the first kNombradosSinConstancia of them and how many more.
constexpr int kNombradosSinConstancia = 15;

// The box of a run that found no declaration to certify: "El periodo seleccionado no contiene
// información", followed by that paragraph when the period holds such declarations. A file that
// cannot be read throws ErrorBD.
QString texto_sin_declaraciones_aptas(const QString& yy, const QString& nit_agente);

// Every final declaration of the agent with a certificate amount above 0 and no certificate
// yet, in stored order, gets the next certificate number, its row in retencion_asalariado
// (dated by fecha_constancia_asalariado) and the mark "G", all three or none. The run lists the
// employees as it begins; each final is read again by its key (employee and agent) in the batch
// that certifies it, so the certificate carries the figures stored then, whatever another copy
// of the program saved meanwhile, and one deleted or no longer to certify gets nothing. The run
// writes both files in batches (LoteEnteroONada): declarations go in groups under one savepoint,
// a group that fails is run again one declaration at a time, and a batch is committed after
// about a second of work, so a long run costs few disk syncs and lets another copy of the
// program write between batches. A number range that runs out, a failing allocation or a failing
// store stops the run with its box, keeping the certificates made before; a run that ends shows
// "La información ha sido almacenada con éxito" followed by the paragraph above and by one that
// names, in the same way, the finals left for the next run (stored under an employee the run had
// not listed), both read once the run is over. `progreso(hechas, total)` follows the run. A
// failure to open or read the files throws ErrorBD before anything is written; a failed commit
// throws ErrorBD, with the database's own explanation (a full disk told as one), that batch
// undone whole, numbers included, and the batches committed before it kept.
int genera_constancias_asalariados(const QString& yy, const QString& nit_agente,
                                   const std::function<void(int, int)>& progreso = {});
