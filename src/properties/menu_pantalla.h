#pragma once
// A screen of this subsystem with its own menu bar: the controls stand in a body
// below the bar, placed in twips from the body's corner.

#include <QString>

class QAction;
class QDialog;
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

} // namespace velmora
