/*
 * Runs a second connection on the same file with its own store of handles. cambia commits on the
 * test's thread. cambia_cuando_espere opens a transaction on the caller's thread, then a worker
 * thread polls for a waiting handle before it changes and commits. termino_su_cambio and the
 * destructor join that thread.
 */
#include "tests/support/OtraCopia.h"
#include "platform/Contexto.h"
#include "platform/Transaccion.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Whether a handle waits for a write lock on a file of the folder: while it waits it holds a
// shared mark on the folder itself (TurnoEscritura), which an exclusive try meets.
bool alguien_espera(int carpeta)
{
    // Non-blocking exclusive try: success means no shared mark is held, so it is released at once.
    // EWOULDBLOCK means a mark is held; any other error counts as no waiter.
    if (::flock(carpeta, LOCK_EX | LOCK_NB) == 0) {
        ::flock(carpeta, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

} // namespace

OtraCopia::OtraCopia(const QString& archivo, TipoArchivoBD tipo)
    : cn_(almacen_.abre(archivo, clave_bd(), tipo)), carpeta_(QFileInfo(archivo).absolutePath())
{
}

OtraCopia::~OtraCopia()
{
    // Joined before the connection is reset, since the thread uses cn_.
    if (hilo_.joinable())
        hilo_.join();
    cn_.reset();
}

void OtraCopia::cambia(const std::function<void(Conexion&)>& cambio)
{
    Transaccion t(*cn_);
    cambio(*cn_);
    t.confirma();
}

void OtraCopia::cambia_cuando_espere(std::function<void(Conexion&)> cambio)
{
    cn_->comienza_transaccion();
    hilo_ = std::thread([this, cambio = std::move(cambio)] {
        const int carpeta = ::open(QFile::encodeName(carpeta_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        bool espera = false;
        while (carpeta >= 0 && !(espera = alguien_espera(carpeta)) && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (carpeta >= 0)
            ::close(carpeta);
        try {
            if (!espera) {
                ADD_FAILURE() << "no handle of the program waited for the write lock";
                cn_->deshace_transaccion();
                return;
            }
            cambio(*cn_);
            cn_->confirma_transaccion();
            hecho_ = true;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the other copy's change failed: " << e.what();
            try {
                cn_->deshace_transaccion();
            } catch (...) {
            }
        }
    });
}

bool OtraCopia::termino_su_cambio()
{
    if (hilo_.joinable())
        hilo_.join();
    return hecho_;
}
