#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

// One printing window's report: the values it sets, kept between runs until the window sets
// them again, as a report control keeps its properties.
//
//   TrabajoReporte reporte;                  // one per printing window, a member
//   limpia_formulas(reporte, 15);            // where the window clears before it sets
//   reporte.plantilla("f1068.rpt");         // a file of <program folder>/Reportes/
//   reporte.formula(0, "CORRELATIVO = '" + numero + "'");
//   reporte.formula(6, "BASE12= " + base);   // numbers bare
//   reporte.titulo("Constancia de Retención de ISR e IPF");
//   reporte.ejecuta();
//
// Templates are HTML with mustache tags, laid out by Qt's rich-text engine. A formula entry is
// "NAME=value" and reaches the template as {{NAME}}: blanks around the name are dropped, a value
// between apostrophes is the text inside them (inner apostrophes kept as they are), any other
// value is taken trimmed. Rows a template lists (what it would read from the data files) are
// given by the caller, read through the program's own connections, as named lists iterated with
// {{#name}}...{{/name}}. No password ever goes into a job.
class TrabajoReporte {
public:
    // The switches of the preview window: which of its commands it offers (all, to begin with).
    enum class Interruptor { Exportar = 119, Imprimir = 120, ConfigurarPagina = 125 };

    // Template: a file name inside the Reportes folder beside the program.
    void plantilla(const QString& archivo);
    const QString& ruta_plantilla() const { return plantilla_; }

    // Formula entry `indice`, the whole text ("NAME= 'value'"); an empty text clears it.
    void formula(int indice, const QString& texto);
    QString formula(int indice) const { return formulas_.value(indice); }
    const QMap<int, QString>& formulas() const { return formulas_; }

    // The second indexed text list (entries 0 to 10); templates may show it as {{texto0}}...
    void texto(int indice, const QString& valor);
    QString texto(int indice) const { return textos_.value(indice); }

    // Data files the report stands on (0 the year file, 1 the main file): a run refuses to start
    // when one of them is missing. Their rows come through filas().
    void archivo_datos(int indice, const QString& ruta);
    const QMap<int, QString>& archivos_datos() const { return archivos_; }

    // Rows a template lists under `nombre`; each row maps column names to values.
    void filas(const QString& nombre, const QList<QVariantMap>& filas);
    const QMap<QString, QList<QVariantMap>>& listas() const { return listas_; }

    void titulo(const QString& titulo) { titulo_ = titulo; }
    const QString& titulo() const { return titulo_; }

    void interruptor(Interruptor cual, bool activo) { interruptores_[static_cast<int>(cual)] = activo; }
    bool interruptor(Interruptor cual) const { return interruptores_.value(static_cast<int>(cual), true); }

    // The name/value pairs of the formula entries set, in index order (a later index wins a name).
    QMap<QString, QString> valores() const;

    // Runs the report: a missing template or data file, or a template that cannot be read, is
    // told in a box (exclamation, "Corvalin") and nothing else happens; otherwise the template
    // is filled and shown. True when shown.
    bool ejecuta() const;

    // The template filled with the job's values; on failure, empty, with `error` set to the
    // message a run shows.
    QString html(QString* error = nullptr) const;

private:
    QString plantilla_;
    QMap<int, QString> formulas_;
    QMap<int, QString> textos_;
    QMap<int, QString> archivos_;
    QMap<QString, QList<QVariantMap>> listas_;
    QString titulo_;
    QMap<int, bool> interruptores_;
};

// Sets formula entries 0 to n to the empty text, then entries 0 to 10 of the second text list.
void limpia_formulas(TrabajoReporte& reporte, int n);

// A formula entry split into its name and value; false when the text holds no "=" or no name.
bool analiza_formula(const QString& texto, QString& nombre, QString& valor);
