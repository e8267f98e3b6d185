#include "upgrade/ui/FrmActualiza.h"
#include "platform/Contexto.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "shell/ui/CursorEspera.h"
#include "shell/ui/VentanaFija.h"
#include "upgrade/CActualiza.h"
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

namespace {

QRect en_twips(int x, int y, int ancho, int alto) { return QRect(twips(x), twips(y), twips(ancho), twips(alto)); }

QFont fuente(const QString& familia, bool negrita)
{
    QFont f(familia);
    f.setPointSizeF(8.25);
    f.setBold(negrita);
    return f;
}

QGroupBox* marco(QWidget* padre, const char* nombre, const QString& titulo, QRect lugar)
{
    auto* m = new QGroupBox(titulo, padre);
    m->setObjectName(QLatin1String(nombre));
    m->setGeometry(lugar);
    return m;
}

// Texts the user cannot type into; the bar keeps painting its selection in full colour.
QLineEdit* caja_inactiva(QWidget* padre, const char* nombre, QRect lugar)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setGeometry(lugar);
    c->setEnabled(false);
    QPalette p = c->palette();
    p.setColor(QPalette::Disabled, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    c->setPalette(p);
    return c;
}

QPushButton* boton(QWidget* padre, const char* nombre, const QString& texto, QRect lugar)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QLatin1String(nombre));
    b->setGeometry(lugar);
    b->setFont(fuente(QStringLiteral("Verdana"), true));
    return b;
}

// Sets a label's text at its design font, a little smaller when a wider stand-in font would
// cut the last lines off.
void pon_texto(QLabel* etiqueta, const QString& texto)
{
    etiqueta->setText(texto);
    QFont f = fuente(QStringLiteral("Tahoma"), false);
    const QRect caja(QPoint(0, 0), etiqueta->size());
    while (f.pointSizeF() > 6.0
           && QFontMetrics(f).boundingRect(caja, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, texto).height()
                  > caja.height())
        f.setPointSizeF(f.pointSizeF() - 0.25);
    etiqueta->setFont(f);
}

} // namespace

FrmActualiza::FrmActualiza(QString raiz, int pausa_ms, QWidget* padre)
    : QWidget(padre), raiz_(std::move(raiz)), pausa_ms_(pausa_ms)
{
    setObjectName(QStringLiteral("frmActualiza"));
    setWindowTitle(QStringLiteral("Actualización de Corvalin de 3.1 a 3.2"));
    // A tool window: a close box only, and no place in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twips(6180), twips(3135));

    ssframe1_ = marco(this, "SSFrame1", QStringLiteral("Importante !!!"), en_twips(60, 0, 6090, 1185));
    lbl_mensaje_ = new QLabel(ssframe1_);
    lbl_mensaje_->setObjectName(QStringLiteral("lblMensaje"));
    lbl_mensaje_->setGeometry(en_twips(180, 270, 5685, 885));
    lbl_mensaje_->setWordWrap(true);
    lbl_mensaje_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    fra_ubicacion_ = marco(this, "fraUbicacion", QStringLiteral("Ubicación de Corvalin 3.1"), en_twips(60, 1230, 6090, 735));
    txt_source_ = caja_inactiva(fra_ubicacion_, "txtSource", en_twips(120, 315, 4890, 285));
    cmd_buscar_ = boton(fra_ubicacion_, "cmdBuscar", QStringLiteral("Buscar"), en_twips(5040, 300, 915, 315));

    fra_proceso_ = marco(this, "fraProceso", QStringLiteral("Status del Proceso"), en_twips(60, 1905, 6090, 735));
    bar_ = caja_inactiva(fra_proceso_, "Bar", en_twips(120, 315, 5850, 285));

    cmd_iniciar_ = boton(this, "cmdIniciar", QStringLiteral("&Iniciar"), en_twips(2175, 2670, 2220, 420));
    cmd_iniciar_->setToolTip(QStringLiteral("Inicia el proceso de Actulización..."));
    cmd_iniciar_->setProperty("tag", QStringLiteral("0"));

    connect(cmd_buscar_, &QPushButton::clicked, this, &FrmActualiza::buscar);
    connect(cmd_iniciar_, &QPushButton::clicked, this, &FrmActualiza::iniciar);
    connect(bar_, &QLineEdit::textChanged, this, &FrmActualiza::al_cambiar_bar);
    centra_en_pantalla(this);
}

bool FrmActualiza::carga()
{
    fra_proceso_->hide();
    pon_texto(lbl_mensaje_, instrucciones());
    if (cabinete_junto_al_programa(ctx().rutas->carpeta_programa()).isEmpty()) {
        muestra(caja(Aviso::M1));
        return false;
    }
    cmd_iniciar_->setText(QStringLiteral("&Iniciar"));
    cmd_iniciar_->setProperty("tag", QStringLiteral("0"));
    if (muestra(caja(Aviso::Q1)) != Respuesta::Si)
        return false;
    const QString carpeta = [this] {
        CursorEspera espera;
        return busca_instalacion(raiz_);
    }();
    if (carpeta.isEmpty())
        muestra(caja(Aviso::M2));
    txt_source_->setText(carpeta);
    return true;
}

void FrmActualiza::buscar()
{
    try {
        const QString ruta = ctx().dialogos->elige_carpeta(pregunta_carpeta(), QString());
        if (ruta.isEmpty()) {
            muestra(caja(Aviso::M3));
            return;
        }
        txt_source_->setText(ruta + separador(ruta));
    } catch (...) {
        // A failing browser leaves the folder as it was.
    }
}

void FrmActualiza::iniciar()
{
    try {
        const QString carpeta = txt_source_->text();
        if (const std::optional<Aviso> falla = comprueba_carpeta(carpeta)) {
            muestra(caja(*falla, carpeta));
            return;
        }
        if (cmd_iniciar_->property("tag").toString().toInt() != 0) {
            termina();
            return;
        }
    } catch (...) {
        return;  // a failing lookup counts as a failed check: the window stays as it was
    }
    ejecuta_actualizacion();
}

void FrmActualiza::ejecuta_actualizacion()
{
    QStringList fallidos;
    bool completa = true;
    {
        CursorEspera espera(this);  // over this window only, its closing box included
        try {
            fra_proceso_->show();
            fallidos = actualiza(ctx().rutas->carpeta_programa(), txt_source_->text(), [this](const QString& texto) {
                bar_->setText(texto);
                for (int i = 0; i < 11; ++i)
                    paso(true);
            });
            completa = fallidos.isEmpty();
        } catch (...) {
            completa = false;  // a run that broke off is never reported as finished
        }
        try {
            bar_->setText(QString());
            for (int i = 0; i < 151; ++i)
                paso(false);
        } catch (...) {
        }
        // What was not installed comes first; only a run that installed everything is "Finalizada".
        try {
            muestra(completa ? caja(Aviso::M9) : caja(Aviso::NoInstalados, {}, fallidos));
        } catch (...) {
        }
    }
    // A box over the window may take the bar's selection away on some displays; the finished
    // bar stays filled.
    bar_->setSelection(0, pasos_);
    cmd_iniciar_->setText(QStringLiteral("&Salir"));
    cmd_iniciar_->setProperty("tag", QStringLiteral("1"));
    pon_texto(lbl_mensaje_, completa ? instrucciones_finales() : instrucciones_incompleta());
}

void FrmActualiza::paso(bool pausado)
{
    if (pausado && pausa_ms_ > 0)
        QThread::msleep(pausa_ms_);
    bar_->setText(bar_->text() + QLatin1Char(' '));
    ++pasos_;
}

// The selection lags one step behind the counter, which is raised after the text changes.
void FrmActualiza::al_cambiar_bar()
{
    bar_->setSelection(0, pasos_);
    repaint();
}

void FrmActualiza::termina()
{
    close();
}

void FrmActualiza::closeEvent(QCloseEvent* evento)
{
    evento->accept();
    emit fin_programa();
}
