#pragma once
#include <QString>

class ErrorBD;
struct sqlite3;

// The database failures a user can act on, explained in Spanish in one place for every window:
// the explanation names the file and says what to do; the engine's own text follows as detail.
enum class FallaArchivoBD { Otra, SoloLectura, DiscoLleno, Bloqueado, NoExiste, SobrepasaTamano };

// The kind of failure behind the engine's extended result `codigo` on `archivo`, with the
// system's error number behind it (0 when none).
FallaArchivoBD clasifica_falla_bd(int codigo, int error_sistema, const QString& archivo);

// The explanation of that kind for `archivo`; empty for Otra.
QString explica_falla_bd(FallaArchivoBD falla, const QString& archivo);

// What the user is shown: the explanation, then "Detalle: " and the engine's text (when there is
// one); for Otra the engine's text alone.
QString describe_falla_bd(FallaArchivoBD falla, const QString& archivo, const QString& texto_motor);

// The error of a failure of that kind on `archivo`, described as above; the explanation is also
// left for the window's own box (see FallaSinMostrar).
ErrorBD error_explicado(FallaArchivoBD falla, const QString& archivo, const QString& texto_motor = QString(), int codigo = 0);

// The error a failure `rc` on the handle `db` raises, about `archivo`; when that is empty, about
// the file of the handle that failed: the main file or one attached to it (the one opened
// read-only, held by another program, or whose last system error is the failure's). A failure
// nobody can act on keeps the engine's text, or `otra` when given. The explanation is also left
// for the window's own box (see FallaSinMostrar).
ErrorBD error_del_motor(sqlite3* db, int rc, const QString& archivo = QString(), const QString& otra = QString());
