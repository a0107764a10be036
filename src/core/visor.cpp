#include "core/visor.h"

#include "core/cargando.h"
#include "core/grid.h"
#include "core/navegador_paginas.h"
#include "core/servicios.h"
#include "data/almacen_lista.h"
#include "data/base_datos.h"
#include "data/llamada_diferida.h"
#include "data/memoria_programa.h"
#include "data/paleta.h"
#include "data/rutas.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cmath>
#include <limits>
#include <memory>
#include <new>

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
        c.drawRect(QRectF(14, 6, 20, 14)); // paper in
        c.setBrush(QColor(0x9A, 0xA4, 0xB0));
        c.drawRoundedRect(QRectF(6, 18, 36, 16), 3, 3); // body
        c.setBrush(Qt::white);
        c.drawRect(QRectF(14, 28, 20, 14)); // paper out
        c.drawLine(QPointF(17, 33), QPointF(31, 33));
        c.drawLine(QPointF(17, 37), QPointF(28, 37));
    });
}

QIcon icono_word()
{
    return icono([](QPainter& c) {
        c.drawRect(QRectF(12, 5, 26, 36)); // sheet
        c.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        for (int y = 12; y <= 34; y += 4) c.drawLine(QPointF(16, y), QPointF(34, y));
        c.setPen(Qt::NoPen);
        c.setBrush(QColor(0x2B, 0x57, 0x9A));
        c.drawRect(QRectF(4, 20, 20, 20)); // badge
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

// Page units: pixels at 96 to the inch, as the text layout measures a page.
constexpr qreal PPP = 96.0;

// The progress of a print, one step per sheet, with "Cancelar".
class ProgresoImpresion {
public:
    ProgresoImpresion(QWidget* padre, int hojas)
        : dialogo_(QStringLiteral("Imprimiendo..."), QStringLiteral("Cancelar"), 0, std::max(hojas, 1), padre)
    {
        dialogo_.setWindowTitle(QStringLiteral("Velmora"));
        dialogo_.setWindowModality(Qt::WindowModal);
        dialogo_.setMinimumDuration(400);
        dialogo_.setAutoClose(false);
        dialogo_.setAutoReset(false);
        dialogo_.setValue(0);
    }
    // False when the user has cancelled.
    bool hoja(int n)
    {
        dialogo_.setLabelText(QStringLiteral("Imprimiendo la hoja %1 de %2").arg(n).arg(dialogo_.maximum()));
        dialogo_.setValue(n - 1);
        return !dialogo_.wasCanceled();
    }

private:
    QProgressDialog dialogo_;
};

// The printable area of a sheet in page units, margins set when the printer has none.
QSizeF area_util(QPrinter& impresora)
{
    if (impresora.pageLayout().margins(QPageLayout::Millimeter).isNull())
        impresora.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const QRectF util = impresora.pageLayout().paintRect(QPageLayout::Inch);
    return {util.width() * PPP, util.height() * PPP};
}

bool impresora_bien(const QPrinter& impresora)
{
    return impresora.printerState() != QPrinter::Error && impresora.printerState() != QPrinter::Aborted;
}

} // namespace

// A list page on screen, laid out as it prints: only the rows in sight are painted.
// The vertical scroll bar is always there, so the page's width never changes under it.
class VistaTabla : public QAbstractScrollArea {
public:
    VistaTabla(QWidget* padre, PaginaMaqueta t) : QAbstractScrollArea(padre), tabla_(std::move(t)), maqueta_(tabla_)
    {
        setObjectName(QStringLiteral("Tabla"));
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(true);
        QPalette pal = viewport()->palette();
        pal.setColor(QPalette::Window, Qt::white);
        viewport()->setPalette(pal);
        // Laid out at its first size (its resize event comes before it first paints),
        // not at the size it is made with.
    }
    // Its rows go back to the heap, which gives them back to the system a while after,
    // as after a big list's close (the page of a long list holds hundreds of megabytes).
    ~VistaTabla() override
    {
        size_t bytes = 0;
        for (const TablaMaqueta& t : tabla_.tablas) bytes += t.filas.memoria();
        memoria_dejada_en_el_monton(bytes);
    }
    const PaginaMaqueta& tabla() const { return tabla_; }
    QString texto() const { return maqueta_.texto(); }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        ajustar();
    }
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(viewport());
        const qreal arriba = verticalScrollBar()->value();
        p.translate(0, -arriba);
        maqueta_.pintar(p, QRectF(0, arriba, viewport()->width(), viewport()->height()));
        e->accept();
    }

private:
    void ajustar()
    {
        maqueta_.anchura(viewport()->width());
        verticalScrollBar()->setSingleStep(std::max(1, int(maqueta_.alto_linea())));
        const qreal maximo = std::max<qreal>(0, std::ceil(maqueta_.alto()) - viewport()->height());
        verticalScrollBar()->setRange(0, int(std::min<qreal>(maximo, std::numeric_limits<int>::max())));
        verticalScrollBar()->setPageStep(viewport()->height());
        viewport()->update();
    }

    PaginaMaqueta tabla_;
    Maqueta maqueta_;
};

bool imprimir_documento(const QTextDocument& documento, QPrinter& impresora, QWidget* padre)
{
    // A page size of its own keeps the layout from adding page numbers; the page is
    // laid out at screen resolution and scaled to the printer's printable area.
    const QSizeF hoja = area_util(impresora);
    std::unique_ptr<QTextDocument> copia(documento.clone());
    copia->setPageSize(hoja);
    const QVector<int> hojas = hojas_pedidas(impresora, copia->pageCount());
    if (hojas.isEmpty()) return false;
    ProgresoImpresion progreso(padre, int(hojas.size()));
    // The sheet buffers the PDF writer frees stay in the heap between sheets and go back
    // to the system when the print ends, however it ends.
    const MemoriaDeUnTrabajo memoria;
    QPainter p;
    if (!p.begin(&impresora)) return false;
    const qreal escala = impresora.resolution() / PPP;
    for (qsizetype n = 0; n < hojas.size(); ++n) {
        const int h = hojas[n];
        if (!progreso.hoja(int(n + 1))) {
            p.end();
            return false;
        }
        if (n > 0 && !impresora.newPage()) return false;
        p.save();
        p.scale(escala, escala);
        p.translate(0, -h * hoja.height());
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = QRectF(0, h * hoja.height(), hoja.width(), hoja.height());
        contexto.palette.setColor(QPalette::Text, Qt::black);
        p.setClipRect(contexto.clip);
        copia->documentLayout()->draw(&p, contexto);
        p.restore();
    }
    p.end();
    return impresora_bien(impresora);
}

bool imprimir_tabla(const PaginaMaqueta& tabla, QPrinter& impresora, QWidget* padre)
{
    const QSizeF hoja = area_util(impresora);
    Maqueta m(tabla);
    m.anchura(hoja.width());
    const QVector<Maqueta::Hoja> hojas = m.hojas(hoja.height());
    const QVector<int> pedidas = hojas_pedidas(impresora,
                                               int(std::min<qsizetype>(hojas.size(), std::numeric_limits<int>::max())));
    if (pedidas.isEmpty()) return false;
    ProgresoImpresion progreso(padre, int(pedidas.size()));
    // The sheet buffers the PDF writer frees stay in the heap between sheets and go back
    // to the system when the print ends, however it ends.
    const MemoriaDeUnTrabajo memoria;
    QPainter p;
    if (!p.begin(&impresora)) return false;
    const qreal escala = impresora.resolution() / PPP;
    for (qsizetype n = 0; n < pedidas.size(); ++n) {
        if (!progreso.hoja(int(n + 1))) {
            p.end();
            return false;
        }
        if (n > 0 && !impresora.newPage()) return false;
        p.save();
        p.scale(escala, escala);
        m.pintar_hoja(p, hojas[pedidas[n]], hoja);
        p.restore();
    }
    p.end();
    return impresora_bien(impresora);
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
    Picture_Word = boton_imagen(this, QStringLiteral("Picture_Word"), icono_word(), QStringLiteral("Abrir en Word"));
    connect(Picture_Imprimir, &QToolButton::clicked, this, &Visor::Picture_Imprimir_Click);
    connect(Picture_Word, &QToolButton::clicked, this, &Visor::Picture_Word_Click);

    WebVisor = new NavegadorPaginas(this);
    WebVisor->setObjectName(QStringLiteral("WebVisor"));
    WebVisor->setOpenLinks(false);
    maximizar(this);
}

void Visor::cargar()
{
    QPalette p = Label_Titulo->palette();
    p.setColor(QPalette::WindowText,
               g_paleta.color_letra_titulo.isEmpty() ? QColor(Qt::black) : color_de(g_paleta.color_letra_titulo));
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
    const QRect pagina(px(150), botones + Picture_Imprimir->height() + px(150), ancho - px(300),
                       std::max(0, height() - px(2000)));
    WebVisor->setGeometry(pagina);
    if (Tabla) Tabla->setGeometry(pagina);
}

void Visor::cargar_pagina(const QString& ruta)
{
    vaciar();
    WebVisor->mostrar_pagina(ruta);
    fondos_de_tabla(WebVisor->document()->rootFrame());
}

void Visor::cargar_tabla(PaginaMaqueta tabla)
{
    vaciar();
    WebVisor->hide();
    Tabla = new VistaTabla(this, std::move(tabla));
    Tabla->viewport()->installEventFilter(this);
    Tabla->setGeometry(WebVisor->geometry());
    Tabla->show();
}

void Visor::vaciar()
{
    delete Tabla;
    Tabla = nullptr;
    WebVisor->clear();
    WebVisor->show();
}

bool Visor::muestra_tabla() const { return Tabla != nullptr; }

QString Visor::texto() const { return Tabla ? Tabla->texto() : WebVisor->toPlainText(); }

void Visor::esperar_pintado(std::shared_ptr<CursorEspera> espera)
{
    espera_ = std::move(espera);
    WebVisor->viewport()->installEventFilter(this);
}

bool Visor::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::Paint && espera_) {
        // The pointer comes back once this paint is done.
        diferir(this, [this] { espera_.reset(); });
    }
    return Pantalla::eventFilter(objeto, e);
}

void Visor::Picture_Imprimir_Click()
{
    try {
        if (Tabla) {
            const PaginaMaqueta* tabla = &Tabla->tabla();
            impresion().imprimir(this, windowTitle(), [this, tabla](QPrinter& impresora) {
                return imprimir_tabla(*tabla, impresora, this);
            });
        } else {
            const QTextDocument* documento = WebVisor->document();
            impresion().imprimir(this, windowTitle(), [this, documento](QPrinter& impresora) {
                return imprimir_documento(*documento, impresora, this);
            });
        }
    } catch (const std::bad_alloc&) {
        mensaje(QStringLiteral("Ocurrió un Error:No hay memoria suficiente para imprimir la página."), Botones::Aceptar,
                Icono::Ninguno);
    }
}

void Visor::Picture_Word_Click()
{
    const QString ruta = ruta_programa(QStringLiteral("visor.html"));
    if (!escritorio().abrir_en_procesador_textos(ruta))
        mensaje(QStringLiteral("Ocurrió un Error:No se ha podido abrir %1 en el procesador de textos.").arg(ruta),
                Botones::Aceptar, Icono::Ninguno);
}

} // namespace velmora
