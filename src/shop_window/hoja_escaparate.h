#pragma once
// Asking for a sheet: the checks, the template's boxes, the chosen photos read from
// disk, and the layout registered for the template (escaparate_servicios.h).

#include "shop_window/escaparate_datos.h"

#include <QString>
#include <array>

class QWidget;

namespace velmora {

// The sheet of template `p` for property `id_casa` with the chosen photos
// (fotos[1..6]; [0] unused): each box the layout has is hidden or takes its slot's
// path. No picture is read yet.
HojaEscaparate preparar_hoja_escaparate(const PlantillaEscaparate& p, qint64 id_casa,
                                        const std::array<QString, 7>& fotos);
// Reads the photo of every visible box that names one; throws ErrorBD with the
// reader's reason when one cannot be read.
void leer_fotos_hoja(HojaEscaparate& hoja);

// The sheet of the template named `plantilla` (exactly), shown by its layout over
// `padre`. Refuses, with its message: no photo in slot 1, an empty template box, no
// property, a layout not installed yet; a name that is none of the templates does
// nothing; a photo that cannot be read ends it with "Ocurrio un Error: " and the
// reason. True when the layout showed it.
bool generar_hoja_escaparate(qint64 id_casa, const QString& plantilla, const std::array<QString, 7>& fotos,
                             QWidget* padre);

} // namespace velmora
