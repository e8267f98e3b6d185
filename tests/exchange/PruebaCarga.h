#pragma once
// The fixtures of the load's tests: a test folder with the load file and its log, and the agent
// with an annual period (final declarations) or a monthly one (withholdings).
#include "bd/tablas/FilaDefinitiva.h"
#include "exchange/CCargaDocumento.h"
#include "shell/AccesoDatos.h"
#include "tests/support/EntornoPrueba.h"
#include <QFile>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// A text a check compares shows as text when it differs.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace prueba_carga {

inline const QString kAgente = QStringLiteral("35");
inline const QString kAnio = QStringLiteral("10");

class Carga : public ::testing::Test {
protected:
    EntornoPrueba entorno;
    QString archivo() const { return entorno.carpeta() + QStringLiteral("/carga.isr"); }
    QString escribe(const QByteArray& datos)
    {
        QFile f(archivo());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        return archivo();
    }
    QByteArray log()
    {
        QFile f(ruta_log_carga(archivo()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    long long cuenta_principal(const QString& tabla)
    {
        return entorno.consulta_principal(QStringLiteral("SELECT count(*) AS valor FROM ") + tabla).campo(QStringLiteral("valor")).toLongLong();
    }
};

class CargaDefinitiva : public Carga {
protected:
    CargaDefinitiva()
    {
        entorno.agrega_agente(kAgente);
        entorno.periodo_anual(2010, kAgente);
    }
    // The final declaration the load stored for the employee.
    std::optional<FilaDefinitiva> definitiva_de(const QString& nit_sujeto)
    {
        return kTablaDefinitiva.primera(*abre_conexion_anio(kAnio), "nit_sujeto = ?", {nit_sujeto});
    }
};

class CargaRetencion : public Carga {
protected:
    CargaRetencion()
    {
        entorno.agrega_agente(kAgente);
        entorno.periodo_mensual(2010, 6, kAgente);
    }
};

}  // namespace prueba_carga
