#pragma once
#include "platform/ArchivoAdjunto.h"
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
    QSet<qint64> departamentos;
    QSet<QPair<qint64, qint64>> municipios;  // (department, municipality)
    QHash<QString, QString> patronos;        // other employers the main file held when the load began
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

// Each parser checks one line and, when every check passes, stores it through the context's
// connection and returns an empty text; otherwise it returns the log text
// "Línea #<n>: ..." and has stored nothing of the line but the other employers new to the
// main file. A value that cannot be stored throws (the load stops). A parser may run a line
// twice (see carga_archivo): it shows nothing itself.
QString carga_linea_definitiva(const QString& linea, ContextoCarga& c, int n);
QString carga_linea_retencion(const QString& linea, ContextoCarga& c, int n);

// Outcome of carga_archivo.
constexpr int kCargaCompleta = 1;
constexpr int kCargaSinDatos = -1;
constexpr int kCargaConErrores = -2;
constexpr int kCargaDetenida = -3;
// Every line was processed, or the load stopped, and what passed is stored, but the error log
// could not be written (a box said so, with the count of stored and refused lines).
constexpr int kCargaSinBitacora = -4;
// The load did not begin: the database files, the load file or the place of its log could not
// be opened (a box named which, and why); nothing was read or stored.
constexpr int kCargaNoIniciada = -5;

struct ResultadoCarga {
    int resultado = kCargaNoIniciada;
    int errores = 0;  // refused lines; set only with kCargaConErrores
    QString log;      // path of the error log
};

// The log of a load file: its path with the last three characters replaced by "log".
QString ruta_log_carga(const QString& archivo);

// Loads the file in the mode given; refusals go to the log beside it. Lines are stored in
// batches, each one transaction over both files: a stop keeps the lines before the one that
// stopped it, and a batch whose commit fails is undone whole, in both files.
ResultadoCarga carga_archivo(const QString& archivo, bool definitiva);

// Splits the file's bytes into lines at CR LF, lone CR or lone LF, and reads each line on its
// own: as UTF-8 when its bytes are valid UTF-8 and some are above 127 (what a spreadsheet saves
// here), else as Windows-1252, the set a spreadsheet on a Spanish Windows system saves in (a
// single-byte text with accents is practically never valid UTF-8); so a file put together from
// both reads right. A leading UTF-8 byte order mark is dropped. `utf8` tells whether some line
// was read as UTF-8.
QStringList lineas_carga(const QByteArray& datos, bool* utf8 = nullptr);
// "UTF-16 LE" or "UTF-16 BE" when the file is UTF-16, by its byte order mark or, without one, by
// its pattern of zero bytes; empty otherwise.
QString juego_utf16(const QByteArray& datos);

// The error viewer's row of one log line: the line number (the text between "#" and the first
// ":") and the message (from that ":" up to the next one, its leading blank kept).
FilaGrid fila_log_carga(const QString& linea);
// The rows of every line of the log, in order; false when the log cannot be read.
bool lee_log_carga(const QString& ruta, QList<FilaGrid>& filas);
