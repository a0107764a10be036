#pragma once
// What every suite's main does once the platform is chosen: the program's application
// object, then every GoogleTest case, each ending with the screens it left closed.

namespace velmora::prueba {

int correr_suite(int argc, char** argv);

} // namespace velmora::prueba
