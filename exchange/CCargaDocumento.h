#pragma once
#include "shell/FilaGrid.h"
#include <QList>
#include <QString>

// Bulk load of ".isr" files: final declarations (annual period) or general-regime withholdings
// (monthly period), one record per line, fields separated by "|" (exchange/LineaCarga.h).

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

// The error viewer's row of one log line: the line number (the text between "#" and the first
// ":") and the message (from that ":" up to the next one, its leading blank kept).
FilaGrid fila_log_carga(const QString& linea);
// The rows of every line of the log, in order; false when the log cannot be read.
bool lee_log_carga(const QString& ruta, QList<FilaGrid>& filas);
