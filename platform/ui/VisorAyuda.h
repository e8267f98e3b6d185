#pragma once
#include <QString>
#include <QWidget>

class QListWidget;
class QSplitter;
class QTextBrowser;

// The help viewer: the help file's pages listed on the left, the text on the right.
class VisorAyuda : public QWidget {
    Q_OBJECT
public:
    explicit VisorAyuda(QWidget* parent = nullptr);

    // Loads the file (once per file) and shows it at the anchor named `pagina` (a window's
    // page), or at its beginning when the file has no such anchor; beside `junto_a`, the window
    // it explains, when that is given. False when the file cannot be read.
    bool muestra(const QString& ruta, const QString& pagina, QWidget* junto_a = nullptr);

    // Pages of the loaded file: anchor names of its second-level headings, in order.
    QStringList paginas() const;

private:
    bool tiene_ancla(const QString& ancla) const;
    void llena_indice();
    void marca_en_indice(const QString& pagina);
    void coloca_junto_a(QWidget* ventana);
    void reparte(int ancho);

    QSplitter* division_;
    QListWidget* Indice;
    QTextBrowser* Contenido;
    QString ruta_;
};
