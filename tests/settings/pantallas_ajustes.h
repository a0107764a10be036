#pragma once
// Fixture of the settings screens' tests.

#include "support/entorno.h"

#include <vector>

namespace velmora::prueba {

class PantallasAjustes : public EntornoPrueba {
protected:
    // Icons of the messages shown, in order.
    std::vector<Icono> iconos() const
    {
        std::vector<Icono> r;
        for (const auto& m : mensajes.vistos) r.push_back(m.icono);
        return r;
    }
};

} // namespace velmora::prueba
