#pragma once
// Building a screen's controls: each control is created with its name (objectName)
// and placed at its position and size in twips (15 twips a pixel), and the one
// report of a failed database step with the program's wording.

#include "core/cajas.h"
#include "core/grid.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/dinero.h"

#include <QComboBox>
#include <QFont>
#include <QPalette>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QAbstractButton;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QStandardItem;
class QToolButton;

namespace velmora {

class ErrorBD;

// Places `w` at (izquierda, arriba) with the given size, all in twips.
void colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto);

// A screen's drop-down list: a QComboBox whose `activated` is the user's choice alone.
// It comes from an item chosen from the list (mouse or keys), an arrow key on the
// closed box, or Enter on a typed text that shows an item (elemento_mostrado: any case,
// a stored separator typed as the blank it is shown as). Leaving the box (Tab, a click
// elsewhere, its own list or another window opening) chooses nothing and keeps its
// current item and text: Qt's editable box would make the item its text names current
// and signal it, re-filtering a list behind the user's back. So a screen never keeps
// the id of the last choice for its next action: the action reads the entry the box
// shows (elemento_mostrado), none for a text that shows none. Made editable, it adds
// nothing the user types to its list (its insert policy is NoInsert).
// crear_control<Desplegable> makes one.
Desplegable* nueva_lista_desplegable(QWidget* padre);

// A new control of kind T named `nombre` on `padre`, placed in twips. Tab leaves a
// multi-line box for the next control, as it leaves every other box of a card. A box
// is one of the program's (core/cajas.h), which keeps the value a card gives it.
template <class T>
T* crear_control(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho, int alto)
{
    static_assert(
        !std::is_same_v<
            T,
            QLineEdit> && !std::is_same_v<T, QComboBox> && !std::is_same_v<T, QPlainTextEdit> && !std::is_same_v<T, QTextEdit>,
        "a card's box is a CajaTexto, Desplegable, CajaVariasLineas or CajaFormato");
    T* w = nullptr;
    if constexpr (std::is_same_v<T, Desplegable>) w = nueva_lista_desplegable(padre);
    else w = new T(padre);
    if constexpr (std::is_base_of_v<QPlainTextEdit, T> || std::is_base_of_v<QTextEdit, T>) w->setTabChangesFocus(true);
    w->setObjectName(nombre);
    colocar(w, izquierda, arriba, ancho, alto);
    return w;
}

// Runs `manejador` (a slot of `contexto`, given the item's index if it takes one) each
// time the user chooses an item of `lista`, a list made by crear_control (see above).
template <class Contexto, class Manejador>
QMetaObject::Connection al_escoger(QComboBox* lista, const Contexto* contexto, Manejador&& manejador)
{
    return QObject::connect(lista, &QComboBox::activated, contexto, std::forward<Manejador>(manejador));
}

// Replaces the items of `lista` with one item per element of `elementos`: its text is
// `texto` of the element and its data (Qt::UserRole) `dato`, a member or a function of
// it. The items go into the list's model at once: a box of 8,000 clients fills in a
// fraction of the time that adding them one by one takes.
//   llenar_lista(Combo_Casas, casas_activas(), &CasaActiva::direccion, &CasaActiva::id);
template <class Rango, class Texto, class Dato>
void llenar_lista(QComboBox* lista, const Rango& elementos, Texto texto, Dato dato);

QStandardItem* elemento_lista(const QString& texto, const QVariant& dato);
void llenar_lista(QComboBox* lista, QList<QStandardItem*> elementos);
// Replaces the items of `lista` with the rows of the cursor `abrir` opens (its column 0 the
// item's data, its column 1 its text), read beside the windows (core/lectura_aparte.h,
// on the shared connection where no reader can run): the items of the rows read are made
// here while the reader reads the next ones. Throws ErrorBD, the list as it was.
void llenar_lista_aparte(QComboBox* lista, const std::function<Cursor()>& abrir);

template <class Rango, class Texto, class Dato>
void llenar_lista(QComboBox* lista, const Rango& elementos, Texto texto, Dato dato)
{
    QList<QStandardItem*> items;
    items.reserve(static_cast<qsizetype>(std::size(elementos)));
    for (const auto& e : elementos)
        items.push_back(elemento_lista(std::invoke(texto, e), QVariant(std::invoke(dato, e))));
    llenar_lista(lista, std::move(items));
}

// The item `lista` stands for, by the one rule of every box however it is left (Enter,
// Tab, a click elsewhere, the screen's button): an item names the box's text when their
// texts are equal with no regard to case (an editable box shows a stored separator as a
// blank). Of the items a text names, the one spelt as typed comes first, then any; the
// current item first of each. -1 for a text that names none: only then may a screen look
// further (a withdrawn property's address typed in full). A choice is known by its item,
// never by comparing the box's text with the item's.
int elemento_mostrado(const QComboBox* lista);

// Whether `lista` shows what its screen holds: the last choice or what the screen set,
// until the user types in the box; then only while the text typed shows its current
// item. False for a typed text of no entry or of another entry than its current item
// (the box left with Tab, a click elsewhere or the screen's own button): the screen's
// next action then reads the entry the box shows (elemento_mostrado), or tells the user
// to choose one, never acting on the earlier choice.
bool muestra_lo_escogido(const QComboBox* lista);

// Shows `texto` in the box as a screen's own setting, no choice of the user's (nothing
// runs): its item when the list has one, so the arrow keys step from it, else the text
// alone with no item current.
void poner_texto_lista(QComboBox* lista, const QString& texto);

// Captioned controls: a label, a push button and a check box.
QLabel* crear_etiqueta(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba,
                       int ancho, int alto);
QPushButton* crear_boton(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba,
                         int ancho, int alto);
QCheckBox* crear_casilla(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba,
                         int ancho, int alto);

// Runs `accion` each time the user clicks `control` (a picture, a label, a colour
// swatch): a left press and its release, both inside it. A press moved off before it is
// let go, a release with no press there of its own (the press went to a window that
// closed on it) or the release a wait sends to let the control go (PantallaRetenida,
// core/pantalla_retenida.h) is no click. The click is one press (core/aplicacion.h): the second
// click of a double click goes to no one.
void al_pulsar(QWidget* control, std::function<void()> accion);

// A colour swatch: a bordered label of 1890 twips' width, clicked to choose its colour.
QLabel* crear_muestra_color(QWidget* padre, const QString& nombre, int izquierda, int arriba, int alto);

// A one-line caption (label, check box, button) whose font draws it wider than its
// place grows to show the whole text, keeping the side its text is aligned to.
// Call it once the control has its text and font; one that fits stays as placed.
void ajustar_a_texto(QWidget* w);
// A word-wrapped label whose place is too short for some text it may show grows
// downwards to show the tallest of `textos` whole, in its font plain and bold (a screen
// sets one or the other with the text). One that fits them all stays as placed.
void ajustar_alto_a_textos(QLabel* etiqueta, const QStringList& textos);
// Shows `texto` (plain) in a label of a fixed place, as a printed box does: broken into
// lines at its blanks, a word longer than a line across lines, and, when it needs more
// lines than the label holds, cut at the end of its last line with "…" (the whole text
// then its tooltip). Laid out again whenever the label's size or font changes. A stored
// text in it (a name, an address) shows as a one-line box shows it: a line break, tab,
// NUL or other control a blank, never a glyph. Every caption or question that shows a
// stored text is set through it, or through poner_rotulo on a button.
void poner_texto_en_lineas(QLabel* etiqueta, const QString& texto);
// The same for the caption of a check box, option or push button of a fixed place (a
// caption the settings keep): on one line, as a one-line box shows it, an "&" in it no
// shortcut's mark, and, when its place cuts it, ended with "…" and whole in its tooltip.
void poner_rotulo(QAbstractButton* boton, const QString& texto);

// A fixed-size screen of ancho x alto twips whose title bar holds only the close box.
void ventana_fija(QWidget* pantalla, int ancho, int alto);
// The screen's own menu bar across its top (never the desktop's), `alto` twips high.
QMenuBar* crear_barra_menu(QWidget* pantalla, int alto);

// Background of a control (a palette value: window, button and base colours), as
// screens colour their frames, option buttons, check boxes and buttons.
void colorear_fondo(QWidget* w, const QString& color);

// A typed amount read as numero_tecleado (data/dinero.h) reads it: a text that is
// not a number shows "Ocurrió un Error: " with the reason and gives nothing.
std::optional<double> convertir_numero(QString& texto);
// An amount typed in a box that stores it: past the range the payment screens'
// refusal (ImporteGrande naming `campo`, critical icon) and nothing; else as
// convertir_numero, rounded to whole cents ("12,345" is 12,35).
std::optional<double> convertir_importe(QString& texto, const QString& campo);
// The same for a percentage box: the refusal names the percentage, not an amount.
std::optional<double> convertir_porcentaje(QString& texto, const QString& campo);
// Shows an amount's refusal (critical icon).
void avisar_importe_grande(const ImporteGrande& e);

// The same readers on a box (and redondear_numero of data/dinero.h); an empty box is set to "0".
std::optional<double> convertir_numero(QLineEdit* caja);
// A box that stores an amount: past the range it is refused as the payment screens
// refuse it, naming `campo` (convertir_importe).
std::optional<double> convertir_importe(QLineEdit* caja, const QString& campo);
double redondear_numero(QLineEdit* caja);

// "Ocurrió un Error: " and the engine's description, with the icon the screen uses.
void mostrar_error(const ErrorBD& e, Icono icono = Icono::Critico);
void mostrar_error(const QString& descripcion, Icono icono = Icono::Critico);

} // namespace velmora

namespace velmora {

// A screen font (family, points, bold); the family is mapped program-wide.
QFont letra(const QString& familia, double puntos, bool negrita = false);
// Gives the control a palette colour (decimal colour number); an empty value keeps its own.
void pintar_control(QWidget* w, const QString& color, QPalette::ColorRole papel = QPalette::Button);
// The window of a fixed-size screen: a menu bar holding one entry "Cerrar" (its
// action named `nombre_menu`, closing the screen) and, below it, the body of
// `ancho` x `alto` twips on which the controls are placed. Returns the body.
QWidget* crear_cuerpo_ventana(QDialog* pantalla, const QString& nombre_menu, int ancho, int alto);

// The centred bold title "Label_Titulo" across the top of a screen, in Segoe UI
// 9.75 (`ancho` twips wide; placed at 15, 30 unless told).
QLabel* crear_titulo(QWidget* cuerpo, const QString& texto, int ancho, int izquierda = 15, int arriba = 30,
                     int alto = 240);
// The entry screens' pieces: a bold Verdana 8.25 caption right-aligned to end at
// `derecha`; a Verdana 8.25 one-line box 315 high; a flat picture button (450 x 420)
// with a standard icon and its hover text.
QLabel* crear_rotulo(QWidget* padre, const QString& nombre, const QString& texto, int derecha, int arriba,
                     int ancho = 2100);
CajaTexto* crear_caja(QWidget* padre, const QString& nombre, int izquierda, int arriba, int ancho);
QToolButton* crear_boton_icono(QWidget* padre, const QString& nombre, QStyle::StandardPixmap icono, int izquierda,
                               int arriba, const QString& ayuda);
// Makes the control's font bold, `aumento` points larger.
void poner_negrita(QWidget* w, int aumento = 0);

} // namespace velmora
