#pragma once
#include <QString>
#include <QStringList>

// A set of files put in place together (the four files of a submission). After a failure, and
// after a run killed at any moment, the destination holds every new file of the set or every
// previous one, never some of each, on any file system.
//
// The new files are made in a working folder of their own (plantilla_de_trabajo) directly
// inside the destination, so that every step is a rename within one file system. Then:
//  1. the journal ".juntos.adelante", naming the set, is written whole into that folder; until
//     it stands, the destination has not been touched;
//  2. each previous file is kept in the folder as ".anterior.<name>": a second link to it, or,
//     where the file system refuses hard links (FAT, exFAT), the file itself moved there;
//  3. each new file is moved over its name in the destination;
//  4. the journal and the kept files are removed.
// When a step fails, the journal is renamed ".juntos.atras" and every name gets its previous
// file back; a new file already moved in goes back into the folder first, so that at every
// moment both sets can still be made whole.
//
// A run killed midway leaves its folder behind. The cleanup of working leftovers
// (limpia_restos_de_trabajo) hands a dead folder to repara_conjunto before removing it:
// ".adelante" completes the set with the new files still in the folder, ".atras" puts the
// previous ones back. Each step can be repeated, so a cleanup killed in turn is finished by
// the next one.

// Puts the files `nombres` of the working folder `origen` in place of the files of the same
// names in `destino` (both folders end in "/"; `origen` lies directly inside `destino`) as one
// set. False when the set could not be put in place: every name of `destino` then holds its
// previous file again (or nothing, where there was none); `fallido` receives the path in
// `destino` that failed, or `destino` itself when the set's journal could not be written there
// (no file of the set was touched then), and `razon` why.
bool reemplaza_juntos(const QString& origen, const QString& destino, const QStringList& nombres,
                      QString* fallido = nullptr, QString* razon = nullptr);

// Makes whole the set a replacement left half done from the working folder `carpeta`, in the
// folder that holds it. True when nothing is left to do there (no journal, or the set is whole
// again), so that the folder can go; false keeps it: it may hold the only copy of a file.
bool repara_conjunto(const QString& carpeta);
