#pragma once
#include <QString>

class Conexion;

// The year file yy attached to a connection to the main file while this lives, so that one
// transaction writes both files and commits them together (the rollback journal keeps such a
// commit atomic). The year file's tables are reached by their own names.
class AnioAdjunto {
public:
    // Throws ErrorBD when yy is no year or its file is missing.
    AnioAdjunto(Conexion& principal, const QString& yy);
    // Rolls back what the caller left open, then detaches.
    ~AnioAdjunto();
    AnioAdjunto(const AnioAdjunto&) = delete;
    AnioAdjunto& operator=(const AnioAdjunto&) = delete;

private:
    Conexion& principal_;
};
