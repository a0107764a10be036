#include "core/visor.h"

#include "core/cargando.h"
#include "core/grid.h"
#include "core/navegador_paginas.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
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
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFrame>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>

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

namespace {

// Lays out the sheets (`maquetar` gives their count) and paints those asked for on
// `impresora` (a PDF file or a printer's spool written), beside the windows, the loading
// window's bar counting the sheets. `suyo`, an object without a thread, is taken into the
// worker for the work and left without one after it. A range wholly past the end is told
// once the work is over.
bool imprimir_aparte(QPrinter& impresora, QObject* suyo, const std::function<int()>& maquetar,
                     const std::function<void(QPainter&, int hoja)>& pintar_hoja)
{
    int total = 0;
    QVector<int> hojas;
    bool bien = false;
    trabajo_aparte(QStringLiteral("Imprimiendo ..."), [&](AvanceTrabajo& avance) {
        // The sheet buffers the PDF writer frees stay in the worker's heap between sheets
        // and go back to the system when the print ends, however it ends; the windows'
        // heap is left as it is.
        const MemoriaDeUnTrabajo memoria;
        if (suyo) suyo->moveToThread(QThread::currentThread());
        const auto soltar = qScopeGuard([&] {
            if (suyo) suyo->moveToThread(nullptr);
        });
        total = maquetar();
        hojas = hojas_a_imprimir(impresora, total);
        if (hojas.isEmpty()) return;
        avance.poner_total(hojas.size());
        QPainter p;
        if (!p.begin(&impresora)) return;
        const qreal escala = impresora.resolution() / PPP;
        for (qsizetype n = 0; n < hojas.size(); ++n) {
            if (n > 0 && !impresora.newPage()) return;
            p.save();
            p.scale(escala, escala);
            pintar_hoja(p, hojas[n]);
            p.restore();
            avance.avanzar();
        }
        p.end();
        bien = impresora_bien(impresora);
    });
    if (hojas.isEmpty()) hojas_pedidas(impresora, total);
    return bien;
}

} // namespace

bool imprimir_documento(const QTextDocument& documento, QPrinter& impresora)
{
    // A page size of its own keeps the layout from adding page numbers; the page is
    // laid out at screen resolution and scaled to the printer's printable area.
    const QSizeF hoja = area_util(impresora);
    // The copy is made here, where the page on screen is read; the work lays it out.
    const std::unique_ptr<QTextDocument> copia(documento.clone());
    copia->moveToThread(nullptr);
    return imprimir_aparte(
        impresora, copia.get(),
        [&] {
            copia->setPageSize(hoja);
            return copia->pageCount();
        },
        [&](QPainter& p, int h) {
            p.translate(0, -h * hoja.height());
            QAbstractTextDocumentLayout::PaintContext contexto;
            contexto.clip = QRectF(0, h * hoja.height(), hoja.width(), hoja.height());
            contexto.palette.setColor(QPalette::Text, Qt::black);
            p.setClipRect(contexto.clip);
            copia->documentLayout()->draw(&p, contexto);
        });
}

bool imprimir_tabla(const PaginaMaqueta& tabla, QPrinter& impresora)
{
    const QSizeF hoja = area_util(impresora);
    // Laid out beside the windows: the page on screen, held meanwhile, does not change.
    std::optional<Maqueta> m;
    QVector<Maqueta::Hoja> hojas;
    return imprimir_aparte(
        impresora, nullptr,
        [&] {
            m.emplace(tabla);
            m->anchura(hoja.width());
            hojas = m->hojas(hoja.height());
            return int(std::min<qsizetype>(hojas.size(), std::numeric_limits<int>::max()));
        },
        [&](QPainter& p, int h) { m->pintar_hoja(p, hojas[h], hoja); });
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
            impresion().imprimir(this, windowTitle(),
                                 [tabla](QPrinter& impresora) { return imprimir_tabla(*tabla, impresora); });
        } else {
            const QTextDocument* documento = WebVisor->document();
            impresion().imprimir(this, windowTitle(), [documento](QPrinter& impresora) {
                return imprimir_documento(*documento, impresora);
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
