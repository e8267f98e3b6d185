#include "exchange/ui/VeErrores.h"
#include "exchange/CCargaDocumento.h"
#include "shell/Avisos.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/GridConsulta.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/VentanaFija.h"
#include <QHeaderView>
#include <QTableWidget>

VeErrores::VeErrores(const QString& log, QWidget* duenio) : QWidget(duenio)
{
    setObjectName(QStringLiteral("VeErrores"));
    setWindowTitle(QStringLiteral("Errores de Carga"));
    grid = crea_grid(this, QStringLiteral("grid"));
    grid->verticalHeader()->hide();  // the line number is the grid's first column
    auto* Status = new PistasEstado(this, QStringLiteral("Status"));
    Status->texto_fijo(0, log);
    apila(this, {grid, Status->barra()});
    setMinimumSize(twips(9600), twips(4500));

    QList<FilaGrid> filas;
    if (!lee_log_carga(log, filas))
        avisa(QStringLiteral("No se pudo leer el archivo de errores %1").arg(log), Icono::Critico);
    const int ancho = grid->horizontalHeader()->defaultSectionSize() * 15 - 100;
    llena_grid(grid,
               {ColumnaGrid{QStringLiteral("Linea No."), ancho, Qt::AlignLeft | Qt::AlignBottom},
                ColumnaGrid{QStringLiteral("Descripción"), 7500}},
               filas, true);
    prepara_ventana_fija(this);
}
