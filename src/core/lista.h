#pragma once
// The model-based list grid: a QTableView over a compact model, for every list
// over a big table. Small fixed grids may stay QTableWidget (grid.h).
//
// A list screen declares its columns, fills from one streaming query and reads
// the chosen row's id:
//
//   Lista = new GridLista(this);
//   Lista->setObjectName(QStringLiteral("Lista"));
//   Lista->poner_columnas({
//       {QStringLiteral("ID"), 0, Dato::Entero},          // width 0 twips: hidden
//       {QStringLiteral("Cliente"), 2600},                // text (the default kind)
//       {QStringLiteral("Fecha"), 1225, Dato::Fecha},     // stored "yyyy-mm-dd", shown dd/mm/yyyy
//       {QStringLiteral("Importe"), 1200, Dato::Importe}, // shown "1.234,56", kept in cents
//   });
//   // Query column i fills grid column i; the row's id is query column 0 unless told.
//   // A screen fills through llenar_lista: a failure empties the list and is
//   // reported ("Ocurrió un Error: " and the reason), no row leaves one empty row.
//   Lista->llenar_lista(ConsultaLista{QStringLiteral("select id, nombre, fecha, importe from ... where x=?"), {x}},
//                       {.icono_error = Icono::Critico, .rayas = 3});
//   // A list that can be long shows its first rows at once and reads the rest as
//   // the user scrolls (and in idle time, so that the read lock ends soon):
//   Lista->llenar_lista([&] { return abrir_listado(filtro); }, {.por_partes = true});
//   const qint64 total = contar_filas(sql, params);      // when the screen shows a count
//
//   colorear_grid(Lista);                                // grid.h: header and background colours
//   connect(Lista, &GridLista::pulsada, this, [this](int fila, int) { Lista->marcar_fila(fila); });
//   const qint64 elegido = Lista->id_actual();           // 0 when no row is current
//   const DatosGrid d = datos_de_grid(Lista);            // paginas_html.h: the rows shown, for a page
//
// Under the loading window (cargando.h) a fill moves its bar as it reads.
//
// A header click sorts by that column (direction alternating program-wide, as
// ordenar_grid) on keys worked out once per column, stripes the rows and makes the
// last row current; `ordenada` is then emitted. Texts sort like ordenar_grid's cells:
// empty first, then numbers, dates, and texts in Spanish order. Rows are addressed
// as shown (after a sort, row 0 is the first one shown).

#include "core/base_datos.h"
#include "core/consulta_lista.h"
#include "core/servicios.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QTableView>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace velmora {

enum class Dato {
    Texto,   // any value, shown as its text
    Entero,  // whole number
    Numero,  // number with decimals, shown as formato_numero
    Importe, // money, kept in integer cents, shown as formato_importe
    Fecha,   // "yyyy-mm-dd[...]" in the table, shown dd/mm/yyyy
};

struct ColumnaLista {
    QString cabecera;
    int ancho = 1000; // twips; 0 hides the column (ids)
    Dato dato = Dato::Texto;
    Qt::Alignment alineacion = {}; // none: numbers and amounts right, the rest left
    QString sufijo = {};           // shown after a number or amount that is shown (" €")
    bool sufijo_si_nulo = false;   // a Null number or amount of a row with an id shows its suffix alone
    // Cells whose shown text this picks are bold on `fondo_resalte` (under a colour set
    // per cell, such as the highlight): a state that stands out, on every row read.
    std::function<bool(const QString& texto)> resaltar = nullptr;
    QColor fondo_resalte = {};
    // valor() gives the text shown, not the number: a spreadsheet then keeps the cell
    // as the list shows it (an amount with its currency).
    bool valor_como_texto = false;
};

// How llenar_lista fills a list and ends it.
struct OpcionesLlenado {
    bool por_partes = false;            // first rows at once, the rest as the user scrolls
    Icono icono_error = Icono::Ninguno; // of the failure message
    bool callar = false;                // a failure empties the list without a message
    int rayas = -1;                     // stripes columns 0..rayas (after a failure too); -1 none
    // Rows 1, 3, 5... as read take this background (ModeloLista::alternar) until a sort
    // stripes them; invalid: none. Lighter than colouring each row in al_leer.
    QColor fondo_alterno = {};
    bool fila_vacia = true; // one empty row under the header when no row came
    // Work on each row read from the query, as it arrives (a read by parts included):
    // the rows desde..hasta as shown. Colours, marks, computed cells.
    std::function<void(int desde, int hasta)> al_leer = nullptr;
    // A picture per row read, in `columna_imagen`: imagen(fila) (a null icon: none).
    int columna_imagen = -1;
    std::function<QIcon(int fila)> imagen = nullptr;
};

// A big list's memory is kept, when the list is emptied or closed, for the next
// big fill, and given back to the system a few seconds after the last big list
// closed, when none was opened meanwhile (a screen opened right after the last one
// closed fills its list without faulting the memory in again). This gives it back at
// once when no big list is open (the tests' end, the benches before a measure).
void soltar_memoria_listas();
// The bytes the big lists' memory holds, in use or kept.
size_t memoria_listas();

// The rows of a list: typed values kept by column (texts as UTF-8 in one block),
// an id and a small mark per row, colours and pictures per cell where set.
class ModeloLista : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloLista(QObject* padre = nullptr);
    ~ModeloLista() override;

    void poner_columnas(const QVector<ColumnaLista>& columnas);
    const QVector<ColumnaLista>& columnas() const { return definiciones_; }

    // Empties the list (rows, colours, highlight, stripes, sort keys, pending read).
    void vaciar();
    // Empties the list and reads the whole cursor. Gives the rows read. Throws ErrorBD.
    qint64 llenar(Cursor cursor, int columna_id = 0);
    // Empties the list, reads the first `primeras` rows and keeps the cursor for the
    // rest, read as the view asks (fetchMore) or by leer_resto().
    qint64 llenar_por_partes(Cursor cursor, int columna_id = 0, int primeras = 256);
    // Reads up to `cuantas` more rows of a pending cursor (-1: all), fewer once
    // `plazo_ms` have gone by (when not negative). Throws ErrorBD.
    qint64 leer_mas(qint64 cuantas, int plazo_ms = -1);
    void leer_resto() { leer_mas(-1); }
    bool pendiente() const { return pendiente_.has_value(); }

    // Rows filled by code; values converted to the column's kind.
    int anadir_fila(qint64 id, const QVariantList& valores = {});
    // Drops the rows shown after the first `n`, or adds empty rows up to `n`.
    void poner_filas(int n);
    void poner(int fila, int columna, const QVariant& valor);

    int filas() const { return int(orden_.size()); }
    qint64 id(int fila) const;                  // 0 outside the rows
    int fila_de_id(qint64 id) const;            // -1 when not shown
    QString texto(int fila, int columna) const; // as shown
    // The text as shown, appended to `destino` (a writer of many cells, one text for all).
    void anadir_texto(int fila, int columna, QString& destino) const;
    QVariant valor(int fila, int columna) const; // typed: QString, qint64, double (amounts in euros), QDate; Null
    bool es_nulo(int fila, int columna) const;
    int etiqueta(int fila) const; // the screen's own mark of a row (0 unless set)
    void poner_etiqueta(int fila, int valor);

    // Colours and pictures per cell; columna -1 colours the whole row. An invalid
    // colour or a null icon removes it.
    void poner_color(int fila, int columna, const QColor& fondo);
    void poner_color_letra(int fila, int columna, const QColor& letra);
    void poner_imagen(int fila, int columna, const QIcon& imagen);
    QColor color(int fila, int columna) const;
    // The font of one cell (columna -1: the whole row), kept through sorts and stripes
    // until the list is emptied; nullopt gives the cell back the list's font.
    void poner_fuente(int fila, int columna, const std::optional<QFont>& fuente);
    std::optional<QFont> fuente(int fila, int columna) const;

    // Striping of columns 0..ultima_columna (color_fila_impar on the first row,
    // color_resalte on the second...), below the colours set per cell; -1 none.
    void rayar(int ultima_columna);
    // Rows 1, 3, 5... in the order they were stored (read or added) take `fondo` in
    // every column, below the colours set per cell and the stripes, until the list is
    // emptied. No colour is kept per row. An invalid colour: none.
    void alternar(const QColor& fondo);
    // The highlight of marcar_fila_grid: restores the previous highlighted row and
    // paints columns 1..ultima_columna of `fila` with color_seleccion.
    void marcar(int fila, int ultima_columna);
    int fila_marcada() const; // -1 when none

    // Sorts the rows as shown by a column (a pending read is completed first).
    void ordenar(int columna, bool ascendente);

    // QAbstractItemModel
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

signals:
    // A pending read failed; the rows read so far stay.
    void error_lectura(const QString& descripcion);
    // Rows desde..hasta (as shown) were read from a cursor.
    void filas_leidas(int desde, int hasta);

private:
    struct Columna;
    struct Memoria;
    QVector<ColumnaLista> definiciones_;
    // The blocks of the values and each stored row's id; before the columns, which
    // take their blocks from it.
    std::unique_ptr<Memoria> memoria_;
    std::vector<Columna> datos_;
    std::vector<int> etiquetas_;
    std::vector<int> orden_;      // shown row -> stored row
    std::vector<QColor> colores_; // colour table (index + 1 in the cells)
    std::vector<QIcon> imagenes_;
    std::vector<QFont> fuentes_; // font table (index + 1 in the cells)
    std::optional<Cursor> pendiente_;
    int columna_id_ = 0;
    int rayas_ = -1;
    QColor alterno_;   // of the stored rows 0, 2, 4...
    int marcada_ = -1; // stored row highlighted
    int ultima_marca_ = -1;
    quint16 color_previo_ = 0;

    // Rows desde..hasta as shown while filas_leidas is handled: the view has not shown
    // them yet, so what the handlers change in them is told once, when they end.
    int leidas_desde_ = -1;
    int leidas_hasta_ = -1;
    bool leidas_cambiadas_ = false;

    void limpiar();
    void avisar_leidas(int desde, int hasta);
    int guardada(int fila) const; // stored row of a shown row, -1 outside
    qint64 leer(Cursor& c, qint64 cuantas, int plazo_ms = -1);
    void anadir_de_cursor(const Cursor& c);
    quint16 indice_color(const QColor& c);
    void pintar(int guardada, int desde, int hasta, quint16 color);
    void avisar(int fila, int desde, int hasta);
    void avisar_fila(int fila);
    bool resaltada(int fila, int columna) const;
};

class GridLista : public QTableView {
    Q_OBJECT
public:
    explicit GridLista(QWidget* padre = nullptr);

    ModeloLista* modelo() const { return modelo_; }

    // Columns with their header, width in twips and kind; the highlight and the
    // stripes after a sort reach the last column unless set.
    void poner_columnas(const QVector<ColumnaLista>& columnas);
    void poner_ultima_columna(int columna) { ultima_columna_ = columna; }
    int ultima_columna() const;

    // The bare fills: they throw ErrorBD. Screens use llenar_lista.
    qint64 llenar(Cursor cursor, int columna_id = 0);
    qint64 llenar_por_partes(Cursor cursor, int columna_id = 0);
    // Reads the whole cursor by parts, letting the window system run between them
    // (atender_ventanas): a long fill under the loading window that must end with
    // every row read, without freezing the screen meanwhile. Throws ErrorBD; the rows
    // read stay.
    qint64 llenar_atendiendo(Cursor cursor, int columna_id = 0);
    void vaciar();
    // A list screen's fill: the rows of the cursor `abrir` opens (or of the query).
    // A failure empties the list and shows "Ocurrió un Error: " and the reason (unless
    // quiet), after closing the loading window; then, as asked, one empty row when
    // no row came, and the stripes. True when every row was read.
    bool llenar_lista(const std::function<Cursor()>& abrir, const OpcionesLlenado& opciones = {});
    bool llenar_lista(const ConsultaLista& consulta, const OpcionesLlenado& opciones = {});
    // One empty row under the header when the list has none.
    void fila_vacia_si_no_hay();

    int filas() const { return modelo_->filas(); }
    qint64 id(int fila) const { return modelo_->id(fila); }
    qint64 id_actual() const;
    int fila_actual() const; // -1 when none
    QString texto(int fila, int columna) const { return modelo_->texto(fila, columna); }
    QVariant valor(int fila, int columna) const { return modelo_->valor(fila, columna); }

    // marcar_fila_grid: the highlight, then the current cell is (fila, last column)
    // without scrolling the list.
    void marcar_fila(int fila);
    // Current cell without scrolling the list.
    void poner_celda_actual(int fila, int columna);
    // What a header click does (unless turned off: a list whose order is its meaning).
    void ordenar_por(int columna);
    void ordenar_al_pulsar(bool si) { ordenar_al_pulsar_ = si; }

signals:
    void pulsada(int fila, int columna);
    void doble_pulsada(int fila, int columna);
    void ordenada();

private:
    ModeloLista* modelo_;
    QTimer* lector_; // reads a pending rest in idle time
    int ultima_columna_ = -1;
    bool ordenar_al_pulsar_ = true;
    std::function<void(int, int)> al_leer_; // of the last llenar_lista
    Icono icono_error_ = Icono::Critico;    // of a failed later read
    bool callar_ = false;
};

} // namespace velmora
