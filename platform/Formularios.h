#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class Conexion;

// Form numbers of printed declarations, reconciliation forms and annexes, and the packing and
// sealing of the electronic submission.
class Formularios {
public:
    virtual ~Formularios() = default;
    // A new form number: a whole number above 0, never issued before (also after a crash, or
    // when another window or program takes one at the same time). Throws ErrorBD when none can
    // be issued; nothing is used up then.
    virtual qint32 ObtieneCorrelativo() = 0;

    // The data block `origen` of the submission folder `carpeta` (ending in "/") packed into
    // `destino`; returns the text for the envelope's DATOS cell, empty when it could not be packed.
    virtual QString EmpaquetaDatos(const QString& carpeta, const QString& origen, const QString& destino);
    // The final submission file carpeta + nombre + ".zip" from the envelope `xml` and the packed
    // block of the same folder; false when it could not be written (an earlier one stays whole).
    virtual bool GeneraArchivo(const QString& carpeta, const QString& xml, const QString& nombre);
    // Why the last of those two calls failed ("el disco está lleno"); empty when it did not say.
    const QString& razon_falla() const { return razon_falla_; }

protected:
    QString razon_falla_;
};

// The program's own: a counter in the main file, incremented in a write transaction.
class FormulariosBD : public Formularios {
public:
    // `abre_principal` opens a connection to the main file.
    explicit FormulariosBD(std::function<std::unique_ptr<Conexion>()> abre_principal)
        : abre_principal_(std::move(abre_principal)) {}
    qint32 ObtieneCorrelativo() override;

private:
    std::function<std::unique_ptr<Conexion>()> abre_principal_;
};

// What a window calls: a new form number, or 0 after the box "No se pudo obtener un número de
// formulario." with the reason (exclamation, "Corvalin"); the window then goes no further.
qint32 obtiene_numero_formulario();
