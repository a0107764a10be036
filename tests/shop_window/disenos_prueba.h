#pragma once
// While it lives, `mostrar` stands in for a sheet layout (an empty one takes the layout
// away); then the layout registered before comes back.

#include "shop_window/escaparate_servicios.h"

namespace velmora::prueba {

class DisenoSustituto {
public:
    explicit DisenoSustituto(DisenoEscaparate d, MostrarHojaEscaparate mostrar = {})
        : d_(d), antes_(diseno_escaparate(d))
    {
        registrar_diseno_escaparate(d, std::move(mostrar));
    }
    ~DisenoSustituto() { registrar_diseno_escaparate(d_, antes_); }
    DisenoSustituto(const DisenoSustituto&) = delete;
    DisenoSustituto& operator=(const DisenoSustituto&) = delete;

private:
    DisenoEscaparate d_;
    MostrarHojaEscaparate antes_;
};

} // namespace velmora::prueba
