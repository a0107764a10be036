#pragma once
// Pieces shared by the pickers and the card of this subsystem.

#include <QString>

class QLabel;
class QWidget;

namespace velmora {

// The centred bold title across the top of a picker (`ancho` twips).
QLabel* crear_titulo(QWidget* cuerpo, const QString& texto, int ancho);

void poner_negrita(QWidget* w);

} // namespace velmora
