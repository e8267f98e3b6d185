/*
 * A table of the working windows the main menu opens, one row per window. Each row pairs a menu
 * item with the window it opens and the caption that window shows. A null caption leaves that
 * window's caption to be checked in its own subsystem's tests.
 */
#pragma once

// The working windows the main menu opens: the menu item, the window's name and its caption.
struct VentanaDelMenu {
    // Object name of the menu action, in the form EntornoPrincipal::elige takes it; for example
    // "AgenteRetenedor".
    const char* item;
    // Object name of the top-level window the item opens, which EntornoPrincipal::ventana looks
    // up; for example "FrmAgente".
    const char* ventana;
    const char* titulo;  // nullptr: a window of its own subsystem's shell, whose caption is tested there
};

// Declared inline, so every test that includes this header shares one array. Captions are not
// unique: "cu8a" and "cu8p" both carry "Impresión de Constancias de Retención", so a window is
// identified by its name, not by its caption.
inline const VentanaDelMenu kVentanas[] = {
    {"RegimenAsa", "FrmAnual", nullptr},
    {"OtrasReten", "FrmMensual", nullptr},
    {"RangosConstancias", "FrmCorrelativoConstancia", "Ingreso de Correlativos"},
    {"DB", "FrmSeleccDB", nullptr},
    {"AgenteRetenedor", "FrmAgente", "Catalogo Agente Retenedor"},
    {"SujetoRetencion", "FrmAsalariado", "Catalogo Sujeto de Retención"},
    {"Proveedores", "FrmProveedor", "Catalogo Régimen General"},
    {"Expatronos", "FrmAgregaExpatronos", "Agregar Expatronos..."},
    {"Proyectada", "FrmProyectada", "Ingreso de información para la Proyectada"},
    {"Actualizaciones", "FrmActualizada", "Actualizaciones"},
    {"Definitiva", "FrmDefinitiva", "Declaración Definitiva"},
    {"GeneraConstancias", "FrmGeneraCAsalariado", "Generación de Constacias de Retención"},
    {"constanciaReten", "FrmRetencionIPF", "Constancia Retención"},
    {"declaracionpatrono", "FrmImprimeDeclaracion", "Impresión de declaraciones ante el patrono"},
    {"cu8a", "FrmImprimeConstAsalariado", "Impresión de Constancias de Retención"},
    {"cu8p", "FrmImprimeConstancia", "Impresión de Constancias de Retención"},
    {"ResumenISR", "FrmImprimeResumen", "Reporte Resumen del ISR Mensual"},
    {"Imprimeconcilia", "FrmImprimeConcilia", "Impresión de Formularios Conciliación ISR Asalariados"},
    {"form108", "FrmGenera108", "Generación del formulario 108 -- Conciliación Anual"},
    {"form107", "FrmGenera107", "Generación Declaración Anual"},
    {"anexoconstancia", "FrmAnexoConstancia", "Generación de Anexo a Constancias del ISR e IPF"},
    {"generaXML", "FrmGeneraXML", "Generación del archivo para envío electrónico"},
    {"cargaconstancias", "FrmCargaDocumento", "Carga de documentos"},
    {"Exp_Proyectada", "FrmExportaProyectada", "Exportar Proyectadas al siguiente periodo fiscal..."},
};

