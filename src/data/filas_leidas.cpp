#include "data/filas_leidas.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace velmora {

namespace {

// "0", "-12", "345": digits without a leading zero, within a 64-bit integer, written
// back by QByteArray::number exactly as they are.
bool es_entero_canonico(QByteArrayView t, qint64& n)
{
    const qsizetype desde = !t.isEmpty() && t[0] == '-' ? 1 : 0;
    const qsizetype cifras = t.size() - desde;
    if (cifras < 1 || cifras > 18) return false;
    if (t[desde] == '0' && (cifras > 1 || desde == 1)) return false;
    qint64 v = 0;
    for (qsizetype i = desde; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + (t[i] - '0');
    }
    n = desde ? -v : v;
    return true;
}

} // namespace

void FilasLeidas::anadir(const Cursor& c)
{
    if (columnas_ < 0) {
        columnas_ = c.columnas();
        if (reserva_ > 0) celdas_.reserve(size_t(reserva_) * size_t(columnas_));
    }
    if (columnas_ == 0) {
        ++filas_sin_columnas_;
        return;
    }
    for (int i = 0; i < columnas_; ++i) {
        Celda celda{0, 0.0, 0, 0, kNulo};
        // The kind first: the engine's readings as a number and as a text come after it.
        const int tipo = i < c.columnas() ? c.tipo(i) : SQLITE_NULL;
        if (tipo == SQLITE_NULL) {
            celdas_.push_back(celda);
            continue;
        }
        celda.entero = c.entero(i);
        if (tipo == SQLITE_INTEGER) {
            // The engine reads an integer as a number so, and writes it as its digits.
            celda.real = double(celda.entero);
            celda.tipo = kEntero;
            celdas_.push_back(celda);
            continue;
        }
        const bool real = tipo == SQLITE_FLOAT;
        celda.real = c.numero(i);
        if (real) {
            celda.tipo = kReal;
        } else {
            // An integer, or a text that reads back the same as one, is kept as the
            // number: its text, its number and its kind read as the cursor gave them.
            const QByteArrayView t = c.utf8(i);
            if (qint64 n = 0; es_entero_canonico(t, n)) {
                celda.tipo = kEntero;
            } else {
                celda.tipo = kTexto;
                celda.inicio = textos_.size();
                celda.largo = quint32(t.size());
                textos_.append(t);
            }
        }
        celdas_.push_back(celda);
    }
}

bool FilasLeidas::siguiente()
{
    if (actual_ + 1 >= filas()) {
        actual_ = filas();
        return false;
    }
    ++actual_;
    return true;
}

const FilasLeidas::Celda& FilasLeidas::celda(int columna) const
{
    static const Celda nula{0, 0.0, 0, 0, kNulo};
    if (columna < 0 || columna >= columnas_ || actual_ < 0 || actual_ >= filas()) return nula;
    return celdas_[size_t(actual_ * columnas_ + columna)];
}

void FilasLeidas::anadir_filas(const FilasLeidas& otra)
{
    if (columnas_ < 0) columnas_ = otra.columnas_;
    filas_sin_columnas_ += otra.filas_sin_columnas_;
    const qint64 desplazamiento = textos_.size();
    celdas_.reserve(celdas_.size() + otra.celdas_.size());
    for (Celda c : otra.celdas_) {
        if (c.tipo == kTexto) c.inicio += desplazamiento;
        celdas_.push_back(c);
    }
    textos_.append(otra.textos_);
}

bool FilasLeidas::misma_fila(qint64 fila, const FilasLeidas& otra, qint64 de_otra) const
{
    if (columnas_ != otra.columnas_ || fila < 0 || fila >= filas() || de_otra < 0 || de_otra >= otra.filas())
        return false;
    for (int i = 0; i < columnas_; ++i) {
        const Celda& a = celdas_[size_t(fila * columnas_ + i)];
        const Celda& b = otra.celdas_[size_t(de_otra * columnas_ + i)];
        if (a.tipo != b.tipo || a.entero != b.entero || std::memcmp(&a.real, &b.real, sizeof a.real) != 0) return false;
        if (a.tipo == kTexto
            && (a.largo != b.largo
                || std::memcmp(textos_.constData() + a.inicio, otra.textos_.constData() + b.inicio, a.largo) != 0))
            return false;
    }
    return true;
}

qint64 FilasLeidas::entero(int columna) const { return celda(columna).entero; }
double FilasLeidas::numero(int columna) const { return celda(columna).real; }

QByteArrayView FilasLeidas::utf8(int columna) const
{
    const Celda& c = celda(columna);
    switch (c.tipo) {
    case kTexto: return QByteArrayView(textos_.constData() + c.inicio, qsizetype(c.largo));
    case kEntero: convertido_ = QByteArray::number(c.entero); return convertido_;
    case kReal:
        // As the engine writes a real: 15 digits, ".0" on a whole mantissa, "Inf".
        if (std::isinf(c.real)) return c.real > 0 ? QByteArrayView("Inf") : QByteArrayView("-Inf");
        convertido_ = QByteArray::number(c.real, 'g', 15);
        if (!convertido_.contains('.') && !convertido_.contains('n')) {
            const qsizetype e = convertido_.indexOf('e');
            convertido_.insert(e < 0 ? convertido_.size() : e, ".0");
        }
        return convertido_;
    default: return {};
    }
}

} // namespace velmora
