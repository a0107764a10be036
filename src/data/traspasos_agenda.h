#pragma once
// Program-wide values of the agenda handed between screens.

#include <QString>

namespace velmora {

struct TraspasosAgenda {
    QString id_cita;
};

extern TraspasosAgenda g_agenda;

} // namespace velmora
