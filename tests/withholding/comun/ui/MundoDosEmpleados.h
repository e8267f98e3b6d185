#pragma once
#include "tests/withholding/comun/ui/MundoDeclaracion.h"

namespace declaraciones {

// Beto (35), another employee of the agent, with a projection stored: choosing him loads it.
inline const QString kOtro = QStringLiteral("35");
inline const QString kRentaOtro = QStringLiteral("60000");

// MundoDeclaracion with Beto beside Ana, and the user's click into the employee list.
class MundoDosEmpleados : public MundoDeclaracion {
public:
    explicit MundoDosEmpleados(bool con_proyectada) : MundoDeclaracion(con_proyectada)
    {
        e.agrega_sujeto(kOtro, kAgente, QStringLiteral("Beto"), QStringLiteral("2010-01-01"));
        e.inserta(kAnio, filas::proyectada(kOtro, kAgente)
                             .con({{"periodo", kCodigoPeriodo}, {"renta_neta", 60000}, {"total_renta_neta", 60000},
                                   {"deduccion_personal", 36000}, {"total_deducciones", 36000}, {"renta_imponible", 24000}}));
    }
    QComboBox* nits() { return lista("Casilla3"); }
    // A click into the employee list's box, as the user comes back to it.
    void clic_en_lista()
    {
        QTest::mouseClick(nits()->lineEdit(), Qt::LeftButton);
        atiende_eventos();
    }
};

} // namespace declaraciones
