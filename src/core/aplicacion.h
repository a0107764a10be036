#pragma once
// What the program sets once at start-up, before any window: Qt's own dialogs in
// Spanish, the fonts the screens name mapped to free ones, the program icon, and
// labels that show their text as plain text. And the program's application object.

#include <QApplication>
#include <QIcon>
#include <QString>

namespace velmora {

// The program's application object (the program's and the test suites' own).
// An exception that a handler lets through is caught where its event entered the
// program: it is logged and shown as "Ocurrió un Error: " with its text, and the
// program stays open instead of ending with whatever the user had on screen.
// One press, one action, by what the user did: the presses of a quick run of clicks at
// one place (within the window system's double-click time and distance of each other)
// reach only the control that took the run's first press, and not even that one once a
// control acted on a press of it (a button, a menu or menu bar entry, a picture, a list's
// row, a calendar's day, a double click a control took). What lies under the pointer after the
// first press opened, closed, hid or moved a window or a control (a card opened from a
// row, a colour dialog, a box, a menu or a drop-down list closing) gets nothing of the
// run, while the action runs or after it; the clicks, keys and wheel turns the user made
// while an action ran go to no one, and those made before it began act after it, in
// order (each event's window-system time tells: core/pantalla_retenida.h). A list's row
// still gets its double click (its own action, where it has one), once; boxes ticked and
// buttons that repeat while held take every click.
// (Buttons and menus tell their clicks once preparar_aplicacion has run.)
class Aplicacion : public QApplication {
public:
    Aplicacion(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;

private:
    bool entregar(QObject* receptor, QEvent* evento);
};

// A control that acted on the user's click (a picture, a label: core/controles.h
// al_pulsar): the click is one press, as a button's.
void clic_en_control(QObject* control);

// Loads Qt's Spanish translation, maps the fonts, sets the icon of every window and
// makes every label of the program plain text (a "<b>" typed in an address shows as
// typed); a label given a text format of its own keeps it. A wait for another
// workstation's lock leaves the windows running (core/espera_otro_puesto.h).
// Needs the application object; running it again changes nothing.
void preparar_aplicacion();

// The free font that stands for a font the screens and reports name (Arial,
// Verdana, Segoe UI...); the name itself when it is not one of them.
QString fuente_libre(const QString& familia);

// The program icon, drawn for Velmora at the usual sizes.
QIcon icono_programa();
// The icon at one size (the desktop entry's picture is made from it).
QPixmap imagen_icono_programa(int lado);

} // namespace velmora
