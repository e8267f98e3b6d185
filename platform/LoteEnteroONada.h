#pragma once
#include "platform/Conexion.h"
#include "platform/ErrorBD.h"
#include "platform/Contexto.h"
#include "platform/Transaccion.h"
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

// What a run does with an item that failed on its own.
enum class TrasFalla { Sigue, Para };

// How a run ended. Items before `parada` are committed and nothing of `parada` or any later
// item is; `parada` is -1 when every item was taken in turn and the last commit held.
struct FinLote {
    int parada = -1;
    QString error;               // what stopped the run
    bool sin_confirmar = false;  // a begin or commit failed, or the engine dropped the transaction:
                                 // `parada` is then the first item of the batch that was lost
};

// Runs items in write transactions of many items each, keeping every item whole or absent.
// A savepoint per item would be slow: on an encrypted file every page a savepoint touches is
// encrypted again into its undo journal. So items go in groups under one savepoint; when one
// fails, the group is undone and run again one savepoint per item, so only the failing items
// are left out, in their order. A batch closes by the work done (a second of it, or a cap of
// items), so that a commit's disk syncs are paid seldom whatever the machine's speed; after each
// commit another program waiting to write gets its turn before the next batch takes the write
// lock, and a run that finds another program at work waits for it. When a commit fails, or the engine drops the transaction (a full disk, an I/O error), the
// whole batch is undone and the run stops: nothing is ever committed in part.
//
// `item(i)` writes item i and throws ErrorBD (or any std::exception) to refuse it; it may run
// twice, so it must not do anything outside the database (boxes, log lines) itself.
// `falla(i, error)` is called once for each item that fails on its own, after its rollback, and
// says whether the run goes on; when it stops, the items before are committed. `hecho(i)` is
// called once for each stored item, in order, once its group is safe.
class LoteEnteroONada {
public:
    static constexpr int kItemsPorConfirmacion = 8192;
    static constexpr int kMsPorConfirmacion = 1000;
    static constexpr int kPorTrabajo = -1;

    // `por_confirmacion`: most items per commit, 0 commits once, at the end; kPorTrabajo closes a
    // batch after a second of work or kItemsPorConfirmacion items, whichever comes first (unless
    // the context fixes a count). `ms_por_confirmacion`: a batch that has worked this long closes
    // at the end of its group; 0 closes by count alone. Inside a transaction the caller holds, a
    // commit only releases a savepoint of the caller's transaction.
    explicit LoteEnteroONada(Conexion& conexion, int grupo = 64, int por_confirmacion = kPorTrabajo,
                             int ms_por_confirmacion = kMsPorConfirmacion)
        : conexion_(conexion), grupo_(std::max(1, grupo)), por_confirmacion_(por_confirmacion),
          ms_por_confirmacion_(ms_por_confirmacion)
    {
        if (por_confirmacion_ == kPorTrabajo) {
            const int fijo = hay_contexto() ? ctx().items_por_confirmacion : 0;
            por_confirmacion_ = fijo > 0 ? fijo : kItemsPorConfirmacion;
            if (fijo > 0)
                ms_por_confirmacion_ = 0;
        }
        if (por_confirmacion_ <= 0)
            ms_por_confirmacion_ = 0;
    }

    // For a caller that keeps some of its writes in memory: called before every release of a
    // savepoint and every commit (write them then), and after every rollback (forget them).
    std::function<void()> antes_de_soltar;
    std::function<void()> tras_deshacer;

    template <typename Item, typename Falla, typename Hecho>
    FinLote corre(int cuantos, Item item, Falla falla, Hecho hecho)
    {
        FinLote fin;
        int inicio_lote = 0;
        std::optional<Transaccion> lote;
        try {
            for (int inicio = 0; inicio < cuantos && fin.parada < 0; inicio += grupo_) {
                if (!lote) {
                    inicio_lote = inicio;
                    lote.emplace(conexion_);
                    nivel_lote_ = conexion_.nivel_transaccion();
                    cronometro_.start();
                }
                const int fin_grupo = std::min(cuantos, inicio + grupo_);
                const bool entero = bajo_punto([&] {
                    for (int i = inicio; i < fin_grupo; ++i) {
                        item(i);
                        sigue_viva();
                    }
                }, [](const std::exception&) {});
                for (int i = inicio; i < fin_grupo && fin.parada < 0; ++i) {
                    // A group that failed runs again one item at a time.
                    const bool guardado = entero || bajo_punto([&] {
                        item(i);
                        sigue_viva();
                    }, [&](const std::exception& e) {
                        if (falla(i, e) == TrasFalla::Para) {
                            fin.parada = i;
                            fin.error = QString::fromStdString(e.what());
                        }
                    });
                    if (guardado)
                        hecho(i);
                }
                const bool lleno = (por_confirmacion_ > 0 && fin_grupo - inicio_lote >= por_confirmacion_) ||
                                   (ms_por_confirmacion_ > 0 && cronometro_.elapsed() >= ms_por_confirmacion_);
                if (fin.parada >= 0 || lleno || fin_grupo == cuantos) {
                    suelta();
                    lote->confirma();
                    lote.reset();
                    confirmado(fin.parada >= 0 ? fin.parada : fin_grupo);
                }
            }
        } catch (const std::exception& e) {
            lote.reset();  // rolls back whatever the engine has not
            if (tras_deshacer)
                tras_deshacer();
            fin.parada = inicio_lote;
            fin.error = QString::fromStdString(e.what());
            fin.sin_confirmar = true;
        }
        return fin;
    }

private:
    // The engine dropped the batch's transaction: carry the cause out of the run.
    struct LotePerdido : ErrorBD {
        using ErrorBD::ErrorBD;
    };

    // A batch is committed: a run of its own lets another program waiting to write in first.
    void confirmado(int hasta)
    {
        if (nivel_lote_ == 1)
            conexion_.cede_turno();
        if (hay_contexto() && ctx().tras_confirmar_lote)
            ctx().tras_confirmar_lote(hasta);
    }

    void suelta()
    {
        if (antes_de_soltar)
            antes_de_soltar();
    }

    // After a rollback: the caller forgets, and a batch the engine dropped ends the run.
    void deshecho(const std::exception& e)
    {
        if (tras_deshacer)
            tras_deshacer();
        if (!conexion_.transaccion_viva() || conexion_.nivel_transaccion() < nivel_lote_)
            throw LotePerdido(QString::fromStdString(e.what()));
    }

    void sigue_viva()
    {
        if (!conexion_.transaccion_viva() || conexion_.nivel_transaccion() < nivel_lote_)
            throw LotePerdido(QStringLiteral("La transacción fue deshecha por el motor de base de datos"));
    }

    // Runs `cuerpo` under a savepoint of its own: true once it is released. After a failure the
    // savepoint is undone and `si_falla` told why.
    template <typename Cuerpo, typename SiFalla>
    bool bajo_punto(Cuerpo cuerpo, SiFalla si_falla)
    {
        try {
            Transaccion punto(conexion_);
            cuerpo();
            suelta();
            punto.confirma();
            return true;
        } catch (const LotePerdido&) {
            throw;
        } catch (const std::exception& e) {
            deshecho(e);
            si_falla(e);
            return false;
        }
    }

    Conexion& conexion_;
    int grupo_;
    int por_confirmacion_;
    int ms_por_confirmacion_;
    int nivel_lote_ = 0;
    QElapsedTimer cronometro_;  // since the batch began
};
