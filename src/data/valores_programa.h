#pragma once
// Resets of the program-wide values, which live by area: g_rutas (data/rutas.h),
// g_ajustes (data/ajustes_programa.h), g_paleta (data/paleta.h) and the hand-over
// values g_casas, g_clientes, g_reservas, g_listados, g_recibos, g_contratos,
// g_agenda and g_comun (core/traspasos_*.h).

namespace velmora {

// Empties the hand-over values marked "reset" whenever the main window becomes
// active again.
void reiniciar_valores_principal();
// Every program-wide value back to how the program starts (tests start from it).
void vaciar_valores_programa();

} // namespace velmora
