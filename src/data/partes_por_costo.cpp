/*
 * Times each part of a long job and derives the next size from it, so `tamano_` carries the result
 * from one call to the next.
 */
#include "data/partes_por_costo.h"

#include <QElapsedTimer>
#include <algorithm>
#include <utility>

namespace velmora {

namespace {

std::function<qint64()> reloj_partes;

qint64 ahora_ms()
{
    if (reloj_partes) return reloj_partes();
    static QElapsedTimer reloj;
    if (!reloj.isValid()) reloj.start();
    return reloj.elapsed();
}

} // namespace

void poner_reloj_partes(std::function<qint64()> reloj) { reloj_partes = std::move(reloj); }

PartesPorCosto::PartesPorCosto(qint64 objetivo_ms, qint64 primera, qint64 minimo, qint64 maximo)
    : objetivo_ms_(objetivo_ms), minimo_(minimo), maximo_(maximo), tamano_(std::clamp(primera, minimo, maximo))
{}

qint64 PartesPorCosto::hacer(const std::function<qint64(qint64)>& parte)
{
    const qint64 desde = ahora_ms();
    const qint64 hechos = parte(tamano_);
    // A part quicker than 1 ms counts as 1, which keeps the division below from meeting zero.
    const qint64 costo = std::max<qint64>(ahora_ms() - desde, 1);
    const double por_objetivo = double(std::max<qint64>(hechos, 1)) * double(objetivo_ms_) / double(costo);
    // With a target of 100 ms, 50 items done in 20 ms would allow 250, but doubling holds the next
    // part to 100.
    tamano_ = std::clamp(std::min(2 * tamano_, qint64(por_objetivo)), minimo_, maximo_);
    return hechos;
}

} // namespace velmora
