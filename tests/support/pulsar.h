#pragma once
// What the user presses, pressed as the user would: a mouse click on a control, a
// menu entry, a key, a row of a list, an item of a drop-down list. Each fails the
// test (and returns false) when the control is hidden or greyed, since the user
// could not press it then.

// The control kinds that screens declare only by name, so that a test passes
// them as they are.
#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <Qt>

namespace velmora::prueba {

// A click in the middle of a control (a button, a picture, a label).
bool pulsar(QWidget* control, Qt::MouseButton boton = Qt::LeftButton);
// The control or menu entry named `nombre` (its objectName) inside `raiz`.
bool pulsar(QWidget* raiz, const QString& nombre);
// A click on the middle of `control` that the window system holds for the program
// (posted, not delivered): it reaches the control when the program next lets the
// window system run, as the second click of a double click does during a handler.
void encolar_clic(QWidget* control);
// The second click of a double click on the middle of `control`, stamped by the window
// system `ms` after the last click ended (a new click when past the double-click
// interval): delivered now, or, when `encolado`, held for the program as encolar_clic's.
void segundo_clic(QWidget* control, int ms, bool encolado = false);
// A click of the window system at `global` (a point of the screen), pressed at `momento`
// on its clock and let go 40 ms later, handed to the program's window there (the pop-up
// menu open, else the modal window over the point, else `ventana`'s window) the way the
// window system hands it: two presses close in time and place make a double click, and a
// window a modal one blocks takes nothing. Returns when the program has handled it (a
// box the click shows runs its loop inside). `duracion`: how long the button is held.
void clic_de_ventanas(QWidget* ventana, QPoint global, int momento, int duracion = 40);
// The same click held by the window system for the program (posted to the window, not
// delivered): it reaches the window when the program next runs its events, as a click
// made while an action runs does.
void encolar_clic_de_ventanas(QWidget* ventana, QPoint global, qint64 momento);
// A moment of the window system's clock well after every click sent so far (past their
// double-click interval): where a run of clicks of a test starts.
int momento_nuevo();
// The middle of `control` on the screen.
QPoint centro_global(const QWidget* control);
// The close box of the window (what the window manager sends when it is clicked).
bool pulsar_cruz(QWidget* ventana);
// A click on the header of `columna` of a list.
bool pulsar_cabecera(QTableView* lista, int columna);
// A menu entry (of a menu bar, a menu or a pop-up menu), chosen as a click on it.
bool pulsar(QAction* entrada);

// The pop-up menu a right click on `control` opens (nullptr, and a failure, when none).
QMenu* menu_contextual(QWidget* control);
// A right click on `control`, then a click on `entrada` of the menu it opens.
bool pulsar_en_menu_contextual(QWidget* control, QAction* entrada);

// A key pressed in `control`: its window is made active and the focus put on it first.
bool tecla(QWidget* control, Qt::Key k, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
// The mouse wheel turned over the middle of `control` (over the child there, which
// hands it on if it takes no turn): `muescas` notches, up (away from the user) when
// positive, down when negative.
bool girar_rueda(QWidget* control, int muescas);
// A turn of the wheel over `control` that the window system holds for the program, as
// encolar_clic's click: it reaches the control when the program next runs its events.
void encolar_giro(QWidget* control, int muescas);
// Text typed into a control that has the focus, as keystrokes.
bool escribir(QWidget* control, const QString& texto);
// A box's whole text replaced by typing, as the user does: its window made active,
// the focus put on it and its text selected first.
bool reescribir(QLineEdit* caja, const QString& texto);

// A click, or a double click, on a cell of a list (scrolled into view first); the
// column must be one the user can see.
bool pulsar_celda(QAbstractItemView* lista, int fila, int columna = 1);
bool doble_pulsar_celda(QAbstractItemView* lista, int fila, int columna = 1);
// A right click on a cell (the list's pop-up menu, where it has one).
bool pulsar_celda_con_derecho(QAbstractItemView* lista, int fila, int columna = 1);

// Whether the cell's text fits its column as the list's delegate draws it (no "…").
bool celda_entera(const QTableView* lista, int fila, int columna);

// A click on the tab captioned `titulo`.
bool pulsar_pestana(QTabWidget* pestanas, const QString& titulo);

// A click on the day `dia` of a calendar, turned to that day's month first.
bool pulsar_dia(QCalendarWidget* calendario, const QDate& dia);
// The middle of that day's cell on the screen, the calendar turned to its month.
QPoint centro_del_dia(QCalendarWidget* calendario, const QDate& dia);
// That day's whole cell on the screen, the calendar turned to its month.
QRect celda_global_del_dia(QCalendarWidget* calendario, const QDate& dia);

// The item `indice` chosen from a drop-down list as the user would: the list opens
// and the item is clicked.
bool escoger(QComboBox* combo, int indice);
// The item whose text is `texto`.
bool escoger(QComboBox* combo, const QString& texto);

// Puts `ventana` on screen as the active window, so that keys reach the control
// with the focus as they do for the user.
bool activar_ventana(QWidget* ventana);

} // namespace velmora::prueba
