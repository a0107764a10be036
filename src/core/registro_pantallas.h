#pragma once
// The screens that the main window's menus, toolbar and pop-up menus open, by
// name. Each subsystem registers its own screens (its registrar_pantallas_*());
// an entry whose screen is not registered is disabled.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace velmora {

// Opens a screen (modally) over `padre`.
using AbridorPantalla = std::function<void(QWidget* padre)>;

void registrar_pantalla(const QString& nombre, AbridorPantalla abrir);
bool pantalla_registrada(const QString& nombre);
// The opener registered under `nombre` (empty when none), and its removal: tests
// stand a screen in for a while and put back what was there.
AbridorPantalla abridor_pantalla(const QString& nombre);
void quitar_pantalla(const QString& nombre);
QStringList pantallas_registradas();
// Opens the screen `nombre`; false when no subsystem registered it.
bool abrir_pantalla(const QString& nombre, QWidget* padre);

} // namespace velmora
