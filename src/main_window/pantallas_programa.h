#pragma once

namespace velmora {

// Registers the screens of every subsystem (once; later calls do nothing).
void registrar_pantallas_programa();

} // namespace velmora
