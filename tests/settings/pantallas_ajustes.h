#pragma once
// Fixture of the settings screens' tests: every screen left open is destroyed.

#include "core/pantalla.h"
#include "support/entorno.h"

#include <QApplication>

namespace velmora::prueba {

class PantallasAjustes : public EntornoPrueba {
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Pantalla*>(w)) delete w;
        EntornoPrueba::TearDown();
    }
    std::vector<Icono> iconos() const
    {
        std::vector<Icono> r;
        for (const auto& m : mensajes.vistos) r.push_back(m.icono);
        return r;
    }
};

} // namespace velmora::prueba
