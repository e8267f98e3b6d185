/*
 * Builds and runs report jobs. The setters keep indexed formula, text and data-file entries, and
 * an empty text removes an entry. html() checks the template and the data files, then renders the
 * mustache template with the formula values, the texto<N> entries and the row lists. ejecuta()
 * shows either the error in a message box or the page through ctx().reportes. analiza_formula
 * splits the "NAME=value" entries that valores() turns into template fields.
 */
#include "platform/TrabajoReporte.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "platform/FallaSinMostrar.h"
#include "platform/Mensajes.h"
#include "platform/Reportes.h"
#include "platform/Rutas.h"
#include <QFile>
#include <kainjow/mustache.hpp>

namespace {

namespace mus = kainjow::mustache;

std::string utf8(const QString& texto) { return texto.toUtf8().toStdString(); }

// Each row becomes a mustache object whose fields hold each column's value as text; a row with no
// columns still adds an empty object.
mus::data lista_de(const QList<QVariantMap>& filas)
{
    mus::data lista{mus::data::type::list};
    for (const QVariantMap& fila : filas) {
        mus::data objeto;
        for (auto it = fila.cbegin(); it != fila.cend(); ++it)
            objeto.set(utf8(it.key()), utf8(it.value().toString()));
        lista.push_back(objeto);
    }
    return lista;
}

} // namespace

void TrabajoReporte::plantilla(const QString& archivo)
{
    // Stored without checks; html() later checks its last segment and that the file exists.
    plantilla_ = ctx().rutas->carpeta_programa() + QStringLiteral("/Reportes/") + archivo;
}

void TrabajoReporte::formula(int indice, const QString& texto)
{
    // Removing an entry instead of storing empty text keeps cleared entries out of formulas() and
    // valores().
    if (texto.isEmpty())
        formulas_.remove(indice);
    else
        formulas_[indice] = texto;
}

void TrabajoReporte::texto(int indice, const QString& valor)
{
    if (valor.isEmpty())
        textos_.remove(indice);
    else
        textos_[indice] = valor;
}

void TrabajoReporte::archivo_datos(int indice, const QString& ruta)
{
    if (ruta.isEmpty())
        archivos_.remove(indice);
    else
        archivos_[indice] = ruta;
}

// Replaces any list already set under the same name.
void TrabajoReporte::filas(const QString& nombre, const QList<QVariantMap>& filas) { listas_[nombre] = filas; }

QMap<QString, QString> TrabajoReporte::valores() const
{
    QMap<QString, QString> resultado;
    // QMap goes by ascending index: with entry 3 "A=1" and entry 7 "A=2", A ends as 2. Entries
    // that do not parse are skipped.
    for (const QString& entrada : formulas_) {
        QString nombre, valor;
        if (analiza_formula(entrada, nombre, valor))
            resultado[nombre] = valor;
    }
    return resultado;
}

QString TrabajoReporte::html(QString* error) const
{
    auto falla = [error](const QString& texto) {
        if (error)
            *error = texto;
        return QString();
    };
    // Only a plain file name inside Reportes/ is a template.
    const QString nombre = plantilla_.section(QLatin1Char('/'), -1);
    if (nombre.isEmpty() || nombre == QLatin1String("..") || nombre == QLatin1String(".")
        || !QFile::exists(plantilla_))
        return falla(QStringLiteral("No se encuentra la plantilla del reporte:\n") + plantilla_);
    // An empty result from busca_archivo_sin_mayusculas counts as a missing file.
    for (const QString& ruta : archivos_)
        if (busca_archivo_sin_mayusculas(ruta).isEmpty())
            return falla(QStringLiteral("No se encuentra el archivo de datos del reporte:\n") + ruta);

    QFile archivo(plantilla_);
    if (!archivo.open(QIODevice::ReadOnly))
        return falla(QStringLiteral("No se pudo leer la plantilla del reporte:\n") + plantilla_);
    mus::mustache plantilla{archivo.readAll().toStdString()};
    if (!plantilla.is_valid())
        return falla(QStringLiteral("La plantilla del reporte no es válida:\n") + plantilla_ + QLatin1Char('\n')
                     + QString::fromStdString(plantilla.error_message()));

    mus::data datos;
    const QMap<QString, QString> campos = valores();
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        datos.set(utf8(it.key()), utf8(it.value()));
    for (auto it = textos_.cbegin(); it != textos_.cend(); ++it)
        datos.set("texto" + std::to_string(it.key()), utf8(it.value()));
    for (auto it = listas_.cbegin(); it != listas_.cend(); ++it)
        datos.set(utf8(it.key()), lista_de(it.value()));
    const std::string salida = plantilla.render(datos);
    // Rendering can also report errors, so validity is checked again after render.
    if (!plantilla.is_valid())
        return falla(QStringLiteral("La plantilla del reporte no es válida:\n") + plantilla_ + QLatin1Char('\n')
                     + QString::fromStdString(plantilla.error_message()));
    return QString::fromStdString(salida);
}

bool TrabajoReporte::ejecuta() const
{
    adelanta_falla_debida();  // before the report or its box, not over it
    QString error;
    const QString pagina = html(&error);
    // A successful render may be empty, so the error text, not the page, marks a failure.
    if (!error.isEmpty()) {
        ctx().mensajes->muestra(error, titulo_corvalin(), Icono::Exclamacion, Botones::Aceptar);
        return false;
    }
    ctx().reportes->muestra(*this, pagina);
    return true;
}

void limpia_formulas(TrabajoReporte& reporte, int n)
{
    // The bounds are inclusive: n = 15 clears formula entries 0 to 15, sixteen in all.
    for (int i = 0; i <= n; ++i)
        reporte.formula(i, QString());
    for (int i = 0; i <= 10; ++i)
        reporte.texto(i, QString());
}

bool analiza_formula(const QString& texto, QString& nombre, QString& valor)
{
    // Only the first "=" splits, so "A=B=C" gives name A and value "B=C".
    const int igual = texto.indexOf(QLatin1Char('='));
    if (igual < 0)
        return false;
    nombre = texto.left(igual).trimmed();
    if (nombre.isEmpty())
        return false;
    const QString resto = texto.mid(igual + 1).trimmed();
    // "'12'" has abre 0 and cierra 3, giving 12. "'it's'" loses only its outer apostrophes. A
    // value not starting with an apostrophe is kept whole.
    const int abre = resto.indexOf(QLatin1Char('\''));
    const int cierra = resto.lastIndexOf(QLatin1Char('\''));
    if (abre == 0 && cierra > abre)
        valor = resto.mid(1, cierra - 1);
    else if (abre == 0)
        valor = resto.mid(1);  // an apostrophe never closed: what follows it
    else
        valor = resto;
    return true;
}
