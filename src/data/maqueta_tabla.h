#pragma once
// The layout of a list page as Visor shows and prints it: its texts (the head, what
// stands between two tables, the text after the last) through the text layout, and
// its tables painted a block of rows at a time. The preview and the printer lay a
// page out alike: the columns' widths, where the cells' texts wrap, each row's height
// and which rows each sheet takes.

#include "data/texto_celdas.h"

#include <QColor>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <cstddef>
#include <memory>
#include <vector>

class QPainter;
class QRectF;
class QTextDocument;
class QTextFrame;

namespace velmora {

// One row's cells as a single text, each cell's place kept: a row built cell by cell
// with no text of its own per cell (a writer of many rows reuses one).
class FilaCeldas {
public:
    void vaciar()
    {
        texto_.resize(0); // keeps its room
        inicios_.clear();
    }
    // The text of a new last cell is appended to the text returned.
    QString& nueva_celda()
    {
        if (!inicios_.isEmpty()) texto_ += SEPARADOR;
        inicios_.push_back(texto_.size());
        return texto_;
    }
    void anadir(QStringView celda) { nueva_celda() += celda; }
    qsizetype size() const { return inicios_.size(); }
    QStringView celda(qsizetype c) const
    {
        const qsizetype fin = c + 1 < inicios_.size() ? inicios_[c + 1] - 1 : texto_.size();
        return QStringView(texto_).sliced(inicios_[c], fin - inicios_[c]);
    }
    // The cells one after another, apart by SEPARADOR.
    QStringView unida() const { return texto_; }
    QStringList lista() const;

    static constexpr QChar SEPARADOR{0x1F};

private:
    QString texto_;
    QVarLengthArray<qsizetype, 16> inicios_;
};

// The rows of a page's data table, held compactly (one text per row, the texts one
// after another in blocks that never move), so that a list of hundreds of thousands
// of rows stays small in memory and takes no allocation per row. Each cell is
// measured as it is added (texto_celdas.h), while its writer's progress bar moves, so
// that laying out the page reads no row for its columns' widths.
class FilasPagina {
public:
    FilasPagina() = default;
    FilasPagina(FilasPagina&&) noexcept = default;
    FilasPagina& operator=(FilasPagina&&) noexcept = default;
    FilasPagina(const FilasPagina& otras);
    FilasPagina& operator=(const FilasPagina& otras);

    void reservar(qsizetype n) { filas_.reserve(n); }
    // `fondos`: the background of each cell, for a page whose cells have colours of
    // their own (none given: the page's background).
    void anadir(const QStringList& celdas, const QVector<QColor>& fondos = {});
    void anadir(const FilaCeldas& fila, const QVector<QColor>& fondos = {});
    qsizetype size() const { return filas_.size(); }
    bool isEmpty() const { return filas_.isEmpty(); }
    // About the bytes the rows hold: their blocks of text and their places.
    size_t memoria() const
    {
        return bloques_.size() * size_t(BLOQUE) * sizeof(char16_t) + size_t(filas_.capacity()) * sizeof(Sitio);
    }
    QStringList fila(qsizetype i) const;
    // Row `i` into `fila` (emptied first).
    void fila(qsizetype i, FilaCeldas& fila) const;
    // The cells of row `i`, as views into the kept text (valid while the rows live).
    QList<QStringView> celdas(qsizetype i) const;
    // Cell `c` of row `i` ("" past the row's last).
    QStringView celda(qsizetype i, qsizetype c) const;
    // Over every row: the widest whole text of column `c` (and the widest room a text
    // asks) and its widest piece that never breaks (0 for a column that no row reaches).
    MedidaTexto medida(qsizetype c) const { return c >= 0 && c < medidas_.size() ? medidas_[c] : MedidaTexto{}; }
    bool con_fondos() const { return !fondos_.isEmpty(); }
    // The background of cell `c` of row `i`; invalid when it has none of its own.
    QColor fondo(qsizetype i, qsizetype c) const;

private:
    void medir(qsizetype c, QStringView celda);
    // Room for a row of `largo` units at the end of the last block (a new one when it
    // is full; a row longer than a block gets one of its own).
    char16_t* sitio(qsizetype largo);
    void anadir_fondos(const QVector<QColor>& fondos);
    QStringView texto(qsizetype i) const { return {filas_[i].datos, filas_[i].largo}; }

    static constexpr qsizetype BLOQUE = 32 * 1024; // units of a block
    struct Sitio {
        const char16_t* datos;
        qsizetype largo;
    };
    std::vector<std::unique_ptr<char16_t[]>> bloques_;
    qsizetype tam_ultimo_ = 0, usado_ = 0; // of the last block
    QVector<Sitio> filas_;
    QVector<QVector<QColor>> fondos_; // empty until a row brings colours
    QVector<MedidaTexto> medidas_;    // one per column
};

// One table of a list page: its title row and header row over its rows, both again
// at the top of every sheet it runs onto.
struct TablaMaqueta {
    QString antes;  // the page's text (HTML) between the table before it and this one ("" none)
    QString titulo; // a row across its columns over the header row ("" none)
    QStringList cabeceras;
    QStringList alineaciones; // each column's ("left", "right", else centred)
    QVector<int> anchos;      // each column's width in percent (empty: by its texts)
    bool cabeceras_negrita = true;
    QColor fondo_celdas; // the background of every data cell (invalid: none)
    FilasPagina filas;
};

// A list page as the layout takes it: its head, its tables one under another in the
// same colours, and the text after the last.
struct PaginaMaqueta {
    QString cabeza; // HTML before the first table (its closing tags added)
    std::vector<TablaMaqueta> tablas;
    QString pie;  // HTML after the last table ("" none)
    QColor borde; // the tables' borders
    QColor fondo; // the title and header rows' background
    QColor texto; // their text
};

class MaquetaTabla;

// The text layout paints no table background: the cells of a table with a background
// colour and none of their own take it, as a browser shows them.
void fondos_de_tabla(QTextFrame* marco);

// How a PaginaMaqueta is laid out at a width, in page units (pixels at 96 to the
// inch). Each table as a browser lays out an HTML table: a column is at least as wide
// as its header and as its widest piece of text that never breaks (texto_celdas.h),
// over all its rows (a piece too wide to be a word, which breaks where its line is full,
// counts for neither). Room to spare goes to the columns by the widths of their whole
// texts (or by their widths in percent, never under those least widths); too little
// room narrows the columns whose texts break, which wrap onto more lines, and a row is
// as high as its cell of most lines. Where even the least widths do not fit, the whole
// table is drawn smaller. No text is cut.
class Maqueta {
public:
    explicit Maqueta(const PaginaMaqueta& pagina); // `pagina` outlives the layout
    ~Maqueta();
    Maqueta(const Maqueta&) = delete;
    Maqueta& operator=(const Maqueta&) = delete;

    void anchura(qreal ancho);
    // The height of a row of one line, for a scroll step.
    qreal alto_linea() const;
    // The whole page's height.
    qreal alto() const;
    // What lies in `vista` (from the page's top), the painter's origin at the page's top.
    void pintar(QPainter& p, const QRectF& vista) const;

    // A piece of a sheet, its top at `y`: a text whole, or a table's title and header
    // rows with its rows `desde`..`hasta` - 1, less the top of the first row that the
    // sheets before took (`cortado_arriba` high) and the bottom of the last row that
    // the next sheets take (`cortado_abajo` high).
    struct Trozo {
        bool tabla = false;
        std::size_t indice = 0;
        qsizetype desde = 0, hasta = 0;
        qreal y = 0;
        qreal cortado_arriba = 0, cortado_abajo = 0;
    };
    using Hoja = QVector<Trozo>;
    // The page on sheets `alto` high. A table's piece on every sheet it runs onto
    // repeats its title and header rows and takes the rows that fit whole above the
    // bottom margin, borders included; a text goes whole where it fits, else on the
    // next sheet. A row taller than a sheet starts a sheet and goes on over the next
    // ones, cut between its lines, the rows after it following its end: its cells then
    // lie on the row's lines, so that every cut falls between two lines of each. A text
    // taller than a sheet has a sheet of its own.
    QVector<Hoja> hojas(qreal alto) const;
    void pintar_hoja(QPainter& p, const Hoja& hoja, const QSizeF& tamano) const;

    // The page's texts, a table's cells separated by tabs, one row a line.
    QString texto() const;

private:
    qreal alto_texto(std::size_t k) const;
    void pintar_texto(QPainter& p, std::size_t k, qreal y, const QRectF& recorte) const;

    std::vector<std::unique_ptr<QTextDocument>> textos_; // before each table, then after the last (null: none)
    std::vector<std::unique_ptr<MaquetaTabla>> tablas_;
};

} // namespace velmora
