#pragma once
// Visor: the preview window of visor.html, with print and "open in Word".

#include "core/pantalla.h"

#include <QPrinter>

class QLabel;
class QMenuBar;
class QTextBrowser;
class QTextDocument;
class QToolButton;

namespace velmora {

class Visor : public Pantalla {
    Q_OBJECT
public:
    explicit Visor(QWidget* padre = nullptr);
    void cargar_pagina(const QString& ruta);

    QLabel* Label_Titulo = nullptr;
    QToolButton* Picture_Imprimir = nullptr;
    QToolButton* Picture_Word = nullptr;
    QTextBrowser* WebVisor = nullptr;
    QMenuBar* Menu = nullptr;             // holds the entry "Cerrar"

    void Picture_Imprimir_Click();
    void Picture_Word_Click();

protected:
    void cargar() override;
    void resizeEvent(QResizeEvent* e) override;
};

// Paints a page as shown (cell backgrounds included) on `impresora`, with no page
// header or footer; false when the printer cannot be painted on.
bool imprimir_documento(const QTextDocument& documento, QPrinter& impresora);

} // namespace velmora
