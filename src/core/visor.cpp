#include "core/visor.h"

#include "core/base_datos.h"
#include "core/grid.h"
#include "core/paleta.h"
#include "core/rutas.h"
#include "core/servicios.h"

#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace velmora {

namespace {

constexpr int LADO_BOTON = 48;

// A button picture drawn here: a transparent square, dark outline pen.
template <class Dibujo>
QIcon icono(Dibujo dibujar)
{
    QPixmap p(LADO_BOTON, LADO_BOTON);
    p.fill(Qt::transparent);
    QPainter c(&p);
    c.setRenderHint(QPainter::Antialiasing);
    c.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    c.setBrush(Qt::white);
    dibujar(c);
    return QIcon(p);
}

QIcon icono_imprimir()
{
    return icono([](QPainter& c) {
        c.drawRect(QRectF(14, 6, 20, 14));                    // paper in
        c.setBrush(QColor(0x9A, 0xA4, 0xB0));
        c.drawRoundedRect(QRectF(6, 18, 36, 16), 3, 3);       // body
        c.setBrush(Qt::white);
        c.drawRect(QRectF(14, 28, 20, 14));                   // paper out
        c.drawLine(QPointF(17, 33), QPointF(31, 33));
        c.drawLine(QPointF(17, 37), QPointF(28, 37));
    });
}

QIcon icono_word()
{
    return icono([](QPainter& c) {
        c.drawRect(QRectF(12, 5, 26, 36));                    // sheet
        c.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        for (int y = 12; y <= 34; y += 4) c.drawLine(QPointF(16, y), QPointF(34, y));
        c.setPen(Qt::NoPen);
        c.setBrush(QColor(0x2B, 0x57, 0x9A));
        c.drawRect(QRectF(4, 20, 20, 20));                    // badge
        QFont f(QStringLiteral("Sans"));
        f.setBold(true);
        f.setPixelSize(15);
        c.setFont(f);
        c.setPen(Qt::white);
        c.drawText(QRectF(4, 20, 20, 20), Qt::AlignCenter, QStringLiteral("W"));
    });
}

QToolButton* boton_imagen(QWidget* padre, const QString& nombre, const QIcon& icono, const QString& ayuda)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setIcon(icono);
    b->setIconSize(QSize(LADO_BOTON, LADO_BOTON));
    b->setAutoRaise(true);
    b->setToolTip(ayuda);
    b->resize(LADO_BOTON + 4, LADO_BOTON + 4);
    return b;
}

// The text layout paints no table background: the cells of a table with a
// background colour and none of their own take it, as a browser shows them.
void fondos_de_tabla(QTextFrame* marco)
{
    for (QTextFrame* hijo : marco->childFrames()) {
        if (auto* tabla = qobject_cast<QTextTable*>(hijo)) {
            const QBrush fondo = tabla->format().background();
            if (fondo.style() != Qt::NoBrush) {
                for (int f = 0; f < tabla->rows(); ++f)
                    for (int c = 0; c < tabla->columns(); ++c) {
                        QTextTableCell celda = tabla->cellAt(f, c);
                        QTextTableCellFormat formato = celda.format().toTableCellFormat();
                        if (formato.background().style() != Qt::NoBrush) continue;
                        formato.setBackground(fondo);
                        celda.setFormat(formato);
                    }
            }
        }
        fondos_de_tabla(hijo);
    }
}

} // namespace

bool imprimir_documento(const QTextDocument& documento, QPrinter& impresora)
{
    // A page size of its own keeps the layout from adding page numbers; the page is
    // laid out at screen resolution and scaled to the printer's printable area.
    if (impresora.pageLayout().margins(QPageLayout::Millimeter).isNull())
        impresora.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const QRectF util = impresora.pageLayout().paintRect(QPageLayout::Inch);
    const qreal ppp = 96.0;
    std::unique_ptr<QTextDocument> copia(documento.clone());
    copia->setPageSize(QSizeF(util.width() * ppp, util.height() * ppp));
    copia->print(&impresora);
    return impresora.printerState() != QPrinter::Error && impresora.printerState() != QPrinter::Aborted;
}

Visor::Visor(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Visor"));
    setWindowTitle(QStringLiteral("Velmora"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Menu = new QMenuBar(this);
    Menu->setNativeMenuBar(false);
    QAction* cerrar = Menu->addAction(QStringLiteral("Cerrar"));
    cerrar->setObjectName(QStringLiteral("Menu_Cerrar"));
    connect(cerrar, &QAction::triggered, this, &QWidget::close);

    Label_Titulo = new QLabel(QStringLiteral("Vista Preliminar"), this);
    Label_Titulo->setObjectName(QStringLiteral("Label_Titulo"));
    QFont letra(QStringLiteral("Verdana"));
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    Label_Titulo->setFont(letra);
    Label_Titulo->setAlignment(Qt::AlignCenter);

    Picture_Imprimir = boton_imagen(this, QStringLiteral("Picture_Imprimir"), icono_imprimir(),
                                    QStringLiteral("Imprimir"));
    Picture_Word = boton_imagen(this, QStringLiteral("Picture_Word"), icono_word(),
                                QStringLiteral("Abrir en Word"));
    connect(Picture_Imprimir, &QToolButton::clicked, this, &Visor::Picture_Imprimir_Click);
    connect(Picture_Word, &QToolButton::clicked, this, &Visor::Picture_Word_Click);

    WebVisor = new QTextBrowser(this);
    WebVisor->setObjectName(QStringLiteral("WebVisor"));
    WebVisor->setOpenLinks(false);
    maximizar(this);
}

void Visor::cargar()
{
    QPalette p = Label_Titulo->palette();
    p.setColor(QPalette::WindowText, g_paleta.color_letra_titulo.isEmpty() ? QColor(Qt::black)
                                                                    : color_de(g_paleta.color_letra_titulo));
    Label_Titulo->setPalette(p);
}

void Visor::resizeEvent(QResizeEvent* e)
{
    Pantalla::resizeEvent(e);
    const int ancho = width();
    const int menu = Menu->sizeHint().height();
    Menu->setGeometry(0, 0, ancho, menu);
    Label_Titulo->setGeometry(px(150), menu + px(120), ancho - px(300), px(255));
    const int botones = menu + px(450);
    Picture_Imprimir->move(px(150), botones);
    Picture_Word->move(px(150) + Picture_Imprimir->width() + px(120), botones);
    WebVisor->setGeometry(px(150), botones + Picture_Imprimir->height() + px(150), ancho - px(300),
                          std::max(0, height() - px(2000)));
}

void Visor::cargar_pagina(const QString& ruta)
{
    const QUrl direccion = QUrl::fromLocalFile(ruta);
    if (WebVisor->source() == direccion)
        WebVisor->reload();
    else
        WebVisor->setSource(direccion, QTextDocument::HtmlResource);
    fondos_de_tabla(WebVisor->document()->rootFrame());
}

void Visor::Picture_Imprimir_Click()
{
    const QTextDocument* documento = WebVisor->document();
    impresion().imprimir(this, windowTitle(), [documento](QPrinter& impresora) {
        return imprimir_documento(*documento, impresora);
    });
}

void Visor::Picture_Word_Click()
{
    const QString ruta = ruta_programa(QStringLiteral("visor.html"));
    if (!escritorio().abrir_en_procesador_textos(ruta))
        mensaje(QStringLiteral("Ocurrió un Error:No se ha podido abrir %1 en el procesador de textos.").arg(ruta),
                Botones::Aceptar, Icono::Ninguno);
}

} // namespace velmora
