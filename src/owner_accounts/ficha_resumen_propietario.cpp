/*
 * Builds a screen that, for one chosen property, has six history pages written to files and shows
 * them one at a time under an icon bar. Choosing a property, or arriving with one preselected in
 * g_casas, runs generar_informes_casa(), which gives each page the path of its file through
 * navegar(). Laying out a page is put off: pendiente marks a path that the browser has not read
 * yet, and it is read when the page is shown or printed. generando_ keeps a second run from
 * starting inside the first. Opening in Word works from the file path, while printing works from
 * the document held by the browser.
 */
#include "owner_accounts/ficha_resumen_propietario.h"

#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/navegador_paginas.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "core/visor.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "properties/casas_servicios.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

namespace velmora {

namespace {

// One row for each page: the object names of its widgets and the captions the user sees. Rows are
// taken by position in the constructor, so the order here also fixes the icon's place and the slot
// in paginas. The captions hold accents or line breaks and are read as UTF-8, the object names as
// Latin-1.
struct Definicion {
    PaginaHistorial tipo;
    const char* icono;
    const char* marco;
    const char* navegador;
    const char* titulo; // hover caption
    const char* texto;  // the icon's own two-line caption
    const char* word;
    const char* imprimir; // "" none
};

// In the icon bar's order.
const Definicion definiciones[6] = {
    {PaginaHistorial::Propietario, "Picture_Propietario", "Frame_Propietario", "WebBrowser1", "Pagos al Propietario",
     "Pagos al\nPropietario", "Command_Word(0)", "Command_Imprimir_Propietario"},
    {PaginaHistorial::Cliente, "Picture_RecibosClientes", "Frame_RecibosClientes", "WebBrowser2", "Recibos al Cliente",
     "Recibos al\nCliente", "Command_Abrir_Word_Cliente", "Command_Imprimir_Cliente"},
    {PaginaHistorial::Alquileres, "Picture_Alquileres", "Frame_Alquileres", "WebBrowser4", "Listado de Alquileres",
     "Listado de\nAlquileres", "Command_Word(1)", ""},
    {PaginaHistorial::Reservas, "Picture_Reservas", "Frame_Reservas", "WebBrowser5", "Listado de Reservas",
     "Listado de\nReservas", "Command_Word(2)", ""},
    {PaginaHistorial::Gastos, "Picture_GastosGenerales", "Frame_GastosGenerales", "WebBrowser3", "Gastos Generales",
     "Gastos\nGenerales", "Command_Abrir_Word_Gastos", "Command_Imprimir_Gastos"},
    {PaginaHistorial::Varios, "Picture_Varios", "Frame_Varios", "WebBrowser6", "Varios", "Varios", "Command_Word(3)",
     ""},
};

} // namespace

Ficha_Resumen_Propietario::Ficha_Resumen_Propietario(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Resumen_Propietario"));
    setWindowTitle(QStringLiteral("Velmora"));
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->setNativeMenuBar(false);
    Menu->addAction(QStringLiteral("Cerrar"), this, &QWidget::close)->setObjectName(QStringLiteral("Cerrar"));
    // The menu's height is added on top, so the body below it keeps the full 6990 units.
    resize(px(10965), px(6990) + Menu->sizeHint().height());
    cuerpo_ = new QWidget(this);
    cuerpo_->setObjectName(QStringLiteral("Cuerpo"));
    QWidget* c = cuerpo_;

    Label_Text = crear_etiqueta(c, QStringLiteral("Label_Text"), QStringLiteral("Seleccione el Inmueble:"), 1545, 150,
                                2340, 255);
    poner_negrita(Label_Text);
    Label_Text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ajustar_a_texto(Label_Text);
    Combo_Casa = crear_control<Desplegable>(c, QStringLiteral("Combo_Casa"), 3915, 120, 3900, 315);
    Picture_Buscar = crear_control<QToolButton>(c, QStringLiteral("Picture_Buscar"), 7875, 45, 525, 450);
    Picture_Buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Picture_Ver_Casa = crear_control<QToolButton>(c, QStringLiteral("Picture_Ver_Casa(1)"), 8820, 0, 1995, 450);
    Picture_Ver_Casa->setText(QStringLiteral("Ver Ficha"));
    Picture_Ver_Casa->hide();

    Frame_Iconos = crear_control<QFrame>(c, QStringLiteral("Frame_Iconos"), 225, 450, 7290, 1110);
    Frame_Iconos->hide();
    // Left edges of the icons, in step with the rows of definiciones: a row added or moved there
    // needs its position here.
    const int izquierdas[6] = {75, 1260, 2460, 3675, 4875, 6075};
    for (int i = 0; i < 6; ++i) {
        const Definicion& d = definiciones[i];
        PaginaVista& p = paginas[i];
        p.tipo = d.tipo;
        p.icono = crear_control<QToolButton>(Frame_Iconos, QLatin1String(d.icono), izquierdas[i], 60, 1155, 975);
        p.icono->setText(QString::fromUtf8(d.texto));
        QFont pequena = p.icono->font();
        pequena.setPointSizeF(7);
        p.icono->setFont(pequena);
        p.icono->setToolTip(QString::fromUtf8(d.titulo));
        p.icono->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        p.icono->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
        p.marco = crear_control<QFrame>(c, QLatin1String(d.marco), 0, 1560, 10965, 5000);
        p.marco->hide();
        p.word = crear_boton(p.marco, QLatin1String(d.word), QStringLiteral("Abrir en Word"), 75, 90, 1845, 375);
        // An empty name means that the page cannot be printed, as with Alquileres, Reservas and
        // Varios. No button is made for those, so the code below tests p.imprimir before using it.
        if (*d.imprimir) {
            p.imprimir = crear_boton(p.marco, QLatin1String(d.imprimir), QStringLiteral("Imprimir Informe"), 1995, 120,
                                     1845, 375);
            // Hidden until a report of the chosen property exists; generar_informes_casa() and
            // navegar_a_la_anterior() decide that.
            p.imprimir->hide();
        }
        p.navegador = crear_control<NavegadorPaginas>(p.marco, QLatin1String(d.navegador), 75, 525, 10245, 4620);
        // Keeps the browser from following a clicked link by itself, which would replace the
        // report while p.ruta still named the old file.
        p.navegador->setOpenLinks(false);
        // The handlers run long after this pass of the loop, so they hold the page's type by value
        // and look the page up again.
        const PaginaHistorial tipo = d.tipo;
        connect(p.icono, &QToolButton::clicked, this, [this, tipo] { mostrar_pagina(tipo); });
        connect(p.word, &QPushButton::clicked, this, [this, tipo] { abrir_en_word(tipo); });
        if (p.imprimir) connect(p.imprimir, &QPushButton::clicked, this, [this, tipo] { imprimir_pagina(tipo); });
    }

    Frame_Cargando = crear_control<QGroupBox>(c, QStringLiteral("Frame_Cargando"), 2790, 1590, 5490, 2700);
    Frame_Cargando->setTitle(QStringLiteral("Cargando Datos..."));
    auto* cargando = crear_etiqueta(Frame_Cargando, QStringLiteral("Label_Cargando"),
                                    QStringLiteral("Cargando Datos..."), 420, 660, 4710, 375);
    cargando->setFont(letra(QStringLiteral("Segoe UI"), 14.25, true));
    ProgressBar1 = crear_control<QProgressBar>(Frame_Cargando, QStringLiteral("ProgressBar1"), 420, 1095, 4710, 750);
    Frame_Cargando->hide();

    al_escoger(Combo_Casa, this, [this](int) { generar_informes_casa(); });
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] { abrir_ficha_buscar(this); });
    connect(Picture_Ver_Casa, &QToolButton::clicked, this, &Ficha_Resumen_Propietario::Picture_Ver_Casa_Click);
    maximizar(this);
}

// Finds a page by type with a plain search. An unknown type yields the first page, so the
// reference is valid in every case.
Ficha_Resumen_Propietario::PaginaVista& Ficha_Resumen_Propietario::pagina(PaginaHistorial tipo)
{
    for (PaginaVista& p : paginas)
        if (p.tipo == tipo) return p;
    return paginas[0];
}

// The blank page and the property list are prepared in separate try blocks: a failure in the first
// is reported and the list is still filled.
void Ficha_Resumen_Propietario::cargar()
{
    colorear_fondo(this, g_paleta.color_fondo);
    colorear_fondo(Frame_Iconos, g_paleta.color_fondo);
    colorear_fondo(Frame_Cargando, g_paleta.color_fondo);
    for (PaginaVista& p : paginas) colorear_fondo(p.marco, g_paleta.color_fondo);
    try {
        // Beside the windows: the folder looked for, and the empty page written when missing.
        const QString vacia = leer_aparte([] {
            preparar_carpeta_plantillas();
            return ruta_plantilla_vacia();
        });
        // The frames are still hidden on first load, so this only records the path and marks it
        // pending.
        for (PaginaVista& p : paginas) navegar(p, vacia);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    try {
        rellenar_combo_casas(Combo_Casa);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // Starts with no property chosen; generar_informes_casa() does nothing at index -1.
    Combo_Casa->setCurrentIndex(-1);
}

void Ficha_Resumen_Propietario::activar()
{
    // The address, not the id, tells whether a preselection is waiting. During a run it is left in
    // place, so a later activation can still take it.
    if (g_casas.direccion_casa_preseleccionada.isEmpty() || generando_) return;
    // Both values are read before the preselection is cleared below, otherwise the search would
    // have nothing to look for.
    const qint64 id = casa_preseleccionada();
    const QString direccion = g_casas.direccion_casa_preseleccionada;
    // Taken once: a later activation (back from the property card) keeps the user's choice.
    preseleccionar_casa(0, QString());
    // The id decides when there is one: 12 finds the entry whose data is 12. With 0 the address is
    // compared with the visible texts instead.
    const int i = id > 0 ? Combo_Casa->findData(id) : Combo_Casa->findText(direccion);
    // A property outside the list (withdrawn) cannot be chosen: the screen stays as it was.
    if (i < 0) return;
    Combo_Casa->setCurrentIndex(i);
    generar_informes_casa();
}

// Points a page at a file. A hidden page stays pending until mostrar_pagina() or imprimir_pagina()
// loads it, so writing six reports costs at most the layout of the one on show.
void Ficha_Resumen_Propietario::navegar(PaginaVista& p, const QString& ruta)
{
    p.ruta = ruta;
    p.pendiente = true;
    // Laying out a long page takes far longer than writing it: only a page on show reads it now.
    if (p.marco->isVisible()) cargar_navegador(p);
}

// Used when a new report could not be written: falls back on the file already kept for this
// property, or on the blank page if there is none.
void Ficha_Resumen_Propietario::navegar_a_la_anterior(PaginaVista& p, qint64 id)
{
    // The folder and the property's page looked for beside the windows.
    const auto [propia, ruta] = leer_aparte([id, tipo = p.tipo] {
        const QString anterior = ruta_pagina_historial(id, tipo);
        const bool propia = existe_fichero(anterior);
        return std::pair(propia, propia ? anterior : ruta_plantilla_vacia());
    });
    // When the path is already the page's own, nothing is navigated and pendiente keeps its value,
    // so a page not yet laid out is still loaded later.
    if (ruta != p.ruta) navegar(p, ruta);
    // The blank page is no report of this property: nothing to print.
    if (p.imprimir) p.imprimir->setVisible(propia);
}

void Ficha_Resumen_Propietario::cargar_navegador(PaginaVista& p)
{
    p.pendiente = false;
    p.navegador->mostrar_pagina(p.ruta);
}

void Ficha_Resumen_Propietario::generar_informes_casa()
{
    // A choice made while the pages are written waits for them (it is not run inside).
    if (generando_ || Combo_Casa->currentIndex() < 0) return;
    const qint64 id = Combo_Casa->currentData().toLongLong();
    if (id <= 0) return;
    // Set before the first page is written and cleared after the last; activar() tests it too.
    generando_ = true;
    Combo_Casa->setEnabled(false);
    id_casa_ = id;
    // Shared with the rest of the program as text; id_casa_ keeps the number for this screen.
    g_casas.id_casa_seleccionada = QString::number(id);
    Picture_Ver_Casa->show();
    Frame_Cargando->show();
    Frame_Cargando->raise();
    ProgressBar1->setMaximum(6);
    ProgressBar1->setValue(0);
    int hechas = 0;
    bool fallo = false;
    for (PaginaHistorial tipo : paginas_historial) {
        PaginaVista& p = pagina(tipo);
        // After a failure (a full disk fails every page alike) one message is enough: the
        // pages left keep their old files, and no page shows another property's.
        if (fallo) {
            navegar_a_la_anterior(p, id);
            continue;
        }
        // The argument is evaluated first, so if writing throws, navegar() is not called and
        // p.ruta still holds the earlier path when the handler runs.
        try {
            // Made and written beside the windows.
            navegar(p, guardar_aparte([id, tipo] { return escribir_pagina_historial(id, tipo); }));
            if (p.imprimir) p.imprimir->show();
        } catch (const ErrorBD& e) {
            fallo = true;
            // Done before the message, so the page no longer points to the previous property's
            // report while the dialog waits for an answer.
            navegar_a_la_anterior(p, id);
            mensaje(QStringLiteral("Ocurrió un Error: ") + e.descripcion() + u' ' + consejo_error_pagina(tipo),
                    Botones::Aceptar, Icono::Critico);
        }
        // Counts the pages attempted up to and including a failed one. If the third fails, the bar
        // goes to 3 and stays there, since the remaining passes leave the loop body early.
        ProgressBar1->setValue(++hechas);
        // Draws the new value at once instead of waiting for the event loop to get to it.
        ProgressBar1->repaint();
    }
    Frame_Cargando->hide();
    Frame_Iconos->show();
    Combo_Casa->setEnabled(true);
    generando_ = false;
}

void Ficha_Resumen_Propietario::mostrar_pagina(PaginaHistorial tipo)
{
    for (PaginaVista& p : paginas) {
        const bool ver = p.tipo == tipo;
        // Loaded directly, because navegar() would skip a frame that is still hidden, and before
        // the frame appears, so the earlier content is not seen first.
        if (ver && p.pendiente) cargar_navegador(p);
        p.marco->setVisible(ver);
    }
}

void Ficha_Resumen_Propietario::imprimir_pagina(PaginaHistorial tipo)
{
    PaginaVista& p = pagina(tipo);
    // Printing takes what the browser holds, so a pending file has to be read first or the earlier
    // page would be printed.
    if (p.pendiente) cargar_navegador(p);
    // This points to the browser's own document, not a copy: the callback needs the browser to be
    // alive when it runs.
    const QTextDocument* documento = p.navegador->document();
    impresion().vista_previa(this, QStringLiteral("Velmora"),
                             [documento](QPrinter& impresora) { return imprimir_documento(*documento, impresora); });
}

void Ficha_Resumen_Propietario::abrir_en_word(PaginaHistorial tipo)
{
    // The file is opened from disk, so it does not matter whether the browser has loaded it yet.
    const QString ruta = pagina(tipo).ruta;
    if (!escritorio().abrir(ruta))
        mensaje(QStringLiteral("Ocurrió un Error: No se ha podido abrir ") + ruta, Botones::Aceptar, Icono::Ninguno);
}

void Ficha_Resumen_Propietario::Picture_Ver_Casa_Click()
{
    // id_casa_ is 0 until reports have been requested once; after that it names the property of
    // the last run.
    if (id_casa_ == 0) {
        mensaje(QStringLiteral("Debe indicar la vivienda"), Botones::Aceptar, Icono::Critico);
        return;
    }
    ver_ficha_casa(id_casa_);
}

void Ficha_Resumen_Propietario::resizeEvent(QResizeEvent* e)
{
    Pantalla::resizeEvent(e);
    colocar();
}

// The pages fill the window under the icon bar; the list stays centred.
void Ficha_Resumen_Propietario::colocar()
{
    const int arriba_menu = Menu->sizeHint().height();
    Menu->setGeometry(0, 0, width(), arriba_menu);
    // Clamped at 0, since a window shorter than the menu would give a negative height.
    cuerpo_->setGeometry(0, arriba_menu, width(), std::max(0, height() - arriba_menu));
    const int ancho = cuerpo_->width(), alto = cuerpo_->height();
    // Taken from the icon bar's geometry, which holds even while the bar is hidden: 450 + 1110
    // gives 1560, the top the frames were created with.
    const int arriba = Frame_Iconos->y() + Frame_Iconos->height();
    const int alto_marco = alto - arriba - px(100);
    for (PaginaVista& p : paginas) {
        // In a window too short for any page the frames keep their last size instead of getting a
        // negative one.
        if (alto_marco <= 0) break;
        p.marco->setGeometry(0, arriba, ancho, alto_marco);
        // The browser keeps its left offset and leaves 100 units free on the right: in a frame
        // 10965 wide, with an offset of 75, it gets 10790.
        const int w = ancho - px(100) - p.navegador->x(), h = alto_marco - px(500);
        if (w > 0 && h > 0) p.navegador->resize(w, h);
    }
    // The list is moved first because the label and the search button are placed from its new
    // position, and the property card button from the search button's.
    Combo_Casa->move(ancho / 2 - Combo_Casa->width() / 2, Combo_Casa->y());
    Label_Text->move(Combo_Casa->x() - Label_Text->width() - px(20), Label_Text->y());
    Picture_Buscar->move(Combo_Casa->x() + Combo_Casa->width() + Picture_Buscar->width() / 2, Picture_Buscar->y());
    Picture_Ver_Casa->move(Picture_Buscar->x() + Picture_Buscar->width() + px(100), Picture_Ver_Casa->y());
}

} // namespace velmora
