#pragma once
// Visor: the preview window of visor.html, with print and "open in Word".
//
// A list page written by the table writer (escribir_visor of a PaginaTabla) is shown
// by a view that lays out only the rows on screen and prints sheet by sheet, both
// through its layout (maqueta_tabla.h); any other page is shown and printed through
// the text layout (WebVisor).

#include "core/pantalla.h"
#include "data/maqueta_tabla.h"

#include <QPrinter>

#include <memory>

class QLabel;
class QMenuBar;
class QTextDocument;
class QToolButton;

namespace velmora {

class NavegadorPaginas;

class CursorEspera;
class VistaTabla;

class Visor : public Pantalla {
    Q_OBJECT
public:
    explicit Visor(QWidget* padre = nullptr);
    // The page of a file, through the text layout.
    void cargar_pagina(const QString& ruta);
    // A list page: its head through the text layout, its rows painted as they show.
    void cargar_tabla(PaginaMaqueta tabla);
    // No page.
    void vaciar();
    // `espera` ends once the page has painted (or when the window goes).
    void esperar_pintado(std::shared_ptr<CursorEspera> espera);
    // The text of the page shown, cells of a row separated by tabs.
    QString texto() const;
    bool muestra_tabla() const;

    QLabel* Label_Titulo = nullptr;
    QToolButton* Picture_Imprimir = nullptr;
    QToolButton* Picture_Word = nullptr;
    NavegadorPaginas* WebVisor = nullptr;
    VistaTabla* Tabla = nullptr; // in place of WebVisor for list pages
    QMenuBar* Menu = nullptr;    // holds the entry "Cerrar"

    void Picture_Imprimir_Click();
    void Picture_Word_Click();

protected:
    void cargar() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    std::shared_ptr<CursorEspera> espera_;
};

// Paints a page as shown (cell backgrounds included) on `impresora`, one sheet at a
// time, with no page header or footer: laid out and painted beside the windows, the
// loading window's bar counting the sheets; false when the printer cannot be painted on.
bool imprimir_documento(const QTextDocument& documento, QPrinter& impresora);
bool imprimir_tabla(const PaginaMaqueta& tabla, QPrinter& impresora);

} // namespace velmora
