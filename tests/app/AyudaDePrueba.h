#pragma once
// The help the build ships, put beside a test's program, and its viewer as F1 opens it.
#include "app/MDICorvalin.h"
#include "platform/ui/DocumentosQt.h"
#include "shell/CMDICorvalin.h"
#include "tests/support/ui/EntornoPrincipal.h"
#include <QFile>
#include <QtTest>

// The program started with an agent (`nit`, named `nombre`) and its annual period chosen, the
// built help beside it, and its own help viewer. Nullptr when the help could not be put in place.
inline MDICorvalin* arranca_con_ayuda(EntornoPrincipal& e, DocumentosQt& documentos, const QString& nit,
                          const QString& nombre = QStringLiteral("Agente de prueba"))
{
    e.contexto.documentos = &documentos;
    e.agrega_agente(nit, nombre);
    e.configura(QStringLiteral("PERACT"), QStringLiteral("1"));
    e.configura(QStringLiteral("PER"), QStringLiteral("Del 01/01/2010 al 31/12/2010"));
    e.configura(QStringLiteral("NIT"), nit);
    if (!QFile::copy(QStringLiteral(CORVALIN_AYUDA), e.carpeta() + QStringLiteral("/") + nombre_ayuda()))
        return nullptr;
    return &e.arranca();
}

// The help's viewer once it shows and is the active window, after F1; nullptr when it does not
// come within the usual wait.
inline QWidget* ayuda_abierta()
{
    QWidget* visor = nullptr;
    QTest::qWaitFor([&] { return (visor = EntornoPrincipal::ventana(QStringLiteral("VisorAyuda"))) != nullptr; });
    return visor && QTest::qWaitForWindowActive(visor) ? visor : nullptr;
}
