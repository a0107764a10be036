#pragma once
// Common base of the program's screens: one instance per screen class, a load
// step (once) and an activate step (when shown, and again whenever a screen
// opened from it closes), Esc and Ctrl+F1 to close, Enter moving to the next
// field, the palette background and the highlight of the focused text box.

#include <QDialog>
#include <QPointer>

#include "core/servicios.h"
#include "core/ventanas.h"

namespace velmora {

class Pantalla : public QDialog {
    Q_OBJECT
public:
    explicit Pantalla(QWidget* padre = nullptr);

    // Load (first time only) and activate. Runs when the screen is shown; the
    // modal test double runs it too, since it does not show the screen.
    void entrar();
    bool cargada() const { return cargada_; }
    // The load step alone, once: an opener that writes a control before the show
    // runs it first, so that the load step does not overwrite what it wrote.
    void cargar_una_vez();

    // Shows `otra` modally; when it closes, this screen activates again.
    int abrir_modal(QDialog& otra);

    // Marks an entry whose Enter key the screen handles itself (e.g. a search box).
    static void enter_propio(QWidget* w);

    // True once the screen was closed (Esc, Ctrl+F1, its Cerrar entry, the close box)
    // since it was last shown; a screen that only hid itself was not.
    bool cerrada() const { return cerrada_; }
    // The focus highlight (color_resalte while focused, color_fila_impar once left).
    // Every one-line box of the screen has it; a screen takes it off a box (`con`
    // false) or gives it to another control, such as a multi-line box or a list
    // (an editable list's edit box takes the colours).
    void color_de_foco(QWidget* caja, bool con);
    // Tab into the box puts the caret at the end of its text instead of selecting it.
    static void cursor_al_final(QWidget* caja);

    // Shown, the box the screen put the focus in shows the beginning of its value.
    void setVisible(bool visible) override;

protected:
    virtual void cargar() {}
    virtual void activar() {}
    // Whether Esc (with any shift key) and Ctrl+F1 close the screen just now.
    virtual bool cierre_por_teclado() const { return true; }

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool cargada_ = false;
    bool cerrada_ = false;
};

// The program-wide instance of a screen, created on first use and destroyed when
// it closes. `existe<T>()` tells whether it is alive, without creating it.
template <class T>
QPointer<T>& ranura_pantalla()
{
    static QPointer<T> p;
    return p;
}

template <class T>
T& pantalla()
{
    QPointer<T>& p = ranura_pantalla<T>();
    if (!p) {
        p = new T();
        p->setAttribute(Qt::WA_DeleteOnClose);
    }
    return *p;
}

template <class T>
bool existe()
{
    return !ranura_pantalla<T>().isNull();
}

// A picker's program-wide instance. It is not deleted when it closes: a modal loop
// would delete a delete-on-close window even when it only hid itself after a choice,
// and a picker keeps its criteria and rows for the next opening.
template <class T>
T& selector()
{
    QPointer<T>& p = ranura_pantalla<T>();
    if (!p) {
        p = new T();
        p->setProperty("velmora_selector", true);
    }
    p->setAttribute(Qt::WA_DeleteOnClose, false);
    return *p;
}

// Colour of a palette value (decimal text of blue*65536 + green*256 + red).
QColor color_de(const QString& numero);
QColor color_de(long numero);
// The colour number of a colour (red + 256 x green + 65536 x blue).
long numero_color(const QColor& color);

// Keeps a screen disabled while it lives, for a fill that must not run the screen's
// handlers from the events it lets through, then enables it with the focus back on
// the control that had it: disabling moves the focus off, so a second arrow key on
// the box that started the fill would otherwise reach nothing.
class PantallaDeshabilitada {
public:
    explicit PantallaDeshabilitada(QWidget* pantalla);
    ~PantallaDeshabilitada();
    PantallaDeshabilitada(const PantallaDeshabilitada&) = delete;
    PantallaDeshabilitada& operator=(const PantallaDeshabilitada&) = delete;

private:
    QPointer<QWidget> pantalla_;
    QPointer<QWidget> foco_;
};

} // namespace velmora

namespace velmora {

// Shows the program-wide instance of T modally over `padre`; when `padre` is a
// screen, it activates again once T closes.
template <class T>
int mostrar_pantalla(QWidget* padre)
{
    T& p = pantalla<T>();
    if (auto* base = qobject_cast<Pantalla*>(padre)) return base->abrir_modal(p);
    return ejecutar_modal(p);
}

// Shows a picker modally over `padre`. A choice hides it, and it stays loaded;
// closing it unloads it, so that the next opening starts empty.
template <class T>
int mostrar_selector(QWidget* padre)
{
    T& s = selector<T>();
    const int r = [&] {
        if (auto* base = qobject_cast<Pantalla*>(padre)) return base->abrir_modal(s);
        return ejecutar_modal(s);
    }();
    QPointer<T>& p = ranura_pantalla<T>();
    if (p && p->cerrada()) delete p.data();
    return r;
}

} // namespace velmora
