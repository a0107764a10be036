#pragma once
// Visor: the preview window of visor.html, with print and "open in Word".

#include "core/pantalla.h"

class QLabel;
class QTextBrowser;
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

    void Picture_Imprimir_Click();
    void Picture_Word_Click();
};

} // namespace velmora
