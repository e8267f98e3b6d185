/*
 * Builds the window that shows the current database folder and lets a new one be chosen and saved.
 * The current folder sits in a disabled, read-only field. The new one sits in a read-only field
 * that takes no focus, so its text changes only by the folder button, by Limpiar or by reloading.
 * Saving a non-empty result through graba_carpeta_bd reloads both fields, so the saved folder
 * shows as current and the new field empties.
 */
#include "shell/ui/FrmSeleccDB.h"
#include "shell/CSeleccDB.h"
#include "shell/ui/ControlesVentana.h"
#include "shell/ui/PistasEstado.h"
#include "shell/ui/ValidacionAlSalir.h"
#include "shell/ui/VentanaFija.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Both path fields are read-only and refuse drops, so their text comes only from the window's own
// code.
QLineEdit* crea_ruta(QWidget* padre, const QString& nombre)
{
    auto* ruta = new QLineEdit(padre);
    ruta->setObjectName(nombre);
    ruta->setReadOnly(true);
    ruta->setAcceptDrops(false);
    ruta->setMinimumWidth(twips(4800));
    return ruta;
}

} // namespace

FrmSeleccDB::FrmSeleccDB(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmSeleccDB"));
    setWindowTitle(QStringLiteral("Ubicación de la Base de Datos"));

    QGroupBox* Frame1 = crea_marco(this, QStringLiteral("Frame1"), QStringLiteral("Ubicación de la Base de Datos"));
    Path_viejo = crea_ruta(Frame1, QStringLiteral("Path_viejo"));
    Path_viejo->setEnabled(false);
    Path_nuevo = crea_ruta(Frame1, QStringLiteral("Path_nuevo"));
    // With no focus on the new path, tab order starts at the folder button.
    Path_nuevo->setFocusPolicy(Qt::NoFocus);
    QPushButton* Command1 = crea_boton(Frame1, QStringLiteral("Command1"), QString(), QString(), QStyle::SP_DirOpenIcon);
    auto* rejilla = new QGridLayout(Frame1);
    rejilla->addWidget(new QLabel(QStringLiteral("Ubicación Actual:"), Frame1), 0, 0);
    rejilla->addWidget(Path_viejo, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Cambiar A:"), Frame1), 1, 0);
    rejilla->addWidget(Path_nuevo, 1, 1);
    rejilla->addWidget(Command1, 1, 2);

    QGroupBox* Botones = crea_marco(this, QStringLiteral("Botones"), QString());
    QPushButton* Grabar = crea_boton_grabar(Botones, QStringLiteral("Grabar"));
    QPushButton* Limpiar = crea_boton_limpiar(Botones, QStringLiteral("Limpiar"));
    QPushButton* Command4 = crea_boton_salir(Botones, QStringLiteral("Command4"));
    alinea_botones(Botones, {Grabar, Limpiar, Command4});

    auto* pistas = new PistasEstado(this, QStringLiteral("StatusBar1"));
    pistas->texto_fijo(0, QStringLiteral("Seleccione el directorio en el cual se encuentra la Base de Datos"));
    pistas->pista(Command1, QStringLiteral("Seleccione el directorio donde se encuentra la Base de Datos..."));
    pistas->pista(Grabar, QStringLiteral("Presione para grabar la ubicación actual..."));
    pistas->pista(Limpiar, QStringLiteral("Presione para limpiar pantalla..."));
    pistas->pista(Command4, QStringLiteral("Presione para salir..."));
    pistas->limpia_sobre(Frame1);

    apila(this, {Frame1, Botones, pistas->barra()});
    orden_tabulacion({Command1, Grabar, Limpiar, Command4});

    // No field here is checked on leaving; the helper serves the buttons' clicks.
    auto* botones = new ValidacionAlSalir(this);
    // elige_carpeta_bd receives the current new path, and whatever it returns replaces the field,
    // empty text included.
    botones->comprueba_y_ejecuta(Command1, [this] { Path_nuevo->setText(elige_carpeta_bd(Path_nuevo->text())); });
    botones->comprueba_y_ejecuta(Grabar, [this] {
        // After a failed save, both fields keep their text, so the choice can be saved again.
        if (graba_carpeta_bd(Path_nuevo->text()))
            carga();
    });
    botones->comprueba_y_ejecuta(Limpiar, [this] { Path_nuevo->clear(); });
    botones->comprueba_y_ejecuta(Command4, [this] { close(); });

    // Unlike the period windows, loading here runs directly, not under atrapa_errores.
    carga();
    prepara_ventana_fija(this);
}

void FrmSeleccDB::carga()
{
    Path_viejo->setText(carga_carpeta_bd());
    // Clearing the new path after each load keeps a saved folder from showing twice.
    Path_nuevo->clear();
}
