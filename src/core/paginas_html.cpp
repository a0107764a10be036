#include "core/paginas_html.h"

#include "core/cargando.h"
#include "core/modelo_lista.h"
#include "core/pantalla.h"
#include "core/pantalla_retenida.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "core/visor.h"
#include "data/base_datos.h"
#include "data/celdas_texto.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/rutas.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTableWidget>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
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

// Lets the window system run (twice: a repaint may post more work) once a few
// hundredths of a second have gone by on `reloj` since it last ran: often enough to
// repaint and stay responsive, not on every one of a list's many rows. `antes`
// (may be empty) runs first, before the window system does. What the user clicks or
// types meanwhile is kept by the window system, never run inside the page's making (a
// second page, another screen); the page's wait lets it go to no one (EsperaPagina).
void dejar_correr(QElapsedTimer& reloj, const std::function<void()>& antes = {})
{
    if (reloj.elapsed() < 25) return;
    if (antes) antes();
    atender_sin_entrada();
    atender_sin_entrada();
    reloj.restart();
}

// Screens waiting on a page (EsperaPagina) just now: while any does, the window
// system may run as a page is written.
int pantallas_en_espera = 0;

// Starts `f` on a thread of its own while a screen waits; else, or with no thread to
// spare, or on a worker already (a page written beside the windows), it runs when its
// result is asked for (terminar_aparte).
template <class F>
auto empezar_aparte(const F& f) -> std::future<decltype(f())>
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread() && pantallas_en_espera > 0) {
        try {
            return std::async(std::launch::async, f);
        } catch (const std::system_error&) {}
    }
    return std::async(std::launch::deferred, f);
}

// The result of empezar_aparte's `f`, letting the window system run while it is not ready.
template <class T>
T terminar_aparte(std::future<T>& hecho)
{
    QElapsedTimer reloj;
    reloj.start();
    while (hecho.wait_for(std::chrono::milliseconds(5)) == std::future_status::timeout) dejar_correr(reloj);
    return hecho.get();
}

// Runs `f` on a thread of its own while a screen waits, letting the window system run
// meanwhile; else, or with no thread to spare, here.
template <class F>
auto aparte(const F& f) -> decltype(f())
{
    auto hecho = empezar_aparte(f);
    return terminar_aparte(hecho);
}

void escribir_html(const QString& html)
{
    QString pagina = html;
    static const QRegularExpression declarada(QStringLiteral("<meta[^>]*charset"),
                                              QRegularExpression::CaseInsensitiveOption);
    // The declaration is in the head: a long page's rows are not searched.
    const qsizetype cuerpo = pagina.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
    if (!(cuerpo < 0 ? pagina : pagina.left(cuerpo)).contains(declarada)) {
        const int inicio = pagina.indexOf(QStringLiteral("<html>"), 0, Qt::CaseInsensitive);
        if (inicio >= 0) pagina.insert(inicio + 6, CABEZA);
        else pagina = QStringLiteral("<html>") + CABEZA + QStringLiteral("<body>") + pagina;
    }
    // From the end: a long page is closed there.
    if (pagina.lastIndexOf(QStringLiteral("</html>"), -1, Qt::CaseInsensitive) < 0)
        pagina += QStringLiteral("</body></html>") + FIN;

    const QString ruta = ruta_programa(QStringLiteral("visor.html"));
    // A long page takes a while to encode, write and flush to disk.
    const QString error = aparte([&pagina, &ruta] {
        EscrituraEntera f(ruta);
        if (!f.abrir()) return f.error();
        // Encoded a piece at a time into one buffer: a long page's whole text in UTF-8
        // would be as much memory again, each page of it new to the process. The
        // encoder keeps a pair's first half cut off at a piece's end for the next one.
        constexpr qsizetype TROZO = 1 << 18;
        QStringEncoder utf8(QStringEncoder::Utf8);
        QByteArray lote(utf8.requiredSpace(TROZO + 1), Qt::Uninitialized);
        for (qsizetype i = 0; i < pagina.size(); i += TROZO) {
            const char* fin = utf8.appendToBuffer(lote.data(), QStringView(pagina).mid(i, TROZO));
            if (!f.escribir(QByteArrayView(lote.constData(), fin - lote.constData()))) return f.error();
        }
        return f.terminar() ? QString() : f.error();
    });
    if (!error.isEmpty()) throw ErrorBD(error);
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

// The data cells of a style A page: each column's opening tags, worked out once.
class CeldasA {
public:
    explicit CeldasA(const PaginaEstiloA& p)
        : p_(p), fondo_(p.fondo_celdas.isEmpty() ? QString()
                                                 : QStringLiteral("bgcolor='%1' ").arg(escapar_html(p.fondo_celdas)))
    {}
    void fila(QString& h, const QStringList& celdas)
    {
        h += QStringLiteral("<tr>");
        for (qsizetype i = 0; i < celdas.size(); ++i) {
            h += apertura(i);
            anadir_escapado(h, celdas[i]);
            h += QStringLiteral("</font></td>");
        }
        h += QStringLiteral("</tr>");
    }
    // The same row in UTF-8, appended to `b` with no text of it in UTF-16 between:
    // a long page's rows are most of its time.
    void fila_utf8(QByteArray& b, const FilaCeldas& celdas)
    {
        b += "<tr>";
        for (qsizetype i = 0; i < celdas.size(); ++i) {
            while (aperturas_utf8_.size() <= i) aperturas_utf8_ << apertura(aperturas_utf8_.size()).toUtf8();
            b += aperturas_utf8_[i];
            anadir_escapado_utf8(b, celdas.celda(i));
            b += "</font></td>";
        }
        b += "</tr>";
    }

private:
    // As anadir_escapado, encoded as it goes; a text with half a surrogate pair is
    // left to QString::toUtf8, for the same bytes as the page written whole.
    static void anadir_escapado_utf8(QByteArray& b, QStringView texto)
    {
        const qsizetype antes = b.size();
        // The most a UTF-16 unit becomes: an entity of six bytes.
        b.resize(antes + texto.size() * 6);
        char* p = b.data() + antes;
        const auto poner = [&p](const char* s, int n) {
            std::memcpy(p, s, size_t(n));
            p += n;
        };
        const qsizetype n = texto.size();
        const QChar* t = texto.constData();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = t[i].unicode();
            if (u < 0x80) {
                switch (u) {
                case u'&': poner("&amp;", 5); break;
                case u'<': poner("&lt;", 4); break;
                case u'>': poner("&gt;", 4); break;
                case u'"': poner("&quot;", 6); break;
                case u'\'': poner("&#39;", 5); break;
                default: *p++ = char(u);
                }
            } else if (u < 0x800) {
                *p++ = char(0xC0 | (u >> 6));
                *p++ = char(0x80 | (u & 0x3F));
            } else if (!QChar::isSurrogate(u)) {
                *p++ = char(0xE0 | (u >> 12));
                *p++ = char(0x80 | ((u >> 6) & 0x3F));
                *p++ = char(0x80 | (u & 0x3F));
            } else if (QChar::isHighSurrogate(u) && i + 1 < n && t[i + 1].isLowSurrogate()) {
                const char32_t c = QChar::surrogateToUcs4(u, t[i + 1].unicode());
                ++i;
                *p++ = char(0xF0 | (c >> 18));
                *p++ = char(0x80 | ((c >> 12) & 0x3F));
                *p++ = char(0x80 | ((c >> 6) & 0x3F));
                *p++ = char(0x80 | (c & 0x3F));
            } else {
                b.resize(antes);
                QString escapado;
                anadir_escapado(escapado, texto);
                b += escapado.toUtf8();
                return;
            }
        }
        b.resize(p - b.constData());
    }
    const QString& apertura(qsizetype i)
    {
        while (aperturas_.size() <= i) {
            const qsizetype c = aperturas_.size();
            const QString alinea = c < p_.alineaciones.size() && !p_.alineaciones[c].isEmpty()
                                       ? escapar_html(p_.alineaciones[c])
                                       : QStringLiteral("center");
            aperturas_ << QStringLiteral("<td %1align='%2'><font face='Segoe UI' size='2'>").arg(fondo_, alinea);
        }
        return aperturas_[i];
    }
    // escapar_html appended in place: most cells have nothing to escape.
    static void anadir_escapado(QString& h, QStringView texto)
    {
        qsizetype desde = 0;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            QLatin1StringView entidad;
            switch (texto[i].unicode()) {
            case u'&': entidad = QLatin1StringView("&amp;"); break;
            case u'<': entidad = QLatin1StringView("&lt;"); break;
            case u'>': entidad = QLatin1StringView("&gt;"); break;
            case u'"': entidad = QLatin1StringView("&quot;"); break;
            case u'\'': entidad = QLatin1StringView("&#39;"); break;
            default: continue;
            }
            h += QStringView(texto).sliced(desde, i - desde);
            h += entidad;
            desde = i + 1;
        }
        h += QStringView(texto).sliced(desde);
    }

    const PaginaEstiloA& p_;
    const QString fondo_;
    QStringList aperturas_;
    QList<QByteArray> aperturas_utf8_;
};

QString fin_a(const PaginaEstiloA& p)
{
    QString h = QStringLiteral("</table>");
    if (p.cerrada) h += FIN;
    h += QStringLiteral("</body></html>") + FIN;
    return h;
}

// The page kept for the next mostrar_visor by the table writer.
std::unique_ptr<PaginaMaqueta>& tabla_pendiente()
{
    static std::unique_ptr<PaginaMaqueta> t;
    return t;
}

} // namespace

QString pagina_estilo_a(const PaginaEstiloA& p)
{
    const Colores c = leer_colores(p.color_texto);
    QString h = inicio_a(p, c);
    CeldasA celdas(p);
    for (const QStringList& fila : p.filas) celdas.fila(h, fila);
    return h + fin_a(p);
}

PaginaMaqueta maqueta_de(PaginaTabla t)
{
    PaginaMaqueta m;
    m.cabeza = std::move(t.cabeza);
    m.pie = std::move(t.pie);
    m.borde = t.borde;
    m.fondo = t.fondo;
    m.texto = t.texto;
    m.tablas.reserve(1 + t.siguientes.size());
    TablaMaqueta& primera = m.tablas.emplace_back();
    primera.titulo = std::move(t.titulo_tabla);
    primera.cabeceras = std::move(t.pagina.cabeceras);
    primera.alineaciones = std::move(t.pagina.alineaciones);
    primera.anchos = std::move(t.anchos);
    primera.cabeceras_negrita = t.cabeceras_negrita;
    if (!t.pagina.fondo_celdas.isEmpty()) primera.fondo_celdas = QColor(t.pagina.fondo_celdas);
    primera.filas = std::move(t.filas);
    for (TablaMaqueta& s : t.siguientes) m.tablas.push_back(std::move(s));
    return m;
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

namespace {

// The rows of a table page as they are written: `siguiente` fills the cells of row
// `i` (from 0) and is false once there are no more.
using FuenteFilas = std::function<bool(qsizetype i, FilaCeldas& celdas)>;

// Writes `t`'s page to visor.html, its rows from `siguiente` one at a time, and keeps
// the page (moved out of `t`) for the next mostrar_visor. Throws ErrorBD.
void escribir_tabla(PaginaTabla& t, const FuenteFilas& siguiente, const std::function<void(qsizetype)>& avance)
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
        EscrituraEntera f(ruta);
        if (!f.abrir()) throw ErrorBD(f.error());
        // A long page starts going to disk as it is written: its last flush is then short.
        f.volcar_al_escribir();
        CeldasA celdas(t.pagina);
        // The page goes out a megabyte at a time through two buffers, kept at their
        // size: one is filled while the other is written on a thread of its own (a
        // write may wait on a busy disk; the window system runs meanwhile).
        constexpr qsizetype VOLCADO = 1 << 20;
        QByteArray lote, escribiendo;
        lote.reserve(2 * VOLCADO);
        escribiendo.reserve(2 * VOLCADO);
        lote += inicio_a(t.pagina, c).toUtf8();
        std::future<bool> escrito; // after its buffer and the file: a failure waits for it
        const auto esperar_escrito = [&] {
            if (escrito.valid() && !terminar_aparte(escrito)) throw ErrorBD(f.error());
        };
        const auto volcar = [&] {
            esperar_escrito();
            std::swap(lote, escribiendo);
            lote.resize(0);
            escrito = empezar_aparte([&f, &escribiendo] { return f.escribir(escribiendo); });
        };
        FilaCeldas textos;
        for (qsizetype i = 0; siguiente(i, textos); ++i) {
            celdas.fila_utf8(lote, textos);
            if (lote.size() >= VOLCADO) volcar();
            if (avance) avance(i + 1);
        }
        lote += fin_a(t.pagina).toUtf8();
        volcar();
        esperar_escrito();
        // A long page's flush to disk, and the removal of the last page it replaces, take a while.
        if (!aparte([&f] { return f.terminar(); })) throw ErrorBD(f.error());
        tabla_pendiente() = std::make_unique<PaginaMaqueta>(maqueta_de(std::move(t)));
    } catch (const std::bad_alloc&) {
        throw ErrorBD(QStringLiteral("No hay memoria suficiente para escribir %1.").arg(ruta));
    }
}

} // namespace

void escribir_visor(PaginaTabla t, const std::function<void(qsizetype)>& avance)
{
    // Made and written beside the windows (its colours read, its file written and synced),
    // the screen held; the bar moves here at each turn of the hold.
    const qsizetype filas = t.filas.size();
    trabajo_aparte(
        QString(),
        [&t](AvanceTrabajo& a) {
            escribir_tabla(
                t,
                [&t](qsizetype i, FilaCeldas& celdas) {
                    if (i >= t.filas.size()) return false;
                    t.filas.fila(i, celdas);
                    return true;
                },
                [&a](qsizetype fila) { a.poner_hechos(fila); });
        },
        [&avance](const AvanceTrabajo& a) {
            if (avance) avance(a.hechos());
        });
    if (avance) avance(filas);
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
    else h += sin_logo(alt);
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

// Reads the rows that a model has still to read (a GridLista filled by parts), a
// step at a time, letting the window system run between steps (`antes` first).
void leer_pendientes(QAbstractItemModel* modelo, const std::function<void()>& antes = {})
{
    const QPointer<QAbstractItemModel> m(modelo);
    // A list read beside the windows reads its rest whole: a fetch gives none of the rows
    // its reader has not handed over yet. A rest that cannot be read fails the page
    // (ErrorBD), which is never made of part of the list.
    if (auto* lista = qobject_cast<ModeloLista*>(modelo); lista && lista->pendiente()) {
        if (antes) antes();
        lista->leer_resto();
        return;
    }
    QElapsedTimer reloj;
    reloj.start();
    while (m && m->canFetchMore({})) {
        const int antes_de_leer = m->rowCount();
        m->fetchMore({});
        if (!m || m->rowCount() == antes_de_leer) break; // a read that failed
        dejar_correr(reloj, antes);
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

// The texts of row `fila` in `columnas`; false past the model's last row (read
// again each time) or once the model is gone.
bool fila_de_modelo(const QPointer<QAbstractItemModel>& modelo, const QVector<int>& columnas, qsizetype fila,
                    FilaCeldas& celdas)
{
    if (!modelo || fila >= modelo->rowCount()) return false;
    celdas.vaciar();
    // A list's texts straight from its values: no index nor QVariant per cell.
    if (const auto* lista = dynamic_cast<const CeldasTexto*>(modelo.data())) {
        for (int c : columnas) lista->anadir_texto(int(fila), c, celdas.nueva_celda());
    } else {
        for (int c : columnas) celdas.anadir(modelo->index(int(fila), c).data().toString());
    }
    return true;
}

DatosGrid leer_grid(const QTableView* grid, int desde, int hasta)
{
    DatosGrid d;
    const QPointer<QAbstractItemModel> modelo(grid->model());
    if (!modelo) return d;
    // A long read lets the window system run; the grid's screen waits from then on.
    std::optional<EsperaPagina> espera;
    QWidget* pantalla = grid->window();
    const auto esperar = [&] {
        if (!espera) espera.emplace(pantalla);
    };
    leer_pendientes(modelo, esperar);
    const QVector<int> visibles = columnas_de_grid(grid, desde, hasta, d.cabeceras);
    d.filas.reserve(modelo ? modelo->rowCount() : 0);
    QElapsedTimer reloj;
    reloj.start();
    FilaCeldas fila;
    for (qsizetype r = 0; fila_de_modelo(modelo, visibles, r, fila); ++r) {
        d.filas << fila.lista();
        dejar_correr(reloj, esperar);
    }
    return d;
}

} // namespace

DatosGrid datos_de_grid(const QTableView* grid, int desde, int hasta)
{
    try {
        return leer_grid(grid, desde, hasta);
    } catch (const std::bad_alloc&) {
        throw ErrorBD(QStringLiteral("No hay memoria suficiente para leer la lista."));
    }
}

void escribir_visor(const QString& html)
{
    escribir_visor_hecho([&html] { return html; });
}

void escribir_visor_hecho(const std::function<QString()>& hacer)
{
    tabla_pendiente().reset();
    // Made and written beside the windows, the screen held.
    trabajo_aparte(
        QString(),
        [&hacer](AvanceTrabajo&) {
            try {
                escribir_html(hacer());
            } catch (const std::bad_alloc&) {
                throw ErrorBD(QStringLiteral("No hay memoria suficiente para escribir %1.")
                                  .arg(ruta_programa(QStringLiteral("visor.html"))));
            }
        },
        [](const AvanceTrabajo&) {});
}

void escribir_visor(const QString& html, PaginaTabla vista)
{
    escribir_visor(html);
    try {
        tabla_pendiente() = std::make_unique<PaginaMaqueta>(maqueta_de(std::move(vista)));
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
        if (std::unique_ptr<PaginaMaqueta> t = std::move(tabla_pendiente())) visor->cargar_tabla(std::move(*t));
        else visor->cargar_pagina(ruta_programa(QStringLiteral("visor.html")));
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
    if (auto* p = qobject_cast<Pantalla*>(padre)) p->abrir_modal(*visor);
    else ejecutar_modal(*visor);
    if (abierto) abierto->esperar_pintado(nullptr);
    return true;
}

namespace {

const QString NOMBRE_BLOQUEO = QStringLiteral("velmora_espera_pagina");

// What a screen's waits hold while any is alive: its enabled state, focus and the
// signals of its boxes as they were. Dies with the screen, if the screen goes first.
class BloqueoPantalla : public QObject {
public:
    explicit BloqueoPantalla(QWidget* pantalla)
        : QObject(pantalla), pantalla_(pantalla), habilitada_(!pantalla->testAttribute(Qt::WA_ForceDisabled)),
          foco_(pantalla->focusWidget())
    {
        setObjectName(NOMBRE_BLOQUEO);
        for (QWidget* w : pantalla->findChildren<QWidget*>())
            if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
                callados_.emplace_back(w, w->blockSignals(true));
        pantalla->installEventFilter(this);
        pantalla->setEnabled(false);
        ++pantallas_en_espera;
    }
    ~BloqueoPantalla() override { --pantallas_en_espera; }
    void terminar()
    {
        if (pantalla_) {
            pantalla_->removeEventFilter(this);
            if (habilitada_) pantalla_->setEnabled(true);
            if (foco_ && foco_->isEnabled() && foco_->isVisible()) foco_->setFocus(Qt::OtherFocusReason);
        }
        for (const auto& [w, antes] : callados_)
            if (w) w->blockSignals(antes);
    }
    int esperas = 0;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (objeto == pantalla_ && e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        return QObject::eventFilter(objeto, e);
    }

private:
    QPointer<QWidget> pantalla_;
    bool habilitada_;
    QPointer<QWidget> foco_;
    std::vector<std::pair<QPointer<QWidget>, bool>> callados_;
};

} // namespace

EsperaPagina::EsperaPagina(QWidget* pantalla)
{
    if (!pantalla) return;
    auto* b = dynamic_cast<BloqueoPantalla*>(pantalla->findChild<QObject*>(NOMBRE_BLOQUEO, Qt::FindDirectChildrenOnly));
    if (!b) b = new BloqueoPantalla(pantalla);
    ++b->esperas;
    bloqueo_ = b;
}

EsperaPagina::~EsperaPagina()
{
    auto* b = static_cast<BloqueoPantalla*>(bloqueo_.data());
    if (!b || --b->esperas > 0) return;
    // Still greyed and refusing to close: what the user did meanwhile goes to no one.
    descartar_entrada_retenida();
    b = static_cast<BloqueoPantalla*>(bloqueo_.data());
    if (b && b->esperas == 0) {
        b->terminar();
        delete b;
    }
}

std::function<void(qsizetype)> avance_barra(QProgressBar* barra, qsizetype filas)
{
    if (!barra) return {};
    auto espera = std::make_shared<EsperaPagina>(barra->window());
    barra->setRange(0, int(std::min<qsizetype>(filas + 1, std::numeric_limits<int>::max())));
    barra->setValue(0);
    barra->show();
    barra->repaint();
    auto reloj = std::make_shared<QElapsedTimer>();
    reloj->start();
    QPointer<QProgressBar> b(barra);
    // The bar moves in steps of a four-hundredth: a bar asked to move on each of
    // 500,000 rows measures its text each time, a third of the page's time.
    const qsizetype paso = std::max<qsizetype>(1, filas / 400);
    auto siguiente = std::make_shared<qsizetype>(0);
    return [b, reloj, espera, paso, siguiente, filas](qsizetype fila) {
        if (!b) return;
        if (fila >= *siguiente || fila >= filas) {
            b->setValue(int(std::min<qsizetype>(fila, b->maximum())));
            *siguiente = fila + paso;
        }
        dejar_correr(*reloj);
    };
}

void escribir_pagina_listado(const QTableView* grid, QProgressBar* barra, const QString& titulo, int desde, int hasta,
                             QWidget* pantalla, const OpcionesPaginaListado& o)
{
    CursorEspera cursor;
    std::optional<EsperaPagina> espera(std::in_place, pantalla ? pantalla : grid->window());
    const QPointer<QProgressBar> b(barra);
    const auto fallo = [&](const QString& razon) {
        if (b) b->hide();
        espera.reset();
        cursor.terminar();
        mensaje(o.error + razon);
    };
    try {
        PaginaTabla t;
        t.pagina.titulo = titulo;
        t.pagina.alt_logo = o.alt_logo;
        t.pagina.negrita = o.negrita;
        const QVector<int> columnas = columnas_de_grid(grid, desde, hasta, t.pagina.cabeceras);
        const QPointer<QAbstractItemModel> modelo(grid->model());
        // The rows still to be read come first, their number unknown: the bar says busy.
        if (modelo && modelo->canFetchMore({}) && b) {
            b->setRange(0, 0);
            b->show();
        }
        leer_pendientes(modelo);
        const qsizetype filas = modelo ? modelo->rowCount() : 0;
        t.filas.reservar(filas);
        // Then the rows are taken from the grid here, the windows turning, and the page is
        // written beside them.
        QElapsedTimer reloj;
        reloj.start();
        FilaCeldas celdas;
        for (qsizetype i = 0; fila_de_modelo(modelo, columnas, i, celdas); ++i) {
            t.filas.anadir(celdas);
            dejar_correr(reloj);
        }
        escribir_visor(std::move(t), avance_barra(b, filas));
        cursor.terminar();
        mostrar_visor(pantalla, o.error);
    } catch (const ErrorBD& e) {
        fallo(e.descripcion());
        return;
    } catch (const std::bad_alloc&) {
        fallo(QStringLiteral("No hay memoria suficiente para preparar la página."));
        return;
    }
    if (b) b->hide();
}

} // namespace velmora
