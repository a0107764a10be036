#pragma once
// Ficha_Resumen_Propietario: the history of one property in six pages (payments to
// the owner, client receipts, archived rentals and reservations, general expenses, a
// summary), written anew whenever a property is chosen and switched by an icon bar;
// three of them print through the print preview and every one opens on the desktop.

#include "core/cajas.h"
#include "core/pantalla.h"
#include "owner_accounts/paginas_historial.h"

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace velmora {

class NavegadorPaginas;

class Ficha_Resumen_Propietario : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Resumen_Propietario(QWidget* padre = nullptr);

    // One page: its icon, frame, browser and buttons ("Imprimir Informe" only on
    // the owner, client and expense pages).
    struct PaginaVista {
        PaginaHistorial tipo;
        QToolButton* icono = nullptr;
        QFrame* marco = nullptr;
        NavegadorPaginas* navegador = nullptr;
        QPushButton* word = nullptr;
        QPushButton* imprimir = nullptr;
        QString ruta;           // the page file the browser shows (or will show once visible)
        bool pendiente = false; // written since its browser last read it
    };

    QLabel* Label_Text = nullptr;
    Desplegable* Combo_Casa = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QToolButton* Picture_Ver_Casa = nullptr;
    QFrame* Frame_Iconos = nullptr;
    QGroupBox* Frame_Cargando = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QMenuBar* Menu = nullptr;
    std::array<PaginaVista, 6> paginas{}; // in icon order

    PaginaVista& pagina(PaginaHistorial tipo);
    qint64 id_casa() const { return id_casa_; }

    // Handlers.
    void generar_informes_casa();
    void mostrar_pagina(PaginaHistorial tipo);
    void imprimir_pagina(PaginaHistorial tipo);
    void abrir_en_word(PaginaHistorial tipo);
    void Picture_Ver_Casa_Click();

protected:
    void cargar() override;
    void activar() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Points the page at its file; a hidden page's browser reads it when first shown.
    void navegar(PaginaVista& p, const QString& ruta);
    void cargar_navegador(PaginaVista& p);
    // A page not written for property `id`: its file as it was, else the blank page.
    void navegar_a_la_anterior(PaginaVista& p, qint64 id);
    void colocar();

    QWidget* cuerpo_ = nullptr; // under the menu bar: the controls' places are inside it
    qint64 id_casa_ = 0;
    bool generando_ = false;
};

} // namespace velmora
