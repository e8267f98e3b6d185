#pragma once
#include <QWidget>

// The quick guide: the first steps in the program, in fixed text. A child window of the main
// window, opened at start-up only while no period has been chosen yet.
class Welcome : public QWidget {
    Q_OBJECT
public:
    explicit Welcome(QWidget* parent = nullptr);
};
