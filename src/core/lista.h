#pragma once
// The model-based list grid: a QTableView over a compact model (core/modelo_lista.h),
// for every list over a big table. Small fixed grids may stay QTableWidget (grid.h).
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
//   // The query runs on a reader with a connection of its own, beside the windows
//   // (core/lectura_aparte.h): `abrir` is called there, so it reads no widget and
//   // takes what it needs by value. A list that can be long shows its first rows at
//   // once and the rest as the reader gives them:
//   Lista->llenar_lista([filtro] { return abrir_listado(filtro); }, {.por_partes = true});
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

#include "core/modelo_lista.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/consulta_lista.h"

#include <QColor>
#include <QIcon>
#include <QTableView>
#include <QVector>

#include <functional>

class QTimer;

namespace velmora {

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
    int columna_id = 0;     // the query column that holds each row's id
    // Work on each row read from the query, as it arrives (a read by parts included):
    // the rows desde..hasta as shown. Colours, marks, computed cells.
    std::function<void(int desde, int hasta)> al_leer = nullptr;
    // A picture per row read, in `columna_imagen`: imagen(fila) (a null icon: none).
    int columna_imagen = -1;
    std::function<QIcon(int fila)> imagen = nullptr;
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
    // Every row of the cursor `abrir` opens, read beside the windows (ModeloLista::
    // llenar_aparte), the screen held but answering and the loading bar moving as they
    // come: a long fill that must end with every row read. Throws ErrorBD; the rows
    // read stay.
    qint64 llenar_entera(const std::function<Cursor()>& abrir, int columna_id = 0);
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
    int visibles() const;
    int ultima_columna_ = -1;
    bool ordenar_al_pulsar_ = true;
    std::function<void(int, int)> al_leer_; // of the last llenar_lista
    Icono icono_error_ = Icono::Critico;    // of a failed later read
    bool callar_ = false;
};

} // namespace velmora
