#pragma once
#include "exchange/ReglasCarga.h"
#include "platform/ArchivoAdjunto.h"
#include "platform/Conexion.h"
#include "platform/DefinicionTabla.h"
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

// What one load holds for the whole run, so that no line opens a connection or prepares a
// statement: the connection, the period, the code sets and the prepared statements.
struct ContextoCarga {
    bool definitiva = true;
    QString agente;
    qint64 periodo = 0;  // annual period code
    QString yy;          // the year file's two digits
    qint16 mes = 0, anio = 0;
    // One connection to the main file with the year file attached as "anio": the lines'
    // lookups and writes in both files go through it, so each commit stores both or neither.
    std::unique_ptr<Conexion> bd;
    std::unique_ptr<ArchivoAdjunto> anio_adjunto;
    LugaresCarga lugares;
    QHash<QString, QString> patronos;  // other employers the main file held when the load began
    // The nearly-used-up warning due for the line just parsed, shown once the line is safe.
    QString aviso;

    // Prepared once, on first use.
    std::optional<SentenciaPreparada> busca_definitiva, busca_sujeto, inserta_sujeto, inserta_definitiva,
        inserta_constancia, busca_patrono, inserta_patrono, inserta_patrono_proye, busca_proveedor, inserta_retencion,
        inserta_proveedor;
};

// Opens the connection and reads the period and the code sets; throws ErrorBD naming what
// could not be opened.
ContextoCarga abre_contexto_carga(bool definitiva);

// The statement kept in `s`, prepared on its first use.
SentenciaPreparada& prepara(std::optional<SentenciaPreparada>& s, Conexion& cn, const char* sql);

// The insertion of a row of the definition into the file named, its text built once per load.
template <class Fila, std::size_t N>
SentenciaPreparada& prepara_insercion(std::optional<SentenciaPreparada>& s, Conexion& cn, const DefinicionTabla<Fila, N>& tabla,
                                      const char* archivo)
{
    if (!s)
        s.emplace(cn.prepara(tabla.texto_inserta(archivo)));
    return *s;
}

// "Línea #<n>" and the refusal: the log's line.
QString linea_n(int n, const QString& texto);
