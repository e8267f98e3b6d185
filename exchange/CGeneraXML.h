#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <optional>

// The electronic submission of a stored form of the working agent: form 107 or 108 of the
// annual period, or the annex of general-regime certificates of the monthly period. The
// preparation makes the output folders and names the final file; the writer produces
// FileXML.dta (the envelope, one line) and FiletoZip.tzi (the data block, one cell a line),
// has the data block packed into FileZip.cry and the final archive built.

// The form to submit, numbered as the submission state keeps it.
enum class FormularioEnvio : qint16 { Ninguno = 0, F107 = 1, F108 = 2, Anexo = 3 };

// What one preparation finds and the writer reads; each preparation overwrites what it sets.
struct EstadoEnvio {
    qint16 modo = 0;             // 1 annual, 2 monthly: which year file
    qint16 tipo_formulario = 0;  // a FormularioEnvio
    QString codigo_envio;        // "1078", "1088" or "1219"
    QString numero_formulario;   // the stored form's number, as text
    QString carpeta_envio;       // destination + NIT + "/" + period folder + "/"
    QString nombre_envio;        // base name of the final file
    qint16 mes_envio = 0;        // monthly: the month 1 to 12
    QStringList carpetas_creadas;  // the folders the preparation made, outermost first
};

// The one the program keeps from one generation to the next (held by the program's context).
EstadoEnvio& estado_envio();

// The texts the window shows for the agent and the period, handed to the writer as they are.
struct DatosEnvio {
    QString nit, nombre, direccion;
    QString del, al;  // annual: start and end date dd/mm/yyyy; monthly: month name and year
};

// Results of prepara_envio.
constexpr int kEnvioPreparado = 0;
constexpr int kEnvioSinDatos = 1;         // no stored form
constexpr int kEnvioDestinoInvalido = 2;  // the NIT or the period is no plain folder name: nothing made

// Makes the folders destino + NIT and destino + NIT + "/" + period folder (annual: the text
// `carpeta_anual`, "Enero-Diciembre" and the year; monthly: month name and year run together),
// each only when it is missing and only inside `destino` (which ends in "/"), then looks up the
// stored form of the working agent and fills `estado`. The folders it made stay only when the
// form is found (and then only while the submission written after succeeds); a year file that
// cannot be read throws ErrorBD, with the destination as it was.
int prepara_envio(FormularioEnvio forma, qint16 modo, const QString& destino, const DatosEnvio& datos,
                  const QString& carpeta_anual, EstadoEnvio& estado);

// The working agent's address as one line; empty when the agent has no row. A main file that
// cannot be read throws ErrorBD.
QString direccion_agente();
// The four-digit year of the end date of the working annual period.
QString anio_periodo();
// Name of the annual period folder: "Enero-Diciembre" and that year.
QString carpeta_periodo_anual();

// A stored value as a cell shows it: a number in plain form (1500, 1234.5), a text as stored,
// a null as the empty text.
QString texto_casilla(const QVariant& valor);
// A withholdee's name in the working agent's catalogue; empty when there is none.
QString nombre_proveedor_xml(const QString& nit);

// The envelope's pieces: the header (the form element's start up to the cells' start), the
// footer stamped with `momento`, and the whole line around the packed data block.
QString encabezado_xml(const EstadoEnvio& estado, const DatosEnvio& datos);
QString pie_xml(const QDateTime& momento);
QString envoltura_xml(const QString& encabezado, const QString& datos_empaquetados, const QString& pie);

// A text to be sent that the submission cannot carry as it is: where it stands, as the user is
// told ("El nombre (casilla 31) del empleado NIT 6K, Ana Ruiz,"), and what in it cannot go, each
// character once, in the order it first stands.
struct TextoNoEnviable {
    QString donde;
    QList<char32_t> fuera_del_juego;  // neither of ISO-8859-1 nor with an equivalent in it (TextoLatin1.h)
    QList<char32_t> de_control;
    QList<char32_t> de_marcado;  // < > & in a cell written as it is (and " in the form number)
    bool cierra_cdata = false;   // "]]>" in a text the file wraps in a CDATA section
};

// The data block: its lines, "<DATA>" first and "</DATA>" last, as stored (the writer puts them in
// the set), and every text in them that cannot be sent.
struct BloqueEnvio {
    QStringList lineas;
    QList<TextoNoEnviable> no_enviables;
};

// The data block read from the year file the state names; nothing when the stored master row is
// missing. A file that cannot be read throws ErrorBD.
std::optional<BloqueEnvio> lineas_datos_envio(const EstadoEnvio& estado);
// The envelope's texts (the form number, the agent's NIT, name and address) that cannot be sent.
QList<TextoNoEnviable> no_enviables_encabezado(const EstadoEnvio& estado, const DatosEnvio& datos);
// Why the submission stopped on such texts: each named with every character in it that cannot
// go, and why (the first ten texts; how many more there are).
QString texto_no_enviables(const QList<TextoNoEnviable>& textos);

// The box shown when the destination cannot take the files (also for a NIT that is no folder name).
void avisa_destino_invalido();
// The box shown when the stored form is missing.
void avisa_sin_datos_envio();

// Writes the submission of the prepared form; true when the data block was packed and the four
// files (FiletoZip.tzi, FileZip.cry, FileXML.dta and the final file) stand new in carpeta_envio.
// Otherwise it has shown why, naming the file that could not be written or the texts that
// cannot be sent (or thrown the ErrorBD of a file it could not read), none of the four files that
// were there has been touched, and the folders the preparation made are gone. `espera(true)` is called when the long part starts and
// `espera(false)` on every way out of it, before any box.
bool genera_archivo_envio(const DatosEnvio& datos, const EstadoEnvio& estado,
                          const std::function<void(bool)>& espera = {});
