#include "platform/TurnoEscritura.h"
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace {

struct Turno {
    int carpeta = -1;   // the database folder, opened for its flock; -1 when it could not be
    int espera_ms = 0;
    bool marcada = false;
    std::chrono::steady_clock::time_point desde;  // when the present wait began
};

std::mutex candado;
std::unordered_map<sqlite3*, Turno> turnos;
// Handles holding a mark: a statement that ran needs the table only when some handle does.
std::atomic<int> marcas{0};

constexpr int kPausaMs = 2;

Turno* turno_de(sqlite3* db)
{
    const auto it = turnos.find(db);
    return it == turnos.end() ? nullptr : &it->second;
}

void desmarca(Turno& t)
{
    if (!t.marcada)
        return;
    ::flock(t.carpeta, LOCK_UN);
    t.marcada = false;
    --marcas;
}

// The engine calls this each time it finds a file locked; `veces` counts the calls of one wait.
int espera_bloqueo(void* dato, int veces)
{
    auto* db = static_cast<sqlite3*>(dato);
    {
        std::lock_guard<std::mutex> g(candado);
        Turno* t = turno_de(db);
        if (!t)
            return 0;
        const auto ahora = std::chrono::steady_clock::now();
        if (veces == 0)
            t->desde = ahora;
        if (ahora - t->desde >= std::chrono::milliseconds(t->espera_ms)) {
            desmarca(*t);
            return 0;
        }
        if (!t->marcada && t->carpeta >= 0 && ::flock(t->carpeta, LOCK_SH | LOCK_NB) == 0) {
            t->marcada = true;
            ++marcas;
        }
    }
    sqlite3_sleep(kPausaMs);  // through the engine, as its own time-out sleeps
    return 1;
}

} // namespace

void pon_turno_escritura(sqlite3* db, const QString& archivo, int espera_ms)
{
    const QByteArray carpeta = QFile::encodeName(QFileInfo(archivo).absolutePath());
    const int fd = ::open(carpeta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    {
        std::lock_guard<std::mutex> g(candado);
        Turno& t = turnos[db];
        if (t.carpeta >= 0)
            ::close(t.carpeta);
        t = Turno{fd, espera_ms, false, {}};
    }
    sqlite3_busy_handler(db, espera_bloqueo, db);
}

void quita_turno_escritura(sqlite3* db)
{
    std::lock_guard<std::mutex> g(candado);
    Turno* t = turno_de(db);
    if (!t)
        return;
    desmarca(*t);
    if (t->carpeta >= 0)
        ::close(t->carpeta);
    turnos.erase(db);
}

void termina_espera(sqlite3* db)
{
    if (marcas.load(std::memory_order_relaxed) == 0)
        return;
    std::lock_guard<std::mutex> g(candado);
    if (Turno* t = turno_de(db))
        desmarca(*t);
}

bool cede_turno(sqlite3* db)
{
    int carpeta = -1;
    int espera_ms = 0;
    {
        std::lock_guard<std::mutex> g(candado);
        Turno* t = turno_de(db);
        if (!t || t->carpeta < 0)
            return false;
        desmarca(*t);
        carpeta = t->carpeta;
        espera_ms = t->espera_ms;
    }
    // An exclusive try fails exactly while some other handle holds its shared mark. It is let
    // go at once, so a handle that begins to wait meanwhile is kept out for no longer than that.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(espera_ms);
    bool cedio = false;
    while (::flock(carpeta, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return cedio;
        if (std::chrono::steady_clock::now() >= limite)
            return cedio;
        cedio = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(kPausaMs));
    }
    ::flock(carpeta, LOCK_UN);
    return cedio;
}
