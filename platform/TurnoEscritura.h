#pragma once
#include <QString>

struct sqlite3;

// Turns at the write lock between copies of the program on one database folder.
//
// A long run commits in batches and begins the next one at once, so a save in another copy,
// which retries the lock only now and then while it waits, would rarely find it free within its
// time-out. So a handle that finds the database locked marks the folder while it waits (a shared
// flock on the folder itself: no file is added, and the engine's own locks on the database
// files are left alone); a run asks after each commit whether the folder is marked and, if so,
// stays out until the waiters' statements have run or the lock time-out has passed.

// Gives the handle its busy handler: it waits up to `espera_ms` for a locked file, marking the
// folder of `archivo` meanwhile. Where the folder cannot be marked it only waits.
void pon_turno_escritura(sqlite3* db, const QString& archivo, int espera_ms);
// Forgets the handle (before it is closed).
void quita_turno_escritura(sqlite3* db);
// A statement of the handle has run (or failed): its wait, if any, is over.
void termina_espera(sqlite3* db);
// After a commit: while another handle waits on this handle's folder, waits (at most the lock
// time-out). True when it waited.
bool cede_turno(sqlite3* db);
