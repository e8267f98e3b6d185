/*
 * This is the about box, a separate tool window that paints a picture behind fixed labels. The
 * constructor disables the main window, and closeEvent gives it back, whether the box closes by
 * the button, the title bar or the licence link. The licence label works as a link through the
 * event filter: moving over it swaps its colour, and releasing the mouse closes the box and runs
 * the licence report modally.
 */
#include "shell/ui/About.h"
#include "platform/Contexto.h"
#include "platform/Dialogos.h"
#include "platform/Reloj.h"
#include "platform/Rutas.h"
#include "shell/Avisos.h"
#include "shell/ui/VentanaFija.h"
#include "shell/ui/reporte.h"
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

// This registers the imagenes_shell resource so that the ":/imagenes/About.png" path resolves when
// the background is loaded.
static void inicia_recursos() { Q_INIT_RESOURCE(imagenes_shell); }

namespace {

constexpr int kAncho = 480;
constexpr int kAlto = 300;

QLabel* etiqueta(QWidget* padre, const QString& nombre, const QString& texto, const QRect& lugar, Qt::Alignment alineacion)
{
    auto* e = new QLabel(texto, padre);
    e->setObjectName(nombre);
    e->setGeometry(lugar);
    e->setAlignment(alineacion);
    return e;
}

void pinta(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    w->setPalette(p);
}

} // namespace

// The box has no parent, so it is a top-level window. The main window is held as a QPointer, so it
// reads as null once deleted.
About::About(QWidget* principal) : QWidget(nullptr), principal_(principal)
{
    inicia_recursos();
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("Acerca de Corvalin"));
    // As a tool window it shows only a title and a close button, with no minimise or maximise.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kAncho, kAlto);
    fondo_ = QPixmap(QStringLiteral(":/imagenes/About.png"));

    // The picture carries the name and the version number after the "Versión" label.
    QLabel* version = etiqueta(this, QStringLiteral("Label8"), QStringLiteral("Versión"), QRect(100, 68, 92, 24),
                               Qt::AlignRight | Qt::AlignVCenter);
    pinta(version, Qt::white);
    QFont negrita = version->font();
    negrita.setBold(true);
    version->setFont(negrita);

    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
    QLabel* autor = etiqueta(this, QStringLiteral("Label3"), QStringLiteral("Equipo Corvalin"), QRect(0, 128, kAncho, 26), centro);
    QFont grande = autor->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    autor->setFont(grande);
    etiqueta(this, QStringLiteral("Label1"), QStringLiteral("Desarrollo de sistemas tributarios"), QRect(0, 156, kAncho, 22), centro);
    etiqueta(this, QStringLiteral("Label2"), QStringLiteral("Todos los derechos reservados"), QRect(0, 180, kAncho, 22), centro);
    etiqueta(this, QStringLiteral("Label4"), QStringLiteral("© %1").arg(ctx().reloj->hoy().year()), QRect(0, 202, kAncho, 22),
             centro);

    lblLicense = etiqueta(this, QStringLiteral("lblLicense"), QStringLiteral("Licencia..."), QRect(20, 258, 120, 24),
                          Qt::AlignLeft | Qt::AlignVCenter);
    QFont subrayada = lblLicense->font();
    subrayada.setUnderline(true);
    lblLicense->setFont(subrayada);
    lblLicense->setCursor(Qt::PointingHandCursor);
    lblLicense->setMouseTracking(true);
    // The filter on the label is what makes it act as a link; see eventFilter.
    lblLicense->installEventFilter(this);
    pinta(lblLicense, Qt::blue);

    Command4 = new QPushButton(QStringLiteral("&Salir"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setToolTip(QStringLiteral("Salir..."));
    Command4->setGeometry(kAncho - 120, kAlto - 48, 100, 32);
    // The button closes through QWidget::close, so the main window is given back in closeEvent, as
    // on every other way out.
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);

    centra_en_pantalla(this);
    if (principal_)
        principal_->setEnabled(false);
}

bool About::event(QEvent* evento)
{
    // color_ is reset on each activation, so the first move over the link after the box becomes
    // active paints it red.
    if (evento->type() == QEvent::WindowActivate)
        color_ = true;
    return QWidget::event(evento);
}

bool About::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == lblLicense) {
        if (evento->type() == QEvent::MouseMove) {
            alterna_color();
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            muestra_licencia();
            // The release is consumed here so the label does nothing further with it; the box may
            // already be closed by then.
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void About::closeEvent(QCloseEvent* evento)
{
    if (principal_) {
        principal_->setEnabled(true);
        principal_->activateWindow();
        principal_->setFocus();
    }
    evento->accept();
}

void About::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    // The white fill shows through any transparent part of the picture, which is stretched over
    // the whole box.
    pintor.fillRect(rect(), Qt::white);
    pintor.drawPixmap(rect(), fondo_);
}

void About::alterna_color()
{
    pinta(lblLicense, color_ ? Qt::red : Qt::blue);
    color_ = !color_;
}

void About::muestra_licencia()
{
    const QString ruta = ctx().rutas->carpeta_programa() + QStringLiteral("/LicenciaISR.txt");
    // When the licence file is missing, only the message is shown and the box stays open.
    if (!QFileInfo(ruta).isFile()) {
        avisa(QStringLiteral(" Archivo de licencia no encontrado..."), Icono::Critico);
        return;
    }
    // The box closes before the licence shows: keep what is needed past that point.
    const QPointer<QWidget> principal = principal_;
    // The report is parented to the main window, or to none if that is gone, since the box closes
    // before the report runs.
    reporte licencia(principal);
    // A failed load is reported, but the report is still shown with whatever it read.
    if (!licencia.carga(ruta))
        avisa(QStringLiteral("No se pudo leer completo el archivo de licencia:\n") + ruta, Icono::Critico);
    licencia.setWindowTitle(QStringLiteral(" Licencia(EULA) Corvalin..."));
    // Closing first re-enables the main window through closeEvent before the modal report runs.
    close();
    ctx().dialogos->ejecuta(licencia);
    if (principal) {
        principal->activateWindow();
        principal->setFocus();
    }
}
