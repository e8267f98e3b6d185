#include "exchange/CGeneraXML.h"
#include "bd/tablas/FilaProveedor.h"
#include "platform/ArchivoEntero.h"
#include "platform/Contexto.h"
#include "platform/Empaquetado.h"
#include "platform/ErrorBD.h"
#include "platform/Formularios.h"
#include "platform/Mensajes.h"
#include "platform/ReemplazoJuntos.h"
#include "platform/Reloj.h"
#include "platform/RestosDeTrabajo.h"
#include "shell/AccesoDatos.h"
#include "shell/Avisos.h"
#include "shell/Busquedas.h"
#include "shell/Fechas.h"
#include "shell/Numeros.h"
#include "shell/Periodos.h"
#include "shell/TextoLatin1.h"
#include <QDir>
#include <QFileInfo>
#include <array>
#include <tuple>

namespace {

const QString kArchivoXml = QStringLiteral("FileXML.dta");
const QString kArchivoDatos = QStringLiteral("FiletoZip.tzi");

// The fixed data of each form; table names come from here only.
struct Forma {
    FormularioEnvio tipo;
    const char* tabla;
    const char* codigo;
    const char* version;
    const char* codigo_envio;
};
constexpr std::array<Forma, 3> kFormas = {{
    {FormularioEnvio::F107, "DECLARACION_ANUAL", "107", "8", "1078"},
    {FormularioEnvio::F108, "CONCILIACION_ANUAL", "108", "8", "1088"},
    {FormularioEnvio::Anexo, "MAESTRO_ANEXO", "121", "9", "1219"},
}};

const Forma* forma_de(qint16 tipo)
{
    for (const Forma& f : kFormas)
        if (static_cast<qint16>(f.tipo) == tipo)
            return &f;
    return nullptr;
}

// One name of a folder directly inside another: no separator, not "." or "..", not empty.
bool nombre_de_carpeta(const QString& nombre)
{
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..") &&
           !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) && !nombre.contains(QChar(0));
}

// Makes `padre` + `nombre` when missing, noting it in `creadas`; false when it then is not a
// folder inside `raiz` (a link leading elsewhere, say). A folder that cannot be made is left to
// the writer.
bool crea_dentro(const QString& raiz, const QString& padre, const QString& nombre, QStringList& creadas)
{
    const QString ruta = padre + nombre;
    if (!QFileInfo::exists(ruta) && QDir().mkdir(ruta))
        creadas << ruta;
    if (!QFileInfo::exists(ruta))
        return true;
    const QString base = QFileInfo(raiz).canonicalFilePath();
    const QString hecha = QFileInfo(ruta).canonicalFilePath();
    return !base.isEmpty() && hecha.startsWith(base == QLatin1String("/") ? base : base + QLatin1Char('/'));
}

// Takes back the folders a submission made (the deepest first, each only while it is still
// empty), unless the submission ends with its files in place: a submission that fails leaves the
// destination as it found it. A folder that was already there is never in the list.
class CarpetasNuevas {
public:
    explicit CarpetasNuevas(const QStringList& creadas) : creadas_(creadas) {}
    ~CarpetasNuevas() { quita(); }
    CarpetasNuevas(const CarpetasNuevas&) = delete;
    CarpetasNuevas& operator=(const CarpetasNuevas&) = delete;

    void conserva() { creadas_.clear(); }
    void quita()
    {
        for (auto i = creadas_.crbegin(); i != creadas_.crend(); ++i)
            QDir().rmdir(*i);
        creadas_.clear();
    }

private:
    QStringList creadas_;
};

// The stored form's number for the agent (and month), from the year file; nothing when there is
// none. A year file that cannot be read throws ErrorBD.
std::optional<QString> numero_guardado(const Forma& forma, qint16 modo, qint16 mes)
{
    const QString& nit = ctx().estado.nit_agente_actual;
    const QString tabla = QString::fromLatin1(forma.tabla);
    auto cn = abre_conexion_anio(modo == 1 ? anio_periodo_anual() : anio_periodo_mensual());
    const Sentencia consulta =
        modo == 1 ? Sentencia(QStringLiteral("SELECT NO_FORMULARIO FROM %1 WHERE nit_agente = ? ORDER BY rowid").arg(tabla), {nit})
                  : Sentencia(QStringLiteral("SELECT NO_FORMULARIO FROM %1 WHERE nit_agente = ? AND mes = ? ORDER BY rowid").arg(tabla),
                              {nit, mes});
    const Recordset rs = abre_consulta(consulta, *cn);
    if (rs.eof())
        return std::nullopt;
    return texto_casilla(rs.campo("NO_FORMULARIO"));
}

QString elemento(const char* nombre, const QString& contenido)
{
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nombre), contenido);
}

QString cdata(const QString& texto) { return QStringLiteral("<![CDATA[") + texto + QStringLiteral("]]>"); }

QString casilla(const QString& id, const QString& valor) { return QStringLiteral("<CASILLA ID=\"%1\">%2</CASILLA>").arg(id, valor); }

QString aaaammdd(const QDate& fecha) { return fecha.isValid() ? fecha.toString(QStringLiteral("yyyyMMdd")) : QString(); }

// The form number bound as the number it is stored as.
QVariant numero_para_bd(const QString& numero)
{
    bool ok = false;
    const double n = numero.toDouble(&ok);
    return ok ? QVariant(n) : QVariant(numero);
}

// The stored columns each data block writes in turn, after the leading ones written apart.
constexpr const char* kMes107[] = {"NUMERO_FORM105", "COL_A", "COL_B", "COL_C", "COL_D", "COL_E", "COL_F"};
constexpr const char* kEmpleado108[] = {"RENTA_NETA",   "RENTA_IMP", "IMPUESTO_DET", "CREDITO_IVA", "IMPUESTO_SUJ",
                                        "POR_PATRONO",  "POR_OTROS", "RETENIDO_PER", "NO_RETENIDO", "RETENIDO_EXCESO"};
constexpr const char* kCertificadoAnexo[] = {"ACTIVIDAD", "CONCEPTO", "TARIFA", "BASE"};
// The totals of form 107, which keep their cell numbers 90 to 106 whatever the months hold.
constexpr const char* kTotales107[] = {
    "total_a", "total_b", "total_c", "total_d", "total_e",
    "total_f", "impuesto_retencion", "retencion_del_periodo", "retenciones_practicadas", "retenido_no_concluyeron",
    "retenido_empleados", "devoluciones", "no_retenido", "suma_impuesto_sujeto", "no_declaracion",
    "multa", "total_pagar"
};

template <size_t N>
QString lista(const char* const (&columnas)[N])
{
    QStringList nombres;
    for (const char* c : columnas)
        nombres << QLatin1String(c);
    return nombres.join(QStringLiteral(", "));
}

// The rows one data block is made of, read on the year file.
struct FilasEnvio {
    Recordset maestro, detalle;
};

std::optional<FilasEnvio> lee_filas(const EstadoEnvio& e)
{
    const QString& nit = ctx().estado.nit_agente_actual;
    const QVariant numero = numero_para_bd(e.numero_formulario);
    auto cn = abre_conexion_anio(e.modo == 1 ? anio_periodo_anual() : e.modo == 2 ? anio_periodo_mensual() : QString());
    FilasEnvio f;
    switch (static_cast<FormularioEnvio>(e.tipo_formulario)) {
    case FormularioEnvio::F107:
        f.maestro = abre_consulta(
            {QStringLiteral("SELECT %1 FROM DECLARACION_ANUAL WHERE NIT_AGENTE = ? ORDER BY rowid").arg(lista(kTotales107)), {nit}}, *cn);
        // The month cells follow the calendar, whatever order the months were stored in.
        f.detalle = abre_consulta({QStringLiteral("SELECT %1 FROM DETALLE_DECLARACION_ANUAL WHERE NIT_AGENTE = ? AND NO_FORMULARIO = ? "
                                                  "ORDER BY ")
                                           .arg(lista(kMes107))
                                       + numero_mes_sql(QStringLiteral("MES")) + QStringLiteral(", rowid"),
                                   QVariantList{nit, numero} + nombres_mes_sql()},
                                  *cn);
        break;
    case FormularioEnvio::F108:
        f.maestro = abre_consulta(
            {QStringLiteral("SELECT NO_FORMULARIO FROM CONCILIACION_ANUAL WHERE NIT_AGENTE = ? ORDER BY rowid"), {nit}}, *cn);
        f.detalle = abre_consulta(
            {QStringLiteral("SELECT NIT_SUJETO, %1 FROM DETALLE_CONCILIACION_ANUAL WHERE NIT_AGENTE = ? AND CORRELATIVO = ? "
                            "ORDER BY rowid")
                 .arg(lista(kEmpleado108)),
             {nit, numero}},
            *cn);
        break;
    case FormularioEnvio::Anexo:
        f.maestro = abre_consulta(
            {QStringLiteral("SELECT TOTAL_BASE, TOTAL_IMPUESTO FROM MAESTRO_ANEXO WHERE NIT_AGENTE = ? AND MES = ? ORDER BY rowid"),
             {nit, e.mes_envio}},
            *cn);
        f.detalle = abre_consulta({QStringLiteral("SELECT CORRELATIVO, NIT_PROVEEDOR, %1 FROM DETALLE_ANEXO "
                                                  "WHERE NIT_AGENTE = ? AND NO_FORMULARIO = ? ORDER BY rowid")
                                       .arg(lista(kCertificadoAnexo)),
                                   {nit, numero}},
                                  *cn);
        break;
    case FormularioEnvio::Ninguno:
        return std::nullopt;
    }
    if (f.maestro.eof())
        return std::nullopt;
    return f;
}

// Runs `espera(true)` now and `espera(false)` on every way out of the scope.
class Espera {
public:
    explicit Espera(const std::function<void(bool)>& espera) : espera_(espera)
    {
        if (espera_)
            espera_(true);
    }
    ~Espera()
    {
        if (espera_)
            espera_(false);
    }
    Espera(const Espera&) = delete;
    Espera& operator=(const Espera&) = delete;

private:
    const std::function<void(bool)>& espera_;
};

// The text as a message box can show it: a control, which would break the line or show nothing,
// as a blank (the message names it by its number).
QString a_la_vista(QString texto)
{
    for (QChar& c : texto)
        if (es_control(c.unicode()))
            c = QLatin1Char(' ');
    return texto;
}

// " del empleado NIT 6K, Ana Ruiz," as a message names the owner of a row; without the name when
// it has none.
QString titular_fila(const char* quien, const QString& nit, const QString& nombre)
{
    const QString base = QStringLiteral(" del %1 NIT %2").arg(QLatin1String(quien), a_la_vista(nit));
    return nombre.isEmpty() ? base : base + QStringLiteral(", ") + a_la_vista(nombre) + QLatin1Char(',');
}

// How the file carries a text: as it is (a cell or an element), in a CDATA section, or as the
// value of an attribute between double quotes; none is escaped, so each refuses what would end it.
enum class Escritura { TalCual, Cdata, Atributo };

// What in `texto`, written as `como`, cannot be sent; nothing when all of it can.
std::optional<TextoNoEnviable> revisa(const QString& texto, Escritura como, const QString& donde)
{
    TextoNoEnviable t{donde, {}, {}, {}, false};
    for (const char32_t c : no_escribibles_latin1(texto))
        (es_control(c) ? t.de_control : t.fuera_del_juego) << c;
    if (como == Escritura::Cdata)
        t.cierra_cdata = texto.contains(QStringLiteral("]]>"));
    else
        for (const QChar c : texto)
            if ((c == u'<' || c == u'>' || c == u'&' || (c == u'"' && como == Escritura::Atributo)) && !t.de_marcado.contains(c.unicode()))
                t.de_marcado << c.unicode();
    if (t.fuera_del_juego.isEmpty() && t.de_control.isEmpty() && t.de_marcado.isEmpty() && !t.cierra_cdata)
        return std::nullopt;
    return t;
}

// "el carácter «<» (U+003C), que no puede enviarse: " + por_que; the plural for several.
QString causa(const QList<char32_t>& caracteres, const char* por_que_uno, const char* por_que_varios)
{
    return nombra_caracteres(caracteres) + (caracteres.size() == 1 ? QStringLiteral(", que no puede enviarse: ") + QString::fromUtf8(por_que_uno)
                                                                   : QStringLiteral(", que no pueden enviarse: ") + QString::fromUtf8(por_que_varios));
}

// Everything in one text that cannot go, and why.
QString causas(const TextoNoEnviable& t)
{
    QStringList c;
    if (!t.fuera_del_juego.isEmpty())
        c << causa(t.fuera_del_juego, "no es de ISO-8859-1, el juego de caracteres del envío, ni tiene equivalente en él",
                   "no son de ISO-8859-1, el juego de caracteres del envío, ni tienen equivalente en él");
    if (!t.de_control.isEmpty())
        c << causa(t.de_control, "el archivo del envío no lleva caracteres de control", "el archivo del envío no lleva caracteres de control");
    if (!t.de_marcado.isEmpty())
        c << causa(t.de_marcado, "ese dato va sin cambios al archivo, y el receptor no podría leerlo",
                   "ese dato va sin cambios al archivo, y el receptor no podría leerlo");
    if (t.cierra_cdata)
        c << QStringLiteral("el texto «]]>», que no puede enviarse: cerraría antes de tiempo ese dato en el archivo, y el receptor no podría leerlo");
    const QString ultima = c.takeLast();
    return c.isEmpty() ? ultima : c.join(QStringLiteral("; ")) + QStringLiteral("; y ") + ultima;
}

// The texts a message names one by one; more are counted.
constexpr qsizetype kNoEnviablesNombrados = 10;

QString o_bien(const QString& razon, const char* si_no_dice)
{
    return razon.isEmpty() ? QString::fromUtf8(si_no_dice) : razon;
}

// Makes the four files of the submission in the folder `preparacion` and then puts them in place
// of those of the period folder as one set. The failure, naming the file of the period folder that
// could not be written (or the folder, when the set's journal could not be), or the empty text.
QString escribe_envio(const QString& preparacion, const QString& encabezado, const QStringList& lineas, const EstadoEnvio& e)
{
    const QString& carpeta = e.carpeta_envio;
    const QString empaquetado_nombre = nombre_archivo_empaquetado();
    const QString zip = e.nombre_envio + QStringLiteral(".zip");
    Formularios& formularios = *ctx().formularios;
    QString razon;
    if (!escribe_lineas_latin1(preparacion + kArchivoDatos, lineas, &razon))
        return texto_falla_escritura(carpeta + kArchivoDatos, razon);
    const QString empaquetado = formularios.EmpaquetaDatos(preparacion, kArchivoDatos, empaquetado_nombre);
    if (empaquetado.isEmpty())
        return texto_falla_escritura(carpeta + empaquetado_nombre, o_bien(formularios.razon_falla(), "no se pudieron empaquetar los datos"));
    const QString envoltura = envoltura_xml(encabezado, empaquetado, pie_xml(ctx().reloj->ahora()));
    if (!escribe_lineas_latin1(preparacion + kArchivoXml, {envoltura}, &razon))
        return texto_falla_escritura(carpeta + kArchivoXml, razon);
    if (!formularios.GeneraArchivo(preparacion, kArchivoXml, e.nombre_envio) || !QFileInfo(preparacion + zip).isFile())
        return texto_falla_escritura(carpeta + zip, o_bien(formularios.razon_falla(), "no se pudo armar el archivo final"));
    QString fallido;
    if (!reemplaza_juntos(preparacion, carpeta, {kArchivoDatos, empaquetado_nombre, kArchivoXml, zip}, &fallido, &razon))
        return texto_falla_escritura(fallido, razon);
    return QString();
}

} // namespace

EstadoEnvio& estado_envio() { return ctx().estados.de<EstadoEnvio>(); }

QString texto_casilla(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return texto_simple(valor.toDouble());
    default:
        return valor.toString();
    }
}

int prepara_envio(FormularioEnvio forma, qint16 modo, const QString& destino, const DatosEnvio& datos,
                  const QString& carpeta_anual, EstadoEnvio& estado)
{
    const Forma* f = forma_de(static_cast<qint16>(forma));
    if (!f || (modo != 1 && modo != 2))
        return kEnvioSinDatos;
    const QString d = destino.trimmed();
    const QString n = datos.nit.trimmed();
    const QString mes = datos.del.trimmed();
    const QString anio = datos.al.trimmed();
    const QString periodo = modo == 1 ? carpeta_anual.trimmed() : mes + anio;
    if (!nombre_de_carpeta(n) || !nombre_de_carpeta(periodo))
        return kEnvioDestinoInvalido;
    estado.modo = modo;
    estado.tipo_formulario = static_cast<qint16>(f->tipo);
    estado.codigo_envio = QString::fromLatin1(f->codigo_envio);
    estado.carpetas_creadas.clear();
    QStringList creadas;
    const bool dentro = crea_dentro(d, d, n, creadas) && crea_dentro(d, d + n + QLatin1Char('/'), periodo, creadas);
    CarpetasNuevas nuevas(creadas);  // gone again unless the form is found
    if (!dentro)
        return kEnvioDestinoInvalido;
    estado.carpeta_envio = d + n + QLatin1Char('/') + periodo + QLatin1Char('/');
    if (modo == 2)
        estado.mes_envio = static_cast<qint16>(numero_mes(datos.del));
    const std::optional<QString> numero = numero_guardado(*f, modo, estado.mes_envio);
    if (!numero)
        return kEnvioSinDatos;
    estado.numero_formulario = *numero;
    const QString inicio = QStringLiteral("DQX-") + n + QLatin1Char('-') + estado.codigo_envio + QLatin1Char('-');
    estado.nombre_envio = modo == 1 ? inicio + periodo + QLatin1Char('-') + *numero
                                    : inicio + mes + QLatin1Char('-') + anio + QLatin1Char('-') + *numero;
    estado.carpetas_creadas = creadas;
    nuevas.conserva();
    return kEnvioPreparado;
}

QString direccion_agente()
{
    auto cn = abre_conexion();
    const Recordset rs = abre_consulta(
        {QStringLiteral("SELECT calle_agente, casa_agente, apto_agente, zona_agente, colonia_agente FROM agente_retenedor "
                        "WHERE nit_agente = ? ORDER BY rowid"),
         {ctx().estado.nit_agente_actual}},
        *cn);
    if (rs.eof())
        return QString();
    const QString apto = rs.campo("apto_agente").isNull() ? QString() : QStringLiteral(" Apto. ") + texto_casilla(rs.campo("apto_agente"));
    return texto_casilla(rs.campo("calle_agente")) + QLatin1Char(' ') + texto_casilla(rs.campo("casa_agente")) + apto +
           QStringLiteral(" Zona ") + texto_casilla(rs.campo("zona_agente")) + QStringLiteral(" Colonia ") +
           texto_casilla(rs.campo("colonia_agente"));
}

QString anio_periodo() { return fin_de_periodo(ctx().estado.periodo_actual).mid(6); }

QString carpeta_periodo_anual() { return QStringLiteral("Enero-Diciembre") + anio_periodo(); }

QString nombre_proveedor_xml(const QString& nit)
{
    auto cn = abre_conexion();
    const std::optional<FilaProveedor> p =
        kTablaProveedor.primera(*cn, "nit_proveedor = ? AND nit_agente = ?", {nit, ctx().estado.nit_agente_actual});
    return p ? texto_casilla(p->nombre_proveedor) : QString();
}

QString encabezado_xml(const EstadoEnvio& estado, const DatosEnvio& datos)
{
    const Forma* f = forma_de(estado.tipo_formulario);
    QDate desde, hasta;
    if (estado.tipo_formulario == static_cast<qint16>(FormularioEnvio::Anexo)) {
        desde = QDate(datos.al.trimmed().toInt(), numero_mes(datos.del), 1);
        hasta = desde.addMonths(1).addDays(-1);
    } else {
        desde = fecha_de_texto(datos.del);
        hasta = fecha_de_texto(datos.al);
    }
    return QStringLiteral("<FORMULARIO NUMERO=\"%1\">").arg(estado.numero_formulario) + elemento("SOURCE", QStringLiteral("VOVEVODUV")) +
           elemento("VERSION", QStringLiteral("1.0")) + elemento("CODIGO_FORMULARIO", f ? QString::fromLatin1(f->codigo) : QString()) +
           elemento("NUMERO_VERSION", f ? QString::fromLatin1(f->version) : QString()) + elemento("NIT", datos.nit.trimmed()) +
           elemento("PERIODO_DESDE", aaaammdd(desde)) + elemento("PERIODO_HASTA", aaaammdd(hasta)) + elemento("ANEXOS", QStringLiteral("0")) +
           elemento("NOMBRE", cdata(datos.nombre.trimmed())) + elemento("DIRECCION", cdata(datos.direccion.trimmed())) +
           elemento("CONTADOR", QString()) + QStringLiteral("<CASILLAS>");
}

QString pie_xml(const QDateTime& momento)
{
    return casilla(QStringLiteral("FECPRE"), momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))) +
           casilla(QStringLiteral("LUGPRE"), QStringLiteral("----------")) + QStringLiteral("</CASILLAS>") +
           elemento("MONTO", QStringLiteral("0.00")) + QStringLiteral("</FORMULARIO>");
}

QString envoltura_xml(const QString& encabezado, const QString& datos_empaquetados, const QString& pie)
{
    return QStringLiteral("<?xml version='1.0' encoding='ISO-8859-1'?>") + encabezado + casilla(QStringLiteral("DATOS"), datos_empaquetados) +
           pie;
}

std::optional<BloqueEnvio> lineas_datos_envio(const EstadoEnvio& estado)
{
    std::optional<FilasEnvio> filas = lee_filas(estado);
    if (!filas)
        return std::nullopt;
    BloqueEnvio bloque{{QStringLiteral("<DATA>")}, {}};
    int id = 6;
    QString titular;  // whose row the cells are, as the user is told
    // The cells run on from row to row, so the one a name fills is told by what it holds too.
    auto agrega = [&](const QString& valor, const char* dato = nullptr, Escritura como = Escritura::TalCual) {
        const QString donde = dato ? QStringLiteral("%1 (casilla %2)").arg(QLatin1String(dato)).arg(id) : QStringLiteral("La casilla %1").arg(id);
        if (std::optional<TextoNoEnviable> t = revisa(valor, como, donde + titular))
            bloque.no_enviables << *t;
        bloque.lineas << casilla(QString::number(id++), como == Escritura::Cdata ? cdata(valor) : valor);
    };
    const auto tipo = static_cast<FormularioEnvio>(estado.tipo_formulario);
    for (Recordset& d = filas->detalle; !d.eof(); d.siguiente()) {
        switch (tipo) {
        case FormularioEnvio::F107:
            titular = QStringLiteral(" del formulario 107");
            for (const char* c : kMes107)
                agrega(texto_casilla(d.campo(c)));
            break;
        case FormularioEnvio::F108: {
            const QString nit = texto_casilla(d.campo("NIT_SUJETO"));
            const QString nombre = busca_nombre_sujeto(nit);
            titular = titular_fila("empleado", nit, nombre);
            agrega(nit);
            agrega(nombre, "El nombre", Escritura::Cdata);
            for (const char* c : kEmpleado108)
                agrega(texto_casilla(d.campo(c)));
            break;
        }
        case FormularioEnvio::Anexo: {
            const QString nit = texto_casilla(d.campo("NIT_PROVEEDOR"));
            const QString nombre = nombre_proveedor_xml(nit);
            titular = titular_fila("proveedor", nit, nombre);
            agrega(texto_casilla(d.campo("CORRELATIVO")));
            agrega(nit);
            agrega(nombre, "El nombre");
            for (const char* c : kCertificadoAnexo)
                agrega(texto_casilla(d.campo(c)));
            break;
        }
        case FormularioEnvio::Ninguno:
            break;
        }
    }
    if (tipo == FormularioEnvio::F107) {
        id = 90;
        titular = QStringLiteral(" del formulario 107");
        for (const char* c : kTotales107)
            agrega(texto_casilla(filas->maestro.campo(c)));
    }
    bloque.lineas << QStringLiteral("</DATA>");
    return bloque;
}

QList<TextoNoEnviable> no_enviables_encabezado(const EstadoEnvio& estado, const DatosEnvio& datos)
{
    const QString agente = titular_fila("agente", datos.nit.trimmed(), datos.nombre.trimmed());
    const std::tuple<QString, QString, Escritura> textos[] = {
        {QStringLiteral("El número del formulario ") + a_la_vista(estado.numero_formulario), estado.numero_formulario, Escritura::Atributo},
        {QStringLiteral("El NIT") + agente, datos.nit.trimmed(), Escritura::TalCual},
        {QStringLiteral("El nombre") + agente, datos.nombre.trimmed(), Escritura::Cdata},
        {QStringLiteral("La dirección") + agente, datos.direccion.trimmed(), Escritura::Cdata}};
    QList<TextoNoEnviable> no_enviables;
    for (const auto& [donde, texto, como] : textos)
        if (std::optional<TextoNoEnviable> t = revisa(texto, como, donde))
            no_enviables << *t;
    return no_enviables;
}

QString texto_no_enviables(const QList<TextoNoEnviable>& textos)
{
    QStringList parrafos;
    for (const TextoNoEnviable& t : textos.mid(0, kNoEnviablesNombrados))
        parrafos << t.donde + QStringLiteral(" contiene ") + causas(t) + QLatin1Char('.');
    if (textos.size() > kNoEnviablesNombrados)
        parrafos << QStringLiteral("Otros %1 datos tienen caracteres que no pueden enviarse.").arg(textos.size() - kNoEnviablesNombrados);
    return textos.size() == 1 ? parrafos.first() + QStringLiteral(" Corrija ese dato y genere el archivo de nuevo.")
                              : parrafos.join(QLatin1Char('\n')) + QStringLiteral("\nCorrija esos datos y genere el archivo de nuevo.");
}

void avisa_destino_invalido()
{
    avisa(QStringLiteral("Imposible crear el archivo, destino inválido"), Icono::Critico, titulo_aplicacion());
}

void avisa_sin_datos_envio() { avisa(QStringLiteral("No hay datos para generar el archivo de declaración"), Icono::Informacion); }

bool genera_archivo_envio(const DatosEnvio& datos, const EstadoEnvio& estado, const std::function<void(bool)>& espera)
{
    const QString& carpeta = estado.carpeta_envio;
    // The folders the preparation made stay only under a submission whose files are in place;
    // on every other way out, an error included, they are gone before any box shows.
    CarpetasNuevas nuevas(estado.carpetas_creadas);
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir()) {
        nuevas.quita();
        avisa_destino_invalido();
        return false;
    }
    const QString encabezado = encabezado_xml(estado, datos);
    QList<TextoNoEnviable> no_enviables = no_enviables_encabezado(estado, datos);
    std::optional<BloqueEnvio> bloque;
    QString falla;
    bool ocupada = false;
    {
        // The new files are made in a hidden folder of their own inside the period folder and put
        // in place as a set: until then, and whenever anything fails, the previous ones stay as
        // they were. A set a killed run left half replaced is made whole first. The folder is
        // gone before any box shows.
        limpia_restos_de_trabajo(carpeta);
        CarpetaDeTrabajo preparacion(QDir::cleanPath(carpeta), QStringLiteral("envio"));
        ocupada = !preparacion.valida() || QFileInfo(carpeta + kArchivoXml).isDir();
        if (!ocupada) {
            Espera e(espera);
            bloque = lineas_datos_envio(estado);
            // A text that cannot be sent stops the submission before any file is made: a file the
            // receiver cannot read is never reported as generated.
            if (bloque) {
                no_enviables += bloque->no_enviables;
                falla = !no_enviables.isEmpty() ? texto_no_enviables(no_enviables)
                                                : escribe_envio(preparacion.ruta() + QLatin1Char('/'), encabezado, bloque->lineas, estado);
            }
        }
    }
    if (ocupada || !bloque || !falla.isEmpty())
        nuevas.quita();
    else
        nuevas.conserva();
    if (ocupada) {
        // The folder is there, so it or the envelope is held or protected.
        avisa(QStringLiteral("Por favor cierre el archivo para poder reescribirlo"), Icono::Critico, titulo_aplicacion());
        return false;
    }
    if (!bloque) {
        avisa_sin_datos_envio();
        return false;
    }
    if (!falla.isEmpty()) {
        avisa(QStringLiteral("No se pudo generar el archivo para envío electrónico en ") + carpeta + QLatin1Char('\n') + falla +
                  QStringLiteral("\nLos archivos que había en la carpeta quedaron como estaban."),
              Icono::Critico);
        return false;
    }
    return true;
}
