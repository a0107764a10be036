/*
 * Stores a list's rows by column in typed arrays and serves them to Qt views as a table model.
 * Rows come from a cursor, read whole or in parts, or in blocks from a reader that works apart;
 * both sources pass through leer, which stores rows without showing them. orden_ maps shown rows
 * to stored ones, so a sort moves no cell, and guardada makes that step for the cell methods. New
 * rows become visible when orden_ grows between Qt's begin and end calls. Replacing the whole list
 * also raises generacion_ and tells the listeners.
 */
#include "core/modelo_lista.h"

#include "core/cargando.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/pantalla.h"
#include "core/pantalla_retenida.h"
#include "data/almacen_lista.h"
#include "data/colacion.h"
#include "data/filas_leidas.h"
#include "data/formatos.h"
#include "data/llamada_diferida.h"
#include "data/paleta.h"

#include <QCollator>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace velmora {

namespace {

// Marks an empty cell in the columns kept as whole numbers. Being the smallest value, it sorts
// before the rest with a plain comparison.
constexpr qint64 kNulo = std::numeric_limits<qint64>::min();

// A step of a read ends sooner once its time has gone by, looked at once per this
// many rows.
constexpr qint64 kMiraPlazo = 256;
// The loading window moves once per this many rows.
constexpr qint64 kAvisoCargando = 1024;
// How long a turn of the screens shows rows a reader gave, and the first block of a
// reader asked for a whole list.
constexpr int kPlazoRecibir = 8;
constexpr qint64 kPrimerBloque = 256;
// How long a view's request waits for a reader's next block.
constexpr int kEsperaBloque = 15;

bool es_numerica(Dato d) { return d == Dato::Entero || d == Dato::Numero || d == Dato::Importe; }

// "yyyy-mm-dd..." to a day number; kNulo when it is not a date.
qint64 dia_de(QByteArrayView t)
{
    // The length is tested first because it makes the fixed positions valid. Whatever follows the
    // tenth byte is ignored, so "2021-03-04 10:30" gives the same day as "2021-03-04".
    if (t.size() < 10 || t[4] != '-' || t[7] != '-') return kNulo;
    auto cifras = [&](int desde, int n) {
        int v = 0;
        for (int i = desde; i < desde + n; ++i) {
            // A part with a character that is no digit becomes -1, which the month and day tests
            // then turn down.
            if (t[i] < '0' || t[i] > '9') return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    // QDate's day number (proleptic Gregorian, no year 0), worked out here: a date
    // column of a big fill reads one per row.
    const int a = cifras(0, 4), m = cifras(5, 2), d = cifras(8, 2);
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (a < 1) {
        const QDate q(a, m, d); // a year that is not four digits reads as year -1
        return q.isValid() ? q.toJulianDay() : kNulo;
    }
    if (m < 1 || m > 12 || d < 1) return kNulo;
    const bool bisiesto = a % 4 == 0 && (a % 100 != 0 || a % 400 == 0);
    if (d > kDias[m - 1] + (m == 2 && bisiesto ? 1 : 0)) return kNulo;
    // Years counted from March, so that the leap day ends each one.
    const int y = m <= 2 ? a - 1 : a;
    // The calendar repeats every 400 years, which are 146097 days. For 2021-03-04, era is 5 and
    // del_era 21; del_anio is 3, as March 1 is day 0. dias_era is then 7665 + 5 - 0 + 3 = 7673,
    // and 730485 + 7673 + 1721120 gives day 2459278.
    const int era = y / 400, del_era = y % 400;
    const int del_anio = (153 * ((m + 9) % 12) + 2) / 5 + d - 1;
    const int dias_era = del_era * 365 + del_era / 4 - del_era / 100 + del_anio;
    return qint64(era) * 146097 + dias_era + 1721120;
}

qint64 centimos(double euros) { return centimos_de(euros); }

// A real number as Consulta::texto shows it: whole amounts without decimals.
QByteArray texto_real(double d)
{
    if (d == double(qint64(d))) return QByteArray::number(qint64(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest).toUtf8();
}

} // namespace

// Brings the column to n rows with the new cells empty: no length for a text, NaN for a real
// number, kNulo for the rest. Callers add the ids first and pass their count, so that the columns
// stay as long as the ids.
void ModeloLista::Columna::crecer(size_t n)
{
    switch (dato) {
    case Dato::Texto:
        inicio.resize(n, 0);
        largo.resize(n, 0);
        break;
    case Dato::Numero: numeros.resize(n, std::nan("")); break;
    default: enteros.resize(n, kNulo); break;
    }
}

ModeloLista::ModeloLista(QObject* padre) : QAbstractTableModel(padre), memoria_(std::make_unique<Memoria>()) {}
ModeloLista::~ModeloLista() = default;

void ModeloLista::poner_columnas(const QVector<ColumnaLista>& columnas)
{
    beginResetModel();
    definiciones_ = columnas;
    limpiar();
    endResetModel();
    reemplazadas();
}

// Drops the rows, their looks and the reads under way, and sets up an empty column for each
// definition. It tells the views nothing, so it must run between beginResetModel and
// endResetModel.
void ModeloLista::limpiar()
{
    // The columns go first, since their arrays point at the memory that is replaced next.
    datos_.clear();
    // The old rows' blocks go back to the pool, where the new rows take them again.
    memoria_ = std::make_unique<Memoria>();
    datos_.resize(size_t(definiciones_.size()));
    for (int c = 0; c < definiciones_.size(); ++c) {
        Columna& col = datos_[c];
        col.dato = definiciones_[c].dato;
        col.enteros.memoria = memoria_.get();
        col.numeros.memoria = memoria_.get();
        col.textos.memoria = memoria_.get();
        col.inicio.memoria = memoria_.get();
        col.largo.memoria = memoria_.get();
    }
    etiquetas_.clear();
    orden_.clear();
    colores_.clear();
    imagenes_.clear();
    fuentes_.clear();
    pendiente_.reset();
    soltar_aparte();
    rayas_ = -1;
    alterno_ = QColor();
    marcada_ = -1;
    por_reemplazar_ = false;
}

// Comes after the views have been told of the change, so that a slot reading the model finds it
// whole.
void ModeloLista::reemplazadas()
{
    ++generacion_;
    emit filas_reemplazadas(generacion_);
}

void ModeloLista::vaciar()
{
    beginResetModel();
    limpiar();
    endResetModel();
    reemplazadas();
}

// Clears the old rows that llenar_aparte left on show; false when there is nothing waiting to be
// replaced. With con_las_nuevas the model reset is left open, marked by reiniciando_, and
// mostrar_desde closes it once the new rows are stored. The views then go from the old rows to the
// new without an empty list in between.
bool ModeloLista::reemplazar(bool con_las_nuevas)
{
    if (!por_reemplazar_) return false;
    // The rows shown until now go; the read under way stays.
    auto aparte = std::move(aparte_);
    auto bloque = std::move(bloque_);
    const qint64 tomadas = tomadas_;
    const int columna_id = columna_id_;
    const int rayas = rayas_;
    const QColor alterno = alterno_;
    // The flag serves once. It is set when the reader starts its list again, and keeps the stripes
    // and the alternate colour through limpiar.
    const bool conservar = std::exchange(conservar_aspecto_, false);
    if (con_las_nuevas && !reiniciando_) {
        beginResetModel();
        limpiar();
        reiniciando_ = true;
    } else if (reiniciando_) {
        // A reset is already open here, so the rows are cleared within it; a second
        // beginResetModel would have no end of its own.
        limpiar();
    } else {
        vaciar();
    }
    if (conservar) {
        rayas_ = rayas;
        alterno_ = alterno;
    }
    // These go back after the clearing, because limpiar calls soltar_aparte, which would end the
    // read and set tomadas_ to 0.
    aparte_ = std::move(aparte);
    bloque_ = std::move(bloque);
    tomadas_ = tomadas;
    columna_id_ = columna_id;
    return true;
}

// Reads the whole cursor inside one model reset. A failure still closes the reset, with the rows
// stored before it on show, and then goes on to the caller.
qint64 ModeloLista::llenar(Cursor cursor, int columna_id)
{
    beginResetModel();
    limpiar();
    columna_id_ = columna_id;
    qint64 n = 0;
    try {
        n = leer(cursor, -1, -1, cargando_visible() && !pantalla_retenida());
    } catch (...) {
        terminar_reinicio(false);
        throw;
    }
    terminar_reinicio(true);
    return n;
}

void ModeloLista::terminar_reinicio(bool avisar)
{
    // The rows were stored but not yet shown; orden_ starts in the order read, so three ids give
    // 0, 1, 2.
    orden_.resize(memoria_->ids.size());
    std::iota(orden_.begin(), orden_.end(), 0);
    endResetModel();
    reemplazadas();
    if (avisar && !orden_.empty()) avisar_leidas(0, int(orden_.size()) - 1);
}

namespace {

// The lists that may hold a pending read.
std::vector<QPointer<ModeloLista>>& con_lectura_pendiente()
{
    static std::vector<QPointer<ModeloLista>> modelos;
    return modelos;
}

} // namespace

// Reads on in the lists filled by parts, the first in the queue until it ends, then the next.
// plazo_ms is shared by them all; true means that no list in the queue has rows left.
bool ModeloLista::leer_pendientes(int plazo_ms)
{
    auto& modelos = con_lectura_pendiente();
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        // A list destroyed meanwhile has a null QPointer and leaves the queue together with those
        // whose read is over.
        std::erase_if(modelos, [](const QPointer<ModeloLista>& m) { return !m || !m->pendiente_; });
        if (modelos.empty()) return true;
        const qint64 queda = plazo_ms - reloj.elapsed();
        if (queda <= 0) return false;
        const QPointer<ModeloLista> m = modelos.front();
        // leer_mas drops pendiente_ when a read fails, so the next pass takes that list out of the
        // queue and doesn't try it again.
        try {
            m->leer_mas(-1, int(queda));
        } catch (const ErrorBD& e) {
            // Told from the event loop, after the wait this read may be part of.
            diferir(m, [m, d = e.descripcion()] { emit m->error_lectura(d); });
        }
    }
}

// Shows at least one row before returning and keeps the cursor in pendiente_, from which
// leer_pendientes and fetchMore read on.
qint64 ModeloLista::llenar_por_partes(Cursor cursor, int columna_id, int primeras)
{
    vaciar();
    columna_id_ = columna_id;
    pendiente_.emplace(std::move(cursor));
    auto& modelos = con_lectura_pendiente();
    std::erase_if(modelos, [](const QPointer<ModeloLista>& m) { return !m || !m->pendiente_; });
    modelos.emplace_back(this);
    const qint64 n = leer_mas(std::max(primeras, 1));
    return n;
}

// A negative primeras asks for the whole list and waits for it; otherwise the wait is for a first
// part of at least one row. When reading apart is not possible, the cursor is opened here and the
// other two fillers do the work. On a failure the reader is dropped, old rows still on show are
// cleared and the exception goes on.
qint64 ModeloLista::llenar_aparte(std::function<Cursor()> abrir, int columna_id, qint64 primeras)
{
    if (!se_lee_aparte()) {
        if (primeras < 0) return llenar(abrir(), columna_id);
        return llenar_por_partes(abrir(), columna_id, int(std::clamp<qint64>(primeras, 1, kPorPeticion)));
    }
    // The rows shown stay, painted, until the first rows read replace them.
    pendiente_.reset();
    soltar_aparte();
    por_reemplazar_ = true;
    columna_id_ = columna_id;
    aparte_ = std::make_unique<LecturaAparte>(std::move(abrir),
                                              primeras < 0 ? kPrimerBloque : std::max<qint64>(primeras, 1));
    try {
        esperar_aparte(primeras < 0 ? -1 : std::max<qint64>(primeras, 1));
        // The first part is shown now (a whole list's last rows too); the rest as it comes.
        if (primeras < 0) leer_mas(-1);
        else if (const qint64 faltan = por_reemplazar_ ? primeras : primeras - filas(); faltan > 0)
            leer_mas(faltan, kPlazoRecibir);
    } catch (...) {
        soltar_aparte();
        reemplazar();
        throw;
    }
    // A read that is over brings nothing more to take the old rows' place, so they go now; if they
    // already went, this does nothing.
    if (!aparte_) reemplazar();
    return filas();
}

void ModeloLista::soltar_aparte()
{
    aparte_.reset();
    bloque_.reset();
    tomadas_ = 0;
}

// Waits on the reader with a function that stores and shows its rows in short turns. tomadas_
// counts the rows of the blocks taken, so with 100 wanted and 60 taken the next turn asks for 40.
void ModeloLista::esperar_aparte(qint64 filas)
{
    if (!aparte_) return;
    // A part: no more than it, the rest as the reader gives it.
    aparte_->esperar(filas, [this, filas] {
        if (filas < 0) recibir(-1, kPlazoRecibir, cargando_visible());
        else if (tomadas_ < filas) recibir(filas - tomadas_, kPlazoRecibir, cargando_visible());
    });
}

void ModeloLista::mostrar_desde(int antes)
{
    const int ahora = int(memoria_->ids.size());
    // A reset left open by reemplazar covers the whole list, so closing it shows the rows and no
    // insertion is announced.
    if (std::exchange(reiniciando_, false)) {
        terminar_reinicio(true);
        return;
    }
    if (ahora <= antes) return;
    // Qt wants the first and last new row, both included: with 256 shown and 300 stored, rows 256
    // to 299 are inserted.
    beginInsertRows({}, antes, ahora - 1);
    orden_.resize(size_t(ahora));
    std::iota(orden_.begin() + antes, orden_.end(), antes);
    endInsertRows();
    avisar_leidas(antes, ahora - 1);
}

// Stores rows from the reader's blocks until cuantas is reached, the time is up or no block is
// ready, then shows them in one go. A negative cuantas or plazo_ms sets no limit. A block not used
// up stays in bloque_ for the next call.
qint64 ModeloLista::recibir(qint64 cuantas, int plazo_ms, bool barra)
{
    int antes = int(memoria_->ids.size());
    QElapsedTimer reloj;
    reloj.start();
    qint64 n = 0;
    // Once: a handler of the rows shown may throw, and the failure shows no row twice.
    const auto mostrar = [&] { mostrar_desde(std::exchange(antes, int(memoria_->ids.size()))); };
    try {
        while (aparte_ && (cuantas < 0 || n < cuantas)) {
            if (!bloque_ || bloque_->agotada()) {
                bloque_ = aparte_->tomar();
                if (!bloque_) {
                    // Getting no block has two meanings: the read is over, or the next block is
                    // not ready and a later call will take it.
                    if (aparte_->terminada()) {
                        soltar_aparte();
                        // An empty read: the rows shown go.
                        if (reemplazar(true)) antes = 0;
                    }
                    break;
                }
                tomadas_ += bloque_->filas();
                if (bloque_->nueva_lista()) {
                    // The rows read again differ from those shown first (rows changed
                    // meanwhile): the list is shown anew from these, as the screen set it.
                    tomadas_ = bloque_->filas();
                    por_reemplazar_ = true;
                    conservar_aspecto_ = true;
                }
            }
            if (por_reemplazar_) {
                reemplazar(true);
                // The store starts again from nothing, so the rows to show count from 0.
                antes = 0;
            }
            // Time overspent is held at 0, since leer takes a negative value as no limit.
            const qint64 queda = plazo_ms < 0 ? -1 : std::max<qint64>(0, plazo_ms - reloj.elapsed());
            n += leer(*bloque_, cuantas < 0 ? -1 : cuantas - n, int(queda), barra);
            if (plazo_ms >= 0 && reloj.elapsed() >= plazo_ms) break;
        }
    } catch (...) {
        // The rows given before the failure stay; the read is over.
        soltar_aparte();
        // The read failed before its first row replaced the old ones: they are cleared, and
        // mostrar closes the reset that this opens.
        if (por_reemplazar_) {
            reemplazar(true);
            antes = 0;
        }
        mostrar();
        throw;
    }
    mostrar();
    return n;
}

// Reads on in whichever read is under way, the reader's or the cursor's, and gives the number of
// rows stored; 0 when there is none.
qint64 ModeloLista::leer_mas(qint64 cuantas, int plazo_ms)
{
    if (aparte_) {
        // Only a request without a limit of rows or time waits for the reader to finish; the
        // others take what has already come.
        if (cuantas < 0 && plazo_ms < 0) esperar_aparte(-1);
        return recibir(cuantas, plazo_ms, cargando_visible() && !pantalla_retenida());
    }
    if (!pendiente_) return 0;
    const int antes = int(memoria_->ids.size());
    qint64 n = 0;
    auto mostrar = [&] {
        mostrar_desde(antes);
        // A cursor that is no longer open is let go, which is how leer_pendientes knows that this
        // list is done.
        if (pendiente_ && !pendiente_->abierto()) pendiente_.reset();
    };
    try {
        n = leer(*pendiente_, cuantas, plazo_ms, cargando_visible() && !pantalla_retenida());
    } catch (...) {
        pendiente_.reset();
        mostrar();
        throw;
    }
    mostrar();
    return n;
}

// Takes a cursor or a reader's block alike. cuantas is tested before siguiente(), so the source
// isn't moved on to a row that would not be stored. The clock is looked at every kMiraPlazo rows:
// even a plazo_ms of 0 can read 256.
template <class Fuente>
qint64 ModeloLista::leer(Fuente& c, qint64 cuantas, int plazo_ms, bool cargando)
{
    qint64 n = 0;
    qint64 aviso = 0;
    QElapsedTimer reloj;
    if (plazo_ms >= 0) reloj.start();
    while ((cuantas < 0 || n < cuantas) && c.siguiente()) {
        anadir_de_cursor(c);
        ++n;
        if (plazo_ms >= 0 && n % kMiraPlazo == 0 && reloj.elapsed() >= plazo_ms) break;
        if (cargando && ++aviso == kAvisoCargando) {
            avanzar_cargando(int(aviso));
            aviso = 0;
        }
    }
    if (cargando) avanzar_cargando(int(aviso));
    // The ranks kept from a sort cover the rows there were before, so the next sort must work them
    // out again.
    for (Columna& col : datos_) col.rangos.clear();
    return n;
}

template <class Fuente>
void ModeloLista::anadir_de_cursor(const Fuente& c)
{
    const int columnas = std::min(int(datos_.size()), c.columnas());
    // A row without an id column gets id 0, so that ids still has one entry per stored row.
    memoria_->ids.push_back(columna_id_ >= 0 && columna_id_ < c.columnas() ? c.entero(columna_id_) : 0);
    for (int i = 0; i < int(datos_.size()); ++i) {
        Columna& col = datos_[i];
        // A column that the source lacks gets an empty cell instead of being skipped; otherwise
        // its array would fall behind the ids.
        const bool fuera = i >= columnas;
        // A Null text is stored as an empty one and a Null date reads as no date: those
        // two need no Null check of their own (one call less per cell).
        switch (col.dato) {
        case Dato::Texto: {
            quint32 inicio = 0, largo = 0;
            if (!fuera) {
                // A real number reads as its shortest text, without ".0" on whole values.
                if (c.es_real(i)) col.textos.poner(texto_real(c.numero(i)), inicio, largo);
                else col.textos.poner(c.utf8(i), inicio, largo);
            }
            col.inicio.push_back(inicio);
            col.largo.push_back(largo);
            break;
        }
        case Dato::Entero: col.enteros.push_back(fuera || c.es_nulo(i) ? kNulo : c.entero(i)); break;
        case Dato::Importe: col.enteros.push_back(fuera || c.es_nulo(i) ? kNulo : centimos(c.numero(i))); break;
        case Dato::Fecha: col.enteros.push_back(fuera ? kNulo : dia_de(c.utf8(i))); break;
        case Dato::Numero: col.numeros.push_back(fuera || c.es_nulo(i) ? std::nan("") : c.numero(i)); break;
        }
    }
}

int ModeloLista::anadir_fila(qint64 id, const QVariantList& valores)
{
    const int fila = int(orden_.size());
    const int s = int(memoria_->ids.size());
    beginInsertRows({}, fila, fila);
    memoria_->ids.push_back(id);
    for (Columna& col : datos_) col.crecer(memoria_->ids.size());
    orden_.push_back(s);
    endInsertRows();
    // The values go in once the row is part of orden_, because poner finds its cell through it.
    // Values beyond the last column are dropped, and columns without a value stay empty.
    for (int c = 0; c < valores.size() && c < int(datos_.size()); ++c) poner(fila, c, valores[c]);
    return fila;
}

// Making the list shorter cuts orden_ and leaves the stored cells where they are. Growing adds new
// stored rows, not the old ones: from 5 rows, going to 3 and then 4 makes the fourth row stored
// index 5, empty and with id 0.
void ModeloLista::poner_filas(int n)
{
    n = std::max(n, 0);
    const int ahora = filas();
    if (n < ahora) {
        beginRemoveRows({}, n, ahora - 1);
        orden_.resize(size_t(n));
        if (marcada_ >= n) marcada_ = -1;
        endRemoveRows();
        reemplazadas();
    } else if (n > ahora) {
        beginInsertRows({}, ahora, n - 1);
        for (int f = ahora; f < n; ++f) {
            orden_.push_back(int(memoria_->ids.size()));
            memoria_->ids.push_back(0);
        }
        for (Columna& col : datos_) col.crecer(memoria_->ids.size());
        endInsertRows();
    }
}

// Turns the value into the column's own type; a null value empties the cell, and a position
// outside the list is ignored. Texts leave through poner_utf8, which stores them and gives its own
// notice.
void ModeloLista::poner(int fila, int columna, const QVariant& v)
{
    const int s = guardada(fila);
    if (s < 0 || columna < 0 || columna >= int(datos_.size())) return;
    Columna& col = datos_[columna];
    const bool nulo = !v.isValid() || v.isNull();
    switch (col.dato) {
    case Dato::Texto: {
        QByteArray t;
        if (!nulo)
            t = v.typeId() == QMetaType::Double  ? texto_real(v.toDouble())
                : v.typeId() == QMetaType::QDate ? formato_fecha(v.toDate()).toUtf8()
                                                 : v.toString().toUtf8();
        poner_utf8(fila, columna, t);
        return;
    }
    case Dato::Entero: col.enteros[s] = nulo ? kNulo : v.toLongLong(); break;
    case Dato::Importe: col.enteros[s] = nulo ? kNulo : centimos(v.toDouble()); break;
    case Dato::Numero: col.numeros[s] = nulo ? std::nan("") : v.toDouble(); break;
    case Dato::Fecha:
        if (nulo) col.enteros[s] = kNulo;
        else if (v.typeId() == QMetaType::QDate)
            col.enteros[s] = v.toDate().isValid() ? v.toDate().toJulianDay() : kNulo;
        else if (v.typeId() == QMetaType::QDateTime) col.enteros[s] = v.toDateTime().date().toJulianDay();
        else col.enteros[s] = dia_de(v.toString().toUtf8());
        break;
    }
    col.rangos.clear();
    avisar(fila, columna, columna);
}

// Gives the stored bytes without copying them, so the view must not be kept past a change to the
// rows. A cell outside the list or of another type gives an empty view.
QByteArrayView ModeloLista::utf8(int fila, int columna) const
{
    const int s = guardada(fila);
    if (s < 0 || columna < 0 || columna >= int(datos_.size()) || datos_[columna].dato != Dato::Texto) return {};
    return datos_[columna].utf8(s);
}

void ModeloLista::poner_utf8(int fila, int columna, QByteArrayView texto)
{
    const int s = guardada(fila);
    if (s < 0 || columna < 0 || columna >= int(datos_.size()) || datos_[columna].dato != Dato::Texto) return;
    Columna& col = datos_[columna];
    col.poner_texto(s, texto);
    col.rangos.clear();
    avisar(fila, columna, columna);
}

// Turns a shown row into its stored index, -1 when there is no such row. With orden_ holding 2, 0,
// 1, shown row 0 is stored row 2.
int ModeloLista::guardada(int fila) const { return fila >= 0 && fila < int(orden_.size()) ? orden_[size_t(fila)] : -1; }

qint64 ModeloLista::id(int fila) const
{
    const int s = guardada(fila);
    return s < 0 ? 0 : memoria_->ids[size_t(s)];
}

// Looks through the rows in the order shown, so with repeated ids the uppermost wins. A row not
// read yet is not found and gives -1.
int ModeloLista::fila_de_id(qint64 id) const
{
    for (int f = 0; f < int(orden_.size()); ++f)
        if (memoria_->ids[size_t(orden_[size_t(f)])] == id) return f;
    return -1;
}

// An empty text counts as null, and so does a cell outside the list. valor and anadir_texto rely
// on the latter: they ask here before they index the arrays.
bool ModeloLista::es_nulo(int fila, int columna) const
{
    const int s = guardada(fila);
    if (s < 0 || columna < 0 || columna >= int(datos_.size())) return true;
    const Columna& col = datos_[columna];
    switch (col.dato) {
    case Dato::Texto: return col.largo[size_t(s)] == 0;
    case Dato::Numero: return std::isnan(col.numeros[s]);
    default: return col.enteros[s] == kNulo;
    }
}

QVariant ModeloLista::valor(int fila, int columna) const
{
    if (es_nulo(fila, columna)) return {};
    if (definiciones_[columna].valor_como_texto) return texto(fila, columna);
    const int s = guardada(fila);
    const Columna& col = datos_[columna];
    switch (col.dato) {
    case Dato::Texto: {
        const QByteArrayView t = col.utf8(s);
        return QString::fromUtf8(t.data(), t.size());
    }
    case Dato::Entero: return QVariant(qlonglong(col.enteros[s]));
    case Dato::Importe: return QVariant(importe_de(col.enteros[s]));
    case Dato::Numero: return QVariant(col.numeros[s]);
    case Dato::Fecha: return QVariant(QDate::fromJulianDay(col.enteros[s]));
    }
    return {};
}

QString ModeloLista::texto(int fila, int columna) const
{
    QString t;
    anadir_texto(fila, columna, t);
    return t;
}

void ModeloLista::anadir_texto(int fila, int columna, QString& destino) const
{
    if (es_nulo(fila, columna)) {
        // The empty row of an empty list (no id) stays empty.
        if (columna >= 0 && columna < definiciones_.size() && definiciones_[columna].sufijo_si_nulo && id(fila) != 0)
            destino += definiciones_[columna].sufijo;
        return;
    }
    const int s = guardada(fila);
    const Columna& col = datos_[columna];
    switch (col.dato) {
    case Dato::Texto: {
        const QByteArrayView t = col.utf8(s);
        // Most texts are ASCII: appended as they are, without a text of their own.
        if (std::all_of(t.begin(), t.end(), [](char b) { return quint8(b) < 0x80; }))
            destino += QLatin1StringView(t.data(), t.size());
        else destino += QString::fromUtf8(t.data(), t.size());
        return;
    }
    case Dato::Entero: destino += QString::number(col.enteros[s]); break;
    case Dato::Importe: destino += formato_importe_centimos(col.enteros[s]); break;
    case Dato::Numero: destino += formato_numero(col.numeros[s]); break;
    case Dato::Fecha: destino += formato_fecha(QDate::fromJulianDay(col.enteros[s])); return;
    }
    // Numbers and amounts get here; texts and dates have returned above and carry no suffix.
    destino += definiciones_[columna].sufijo;
}

int ModeloLista::etiqueta(int fila) const
{
    const int s = guardada(fila);
    return s >= 0 && size_t(s) < etiquetas_.size() ? etiquetas_[size_t(s)] : 0;
}

void ModeloLista::poner_etiqueta(int fila, int valor)
{
    const int s = guardada(fila);
    if (s < 0) return;
    // The tags take no room until the first one is set, and etiqueta gives 0 for rows they don't
    // cover. They go by stored index, so a sort keeps them with their rows.
    if (etiquetas_.size() < memoria_->ids.size()) etiquetas_.resize(memoria_->ids.size(), 0);
    etiquetas_[size_t(s)] = valor;
}

// --- sort ---------------------------------------------------------------------

namespace {

// The rank of each stored row's text in the order ordenar_grid gives cells (empty
// first, then numbers, dates, and texts in Spanish order), equal texts equal ranks.
// One key per distinct text: a list's columns repeat their texts.
template <typename Col>
std::vector<quint32> rangos_de_textos(const Col& col, size_t filas)
{
    // The keys are views of the column's own bytes, so the column must not change while this runs.
    QHash<QByteArrayView, quint32> indice;
    std::vector<quint32> de_fila(filas);
    std::vector<QByteArrayView> textos;
    for (size_t s = 0; s < filas; ++s) {
        const QByteArrayView t = col.utf8(int(s));
        auto it = indice.constFind(t);
        if (it == indice.cend()) {
            it = indice.insert(t, quint32(textos.size()));
            textos.push_back(t);
        }
        de_fila[s] = it.value();
    }
    indice.clear();
    struct Clave {
        ClaveCelda celda;
        std::optional<QCollatorSortKey> orden;
    };
    std::vector<Clave> claves;
    claves.reserve(textos.size());
    for (const QByteArrayView t : textos) {
        const QString texto = QString::fromUtf8(t.data(), t.size());
        Clave k;
        k.celda = t.isEmpty() ? ClaveCelda{} : clasificar_celda(texto);
        // A collation key is costly and serves only to compare texts; numbers and dates are
        // compared by their value.
        if (k.celda.clase == ClaveCelda::Texto) k.orden = colador_es().sortKey(texto);
        claves.push_back(std::move(k));
    }
    auto menor = [&](quint32 a, quint32 b) {
        const Clave& x = claves[a];
        const Clave& y = claves[b];
        if (x.celda.clase != y.celda.clase) return x.celda.clase < y.celda.clase;
        if (x.celda.clase == ClaveCelda::Texto) return x.orden->compare(*y.orden) < 0;
        return x.celda.valor < y.celda.valor;
    };
    std::vector<quint32> orden(textos.size());
    std::iota(orden.begin(), orden.end(), 0u);
    std::sort(orden.begin(), orden.end(), menor);
    std::vector<quint32> rango(textos.size());
    quint32 r = 0;
    for (size_t i = 0; i < orden.size(); ++i) {
        // The rank rises only when a text is greater than the one before. Rows "b", "", "a", "b"
        // get ranks 2, 0, 1, 2.
        if (i > 0 && menor(orden[i - 1], orden[i])) ++r;
        rango[orden[i]] = r;
    }
    for (quint32& d : de_fila) d = rango[d];
    return de_fila;
}

} // namespace

void ModeloLista::ordenar(int columna, bool ascendente)
{
    if (columna < 0 || columna >= int(datos_.size())) return;
    // The unread rows are brought in first; added later, they would stand unsorted at the end.
    if (pendiente()) leer_resto();
    Columna& col = datos_[columna];
    std::vector<int> orden = orden_;
    auto estable = [&](auto menor) {
        // Descending order swaps the two arguments instead of reversing the result, so equal rows
        // keep the order they were shown in.
        if (ascendente) std::stable_sort(orden.begin(), orden.end(), menor);
        else std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) { return menor(b, a); });
    };
    switch (col.dato) {
    case Dato::Texto: {
        // The ranks are reused while they cover every stored row; rows added since make the sizes
        // differ, and changed texts have cleared them.
        if (col.rangos.size() != memoria_->ids.size()) col.rangos = rangos_de_textos(col, memoria_->ids.size());
        // Ranks are small whole numbers: a counting sort, stable like the others.
        const auto& r = col.rangos;
        const quint32 maximo = r.empty() ? 0 : *std::max_element(r.begin(), r.end());
        auto clave = [&](int f) { return ascendente ? r[size_t(f)] : maximo - r[size_t(f)]; };
        // Each count sits one place above its key, so the running sum gives the place where each
        // key starts. Ranks 2, 0, 1, 2 give 0, 1, 2, 4, and rows 0 to 3 come out as 1, 2, 0, 3.
        std::vector<int> cuenta(size_t(maximo) + 2, 0);
        for (int f : orden) ++cuenta[size_t(clave(f)) + 1];
        std::partial_sum(cuenta.begin(), cuenta.end(), cuenta.begin());
        std::vector<int> salida(orden.size());
        for (int f : orden) salida[size_t(cuenta[clave(f)]++)] = f;
        orden = std::move(salida);
        break;
    }
    case Dato::Numero: {
        const auto& v = col.numeros;
        estable([&](int a, int b) {
            const double x = v[size_t(a)];
            const double y = v[size_t(b)];
            // NaN is neither less nor greater than a number, which would break the order that the
            // sort requires. Here it comes before the numbers and equals another NaN.
            if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && !std::isnan(y);
            return x < y;
        });
        break;
    }
    default: {
        // Null is the smallest value: empty cells come first.
        const auto& v = col.enteros;
        estable([&](int a, int b) { return v[size_t(a)] < v[size_t(b)]; });
        break;
    }
    }
    beginResetModel();
    orden_ = std::move(orden);
    // The mark is a position on show, and the positions have just changed.
    marcada_ = -1;
    endResetModel();
    reemplazadas();
}

// The test gets the text as displayed, suffix included. The column must be in range, which data
// checks before calling.
bool ModeloLista::resaltada(int fila, int columna) const
{
    const auto& r = definiciones_[columna].resaltar;
    return r && r(texto(fila, columna));
}

// --- QAbstractItemModel ---------------------------------------------------------

int ModeloLista::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(orden_.size()); }
int ModeloLista::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : int(datos_.size()); }

QVariant ModeloLista::data(const QModelIndex& i, int rol) const
{
    const int s = guardada(i.row());
    if (s < 0 || i.column() < 0 || i.column() >= int(datos_.size())) return {};
    const Columna& col = datos_[i.column()];
    switch (rol) {
    case Qt::DisplayRole: return texto(i.row(), i.column());
    case Qt::TextAlignmentRole: {
        Qt::Alignment a = definiciones_[i.column()].alineacion;
        if (!(a & Qt::AlignHorizontal_Mask)) a |= es_numerica(col.dato) ? Qt::AlignRight : Qt::AlignLeft;
        if (!(a & Qt::AlignVertical_Mask)) a |= Qt::AlignVCenter;
        return QVariant::fromValue(a);
    }
    case Qt::BackgroundRole: {
        // The cell keeps a place in colores_ counted from 1, with 0 for none. Its own colour wins
        // over the highlight, then come the stripes and last the alternate colour.
        if (const quint16 c = Columna::de(col.fondo, s)) return colores_[c - 1];
        if (resaltada(i.row(), i.column())) return definiciones_[i.column()].fondo_resalte;
        // The first row shown is odd.
        if (i.column() <= rayas_)
            return (i.row() + 1) % 2 == 0 ? color_de(g_paleta.color_resalte) : color_de(g_paleta.color_fila_impar);
        // This goes by stored index, so the colour moves with its row in a sort, while the stripes
        // stay in place.
        if (alterno_.isValid() && s % 2 == 0) return alterno_;
        return {};
    }
    case Qt::FontRole:
        if (const quint16 f = Columna::de(col.fuente, s)) return fuentes_[f - 1];
        if (resaltada(i.row(), i.column())) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        if (const quint16 c = Columna::de(col.letra, s)) return colores_[c - 1];
        return {};
    case Qt::DecorationRole:
        if (const quint16 c = Columna::de(col.imagen, s)) return imagenes_[c - 1];
        return {};
    case Qt::ToolTipRole: {
        if (!ayuda_) return {};
        const QString t = ayuda_(i.row(), i.column());
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    default: return {};
    }
}

QVariant ModeloLista::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol != Qt::DisplayRole) return {};
    if (orientacion == Qt::Vertical) return seccion + 1;
    return seccion >= 0 && seccion < definiciones_.size() ? definiciones_[seccion].cabecera : QString();
}

bool ModeloLista::canFetchMore(const QModelIndex& padre) const { return !padre.isValid() && pendiente(); }

void ModeloLista::fetchMore(const QModelIndex& padre)
{
    if (padre.isValid()) return;
    // A view asks while the screen is held (its scroll bar's range changed with a repaint
    // in a wait for another workstation or beside a worker): the read may be the very
    // statement that waits, and no list reads more rows there. It reads after.
    if (pantalla_retenida()) {
        // However often the view asks while the screen is held, one deferred read is queued.
        if (!lectura_diferida_) {
            lectura_diferida_ = true;
            diferir(this, [this] {
                lectura_diferida_ = false;
                // The read may have ended in the meantime, so it is asked again; if the screen is
                // still held, fetchMore puts it off once more.
                if (canFetchMore({})) fetchMore({});
            });
        }
        return;
    }
    // The caller is a Qt view, and an exception must not travel through Qt's own code, so a
    // database failure leaves as a signal.
    try {
        // A reader's rows not come yet are waited for a moment (it never waits for the
        // screens: its next block is near); later ones come with the list's idle reading.
        if (aparte_ && (!bloque_ || bloque_->agotada())) aparte_->esperar_bloque(kEsperaBloque);
        leer_mas(kPorPeticion);
    } catch (const ErrorBD& e) {
        emit error_lectura(e.descripcion());
    }
}

} // namespace velmora
