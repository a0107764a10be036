#pragma once
// Program-wide values of the core's shared screens and routines: the loading
// window, the grids' sort direction, the month name routine and the option-list
// editor.

#include <QString>

namespace velmora {

struct TraspasosComunes {
    // The loading window.
    QString total_registros; // reset when the main window becomes active again
    // Grids: 0 none yet, 1 ascending, 2 descending (alternates program-wide).
    int sentido_orden = 0;
    // Result of convertir_mes / numero_mes.
    QString mes_convertido;
    // The option list the option-list editor opens on.
    QString nombre_combo_actual;

    void reiniciar() { total_registros.clear(); }
};

extern TraspasosComunes g_comun;

} // namespace velmora
