#include "core/paginas_html.h"

#include "core/base_datos.h"
#include "core/ficheros.h"
#include "core/formatos.h"
#include "core/ini.h"
#include "core/pantalla.h"
#include "core/rutas.h"
#include "core/servicios.h"
#include "core/visor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTableWidget>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <vector>

namespace velmora {

namespace {

const QString FIN = QStringLiteral("\r\n");
const QString CABEZA = QStringLiteral("<head><meta charset=\"utf-8\"></head>");

struct Colores {
    QString borde, fondo, texto;
};

Colores leer_colores(const QString& texto)
{
    Colores c;
    c.borde = leer_color_bordes();
    c.fondo = leer_color_tabla();
    c.texto = texto.isEmpty() ? leer_color_letra_datos() : texto;
    return c;
}

// What a browser shows in place of a missing picture: its alternative text.
QString sin_logo(const QString& alt)
{
    if (alt.isEmpty()) return {};
    return QStringLiteral("<font face='Segoe UI' size='2'>") + escapar_html(alt) + QStringLiteral("</font>");
}

const QString ALT_A = QStringLiteral("Acceda a Opciones - Configuración General. para insertar su logotipo");

QString cabecera_a(const PaginaEstiloA& p, const Colores& c)
{
    QString h;
    // Document.
    h += QStringLiteral("<html>") + CABEZA + QStringLiteral("<body>");
    // Logo block.
    h += QStringLiteral("<table border='3' cellpadding='4' style='border-collapse: collapse' "
                        "bordercolor='#FFFFFF' width='100%' id='AutoNumber4'>"
                        "<tr><td width='100%'><p align='right'>");
    const QString logo = buscar_fichero(p.logo.isEmpty() ? ruta_programa(QStringLiteral("logotipo.jpg")) : p.logo);
    if (!logo.isEmpty()) {
        h += p.alt_logo ? QStringLiteral("<img alt='") + ALT_A + QStringLiteral("' border='0' src='")
                        : QStringLiteral("<img border='0' src='");
        h += escapar_html(logo) + QStringLiteral("' width='250' height='110'>");
    } else if (p.alt_logo) {
        h += sin_logo(ALT_A);
    }
    h += QStringLiteral("</td></tr></table>");
    // Title bar.
    h += QStringLiteral("<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
                        "bordercolor='%1' width='100%' id='AutoNumber1' bgcolor='%2'>")
             .arg(c.borde, c.fondo);
    h += QStringLiteral("<tr><td width='100%'><p align='center'><b><font face='Segoe UI' size='2' color='%1'>")
             .arg(c.texto);
    h += escapar_html(p.titulo) + QStringLiteral("</font></b></td></tr></table>");
    return h;
}

void escribir_html(const QString& html)
{
    QString pagina = html;
    static const QRegularExpression declarada(QStringLiteral("<meta[^>]*charset"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (!pagina.contains(declarada)) {
        const int inicio = pagina.indexOf(QStringLiteral("<html>"), 0, Qt::CaseInsensitive);
        if (inicio >= 0)
            pagina.insert(inicio + 6, CABEZA);
        else
            pagina = QStringLiteral("<html>") + CABEZA + QStringLiteral("<body>") + pagina;
    }
    if (!pagina.contains(QStringLiteral("</html>"), Qt::CaseInsensitive))
        pagina += QStringLiteral("</body></html>") + FIN;

    const QString ruta = ruta_programa(QStringLiteral("visor.html"));
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) throw ErrorBD(QStringLiteral("%1: %2").arg(ruta, f.errorString()));
    f.write(pagina.toUtf8());
    if (!f.commit()) throw ErrorBD(QStringLiteral("%1: %2").arg(ruta, f.errorString()));
}

} // namespace

QString texto_alternativo_logo(const QString& alt) { return sin_logo(alt); }

QString cabecera_estilo_a(const PaginaEstiloA& p) { return cabecera_a(p, leer_colores(p.color_texto)); }

namespace {

// Pieces of a style A page: everything before the rows, one row, and the end.
QString inicio_a(const PaginaEstiloA& p, const Colores& c)
{
    QString h = cabecera_a(p, c) + p.espaciador;
    // Data table.
    h += QStringLiteral("<table border='1' cellpadding='2' cellspacing='%1' style='border-collapse: collapse' "
                        "bordercolor='%2' width='100%' id='AutoNumber2'>")
             .arg(QString::number(p.espaciado_celdas), c.borde);
    // Header row.
    const QString negrita = p.negrita == QLatin1String("b") ? QStringLiteral("b") : QStringLiteral("strong");
    h += QStringLiteral("<tr>");
    for (const QString& cabecera : p.cabeceras)
        h += QStringLiteral("<td bgcolor='%1' align='center'><font face='Segoe UI' size='2' color='%2'><%3>")
                 .arg(c.fondo, c.texto, negrita)
             + escapar_html(cabecera) + QStringLiteral("</%1></font></td>").arg(negrita);
    h += QStringLiteral("</tr>");
    return h;
}

void fila_a(QString& h, const PaginaEstiloA& p, const QString& fondo, const QStringList& fila)
{
    h += QStringLiteral("<tr>");
    for (int i = 0; i < fila.size(); ++i) {
        const QString alinea = i < p.alineaciones.size() && !p.alineaciones[i].isEmpty()
                                   ? escapar_html(p.alineaciones[i])
                                   : QStringLiteral("center");
        h += QStringLiteral("<td %1align='%2'><font face='Segoe UI' size='2'>").arg(fondo, alinea)
             + escapar_html(fila[i]) + QStringLiteral("</font></td>");
    }
    h += QStringLiteral("</tr>");
}

QString fondo_filas_a(const PaginaEstiloA& p)
{
    return p.fondo_celdas.isEmpty() ? QString() : QStringLiteral("bgcolor='%1' ").arg(escapar_html(p.fondo_celdas));
}

QString fin_a(const PaginaEstiloA& p)
{
    QString h = QStringLiteral("</table>");
    if (p.cerrada) h += FIN;
    h += QStringLiteral("</body></html>") + FIN;
    return h;
}

const QChar SEPARADOR_CELDAS(0x1F);

// The page kept for the next mostrar_visor by the table writer.
std::unique_ptr<PaginaTabla>& tabla_pendiente()
{
    static std::unique_ptr<PaginaTabla> t;
    return t;
}

} // namespace

QString pagina_estilo_a(const PaginaEstiloA& p)
{
    const Colores c = leer_colores(p.color_texto);
    QString h = inicio_a(p, c);
    const QString fondo = fondo_filas_a(p);
    for (const QStringList& fila : p.filas) fila_a(h, p, fondo, fila);
    return h + fin_a(p);
}

void FilasPagina::anadir(const QStringList& celdas, const QVector<QColor>& fondos)
{
    if (medidas_.size() < celdas.size()) medidas_.resize(celdas.size());
    for (qsizetype c = 0; c < celdas.size(); ++c) {
        const MedidaTexto m = medir_celda(celdas[c]);
        MedidaTexto& columna = medidas_[c];
        columna.entero = std::max(columna.entero, m.entero);
        columna.irrompible = std::max(columna.irrompible, m.irrompible);
    }
    filas_.push_back(celdas.join(SEPARADOR_CELDAS));
    filas_.back().squeeze();
    if (!fondos.isEmpty() || !fondos_.isEmpty()) {
        fondos_.resize(filas_.size() - 1);
        fondos_.push_back(fondos);
    }
}

QColor FilasPagina::fondo(qsizetype i, qsizetype c) const
{
    if (i < 0 || i >= fondos_.size()) return {};
    return fondos_[i].value(c);
}

QStringList FilasPagina::fila(qsizetype i) const
{
    if (i < 0 || i >= filas_.size()) return {};
    return filas_[i].split(SEPARADOR_CELDAS);
}

QList<QStringView> FilasPagina::celdas(qsizetype i) const
{
    if (i < 0 || i >= filas_.size()) return {};
    return QStringView(filas_[i]).split(SEPARADOR_CELDAS);
}

QStringView FilasPagina::celda(qsizetype i, qsizetype c) const
{
    if (i < 0 || i >= filas_.size() || c < 0) return {};
    const QStringView fila(filas_[i]);
    qsizetype inicio = 0;
    for (; c > 0; --c) {
        const qsizetype separador = fila.indexOf(SEPARADOR_CELDAS, inicio);
        if (separador < 0) return {};
        inicio = separador + 1;
    }
    const qsizetype fin = fila.indexOf(SEPARADOR_CELDAS, inicio);
    return fila.sliced(inicio, (fin < 0 ? fila.size() : fin) - inicio);
}

void escribir_visor(PaginaEstiloA p, const std::function<void(qsizetype)>& avance)
{
    PaginaTabla t;
    try {
        t.filas.reservar(p.filas.size());
        for (QStringList& fila : p.filas) {
            t.filas.anadir(fila);
            fila = QStringList();
        }
        p.filas = {};
    } catch (const std::bad_alloc&) {
        throw ErrorBD(QStringLiteral("No hay memoria suficiente para preparar la página."));
    }
    t.pagina = std::move(p);
    escribir_visor(std::move(t), avance);
}

void escribir_visor(PaginaTabla t, const std::function<void(qsizetype)>& avance)
{
    tabla_pendiente().reset();
    const QString ruta = ruta_programa(QStringLiteral("visor.html"));
    try {
        t.pagina.filas = {};
        const Colores c = leer_colores(t.pagina.color_texto);
        t.borde = QColor(c.borde);
        t.fondo = QColor(c.fondo);
        t.texto = QColor(c.texto);
        t.cabeza = cabecera_a(t.pagina, c) + t.pagina.espaciador;
        QSaveFile f(ruta);
        if (!f.open(QIODevice::WriteOnly)) throw ErrorBD(QStringLiteral("%1: %2").arg(ruta, f.errorString()));
        QByteArray lote = inicio_a(t.pagina, c).toUtf8();
        const auto volcar = [&] {
            if (f.write(lote) != lote.size()) throw ErrorBD(QStringLiteral("%1: %2").arg(ruta, f.errorString()));
            lote.clear();
        };
        const QString fondo = fondo_filas_a(t.pagina);
        QString fila;
        for (qsizetype i = 0; i < t.filas.size(); ++i) {
            fila.clear();
            fila_a(fila, t.pagina, fondo, t.filas.fila(i));
            lote += fila.toUtf8();
            if (lote.size() >= (1 << 20)) volcar();
            if (avance) avance(i + 1);
        }
        lote += fin_a(t.pagina).toUtf8();
        volcar();
        if (!f.commit()) throw ErrorBD(QStringLiteral("%1: %2").arg(ruta, f.errorString()));
        tabla_pendiente() = std::make_unique<PaginaTabla>(std::move(t));
    } catch (const std::bad_alloc&) {
        throw ErrorBD(QStringLiteral("No hay memoria suficiente para escribir %1.").arg(ruta));
    }
}

namespace {

// A style B page up to its data tables: logo block, title bar and spacer.
QString cabeza_b(const PaginaEstiloB& p, const Colores& c)
{
    const QString logo = buscar_fichero(p.logo.isEmpty() ? ruta_datos(QStringLiteral("logotipo.jpg")) : p.logo);
    QString h = QStringLiteral("<html>") + CABEZA + QStringLiteral("<body>");
    // Logo block.
    QString alt = p.alt_logo;
    QString lado;
    if (p.fechada) {
        h += QStringLiteral("<table width='100%' border='1' bgcolor='#ffffff' bordercolor='#ffffff' "
                            "style='border-collapse: collapse'><tr><td align='left' valign='bottom'>"
                            "<font face='Segoe UI' size='2'>")
             + escapar_html(fecha_larga(QDate::currentDate()))
             + QStringLiteral("</font></td><td align='right' bgcolor='#ffffff'>");
        if (alt.isEmpty()) alt = QStringLiteral("Opciones - Configuracion General");
        lado = QStringLiteral("right");
    } else {
        h += QStringLiteral("<table border='1' bgcolor='#ffffff' bordercolor='#ffffff' "
                            "style='border-collapse: collapse'><tr><td bgcolor='#ffffff'>");
        if (alt.isEmpty()) alt = QStringLiteral("Ponga su logotipo");
        lado = QStringLiteral("left");
    }
    if (!logo.isEmpty())
        h += QStringLiteral("<img width='250' height='110' alt='%1' src='%2' align='%3'>")
                 .arg(escapar_html(alt), escapar_html(logo), lado);
    else
        h += sin_logo(alt);
    h += QStringLiteral("</td></tr></table><br>");
    // Title bar.
    h += QStringLiteral("<table width='100%' align='center' border='1' style='border-collapse:collapse' "
                        "bgcolor='%1' bordercolor='%2'>")
             .arg(c.fondo, c.borde);
    h += QStringLiteral("<tr><td align='center'><font face='Segoe UI' size='2' color='%1'><b>").arg(c.texto)
         + escapar_html(p.titulo) + QStringLiteral("</b></font></td></tr></table>");
    // Spacer.
    h += QStringLiteral("<table width='100%' bgcolor='#ffffff' bordercolor='#ffffff'><tr><td>&nbsp;</td></tr></table>");
    return h;
}

} // namespace

PaginaTabla vista_estilo_b(const PaginaEstiloB& p, const QStringList& alineaciones)
{
    const Colores c = leer_colores(p.color_texto);
    PaginaTabla t;
    t.cabeza = cabeza_b(p, c);
    for (const ColumnaB& col : p.columnas) {
        t.pagina.cabeceras << col.cabecera;
        t.anchos << col.ancho;
    }
    t.pagina.alineaciones = alineaciones;
    t.borde = QColor(0xC0, 0xC0, 0xC0);
    t.fondo = QColor(c.fondo);
    t.texto = QColor(c.texto);
    t.cabeceras_negrita = p.cabeceras_negrita;
    t.pie = p.pie;
    return t;
}

QString pagina_estilo_b(const PaginaEstiloB& p)
{
    const Colores c = leer_colores(p.color_texto);
    QString h = cabeza_b(p, c);
    if (p.sin_tabla_si_vacia && p.filas_html.isEmpty()) {
        h += FIN + FIN;
    } else {
        // Frame.
        h += QStringLiteral("<table border='1' cellpadding='0' align='center' cellspacing='0' "
                            "style='border-collapse: collapse' bordercolor='#111111' width='100%' id='AutoNumber1' "
                            "bgcolor='#FFFFFF'><tr><td width='100%'>"
                            "<table border='1' cellpadding='2' cellspacing='2' style='border-collapse: collapse' "
                            "bordercolor='#c0c0c0' width='100%' id='AutoNumber2'>");
        if (!p.encabezado.isEmpty())
            h += QStringLiteral("<tr><td colspan='%1' width='100%' align='center' bgcolor='%2'><font face='Tahoma' "
                                "size='2' color='%3'><b>")
                     .arg(QString::number(p.columnas.size()), c.fondo, c.texto)
                 + escapar_html(p.encabezado) + QStringLiteral("</b></font></td></tr>");
        // Header row.
        const QString abre = p.cabeceras_negrita ? QStringLiteral("<b>") : QString();
        const QString cierra = p.cabeceras_negrita ? QStringLiteral("</b>") : QString();
        h += QStringLiteral("<tr>");
        for (const ColumnaB& col : p.columnas)
            h += QStringLiteral("<td width='%1%' align='center' bgcolor='%2'><font face='%4' size='2' color='%3'>")
                     .arg(QString::number(col.ancho), c.fondo, c.texto, escapar_html(p.fuente_cabeceras))
                 + abre + escapar_html(col.cabecera) + cierra + QStringLiteral("</font></td>");
        h += QStringLiteral("</tr>") + FIN;
        // Rows, built by the writer.
        for (const QString& fila : p.filas_html) h += fila;
        // Closing the frame.
        h += QStringLiteral("</table></td></tr></table>") + p.pie + FIN + FIN;
    }
    h += QStringLiteral("</body></html>") + FIN;
    return h;
}

namespace {

// Reads every row of a model that reads its rows in steps.
void leer_todo(QAbstractItemModel* modelo)
{
    while (modelo->canFetchMore({})) {
        const int antes = modelo->rowCount();
        modelo->fetchMore({});
        if (modelo->rowCount() == antes) break;   // a read that failed
    }
}

// The shown columns `desde`..`hasta` of a grid, with their header texts.
QVector<int> columnas_de_grid(const QTableView* grid, int desde, int hasta, QStringList& cabeceras)
{
    QVector<int> visibles;
    QAbstractItemModel* modelo = grid->model();
    if (!modelo) return visibles;
    const int ultima = hasta < 0 ? modelo->columnCount() - 1 : std::min(hasta, modelo->columnCount() - 1);
    for (int c = std::max(desde, 0); c <= ultima; ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0) continue;
        visibles << c;
        // A QTableWidget column without a header item has no header text (not its number).
        if (const auto* tabla = qobject_cast<const QTableWidget*>(grid)) {
            const QTableWidgetItem* h = tabla->horizontalHeaderItem(c);
            cabeceras << (h ? h->text() : QString());
        } else {
            cabeceras << modelo->headerData(c, Qt::Horizontal).toString();
        }
    }
    return visibles;
}

DatosGrid leer_grid(const QTableView* grid, int desde, int hasta);

} // namespace

DatosGrid datos_de_grid(const QTableView* grid, int desde, int hasta)
{
    try {
        return leer_grid(grid, desde, hasta);
    } catch (const std::bad_alloc&) {
        throw ErrorBD(QStringLiteral("No hay memoria suficiente para leer la lista."));
    }
}

namespace {

DatosGrid leer_grid(const QTableView* grid, int desde, int hasta)
{
    DatosGrid d;
    QAbstractItemModel* modelo = grid->model();
    if (!modelo) return d;
    leer_todo(modelo);
    const QVector<int> visibles = columnas_de_grid(grid, desde, hasta, d.cabeceras);
    const int filas = modelo->rowCount();
    d.filas.reserve(filas);
    for (int r = 0; r < filas; ++r) {
        QStringList fila;
        fila.reserve(visibles.size());
        for (int c : visibles) fila << modelo->index(r, c).data().toString();
        d.filas << fila;
    }
    return d;
}

} // namespace

void escribir_visor(const QString& html)
{
    tabla_pendiente().reset();
    try {
        escribir_html(html);
    } catch (const std::bad_alloc&) {
        throw ErrorBD(QStringLiteral("No hay memoria suficiente para escribir %1.")
                          .arg(ruta_programa(QStringLiteral("visor.html"))));
    }
}

void escribir_visor(const QString& html, PaginaTabla vista)
{
    escribir_visor(html);
    try {
        tabla_pendiente() = std::make_unique<PaginaTabla>(std::move(vista));
    } catch (const std::bad_alloc&) {
        throw ErrorBD(QStringLiteral("No hay memoria suficiente para preparar la página."));
    }
}

bool mostrar_visor(QWidget* padre, const QString& error)
{
    auto espera = std::make_shared<CursorEspera>();
    Visor* visor = nullptr;
    try {
        visor = &pantalla<Visor>();
        if (std::unique_ptr<PaginaTabla> t = std::move(tabla_pendiente()))
            visor->cargar_tabla(std::move(*t));
        else
            visor->cargar_pagina(ruta_programa(QStringLiteral("visor.html")));
    } catch (const std::bad_alloc&) {
        espera->terminar();
        if (visor) visor->vaciar();
        mensaje(error + QStringLiteral("No hay memoria suficiente para mostrar la página."));
        return false;
    } catch (const ErrorBD& e) {
        espera->terminar();
        mensaje(error + e.descripcion());
        return false;
    }
    // The hourglass goes once the page has painted, or when the window closes unpainted.
    const QPointer<Visor> abierto(visor);
    visor->esperar_pintado(espera);
    espera.reset();
    if (auto* p = qobject_cast<Pantalla*>(padre))
        p->abrir_modal(*visor);
    else
        ejecutar_modal(*visor);
    if (abierto) abierto->esperar_pintado(nullptr);
    return true;
}

std::function<void(qsizetype)> avance_barra(QProgressBar* barra, qsizetype filas)
{
    if (!barra) return {};
    barra->setMaximum(int(std::min<qsizetype>(filas + 1, std::numeric_limits<int>::max())));
    barra->setValue(0);
    barra->show();
    barra->repaint();
    auto reloj = std::make_shared<QElapsedTimer>();
    reloj->start();
    QPointer<QProgressBar> b(barra);
    return [b, reloj](qsizetype fila) {
        if (!b) return;
        b->setValue(int(fila));
        // The window system runs often enough to repaint and stay responsive,
        // not on every one of a list's hundreds of thousands of rows.
        if (reloj->elapsed() >= 25) {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            reloj->restart();
        }
    };
}

void escribir_pagina_listado(const QTableView* grid, QProgressBar* barra, const QString& titulo, int desde,
                             int hasta, QWidget* pantalla, const OpcionesPaginaListado& o)
{
    CursorEspera espera;
    // The page is the list on screen: nothing of the screen re-filters it meanwhile
    // (a combo box edited without Enter signals its text when the focus leaves it).
    std::vector<std::unique_ptr<QSignalBlocker>> bloqueos;
    if (pantalla)
        for (QComboBox* c : pantalla->findChildren<QComboBox*>())
            bloqueos.push_back(std::make_unique<QSignalBlocker>(c));
    const bool deshabilitar = o.deshabilitar && pantalla;
    if (deshabilitar) pantalla->setEnabled(false);
    auto terminar = [&] {
        if (barra) barra->hide();
        if (deshabilitar) pantalla->setEnabled(true);
    };
    try {
        PaginaTabla t;
        t.pagina.titulo = titulo;
        t.pagina.alt_logo = o.alt_logo;
        t.pagina.negrita = o.negrita;
        const QVector<int> columnas = columnas_de_grid(grid, desde, hasta, t.pagina.cabeceras);
        QAbstractItemModel* modelo = grid->model();
        if (modelo) {
            leer_todo(modelo);
            const int filas = modelo->rowCount();
            t.filas.reservar(filas);
            QStringList fila;
            for (int r = 0; r < filas; ++r) {
                fila.clear();
                for (int c : columnas) fila << modelo->index(r, c).data().toString();
                t.filas.anadir(fila);
            }
        }
        escribir_visor(std::move(t), avance_barra(barra, modelo ? modelo->rowCount() : 0));
        espera.terminar();
        mostrar_visor(pantalla, o.error);
    } catch (const ErrorBD& e) {
        terminar();
        espera.terminar();
        mensaje(o.error + e.descripcion());
        return;
    } catch (const std::bad_alloc&) {
        terminar();
        espera.terminar();
        mensaje(o.error + QStringLiteral("No hay memoria suficiente para preparar la página."));
        return;
    }
    terminar();
}

} // namespace velmora
