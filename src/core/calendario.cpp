#include "core/calendario.h"

namespace velmora {
// Placeholder until the date picker lands.
Ficha_Calendario::Ficha_Calendario(QWidget* padre) : QDialog(padre) {}
void Ficha_Calendario::campo(QLineEdit*) {}
} // namespace velmora
