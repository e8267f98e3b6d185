#pragma once
#include "platform/Ajustes.h"
#include "platform/AlmacenConexiones.h"
#include "platform/Contexto.h"
#include "platform/Formularios.h"
#include "platform/Reloj.h"
#include "platform/Rutas.h"
#include "shell/AccesoDatos.h"
#include "tests/support/DocumentosGuion.h"
#include "tests/support/Filas.h"
#include "tests/support/MensajesGuion.h"
#include "tests/support/ReportesGuion.h"
#include <QSet>
#include <QTemporaryDir>
#include <mutex>
#include <string>

// Whether a test's world has database files.
enum class BaseDatos {
    Copia,   // a fresh copy of the installed folder; each file is copied when first looked for
    Ninguna  // no database folder: for tests that touch no file (opening one fails)
};

// What the user is told when a trigger a test put in `archivo` refuses a statement of a save
// (RAISE(ABORT, …)): the failure described in Spanish, the trigger's own words never shown.
QString rechazo_al_guardar(const QString& archivo);
// The same for a save that writes the main file and a year file in one transaction.
QString rechazo_al_guardar(const QString& principal, const QString& anio);
// What the user is told when the program reads a table (or a column) a test took out of `archivo`.
QString falta_tabla(const QString& archivo);

// A complete, isolated world for one test: a fresh database folder made by the installation
// code, a temporary settings file, scripted boxes and documents, a fixed clock and a program
// folder of its own. It installs itself as the application context and removes itself after.
// A database file reaches the folder when the program first looks for it, so a test pays only
// for the files it uses; a test that works on the folder itself (carpeta_bd) gets every file.
class EntornoPrueba {
    QTemporaryDir dir_;  // first: every other member lives inside it

public:
    explicit EntornoPrueba(QDate hoy = QDate(2010, 6, 15), BaseDatos bd = BaseDatos::Copia);
    ~EntornoPrueba();

    QString carpeta() const { return dir_.path(); }   // program folder
    QString carpeta_bd() const;                         // its db/ folder, ending in "/", with every file in it
    // Where the main file and a year file are (served there as the program looks for them).
    QString archivo_principal() const { return ruta_bd() + QStringLiteral("Corvalin.mdb"); }
    QString archivo_anio(const QString& yy) const { return ruta_bd() + QStringLiteral("corvalin%1.mdb").arg(yy); }

    // Chooses a working annual period (by year) or monthly period, as the period windows do.
    void periodo_anual(int anio, const QString& nit_agente);
    void periodo_mensual(int anio, int mes, const QString& nit_agente);

    // Runs SQL straight on the main or a year file, behind the program's back.
    void sql_principal(const QString& sql, const QVariantList& valores = {});
    void sql_anio(const QString& yy, const QString& sql, const QVariantList& valores = {});
    Recordset consulta_principal(const QString& sql, const QVariantList& valores = {});
    Recordset consulta_anio(const QString& yy, const QString& sql, const QVariantList& valores = {});
    long long cuenta_anio(const QString& yy, const QString& tabla);
    // Puts a built row in its file: a main-file table, or a year file's.
    void inserta(const Fila& fila);
    void inserta(const QString& yy, const Fila& fila);
    // One text per row of a query whose column is named "fila", in the order the query gives.
    QStringList lista_anio(const QString& yy, const QString& sql, const QVariantList& valores = {});
    // Every row of the tables, every column in the schema's order, "null" for a null: what a
    // failure must leave unchanged.
    std::string foto_anio(const QString& yy, const QStringList& tablas);
    std::string foto_principal(const QStringList& tablas);
    // The same of the three declarations, their other employers' rows and the monthly plan.
    std::string foto_declaraciones(const QString& yy);

    // Inserts an agent / an employee with the values tests care about.
    void agrega_agente(const QString& nit, const QString& nombre = QStringLiteral("Agente de prueba"));
    void agrega_sujeto(const QString& nit, const QString& agente, const QString& nombre, const QString& inicio_iso,
                       const QVariant& fin_iso = QVariant());

    Ajustes ajustes;
    MensajesGuion mensajes;
    DocumentosGuion documentos;
    RelojFijo reloj;
    Rutas rutas;
    AlmacenConexiones conexiones;
    ReportesGuion reportes;
    FormulariosBD formularios;
    Contexto contexto;

private:
    QString ruta_bd() const { return dir_.path() + QStringLiteral("/db/"); }
    // Copies the installed file of that name (any case) into the folder the first time it is
    // wanted; once served, what the test or the program does to it stands.
    void sirve(const QString& nombre) const;
    void sirve_todos() const;
    BaseDatos bd_;
    mutable QSet<QString> servidos_;  // names served, in lower case
    mutable std::mutex sirviendo_;
};

// A world without database files, for tests that touch none.
class EntornoSinBD : public EntornoPrueba {
public:
    explicit EntornoSinBD(QDate hoy = QDate(2010, 6, 15)) : EntornoPrueba(hoy, BaseDatos::Ninguna) {}
};
