#pragma once
// The screens a suite registers before its tests run, as the program registers every
// screen at start-up: each suite defines it (tests/<suite>/pantallas_suite.cpp) with
// the screens of the subsystems it links, its own and those it uses. Each test's own
// additions and removals go with it.

namespace velmora::prueba {

void registrar_pantallas_suite();

} // namespace velmora::prueba
