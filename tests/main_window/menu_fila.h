#pragma once
// The day panel's pop-up menu, as the user reaches it: a right click on a row of
// the list, then a click on the entry.

#include "core/lista.h"
#include "main_window/principal.h"
#include "support/pulsar.h"

#include <algorithm>

namespace velmora::prueba {

// The entry `nombre` of the pop-up menu opened on the chosen row (the first when none).
inline bool entrada_de_fila(Principal& p, const char* nombre)
{
    const int fila = std::max(0, p.grid_disponibilidad->fila_actual());
    if (!pulsar_celda_con_derecho(p.grid_disponibilidad, fila, 2)) return false;
    return pulsar(p.findChild<QAction*>(QString::fromLatin1(nombre)));
}

} // namespace velmora::prueba
