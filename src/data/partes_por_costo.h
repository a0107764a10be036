#pragma once
// A long job done by parts, the window system running between them (the check of a
// month's rentals, the read of its receipts): each part as large as what the last one
// cost allows within a target. A loaded machine or another workstation reading beside
// makes a part many times slower, and the windows stand still while it runs.

#include <QtGlobal>
#include <functional>

namespace velmora {

class PartesPorCosto {
public:
    // The first part takes `primera` items; each next one as many as the last one's
    // cost per item fits in `objetivo_ms`, at most twice as many as the last (one quick
    // part proves little), never fewer than `minimo` nor more than `maximo`.
    PartesPorCosto(qint64 objetivo_ms, qint64 primera, qint64 minimo, qint64 maximo);
    // The items of the next part.
    qint64 tamano() const { return tamano_; }
    // Runs `parte` with the next part's size; it gives the items it did, which with its
    // cost size the part after it. Gives what `parte` gave.
    qint64 hacer(const std::function<qint64(qint64 tamano)>& parte);

private:
    qint64 objetivo_ms_, minimo_, maximo_, tamano_;
};

// The clock the parts are measured by, in milliseconds. Tests replace it to give each
// part the cost they choose; an empty function puts the real one back.
void poner_reloj_partes(std::function<qint64()> reloj);

} // namespace velmora
