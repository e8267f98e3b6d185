#pragma once
#include <QString>
#include <QStringList>

class ErrorBD;
struct sqlite3;

// Every database failure reaches the user in Spanish, from this one place. A failure the user can
// act on is explained: the explanation names the file and says what to do, and the engine's
// result code follows as detail. Any other failure is described: what the program was doing, on
// which database file, and the engine's result code. The engine's own (English) text never
// reaches the user.
enum class FallaArchivoBD { Otra, SoloLectura, DiscoLleno, Bloqueado, NoExiste, SobrepasaTamano, Ilegible };

// What the program was doing with a database file when the engine failed.
enum class OperacionBD { Abrir, Preparar, Leer, Guardar };

// The kind of failure behind the engine's extended result `codigo` on `archivo`, with the
// system's error number behind it (0 when none). A file that cannot be opened is Ilegible when
// it is there but out of reach (no permission to read it or to enter its folder, or a folder in
// its place), SoloLectura when it can be read but not written (with its folder), NoExiste when
// it is not there.
FallaArchivoBD clasifica_falla_bd(int codigo, int error_sistema, const QString& archivo);

// The explanation of that kind for `archivo`; empty for Otra.
QString explica_falla_bd(FallaArchivoBD falla, const QString& archivo);

// What the user is shown: for a kind the user can act on, the explanation, then "Detalle: " and
// the code's meaning (detalle_codigo_bd, when there is a code); for Otra, the description of the operation on
// `archivo` (see describe_otra_falla_bd).
QString describe_falla_bd(FallaArchivoBD falla, const QString& archivo, int codigo, OperacionBD operacion = OperacionBD::Leer);

// A failure nobody can act on: "No se pudo leer la base de datos del archivo …: <meaning> (código
// N)." naming every file the operation had open (the main one first).
QString describe_otra_falla_bd(OperacionBD operacion, const QStringList& archivos, int codigo);

// The error of a failure of that kind on `archivo`, described as above; the explanation is also
// left for the window's own box (see FallaSinMostrar).
ErrorBD error_explicado(FallaArchivoBD falla, const QString& archivo, int codigo = 0, OperacionBD operacion = OperacionBD::Abrir);

// The error for a database file the program did not find at `archivo`: not there (NoExiste), or
// there but out of reach (Ilegible: a folder in its place, a folder that cannot be entered).
ErrorBD error_archivo_no_hallado(const QString& archivo);

// The error a failure `rc` of `operacion` on the handle `db` raises, about `archivo`; when that
// is empty, about the file of the handle that failed: the main file or one attached to it (the
// one opened read-only, held by another program, whose last system error is the failure's, or,
// for a full disk, the one on the filesystem with the least space left). A failure nobody can
// act on is described from the operation and the code, or by `otra` when given. The explanation
// is also left for the window's own box (see FallaSinMostrar).
ErrorBD error_del_motor(sqlite3* db, int rc, OperacionBD operacion, const QString& archivo = QString(),
                        const QString& otra = QString());
