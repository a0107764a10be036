#pragma once
// The rows of a list grid (core/lista.h): the columns' kinds and the model that keeps
// the values (in the blocks of data/almacen_lista.h), reads them from a cursor, shows,
// colours, stripes and sorts them.

#include "data/almacen_lista.h"
#include "data/base_datos.h"
#include "data/celdas_texto.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

class FilasLeidas;
class LecturaAparte;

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

// The rows of a list: typed values kept by column (texts as UTF-8 in one block),
// an id and a small mark per row, colours and pictures per cell where set.
class ModeloLista : public QAbstractTableModel, public CeldasTexto {
    Q_OBJECT
public:
    // Rows read per request of the view (fetchMore), and per step of a read by parts.
    static constexpr qint64 kPorPeticion = 2000;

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
    // Reads the rows of the cursor `abrir` opens on a reader with a connection of its
    // own (core/lectura_aparte.h), the rows shown until now staying, painted, until the
    // first rows read (or the read's end or failure) replace them; the screens are held
    // but answering until the first `primeras` rows (all: negative) are shown; the rest come as the reader
    // gives them (leer_mas, fetchMore). Where no reader can run, llenar or
    // llenar_por_partes on the shared connection. Gives the rows shown. Throws ErrorBD.
    qint64 llenar_aparte(std::function<Cursor()> abrir, int columna_id, qint64 primeras);
    // Reads up to `cuantas` more rows of a pending read (-1: all), fewer once `plazo_ms`
    // have gone by (when not negative). A reader's rows: those it gave already, and all
    // of them (the screens held meanwhile) for -1 without a limit. Throws ErrorBD.
    qint64 leer_mas(qint64 cuantas, int plazo_ms = -1);
    void leer_resto() { leer_mas(-1); }
    // Reads, for about `plazo_ms`, the lists of the program still read by parts, so that
    // their reads let go of the database; true once none is left (a failure is reported
    // as the list's own, from the event loop).
    static bool leer_pendientes(int plazo_ms);
    bool pendiente() const { return pendiente_.has_value() || aparte_ != nullptr; }
    // The pending rows come from a reader (llenar_aparte).
    bool leyendo_aparte() const { return aparte_ != nullptr; }

    // Counts the times the rows shown were replaced (a fill, emptied, sorted, rows
    // dropped): a row's place means another row once it changed. filas_reemplazadas
    // tells each change.
    quint64 generacion() const { return generacion_; }

    // Rows filled by code; values converted to the column's kind.
    int anadir_fila(qint64 id, const QVariantList& valores = {});
    // Drops the rows shown after the first `n`, or adds empty rows up to `n`.
    void poner_filas(int n);
    void poner(int fila, int columna, const QVariant& valor);
    // A text column's cell as stored (UTF-8), and set so: a handler of many rows reads
    // and writes them without a text or a QVariant per cell. The view is empty for the
    // other kinds, and holds until the cell changes.
    QByteArrayView utf8(int fila, int columna) const;
    void poner_utf8(int fila, int columna, QByteArrayView texto);

    int filas() const { return int(orden_.size()); }
    qint64 id(int fila) const;                  // 0 outside the rows
    int fila_de_id(qint64 id) const;            // -1 when not shown
    QString texto(int fila, int columna) const; // as shown
    // The text as shown, appended to `destino` (a writer of many cells, one text for all).
    void anadir_texto(int fila, int columna, QString& destino) const override;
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

    // The tooltip of a cell, worked out when asked for (none: no tooltip); kept until
    // another is given.
    void poner_ayuda(std::function<QString(int fila, int columna)> ayuda) { ayuda_ = std::move(ayuda); }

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
    // The rows shown were replaced (generacion() is now `generacion`).
    void filas_reemplazadas(quint64 generacion);
    // A pending read failed; the rows read so far stay.
    void error_lectura(const QString& descripcion);
    // Rows desde..hasta (as shown) were read from a cursor.
    void filas_leidas(int desde, int hasta);

private:
    // How the rows are stored: their ids, and each column's values, texts, colours,
    // pictures and fonts, by stored row.
    struct Memoria : Bloques {
        Trozos<qint64> ids; // by stored row
        Memoria() { ids.memoria = this; }
    };

    struct Columna {
        Dato dato = Dato::Texto;
        Trozos<qint64> enteros;        // Entero, Importe (cents), Fecha (day number); the least qint64 = Null
        Trozos<double> numeros;        // Numero; NaN = Null
        Textos textos;                 // Texto
        Trozos<quint32> inicio, largo; // each row's text in `textos`
        std::vector<quint16> fondo, letra, imagen, fuente; // table index + 1, sized on first use

        // Each row's place in the column's order (equal texts share it), made at the
        // first sort by this column and dropped on any change.
        std::vector<quint32> rangos;

        QByteArrayView utf8(int s) const { return textos.ver(inicio[size_t(s)], largo[size_t(s)]); }
        void poner_texto(int s, QByteArrayView t) { textos.poner(t, inicio[size_t(s)], largo[size_t(s)]); }
        void crecer(size_t n); // each value Null up to row n
        static quint16 de(const std::vector<quint16>& v, int s) { return size_t(s) < v.size() ? v[s] : 0; }
        static void poner_en(std::vector<quint16>& v, int s, size_t filas, quint16 valor)
        {
            if (v.size() < filas) {
                if (valor == 0) {
                    if (size_t(s) >= v.size()) return;
                } else {
                    v.resize(filas, 0);
                }
            }
            v[s] = valor;
        }
    };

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
    std::function<QString(int, int)> ayuda_;
    std::optional<Cursor> pendiente_;
    // A read on a reader, its block being shown, and the rows of the blocks taken.
    std::unique_ptr<LecturaAparte> aparte_;
    std::unique_ptr<FilasLeidas> bloque_;
    qint64 tomadas_ = 0;
    bool lectura_diferida_ = false;  // a read asked for during a wait, to run after it
    bool por_reemplazar_ = false;    // the rows shown go when the reader's first rows come
    bool conservar_aspecto_ = false; // ...keeping the stripes the screen set on them
    bool reiniciando_ = false;       // the rows shown went; the views learn it with the new ones
    quint64 generacion_ = 0;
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
    void reemplazadas();
    // The rows shown go, if a read under way is to replace them (true then); the read stays.
    // `con_las_nuevas`: the views learn it with the rows read next (mostrar_desde), as one
    // change, as a list read on the screens' thread tells them.
    bool reemplazar(bool con_las_nuevas = false);
    // Ends a reset begun with the rows stored now as the list, the rows read told
    // (filas_leidas) when `avisar`.
    void terminar_reinicio(bool avisar);
    void avisar_leidas(int desde, int hasta);
    int guardada(int fila) const; // stored row of a shown row, -1 outside
    template <class Fuente>
    qint64 leer(Fuente& c, qint64 cuantas, int plazo_ms, bool barra);
    template <class Fuente>
    void anadir_de_cursor(const Fuente& c);
    // Rows of the reader's blocks taken so far, as leer_mas; `barra` moves the loading bar.
    qint64 recibir(qint64 cuantas, int plazo_ms, bool barra);
    // Holds the screens until the reader gave `filas` rows (all: negative), showing them.
    void esperar_aparte(qint64 filas);
    void soltar_aparte();
    // Shows the rows stored from `antes` on, as read.
    void mostrar_desde(int antes);
    quint16 indice_color(const QColor& c);
    void pintar(int guardada, int desde, int hasta, quint16 color);
    void avisar(int fila, int desde, int hasta);
    void avisar_fila(int fila);
    bool resaltada(int fila, int columna) const;
};

} // namespace velmora
