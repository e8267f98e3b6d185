#pragma once
#include "platform/Recordset.h"
#include <QString>
#include <QVariantList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class TurnoEscritura;

// One statement prepared once and run many times (bind, step, reset): loops and loads use it
// instead of preparing the same text for every row. It belongs to the connection that made it
// and must not outlive it. Values always travel as bound parameters.
class SentenciaPreparada {
public:
    SentenciaPreparada(SentenciaPreparada&&) noexcept;
    SentenciaPreparada& operator=(SentenciaPreparada&&) noexcept;
    ~SentenciaPreparada();

    // Binds the values (their number must match the text's "?"), runs the statement to its end
    // and resets it for the next use. A failure throws ErrorBD and leaves it ready for reuse.
    void ejecuta(const QVariantList& valores = {});
    // The same for a query: every row is read.
    Recordset consulta(const QVariantList& valores = {});
    // Rows changed by the last ejecuta().
    int filas_afectadas() const;

private:
    friend class Conexion;
    // Prepares exactly one statement; an empty text, a second statement or an engine error
    // throws, and nothing stays allocated.
    // `turno`: the handle's turn at the write lock, told when each run ends (nullptr: none).
    SentenciaPreparada(sqlite3* db, TurnoEscritura* turno, const QString& sql);
    void enlaza(const QVariantList& valores);

    struct Finaliza {
        void operator()(sqlite3_stmt* st) const;
    };
    sqlite3* db_ = nullptr;
    TurnoEscritura* turno_ = nullptr;
    std::unique_ptr<sqlite3_stmt, Finaliza> st_;
    int afectadas_ = 0;
};
