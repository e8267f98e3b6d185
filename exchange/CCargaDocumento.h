#pragma once
#include "platform/Conexion.h"
#include "shell/FilaGrid.h"
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

// Bulk load of ".isr" files: final declarations (annual period) or general-regime withholdings
// (monthly period), one record per line, fields separated by "|".

// What one load holds for the whole run, so that no line opens a connection or prepares a
// statement: the connections, the period, the code sets and the prepared statements.
struct ContextoCarga {
    bool definitiva = true;
    QString agente;
    qint64 periodo = 0;  // annual period code
    qint16 mes = 0, anio = 0;
    std::unique_ptr<Conexion> anio_bd;    // year file
    std::unique_ptr<Conexion> principal;  // main file: lookups and writes of the lines
    QSet<qint64> departamentos;
    QSet<QPair<qint64, qint64>> municipios;  // (department, municipality)
    QHash<QString, QString> patronos;        // other employers known to the main file

    // Prepared once, on first use.
    std::optional<SentenciaPreparada> busca_definitiva, busca_sujeto, inserta_sujeto, inserta_definitiva,
        inserta_constancia, inserta_patrono, inserta_patrono_proye, busca_proveedor, inserta_retencion,
        inserta_proveedor;
};

// Opens the connections and reads the period and the code sets; throws ErrorBD naming what
// could not be opened.
ContextoCarga abre_contexto_carga(bool definitiva);

// Each parser checks one line and, when every check passes, stores it on the context's
// connections and returns an empty text; otherwise it returns the log text
// "Línea #<n>: ..." and has stored nothing of the line. A value that cannot be stored
// throws (the load stops).
QString carga_linea_definitiva(const QString& linea, ContextoCarga& c, int n);
QString carga_linea_retencion(const QString& linea, ContextoCarga& c, int n);

// Outcome of carga_archivo.
constexpr int kCargaCompleta = 1;
constexpr int kCargaSinDatos = -1;
constexpr int kCargaConErrores = -2;
constexpr int kCargaDetenida = -3;
// Every line was processed and what passed is stored, but the error log could not be written
// (a box said so, with the count of stored and refused lines).
constexpr int kCargaSinBitacora = -4;

struct ResultadoCarga {
    int resultado = kCargaDetenida;
    int errores = 0;  // refused lines; set only with kCargaConErrores
    QString log;      // path of the error log
};

// The log of a load file: its path with the last three characters replaced by "log".
QString ruta_log_carga(const QString& archivo);

// Loads the file in the mode given; refusals go to the log beside it.
ResultadoCarga carga_archivo(const QString& archivo, bool definitiva);

// Splits the file's text into lines at CR LF, lone CR or lone LF.
QStringList lineas_carga(const QByteArray& datos);

// The error viewer's row of one log line: the line number (the text between "#" and the first
// ":") and the message (from that ":" up to the next one, its leading blank kept).
FilaGrid fila_log_carga(const QString& linea);
// The rows of every line of the log, in order; false when the log cannot be read.
bool lee_log_carga(const QString& ruta, QList<FilaGrid>& filas);
