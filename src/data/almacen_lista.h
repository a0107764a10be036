#pragma once
// Where a list keeps its rows: values in fixed blocks of 64 KB (growing never moves
// what is stored), texts as UTF-8 one after another, and the pool of blocks the big
// lists share.
//
// A big list's memory is kept, when the list is emptied or closed, for the next
// big fill (a screen opened after it closed fills its list without faulting the
// memory in again). A few seconds after a list gave its blocks back, when none was
// given back meanwhile, the blocks no list uses go back to the system if they are many
// (a list of hundreds of thousands of rows left them), whatever lists stay open, and
// are kept otherwise.

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace velmora {

// How long the program goes without a list giving blocks back before the memory no
// list uses may go back to the system: the next screen opened meanwhile fills its list
// in it instead of faulting its memory in again.
inline constexpr int kEsperaMemoriaListasMs = 3000;
// What the big lists' memory may keep unused past that wait. A screen's lists keep a
// few megabytes (the rentals listing 4 MB, the archived rentals' first pages 6 MB):
// given back, they would cost the next screen, opened after any pause, its page faults
// again and spare the system nothing it needs. A list of hundreds of thousands of rows
// leaves more (200,000 archived rentals read whole 20 MB, 500,000 receipts 46 MB), and
// goes back, though other lists stay open (the main window's day grid lives as long as
// the program).
inline constexpr size_t kMemoriaListasGuardada = size_t(12) << 20;

// Gives the big lists' memory that no list uses back at once (the tests' end, the
// benches before a measure); the blocks of the lists open stay.
void soltar_memoria_listas();
// The bytes the big lists' memory holds, in use or kept.
size_t memoria_listas();
// The bytes of it no list uses.
size_t memoria_listas_libre();
// A big job's memory freed into the heap (a preview's rows, `bytes` of them): the wait
// that follows a list's giving its blocks back starts again from now, and at its end
// the heap's free memory goes back to the system as after a big list (but for a
// screen's few megabytes), when such jobs left more than kMemoriaListasGuardada.
void memoria_dejada_en_el_monton(size_t bytes);
// Ends now the wait that follows a list's giving its blocks back, if one is running,
// doing what its end does (the unused memory given back if large): the state after a
// user's pause. In the application's thread.
void cumplir_espera_memoria_listas();

// The blocks of a list's values: a small list's first ones on their own, a big
// list's from the shared pool.
class Bloques {
public:
    static constexpr size_t kBloque = 64 * 1024;
    static constexpr size_t kSueltos = 16; // a small list: its first blocks one by one

    Bloques();
    Bloques(const Bloques&) = delete;
    Bloques& operator=(const Bloques&) = delete;
    ~Bloques();

    char* pedir();

private:
    std::vector<std::unique_ptr<char[]>> sueltos_;
    std::vector<char*> reservados_;
};

// Values in fixed blocks: growing never moves (nor copies) what is stored.
template <typename T>
class Trozos {
public:
    // As many values as a block holds (8,192 of 8 bytes, 16,384 of 4).
    static constexpr size_t kBits = sizeof(T) <= 4 ? 14 : 13;
    static constexpr size_t kTam = size_t(1) << kBits;
    static_assert(kTam * sizeof(T) <= Bloques::kBloque);

    Bloques* memoria = nullptr;

    void push_back(const T& v)
    {
        if ((n_ & (kTam - 1)) == 0) nuevo_bloque();
        bloques_[n_ >> kBits][n_ & (kTam - 1)] = v;
        ++n_;
    }
    T& operator[](size_t i) { return bloques_[i >> kBits][i & (kTam - 1)]; }
    const T& operator[](size_t i) const { return bloques_[i >> kBits][i & (kTam - 1)]; }
    size_t size() const { return n_; }
    void resize(size_t n, const T& v)
    {
        while (n_ < n) push_back(v);
        n_ = n;
    }

private:
    [[gnu::noinline]] void nuevo_bloque()
    {
        if ((n_ >> kBits) == bloques_.size()) bloques_.push_back(reinterpret_cast<T*>(memoria->pedir()));
    }
    std::vector<T*> bloques_;
    size_t n_ = 0;
};

// UTF-8 texts one after another in blocks of 64 KB; a long text on its own.
class Textos {
public:
    static constexpr quint32 kBloque = 1u << 16;
    static_assert(kBloque == Bloques::kBloque);

    Bloques* memoria = nullptr;

    static constexpr quint32 kLargo = 4096;         // longer texts are kept apart
    static constexpr quint32 kAparte = 0x80000000u; // mark of a text kept apart, in its length

    void poner(QByteArrayView t, quint32& inicio, quint32& largo)
    {
        const auto n = quint32(t.size());
        if (n == 0) {
            inicio = largo = 0;
            return;
        }
        if (n > kLargo) {
            aparte_.push_back(t.toByteArray());
            inicio = quint32(aparte_.size() - 1);
            largo = n | kAparte;
            return;
        }
        // A text met before is kept once: list columns repeat (months, states,
        // addresses, names), and a big list's memory is mostly its texts.
        const bool repetir = n <= kRepetido && mirar_;
        quint32 h = 0;
        size_t hueco = 0;
        if (repetir) {
            h = resumen(t);
            hueco = buscar(t, h);
            if (vistos_[hueco].largo != 0) {
                inicio = vistos_[hueco].inicio;
                largo = n;
                return;
            }
        }
        if (bloques_.empty() || usado_ + n > kBloque) {
            bloques_.push_back(memoria->pedir());
            usado_ = 0;
        }
        std::memcpy(bloques_.back() + usado_, t.data(), n);
        inicio = quint32((bloques_.size() - 1) * kBloque + usado_);
        largo = n;
        usado_ += n;
        if (repetir) {
            vistos_[hueco] = {h, inicio, n};
            ++distintos_;
            // A column whose texts hardly repeat (notes, concepts) stops looking.
            if ((++guardados_ >= kPrueba && distintos_ > guardados_ / 2) || distintos_ > kMaxVistos) {
                mirar_ = false;
                std::vector<Visto>().swap(vistos_);
            } else if (distintos_ * 2 > vistos_.size()) {
                crecer();
            }
        }
    }
    QByteArrayView ver(quint32 inicio, quint32 largo) const
    {
        if (largo == 0) return {};
        if (largo & kAparte) return aparte_[inicio];
        return QByteArrayView(bloques_[inicio >> 16] + (inicio & (kBloque - 1)), qsizetype(largo));
    }

private:
    static constexpr quint32 kRepetido = 64; // longer texts are not looked up
    static constexpr size_t kPrueba = 4096;  // texts stored before judging the column
    static constexpr size_t kMaxVistos = 200000;
    // The texts stored once, by their hash (open addressing; largo 0: an empty place).
    struct Visto {
        quint32 hash = 0, inicio = 0, largo = 0;
    };
    // Eight bytes at a time, mixed at the end (the table takes the low bits): a byte
    // at a time cost a multiply per byte on every text of every row.
    static quint32 resumen(QByteArrayView t)
    {
        const char* p = t.data();
        qsizetype n = t.size();
        quint64 h = 0x9E3779B97F4A7C15ull ^ quint64(n);
        for (; n >= 8; p += 8, n -= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * 0xff51afd7ed558ccdull;
        }
        quint64 w = 0;
        for (qsizetype i = 0; i < n; ++i) w |= quint64(quint8(p[i])) << (8 * i);
        h = (h ^ w) * 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return quint32(h);
    }
    size_t buscar(QByteArrayView t, quint32 h) const
    {
        const size_t mascara = vistos_.size() - 1;
        for (size_t i = h & mascara;; i = (i + 1) & mascara) {
            const Visto& v = vistos_[i];
            if (v.largo == 0) return i;
            if (v.hash == h && v.largo == quint32(t.size())
                && std::memcmp(ver(v.inicio, v.largo).data(), t.data(), t.size()) == 0)
                return i;
        }
    }
    void crecer()
    {
        std::vector<Visto> antes(vistos_.size() * 2);
        antes.swap(vistos_);
        for (const Visto& v : antes)
            if (v.largo != 0) vistos_[buscar(ver(v.inicio, v.largo), v.hash)] = v;
    }
    std::vector<char*> bloques_;
    quint32 usado_ = 0;
    std::vector<QByteArray> aparte_;
    bool mirar_ = true;
    std::vector<Visto> vistos_ = std::vector<Visto>(256);
    size_t guardados_ = 0, distintos_ = 0;
};

} // namespace velmora
