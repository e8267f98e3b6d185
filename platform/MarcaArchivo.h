#pragma once
#include <QString>

struct sqlite3;

// The two kinds of database file and the mark the installation writes into each one's
// user_version, so that opening can tell our files apart from any other SQLite file.
enum class TipoArchivoBD { Principal, Anio };

constexpr int kMarcaPrincipal = 0x43564D31;  // "CVM1"
constexpr int kMarcaAnio = 0x43564131;       // "CVA1"

constexpr int marca_de(TipoArchivoBD tipo) { return tipo == TipoArchivoBD::Principal ? kMarcaPrincipal : kMarcaAnio; }

// Checks, on a keyed handle, that the file `ruta` is ours and of the kind asked for; throws
// ErrorBD naming the file otherwise. It only reads. A file without a mark is taken as ours only
// when it holds the tables every file of its kind has had (files made before marks existed).
// `esquema` names the file on the handle: "main", or the name another file is attached under.
void verifica_marca(sqlite3* db, const QString& ruta, TipoArchivoBD tipo, const QString& esquema = QStringLiteral("main"));

// What the user is told of a file the password does not open: the password is wrong, or the file
// is no database of ours.
QString clave_o_archivo_ajeno(const QString& ruta);
