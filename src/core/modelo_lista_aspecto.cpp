/*
 * Keeps the look of the list's cells: backgrounds, text colours, pictures and fonts, plus the
 * stripes and the highlighted row. A cell holds only a table index plus one, 0 meaning none, so
 * equal colours or fonts share an entry. The setters turn the shown row into its stored row with
 * guardada, write the index there and hand the shown row to avisar_fila, which signals the view.
 * While avisar_leidas runs the handlers of rows just read, signals for those rows are held back
 * and become one for the whole range.
 */
#include "core/modelo_lista.h"
#include "core/pantalla.h"

#include "data/paleta.h"

#include <algorithm>

namespace velmora {

// --- colours, pictures, stripes and the highlight ---------------------------

quint16 ModeloLista::indice_color(const QColor& c)
{
    // 0 stands for no colour, which is how an invalid QColor clears a cell. Otherwise the result
    // is the place in colores_ plus one: the first colour stored gives 1, the third 3. Backgrounds
    // and text colours share this table.
    if (!c.isValid()) return 0;
    for (size_t i = 0; i < colores_.size(); ++i)
        if (colores_[i] == c) return quint16(i + 1);
    colores_.push_back(c);
    return quint16(colores_.size());
}

void ModeloLista::avisar(int fila, int desde, int hasta)
{
    if (fila < 0 || fila >= int(orden_.size()) || datos_.empty()) return;
    // Outside avisar_leidas both limits are -1, so no valid row falls in the range and the signal
    // goes out at once.
    if (fila >= leidas_desde_ && fila <= leidas_hasta_) {
        leidas_cambiadas_ = true;
        return;
    }
    emit dataChanged(index(fila, desde), index(fila, hasta));
}

void ModeloLista::avisar_fila(int fila) { avisar(fila, 0, int(datos_.size()) - 1); }

void ModeloLista::avisar_leidas(int desde, int hasta)
{
    // What the handlers change in the rows just read (colours, fonts, computed cells)
    // is told in one signal, not one per cell: 600,000 rows gave a million of them.
    // A read a handler starts has rows of its own; these are told apart.
    const int desde_antes = leidas_desde_, hasta_antes = leidas_hasta_;
    const bool cambiadas_antes = leidas_cambiadas_;
    // Puts back the outer call's range and flag, so that a read started inside a handler leaves
    // the outer one still collecting its own changes. It must run on an exception too, or later
    // signals for these rows would stay held back.
    const auto volver = [&] {
        leidas_desde_ = desde_antes;
        leidas_hasta_ = hasta_antes;
        leidas_cambiadas_ = cambiadas_antes;
    };
    leidas_desde_ = desde;
    leidas_hasta_ = hasta;
    leidas_cambiadas_ = false;
    try {
        emit filas_leidas(desde, hasta);
    } catch (...) {
        volver();
        throw;
    }
    // Taken before volver overwrites the flag with the outer call's value.
    const bool cambiadas = leidas_cambiadas_;
    volver();
    // A handler may have dropped rows: with 100..199 read and 150 rows left, the signal covers
    // 100..149; with 100 or fewer left, none goes out.
    hasta = std::min(hasta, int(orden_.size()) - 1);
    if (cambiadas && desde <= hasta && !datos_.empty())
        emit dataChanged(index(desde, 0), index(hasta, int(datos_.size()) - 1));
}

void ModeloLista::pintar(int s, int desde, int hasta, quint16 color)
{
    // The limits are clipped here, so a column past the last one paints nothing.
    for (int c = std::max(desde, 0); c <= hasta && c < int(datos_.size()); ++c)
        Columna::poner_en(datos_[c].fondo, s, memoria_->ids.size(), color);
}

void ModeloLista::poner_color(int fila, int columna, const QColor& fondo)
{
    const int s = guardada(fila);
    if (s < 0) return;
    const quint16 i = indice_color(fondo);
    if (columna < 0) pintar(s, 0, int(datos_.size()) - 1, i);
    else pintar(s, columna, columna, i);
    avisar_fila(fila);
}

void ModeloLista::poner_color_letra(int fila, int columna, const QColor& letra)
{
    const int s = guardada(fila);
    if (s < 0) return;
    const quint16 i = indice_color(letra);
    for (int c = columna < 0 ? 0 : columna; c < int(datos_.size()) && (columna < 0 || c == columna); ++c)
        Columna::poner_en(datos_[c].letra, s, memoria_->ids.size(), i);
    avisar_fila(fila);
}

void ModeloLista::poner_imagen(int fila, int columna, const QIcon& imagen)
{
    const int s = guardada(fila);
    if (s < 0 || columna < 0 || columna >= int(datos_.size())) return;
    quint16 i = 0;
    if (!imagen.isNull()) {
        // QIcon has no equality operator; copies of one icon share a cacheKey and so reuse one
        // entry.
        auto it = std::find_if(imagenes_.begin(), imagenes_.end(),
                               [&](const QIcon& x) { return x.cacheKey() == imagen.cacheKey(); });
        if (it == imagenes_.end()) {
            imagenes_.push_back(imagen);
            i = quint16(imagenes_.size());
        } else {
            i = quint16(it - imagenes_.begin() + 1);
        }
    }
    Columna::poner_en(datos_[columna].imagen, s, memoria_->ids.size(), i);
    avisar_fila(fila);
}

void ModeloLista::poner_fuente(int fila, int columna, const std::optional<QFont>& fuente)
{
    const int s = guardada(fila);
    if (s < 0 || columna >= int(datos_.size())) return;
    quint16 i = 0;
    if (fuente) {
        auto it = std::find(fuentes_.begin(), fuentes_.end(), *fuente);
        if (it == fuentes_.end()) {
            fuentes_.push_back(*fuente);
            i = quint16(fuentes_.size());
        } else {
            i = quint16(it - fuentes_.begin() + 1);
        }
    }
    for (int c = columna < 0 ? 0 : columna; c < int(datos_.size()) && (columna < 0 || c == columna); ++c)
        Columna::poner_en(datos_[c].fuente, s, memoria_->ids.size(), i);
    avisar_fila(fila);
}

std::optional<QFont> ModeloLista::fuente(int fila, int columna) const
{
    const int s = guardada(fila);
    if (s < 0 || columna < 0 || columna >= int(datos_.size())) return std::nullopt;
    if (const quint16 f = Columna::de(datos_[columna].fuente, s)) return fuentes_[f - 1];
    return std::nullopt;
}

QColor ModeloLista::color(int fila, int columna) const
{
    return data(index(fila, columna), Qt::BackgroundRole).value<QColor>();
}

void ModeloLista::rayar(int ultima_columna)
{
    // The stripes are painted afresh over these columns, the highlight included.
    rayas_ = std::min(ultima_columna, int(datos_.size()) - 1);
    // An emptied vector reads as 0 through Columna::de, so the colours set per cell in these
    // columns go and no longer cover the stripes.
    for (int c = 0; c <= rayas_; ++c) datos_[c].fondo.clear();
    // Forgotten so that the next marcar doesn't paint color_previo_ over the fresh stripes.
    marcada_ = -1;
    if (!orden_.empty() && !datos_.empty())
        emit dataChanged(index(0, 0), index(int(orden_.size()) - 1, int(datos_.size()) - 1), {Qt::BackgroundRole});
}

void ModeloLista::alternar(const QColor& fondo)
{
    alterno_ = fondo;
    if (!orden_.empty() && !datos_.empty())
        emit dataChanged(index(0, 0), index(int(orden_.size()) - 1, int(datos_.size()) - 1), {Qt::BackgroundRole});
}

void ModeloLista::marcar(int fila, int ultima_columna)
{
    const int ultima = std::min(ultima_columna, int(datos_.size()) - 1);
    const int s = guardada(fila);
    if (ultima < 0 || s < 0) return;
    // The old highlight is undone before color_previo_ is read again: marking the same row twice
    // then saves the row's own colour, not the highlight's.
    if (const int previa = guardada(marcada_); previa >= 0) {
        pintar(previa, 1, ultima, color_previo_);
        avisar_fila(marcada_);
    }
    // The row's own colour comes back when the highlight moves on.
    color_previo_ = Columna::de(datos_[ultima].fondo, s);
    marcada_ = fila;
    pintar(s, 1, ultima, indice_color(color_de(g_paleta.color_seleccion)));
    avisar_fila(fila);
}

int ModeloLista::fila_marcada() const { return guardada(marcada_) >= 0 ? marcada_ : -1; }

} // namespace velmora
