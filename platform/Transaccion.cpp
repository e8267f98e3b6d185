#include "platform/Transaccion.h"
#include "platform/Conexion.h"

Transaccion::Transaccion(Conexion& conexion) : conexion_(conexion)
{
    conexion_.comienza_transaccion();
    nivel_ = conexion_.nivel_transaccion();
}

Transaccion::~Transaccion()
{
    try {
        deshace();
    } catch (...) {
        // The connection has already marked its handle as unusable; a destructor must not throw.
    }
}

void Transaccion::deshace()
{
    // A caller's own rollback, or the engine's, may already have closed this level.
    if (terminada_ || conexion_.nivel_transaccion() < nivel_)
        return;
    terminada_ = true;
    conexion_.deshace_transaccion();
}

void Transaccion::confirma()
{
    conexion_.confirma_transaccion();
    terminada_ = true;
}
