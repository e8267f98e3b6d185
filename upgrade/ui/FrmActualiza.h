#pragma once
#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The updater's one window: finds the installed program, checks the chosen folder and
// installs the cabinet's files into it while the bar shows the progress.
class FrmActualiza : public QWidget {
    Q_OBJECT
public:
    // `raiz`: where the search for the installed program starts; `pausa_ms`: the pause of one
    // paced step of the bar (0 makes the run as fast as the disk).
    explicit FrmActualiza(QString raiz = QStringLiteral("/"), int pausa_ms = 6, QWidget* padre = nullptr);

    // What happens before the window first shows: the cabinet test, the question and the
    // search. False when the program is to end without showing the window.
    bool carga();

    // Steps the bar has made since the window loaded.
    int pasos() const { return pasos_; }

signals:
    // The window was unloaded: the program ends.
    void fin_programa();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void buscar();
    void iniciar();
    void ejecuta_actualizacion();
    void al_cambiar_bar();
    void paso(bool pausado);
    void termina();

    QString raiz_;
    int pausa_ms_;
    int pasos_ = 0;

    QGroupBox* ssframe1_;
    QLabel* lbl_mensaje_;
    QGroupBox* fra_ubicacion_;
    QLineEdit* txt_source_;
    QPushButton* cmd_buscar_;
    QGroupBox* fra_proceso_;
    QLineEdit* bar_;
    QPushButton* cmd_iniciar_;
};
