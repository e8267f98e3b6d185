#include "platform/TurnoEscritura.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kPausaMs = 2;

} // namespace

TurnoEscritura::TurnoEscritura(sqlite3* db, const QString& archivo, int espera_ms) : db_(db), espera_ms_(espera_ms)
{
    const QByteArray carpeta = QFile::encodeName(QFileInfo(archivo).absolutePath());
    carpeta_ = ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    sqlite3_busy_handler(db_, espera_bloqueo, this);
}

TurnoEscritura::~TurnoEscritura()
{
    sqlite3_busy_handler(db_, nullptr, nullptr);
    desmarca();
    if (carpeta_ >= 0)
        ::close(carpeta_);
}

void TurnoEscritura::desmarca()
{
    if (!marcada_)
        return;
    ::flock(carpeta_, LOCK_UN);
    marcada_ = false;
}

int TurnoEscritura::espera_bloqueo(void* turno, int veces)
{
    auto& t = *static_cast<TurnoEscritura*>(turno);
    const auto ahora = std::chrono::steady_clock::now();
    if (veces == 0)
        t.desde_ = ahora;
    if (ahora - t.desde_ >= std::chrono::milliseconds(t.espera_ms_)) {
        t.desmarca();
        return 0;
    }
    if (!t.marcada_ && t.carpeta_ >= 0 && ::flock(t.carpeta_, LOCK_SH | LOCK_NB) == 0)
        t.marcada_ = true;
    sqlite3_sleep(kPausaMs);  // through the engine, as its own time-out sleeps
    return 1;
}

bool TurnoEscritura::cede()
{
    if (carpeta_ < 0)
        return false;
    desmarca();
    // An exclusive try fails exactly while some other handle holds its shared mark. It is let
    // go at once, so a handle that begins to wait meanwhile is kept out for no longer than that.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(espera_ms_);
    bool cedio = false;
    while (::flock(carpeta_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return cedio;
        if (std::chrono::steady_clock::now() >= limite)
            return cedio;
        cedio = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPausaMs));
    }
    ::flock(carpeta_, LOCK_UN);
    return cedio;
}
