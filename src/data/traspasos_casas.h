#pragma once
// Program-wide values about properties handed between screens.
// Ids travel as decimal text ("" = none). Marked "reset": emptied whenever the main
// window becomes active again (reiniciar_valores_principal).

#include <QString>
#include <array>

namespace velmora {

struct TraspasosCasas {
    QString id_casa_actual; // reset
    QString id_casa_seleccionada;
    QString id_casa_combo;
    QString direccion_casa_combo;
    QString direccion_casa_preseleccionada; // reset
    QString id_casa_preseleccionada;        // reset: id of the property the picker handed back
    QString ficha_casa_nueva;
    QString id_casa_propietario_copiar; // reset
    QString id_casa_inventario;
    std::array<QString, 7> fotos_seleccionadas;
    std::array<QString, 28> fotos_vivienda;

    void reiniciar()
    {
        id_casa_actual.clear();
        direccion_casa_preseleccionada.clear();
        id_casa_preseleccionada.clear();
        id_casa_propietario_copiar.clear();
    }
};

extern TraspasosCasas g_casas;

} // namespace velmora
