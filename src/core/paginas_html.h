#pragma once
// The two page styles of the program's printable pages, written to visor.html in
// the program folder (UTF-8, with a charset declaration) and shown in Visor.
// Every value taken from data must pass through escapar_html before it is placed
// in a page; the builders escape titles, headers and cells they are given as text.
// A logo file that does not exist is left out of the page (no broken image).

#include "data/maqueta_tabla.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QProgressBar;
class QTableView;
class QWidget;

namespace velmora {

// What a browser shows in place of a missing logo: its alternative text `alt`, for a
// page that writes its own logo block ("" for none).
QString texto_alternativo_logo(const QString& alt);

// Style A: list and card pages (logo block, title bar, bordered data table).
struct PaginaEstiloA {
    QString titulo;
    QStringList cabeceras;
    QVector<QStringList> filas; // plain texts (escaped by the builder)
    QString logo;               // full path of logotipo.jpg ("" = program folder's)
    bool alt_logo = true;       // the alt text of the logo image
    bool cerrada = false;       // the page's own closing tags ("</body>", "</html>");
                                // every page ends closed, this only adds the line break
    QString color_texto;        // "" = leer_color_letra_datos()
    // Where the lists' pages differ; the defaults give the bookings lists' page.
    QString espaciador;                         // markup between the title bar and the data table ("" none)
    int espaciado_celdas = 4;                   // cellspacing of the data table
    QString negrita = QStringLiteral("strong"); // tag around the header texts ("strong" or "b")
    QString fondo_celdas;                       // bgcolor of every data cell ("" none)
    QStringList alineaciones;                   // align of each column's data cells ("" or missing = "center")
};
QString pagina_estilo_a(const PaginaEstiloA& p);

// A style A list page as Visor shows and prints it: the page without its rows
// (`pagina.filas` empty), its colours as read when it was written, and the rows. A
// page may hold further tables, one under another, in the same colours (their
// `antes`: the page's text between one table and the next).
struct PaginaTabla {
    PaginaEstiloA pagina;
    QString cabeza; // the page's text before the data table
    QColor borde, fondo, texto;
    FilasPagina filas;
    QString pie;                   // the page's text after the last table ("" none)
    QVector<int> anchos;           // each column's width in percent (empty: by its texts)
    bool cabeceras_negrita = true; // header texts in bold
    QString titulo_tabla;          // a row across the first table's columns over its header row ("" none)
    QVector<TablaMaqueta> siguientes;
};
// The page as its layout takes it (the rows moved, not copied).
PaginaMaqueta maqueta_de(PaginaTabla t);

// Writes `p`'s page to visor.html exactly as pagina_estilo_a gives it, row by row
// (never the whole text in memory), and keeps its rows for the next mostrar_visor,
// which shows them without laying out the whole page. `avance` (may be empty) is
// called with each row's number from 1. Throws ErrorBD on failure (memory included).
void escribir_visor(PaginaEstiloA p, const std::function<void(qsizetype)>& avance = {});
void escribir_visor(PaginaTabla t, const std::function<void(qsizetype)>& avance = {});
// Writes `html` to visor.html as escribir_visor(html) does, and keeps `vista`, the same
// page as a head and rows (colours and head set by the caller), for the next
// mostrar_visor: a page of many rows written by its own writer. Throws ErrorBD.
void escribir_visor(const QString& html, PaginaTabla vista);
// The logo block and title bar alone, for pages with sections of their own.
QString cabecera_estilo_a(const PaginaEstiloA& p);

// Style B: dated and day pages (logo block, title bar, spacer, framed table).
struct ColumnaB {
    QString cabecera;
    int ancho = 0; // percent
};
struct PaginaEstiloB {
    QString titulo;
    QVector<ColumnaB> columnas;
    QStringList filas_html;                              // whole "<tr>...</tr>" rows, built with escapar_html
    QString logo;                                        // full path of the logo ("" = ruta_datos("logotipo.jpg"))
    bool fechada = false;                                // logo block with today's long date
    QString alt_logo;                                    // "" = the style's default alt text
    QString color_texto;                                 // "" = leer_color_letra_datos()
    QString encabezado;                                  // bold heading row across the columns, "" = none
    bool cabeceras_negrita = false;                      // column headers in bold
    bool sin_tabla_si_vacia = false;                     // no data tables at all when there is no row
    QString fuente_cabeceras = QStringLiteral("Tahoma"); // face of the column headers
    QString pie;                                         // markup after the data tables (totals), "" = none
};
QString pagina_estilo_b(const PaginaEstiloB& p);
// The same page as Visor shows it, for escribir_visor(html, vista) by a writer whose
// rows are many: its head, header row and `pie`; the caller adds the rows (plain
// texts) and gives each column's alignment in `alineaciones`.
PaginaTabla vista_estilo_b(const PaginaEstiloB& p, const QStringList& alineaciones);

// A screen that writes a page while the window system runs (to move its bar) waits
// disabled from construction to destruction: nothing of it can start another page,
// re-filter or close the list being written. Its boxes signal nothing meanwhile (a
// box losing the focus as the screen is disabled must not re-filter the list), a
// close asked by the window manager is refused, and when the last wait on the screen
// ends, what the user clicked or typed meanwhile goes to no one and its enabled state
// and focus are given back as they were. Waits may nest. A long action starts its wait
// before it first lets the window system run: one press, one action, whatever the clicks.
class EsperaPagina {
public:
    explicit EsperaPagina(QWidget* pantalla);
    ~EsperaPagina();
    EsperaPagina(const EsperaPagina&) = delete;
    EsperaPagina& operator=(const EsperaPagina&) = delete;

private:
    QPointer<QObject> bloqueo_;
};

// Header texts and cell texts of a grid's shown columns (hidden id columns, of
// width 0, left out), for a page's header row and rows. Any grid: a QTableWidget or
// a GridLista (whose rows still to be read are read first, so the page is whole; a
// long read lets the window system run, the grid's screen waiting disabled).
struct DatosGrid {
    QStringList cabeceras;
    QVector<QStringList> filas;
};
// Columns `desde`..`hasta` only when given (-1: to the last).
DatosGrid datos_de_grid(const QTableView* grid, int desde = 0, int hasta = -1);

// Where a list's page differs from the client receipts list's page.
struct OpcionesPaginaListado {
    QString negrita = QStringLiteral("strong");          // around the header texts ("strong" or "b")
    bool alt_logo = true;                                // the logo's alt text
    QString error = QStringLiteral("Ocurrió un Error "); // what precedes a failure's reason
};
// The calling screen's progress bar for a page of `filas` rows: shown with maximum
// `filas` + 1; the function returned sets it to each row's number and lets the
// window system run every few hundredths of a second, the bar's screen waiting
// (EsperaPagina) until the last copy of the function is gone. Empty without a bar.
std::function<void(qsizetype)> avance_barra(QProgressBar* barra, qsizetype filas);

// escribir_pagina_listado: the style A page of `grid`'s columns `desde`..`hasta`
// (hidden ones left out) under `titulo`, written to visor.html and shown in Visor over
// `pantalla`, which waits disabled meanwhile (EsperaPagina). The rows still to be read
// are read first, the bar `barra` (may be null) showing a read of unknown length;
// then each row goes from the grid to the file and the preview, the bar counting
// them; it is hidden at the end. The window system runs throughout. A failure is
// reported (`o.error` and the reason) and shows no page.
void escribir_pagina_listado(const QTableView* grid, QProgressBar* barra, const QString& titulo, int desde, int hasta,
                             QWidget* pantalla, const OpcionesPaginaListado& o = {});

// Writes visor.html in the program folder (replacing it), UTF-8; a page without
// charset declaration gets one and an unclosed page its "</body></html>".
// Throws ErrorBD on failure (memory included).
void escribir_visor(const QString& html);
// The same for the page `hacer` makes, made beside the windows too: it reads what it
// needs (rows, colours, the logo) through data functions only, never a control.
void escribir_visor_hecho(const std::function<QString()>& hacer);
// Shows Visor (modal) on the page last written: the rows kept by the table writer,
// else the program folder's visor.html. The hourglass shows until the page has
// painted. A failure to load it (memory included) shows `error` and its reason and
// no page; false then.
bool mostrar_visor(QWidget* padre = nullptr, const QString& error = QStringLiteral("Ocurrió un Error: "));

} // namespace velmora
