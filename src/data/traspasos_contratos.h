#pragma once
// Program-wide values about contracts handed between screens.
// Ids travel as decimal text ("" = none). Marked "reset": emptied whenever the main
// window becomes active again.

#include <QString>

namespace velmora {

struct TraspasosContratos {
    QString id_alquiler_contrato; // reset
    QString id_contrato_actual;   // reset
    QString id_contrato_generado;
    QString ruta_plantilla_word;

    void reiniciar()
    {
        id_alquiler_contrato.clear();
        id_contrato_actual.clear();
    }
};

extern TraspasosContratos g_contratos;

} // namespace velmora
