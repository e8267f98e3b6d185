// Times the per-test database fixture: a test that reads one year file (only that file is
// copied), a test that touches no file, and, as the baseline measured in the same run, a test
// that takes the whole folder (every file copied, as each test once did). Prints the ratios.
#include "tests/support/EntornoPrueba.h"
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int kVeces = 100;

template <typename Cuerpo>
double mide(Cuerpo cuerpo)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kVeces; ++i)
        cuerpo();
    return static_cast<double>(t.nsecsElapsed()) / 1e6 / kVeces;
}

} // namespace

int main()
{
    { EntornoPrueba calienta; calienta.cuenta_anio(QStringLiteral("10"), QStringLiteral("retenciones")); }
    const double entera = mide([] {
        EntornoPrueba e;
        e.carpeta_bd();
        e.cuenta_anio(QStringLiteral("10"), QStringLiteral("retenciones"));
    });
    const double un_archivo = mide([] {
        EntornoPrueba e;
        e.cuenta_anio(QStringLiteral("10"), QStringLiteral("retenciones"));
    });
    const double sin_archivos = mide([] { EntornoSinBD e; });
    std::printf("carpeta entera: %.2f ms por prueba\n", entera);
    std::printf("solo el archivo usado: %.2f ms por prueba (%.2f de la carpeta entera)\n", un_archivo, un_archivo / entera);
    std::printf("sin archivos: %.3f ms por prueba (%.4f de la carpeta entera)\n", sin_archivos, sin_archivos / entera);
    return 0;
}
