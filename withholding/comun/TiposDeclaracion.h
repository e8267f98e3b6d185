#pragma once
#include <QDate>
#include <QString>
#include <QtGlobal>

// What the projection, the update and the final declaration share of their models and their
// computations.

// Colours as &H00BBGGRR (blue, green, red), the form the labels' colours are given in.
using ColorBGR = quint32;
constexpr ColorBGR kAzulEtiqueta = 0x00EA6D3E;  // the labels' normal blue: red 62, green 109, blue 234
constexpr ColorBGR kRojoClaro = 0x008080FF;     // light red: red 255, green 128, blue 128
constexpr int rojo_de(ColorBGR c) { return static_cast<int>(c & 0xFFu); }
constexpr int verde_de(ColorBGR c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int azul_de(ColorBGR c) { return static_cast<int>((c >> 16) & 0xFFu); }

inline QString caption_renta_imponible() { return QStringLiteral("Renta Imponible"); }
inline QString caption_perdida_fiscal() { return QStringLiteral("Pérdida Fiscal"); }
inline QString caption_impuesto_sujeto() { return QStringLiteral("Impuesto anual sujeto a retención"); }

// A label the computation recolours (box 40's also changes its caption).
struct EtiquetaDeclaracion {
    QString caption;
    ColorBGR fondo = kAzulEtiqueta;
};

// One former-employer row of the employee under the working agent, in the order the year file
// returns them: the period and withholding the computations count, and what the window shows.
struct FilaExpatrono {
    QDate desde;              // fechadesde
    QDate hasta;              // fechahasta
    double retencion = 0.0;   // tax that former employer withheld
    QString nit = QString();
    QString nombre = QString();
    double renta_neta = 0.0;

    bool operator==(const FilaExpatrono&) const = default;
};

// Why a computation was refused instead of producing an infinite or meaningless amount.
enum class MotivoRechazo { Ninguno, DiasCero, MesesCero, Desbordamiento, FechaInvalida };
