#pragma once
// Rows of a cursor kept as they were read: a reader with a connection of its own steps a
// statement to its end and hands the screens' thread its rows in blocks of these, which
// are then read as the cursor would be (columns by position, the engine's kinds and its
// conversions of a cell to a number kept).

#include "data/base_datos.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace velmora {

class FilasLeidas {
public:
    // Keeps the cursor's current row (its first `columnas`, all when negative).
    void anadir(const Cursor& c);
    // Room for `filas` rows made at the first one kept (a block's rows, taken at once).
    void reservar(qint64 filas) { reserva_ = filas; }
    qint64 filas() const { return columnas_ > 0 ? qint64(celdas_.size()) / columnas_ : filas_sin_columnas_; }
    // Bytes taken by what is kept.
    size_t bytes() const { return celdas_.capacity() * sizeof(Celda) + size_t(textos_.capacity()); }

    // Reading back, as a cursor: siguiente() goes to the next row kept (false after the last).
    bool siguiente();
    bool agotada() const { return actual_ + 1 >= filas(); } // no row after the current one
    int columnas() const { return columnas_; }
    bool es_nulo(int columna) const { return celda(columna).tipo == kNulo; }
    bool es_real(int columna) const { return celda(columna).tipo == kReal; }
    qint64 entero(int columna) const;
    double numero(int columna) const;
    QByteArrayView utf8(int columna) const;
    QString texto(int columna) const { return QString::fromUtf8(utf8(columna)); }

    // Appends the rows of `otra` (of the same columns).
    void anadir_filas(const FilasLeidas& otra);
    // Row `fila` holds, byte for byte, what row `de_otra` of `otra` holds.
    bool misma_fila(qint64 fila, const FilasLeidas& otra, qint64 de_otra) const;
    // These rows begin the list anew: the rows given before them are no longer its own.
    void marcar_nueva_lista() { nueva_lista_ = true; }
    bool nueva_lista() const { return nueva_lista_; }

private:
    enum : quint8 { kNulo, kEntero, kReal, kTexto };
    // A cell keeps the engine's own readings of it as a number (sqlite3_column_int64 and
    // _double, whatever the locale), so that it reads back exactly as on the cursor.
    struct Celda {
        qint64 entero;
        double real;
        qint64 inicio; // of a text, in textos_
        quint32 largo;
        quint8 tipo;
    };
    std::vector<Celda> celdas_;
    QByteArray textos_;
    int columnas_ = -1;
    qint64 filas_sin_columnas_ = 0;
    qint64 actual_ = -1;
    qint64 reserva_ = 0;
    bool nueva_lista_ = false;
    mutable QByteArray convertido_; // the text of a number read as text

    const Celda& celda(int columna) const;
};

} // namespace velmora
