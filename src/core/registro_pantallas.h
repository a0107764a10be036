#pragma once
// The screens that the main window's menus, toolbar and pop-up menus open, by
// name. Each subsystem registers its own screens (its registrar_pantallas_*());
// an entry whose screen is not registered is disabled.

#include "core/servicios.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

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

// A save a screen offers (a card's "Guardar"), declared by its subsystem beside the
// screen's registration, so that the checks find and press every card's save: the least
// the user does before it, in order, each control by its object name (a box: the text typed
// in it; a list: the entry showing that text, or its first entry for ""; a button: pressed,
// the text unused), then the save's button, by its object name. A screen may declare several
// saves (one per button; a button declared again replaces its save); a stand-in screen keeps them.
struct GuardadoPantalla {
    QString boton;
    QList<std::pair<QString, QString>> pasos;
    // The answers to the messages shown from the press on, in order (past them: Sí, Aceptar),
    // so that what follows a save (a print offered) is declined.
    QList<Respuesta> respuestas = {};
};
void registrar_guardado(const QString& pantalla, GuardadoPantalla guardado);
// The saves declared for `pantalla`, in the order declared.
QList<GuardadoPantalla> guardados_pantalla(const QString& pantalla);

} // namespace velmora
