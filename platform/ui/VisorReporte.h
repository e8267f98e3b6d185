#pragma once
#include "platform/TrabajoReporte.h"
#include <QWidget>
#include <memory>

class QPrintPreviewWidget;
class QPrinter;
class QTextDocument;

// The print preview of one report run: a window of its own, not modal, titled as the job says.
// Its commands (print, export to PDF, page set-up) are offered as the job's switches say. It opens
// 900 x 1000, or as large as the room below the main window's menu bar allows on a smaller screen.
class VisorReporte : public QWidget {
    Q_OBJECT
public:
    VisorReporte(const TrabajoReporte& trabajo, const QString& html, QWidget* parent = nullptr);
    ~VisorReporte() override;

    void imprime();
    void exporta();
    void configura_pagina();

private:
    QString html_;
    std::unique_ptr<QTextDocument> documento_;
    std::unique_ptr<QPrinter> impresora_;
    QPrintPreviewWidget* vista_;
};
