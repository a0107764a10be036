#pragma once
// Pieces shared by the screens of this subsystem. A screen with its own menu bar
// keeps its controls in a body below the bar, placed in twips from the body's corner.

#include <QString>

class QAction;
class QDialog;
class QLabel;
class QMenuBar;
class QWidget;

namespace velmora {

struct CuerpoConMenu {
    QMenuBar* menu = nullptr;
    QWidget* cuerpo = nullptr;
};

// Fixes the screen's size to the body's (twips) plus the bar, and adds the entry
// "Cerrar" (objectName "Cerrar") that closes the screen.
CuerpoConMenu crear_cuerpo_con_menu(QDialog* pantalla, int ancho, int alto);

// The centred bold title across the top of a picker (`ancho` twips).
QLabel* crear_titulo(QWidget* cuerpo, const QString& texto, int ancho);

void poner_negrita(QWidget* w);

} // namespace velmora
