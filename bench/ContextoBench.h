#pragma once
// The working state a benchmark runs the program in, installed for the object's lifetime: a
// store of connections on the folder's files, the clock, and one agent in the annual period 2010.
#include "bd/CreaBaseDatos.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "platform/Reloj.h"

class ContextoBench {
public:
    ContextoBench(const QString& carpeta, const QString& agente, Mensajes* mensajes = nullptr)
    {
        contexto.conexiones = &conexiones_;
        contexto.reloj = &reloj_;
        contexto.mensajes = mensajes;
        contexto.estado.carpeta_bd = carpeta + QStringLiteral("/");
        contexto.estado.nit_agente_actual = agente;
        contexto.estado.periodo_actual = texto_periodo_anual(2010);
        instala_contexto(&contexto);
    }
    ~ContextoBench() { instala_contexto(nullptr); }
    ContextoBench(const ContextoBench&) = delete;
    ContextoBench& operator=(const ContextoBench&) = delete;

private:
    AlmacenConexiones conexiones_;
    Reloj reloj_;

public:
    Contexto contexto;
};
