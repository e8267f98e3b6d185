#pragma once
#include "platform/SentenciaPreparada.h"
#include <QString>
#include <QtGlobal>
#include <functional>

class Conexion;

// Certificate numbers, taken from the current agent's ranges in table rango_correlativo of the
// main file. A range is "A" active (numbers come from it), "P" pending, or "T" used up.

// siguiente_correlativo's refusals: the agent has no active range (nothing shown, nothing
// changed); a database operation failed (its description has been shown, nothing used up).
constexpr qint32 kSinRangoActivo = -1;
constexpr qint32 kFallaCorrelativo = -2;

// The next number of the current agent's active range, already used up; or a refusal above.
// Taking the number, closing a range whose last number it is and activating the pending range
// with the earliest resolution date (earliest entered on a tie) are one write transaction, so
// two windows or programs never get the same number. When 1 to 15 numbers remain after it,
// the box "Es necesario que solicite una nueva resolución, ya que solo le quedan N correlativos "
// is shown after that transaction, before the number is returned.
qint32 siguiente_correlativo();

// The same, storing in the same transaction what the number is for: `graba` receives a
// connection to the main file with the year file yy attached, and the number. When `graba`
// throws ErrorBD, or yy's file is missing, nothing is stored, no number is used up and the
// result is kFallaCorrelativo (the description shown). Certificates are saved through this.
qint32 siguiente_correlativo(const QString& yy, const std::function<void(Conexion&, qint32)>& graba);

// The steps themselves, on a connection to the main file inside the caller's transaction
// (toma_correlativo takes the write lock first); they throw ErrorBD.
struct CorrelativoTomado {
    qint32 numero = kSinRangoActivo;
    qint64 restantes = 0;  // numbers left in the range after this one
};
CorrelativoTomado toma_correlativo(Conexion& principal, const QString& nit_agente);

// The same steps for a run that takes many numbers in one transaction (the employees'
// certificates): its statements are prepared once and the active range's counter is kept in
// memory between takes. asienta() writes the counter and must come before every commit or
// savepoint release; olvida() after every rollback. It must not outlive the connection.
class TomaCorrelativos {
public:
    TomaCorrelativos(Conexion& principal, const QString& nit_agente);
    CorrelativoTomado toma();
    void asienta();
    void olvida() { leido_ = false; pendiente_ = false; }

private:
    Conexion& principal_;
    QString nit_;
    SentenciaPreparada reserva_, activo_, cierra_, avanza_;
    bool reservado_ = false;  // the transaction holds the write lock from the first take on
    bool leido_ = false;      // the active range below is the one stored
    bool pendiente_ = false;  // its counter moved since it was written
    qint64 fila_ = 0, a_ = 0, actual_ = 0;
};
// Makes the agent's earliest pending range the active one, inside the caller's transaction;
// false when it has none.
bool activa_rango_pendiente(Conexion& principal, const QString& nit_agente);

// The text of the nearly-used-up warning, or empty when none is due.
QString aviso_pocos_correlativos(qint64 restantes);
