#pragma once
#include "platform/MarcaArchivo.h"
#include <QString>

class Conexion;

// Another keyed database file attached to a connection, under a schema name of the program's
// own, for as long as this lives: one transaction on that connection then writes both files and
// commits both or neither (the engine's rollback journals, tied by a super-journal, make such a
// commit atomic across the files, also after a crash). The file is checked as an opening checks
// it: found without regard to case, its key proved, its kind verified.
class ArchivoAdjunto {
public:
    // Throws ErrorBD naming the file when it is missing, the key is wrong or it is not a file of
    // that kind. Must be made outside any transaction of the connection.
    ArchivoAdjunto(Conexion& conexion, const QString& ruta, const QString& clave, TipoArchivoBD tipo, const QString& esquema);
    // Rolls back what the caller left open. The file stays attached to the handle for its next
    // lending, where the same file, schema and password are taken as they are (its key is not
    // derived again); another file is attached in its place. A handle that cannot detach is
    // never lent again.
    ~ArchivoAdjunto();
    ArchivoAdjunto(const ArchivoAdjunto&) = delete;
    ArchivoAdjunto& operator=(const ArchivoAdjunto&) = delete;

private:
    void separa();
    Conexion& conexion_;
    QString esquema_;
};
