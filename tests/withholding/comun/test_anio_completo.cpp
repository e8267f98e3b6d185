#include "withholding/comun/AnioCompleto.h"
#include <gtest/gtest.h>

namespace {

// The working period is the year 2010.
struct CasoAnio {
    QDate inicio;
    const char* fin;
    bool completo;
};

class AnioCompleto : public ::testing::TestWithParam<CasoAnio> {};

TEST_P(AnioCompleto, SegunInicioYFin)
{
    EXPECT_EQ(es_anio_completo(GetParam().inicio, QString::fromUtf8(GetParam().fin), QStringLiteral("Del 01/01/2010 al 31/12/2010")), GetParam().completo)
        << GetParam().inicio.toString().toStdString() << " " << GetParam().fin;
}

INSTANTIATE_TEST_SUITE_P(Casos, AnioCompleto, ::testing::Values(
    CasoAnio{QDate(2010, 1, 1), "", true},            // starts on 1 January of the period year
    CasoAnio{QDate(2010, 1, 1), "30/06/2010", true},  // whatever the end
    CasoAnio{QDate(2010, 1, 2), "", false},
    CasoAnio{QDate(2009, 5, 3), "", true},            // earlier year, no end date
    CasoAnio{QDate(2009, 5, 3), "30/06/2010", false},
    CasoAnio{QDate(2009, 5, 3), "31/12/2010", true},  // leaves on the period's last day
    CasoAnio{QDate(2010, 3, 1), "31/12/2010", true},
    CasoAnio{QDate(2010, 3, 1), "15/01/2011", false},
    CasoAnio{QDate(2011, 1, 1), "", false},
    CasoAnio{QDate(2009, 1, 1), "", true}));

} // namespace
