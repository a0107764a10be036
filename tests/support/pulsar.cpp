/*
 * Drives widgets as a user at the mouse and keyboard would, and records a test failure when the
 * user could not have done it. Many of the direct actions go through al_alcance first and return
 * false once the reason is reported. Input travels in three ways: through QTest, as events sent at
 * once, and as events posted to the queue, which arrive when the event loop next runs. The helpers
 * that choose a click's time share QTest::lastMouseTimestamp, since the gap between presses
 * decides what counts as a double click. Helpers for items inside a view find the item's rectangle
 * and click its centre.
 */
#include "support/pulsar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace velmora::prueba {

namespace {

// Accepts null, so that failure messages can be built before or without a check of the pointer.
QString nombre_de(const QObject* o)
{
    if (!o) return QStringLiteral("(nada)");
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// Whether the user can reach the control: shown (its window too) and not greyed.
bool al_alcance(const QWidget* control, const char* que)
{
    if (!control) {
        ADD_FAILURE() << "no hay control que " << que;
        return false;
    }
    if (!control->isVisible()) {
        std::string oculto;
        // A control is not visible either when an ancestor is hidden, so this climbs to the
        // nearest widget that is itself hidden and names it, which is usually the one to look at.
        for (const QWidget* w = control; w; w = w->parentWidget())
            if (w->isHidden()) {
                oculto = " (" + nombre_de(w).toStdString() + " está oculto)";
                break;
            }
        ADD_FAILURE() << nombre_de(control).toStdString() << " no se ve" << oculto << ": no se puede " << que;
        return false;
    }
    if (!control->isEnabled()) {
        ADD_FAILURE() << nombre_de(control).toStdString() << " está desactivado: no se puede " << que;
        return false;
    }
    return true;
}

// The pop-up menu that is open now, if any.
QMenu* menu_abierto()
{
    // The active pop-up may be none or something other than a menu; then the first visible
    // top-level QMenu is taken.
    if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) return m;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) return m;
    return nullptr;
}

} // namespace

// True means that the click was delivered, not that the control did anything with it.
bool pulsar(QWidget* control, Qt::MouseButton boton)
{
    if (!al_alcance(control, "pulsar")) return false;
    QTest::mouseClick(control, boton, Qt::NoModifier, control->rect().center());
    return true;
}

// Returns before the control has seen anything: both events wait in the queue, which owns them.
// The positions are worked out now, so a control that moves before they arrive still gets its old
// global point. Nothing here checks that the control can be reached.
void encolar_clic(QWidget* control)
{
    const QPointF centro = QRectF(control->rect()).center();
    const QPointF en_ventana = control->mapTo(control->window(), centro);
    const QPointF global = control->mapToGlobal(centro);
    QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonPress, centro, en_ventana, global,
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonRelease, centro, en_ventana, global,
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// Gives the second press of a double click `ms` after the end of the last QTest click. With an
// interval of 500 and a click that ended at 1000, the clock stands at 1500; `ms` = 200 gives 1500
// - 500 + 200 = 1200, which is within the interval.
void segundo_clic(QWidget* control, int ms, bool encolado)
{
    // QTest stamps each click's end and moves its clock a double-click interval on.
    const int momento = QTest::lastMouseTimestamp - QTest::mouseDoubleClickInterval + ms;
    // Leaves the clock an interval past this click, as QTest does after its own, and the maximum
    // keeps it from going back: 1700 in the example above.
    QTest::lastMouseTimestamp = std::max(QTest::lastMouseTimestamp, momento + QTest::mouseDoubleClickInterval);
    const QPointF centro = QRectF(control->rect()).center();
    const QPointF en_ventana = control->mapTo(control->window(), centro);
    const QPointF global = control->mapToGlobal(centro);
    // As the window system hands a double click's second press: a press, then a double click.
    const std::pair<QEvent::Type, Qt::MouseButtons> partes[] = {{QEvent::MouseButtonPress, Qt::LeftButton},
                                                                {QEvent::MouseButtonDblClick, Qt::LeftButton},
                                                                {QEvent::MouseButtonRelease, Qt::NoButton}};
    for (const auto& [tipo, botones] : partes) {
        QMouseEvent e(tipo, centro, en_ventana, global, Qt::LeftButton, botones, Qt::NoModifier);
        e.setTimestamp(ulong(momento));
        // The queue deletes what is posted to it, so it gets a heap copy, timestamp included; `e`
        // lives on the stack and can only be sent directly.
        if (encolado) QCoreApplication::postEvent(control, e.clone());
        else QCoreApplication::sendEvent(control, &e);
    }
}

// Clicks at a screen point through the window that would receive it, with chosen times for press
// and release. With `momento` 5000 and `duracion` 40, and QTest adding 1 each time, the clock is
// set to 4999 for a press at 5000 and to 5039 for a release at 5040.
void clic_de_ventanas(QWidget* ventana, QPoint global, int momento, int duracion)
{
    QWidget* destino = ventana->window();
    // An open pop-up takes the click wherever it falls. A modal window takes it just when the
    // point lies within its frame; otherwise it goes to the window asked for, where Qt applies the
    // modal block.
    if (QWidget* menu = QApplication::activePopupWidget()) destino = menu;
    else if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->frameGeometry().contains(global))
        destino = modal;
    // The press may destroy the window, for instance by closing a menu or dialog. The guarded
    // pointer then turns null and the release is left out.
    const QPointer<QWindow> w = destino->windowHandle();
    if (!w) {
        ADD_FAILURE() << nombre_de(destino).toStdString() << " no está en pantalla: no se puede pulsar en ella";
        return;
    }
    const QPoint local = w->mapFromGlobal(global);
    // QTest moves its clock on by at least 1 before each event.
    QTest::lastMouseTimestamp = momento - 1;
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, local);
    // The window system sends the release where the press went, even when it has closed
    // (a menu): the program drops it there.
    QTest::lastMouseTimestamp = std::max(QTest::lastMouseTimestamp, momento + duracion - 1);
    if (w) QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, local);
}

// Posts the press and a release 40 ms later to the QWindow, so that Qt itself finds the widget
// under the point when the events are handled. Unlike clic_de_ventanas, it goes to this window
// even if a pop-up or a modal window is open.
void encolar_clic_de_ventanas(QWidget* ventana, QPoint global, qint64 momento)
{
    QWindow* w = ventana->window()->windowHandle();
    if (!w) {
        ADD_FAILURE() << nombre_de(ventana).toStdString() << " no está en pantalla: no se puede pulsar en ella";
        return;
    }
    const QPointF local = w->mapFromGlobal(global);
    const std::pair<QEvent::Type, Qt::MouseButtons> partes[] = {{QEvent::MouseButtonPress, Qt::LeftButton},
                                                                {QEvent::MouseButtonRelease, Qt::NoButton}};
    // The wrap can fall between the two: a press at 4294967290 keeps its time, and its release, 40
    // later, is stamped 34.
    for (const auto& [tipo, botones] : partes) {
        auto* e = new QMouseEvent(tipo, local, local, QPointF(global), Qt::LeftButton, botones, Qt::NoModifier);
        // The window system's clock has 32 bits: past them it starts again from 0.
        e->setTimestamp(ulong(quint32(tipo == QEvent::MouseButtonPress ? momento : momento + 40)));
        QCoreApplication::postEvent(w, e);
    }
    // QTest's clock is an int, so a moment beyond its range leaves it untouched instead of
    // overflowing the conversion.
    if (momento + 40 <= std::numeric_limits<int>::max())
        QTest::lastMouseTimestamp = std::max(QTest::lastMouseTimestamp, int(momento + 40));
}

// Two intervals past the clock, so that a click at this moment cannot pair with an earlier one:
// from 1500, with an interval of 500, it gives 2500.
int momento_nuevo() { return QTest::lastMouseTimestamp + 2 * QTest::mouseDoubleClickInterval; }

QPoint centro_global(const QWidget* control) { return control->mapToGlobal(control->rect().center()); }

bool activar_ventana(QWidget* ventana)
{
    // A hidden window cannot become active, so it is shown before activation is asked for. The
    // wait runs the event loop and gives false after 30 s.
    if (!ventana->isVisible()) ventana->show();
    ventana->activateWindow();
    // The window itself, not one it owns (a drop-down list's, which counts as active
    // for qWaitForWindowActive): keys go to the active window's focus.
    return QTest::qWaitFor([ventana] { return QApplication::activeWindow() == ventana->window(); }, 30000);
}

// Looks among the descendants of `raiz`, not at `raiz` itself: a widget of that name comes first,
// and a menu entry is tried when there is none. A null `raiz` ends in the same failure as a name
// not found.
bool pulsar(QWidget* raiz, const QString& nombre)
{
    QWidget* control = raiz ? raiz->findChild<QWidget*>(nombre) : nullptr;
    if (!control)
        if (QAction* entrada = raiz ? raiz->findChild<QAction*>(nombre) : nullptr) return pulsar(entrada);
    if (!control) {
        ADD_FAILURE() << "no hay ningún control " << nombre.toStdString();
        return false;
    }
    return pulsar(control);
}

// Reaches a menu entry as a user could: the entry and the menus holding it are checked, then an
// entry in the open menu is clicked, and one reachable from a menu bar is triggered directly.
bool pulsar(QAction* entrada)
{
    if (!entrada) {
        ADD_FAILURE() << "no hay entrada de menú que pulsar";
        return false;
    }
    const std::string nombre = (entrada->text().isEmpty() ? nombre_de(entrada) : entrada->text()).toStdString();
    if (!entrada->isVisible() || !entrada->isEnabled()) {
        ADD_FAILURE() << "la entrada " << nombre << (entrada->isVisible() ? " está desactivada" : " no se ve");
        return false;
    }
    // Every menu on the way to it must be reachable too.
    for (QObject* o : entrada->associatedObjects()) {
        // The associated objects can also be tool bars or buttons; the checks below concern menus.
        const auto* menu = qobject_cast<QMenu*>(o);
        if (!menu) continue;
        if (QAction* propia = menu->menuAction(); propia && !propia->isEnabled()) {
            ADD_FAILURE() << "el menú de la entrada " << nombre << " está desactivado";
            return false;
        }
        // A submenu's parent may be another menu, which is hidden until it is opened. That is no
        // obstacle, so a hidden window counts against the entry just when it is not a menu.
        if (const auto* ventana = menu->parentWidget() ? menu->parentWidget()->window() : nullptr;
            ventana && !ventana->isVisible() && !qobject_cast<const QMenu*>(ventana)) {
            ADD_FAILURE() << "la ventana de la entrada " << nombre << " no se ve";
            return false;
        }
    }
    // Open in a menu now (a pop-up): a click on it, which also closes the menu.
    if (QMenu* m = menu_abierto(); m && m->actions().contains(entrada)) {
        QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(entrada).center());
        return true;
    }
    // An entry of a pop-up menu is reached only while that menu is open; one of a
    // menu bar (directly or through its menus) always.
    bool en_barra = false;
    for (QObject* o : entrada->associatedObjects()) {
        if (qobject_cast<QMenuBar*>(o)) en_barra = true;
        if (const auto* menu = qobject_cast<QMenu*>(o))
            for (QObject* arriba : menu->menuAction()->associatedObjects())
                if (qobject_cast<QMenuBar*>(arriba) || qobject_cast<QMenu*>(arriba)) en_barra = true;
    }
    if (!en_barra) {
        ADD_FAILURE() << "la entrada " << nombre << " es de un menú emergente que no está abierto";
        return false;
    }
    // The menu is closed here, so there is no drawn entry to click; the action is fired instead.
    entrada->trigger();
    return true;
}

// Asks the window to close as its title bar button does, so its close event runs and may refuse.
// The result is true even then: a test that cares must look at the window's visibility.
bool pulsar_cruz(QWidget* ventana)
{
    if (!ventana || !ventana->isVisible()) {
        ADD_FAILURE() << nombre_de(ventana).toStdString() << " no se ve: no se puede cerrar";
        return false;
    }
    ventana->close();
    return true;
}

// A hidden section has size 0 and is refused, as there is nothing to click.
bool pulsar_cabecera(QTableView* lista, int columna)
{
    if (!al_alcance(lista, "pulsar su cabecera")) return false;
    QHeaderView* h = lista->horizontalHeader();
    if (!h->isVisible() || h->sectionSize(columna) == 0) {
        ADD_FAILURE() << "la cabecera " << columna << " de " << nombre_de(lista).toStdString() << " no se ve";
        return false;
    }
    // The section's position already allows for horizontal scrolling. At 120 with a width of 80,
    // the click falls at x = 160.
    const int x = h->sectionViewportPosition(columna) + h->sectionSize(columna) / 2;
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, h->height() / 2));
    return true;
}

// Sends the request directly and then looks for the open menu. This suits a control that shows its
// menu and returns, as with popup(); with exec() the call would not come back until the menu had
// closed.
QMenu* menu_contextual(QWidget* control)
{
    if (!al_alcance(control, "abrir su menú")) return nullptr;
    const QPoint centro = control->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, centro, control->mapToGlobal(centro));
    QApplication::sendEvent(control, &e);
    QMenu* m = menu_abierto();
    if (!m) ADD_FAILURE() << nombre_de(control).toStdString() << " no abre ningún menú";
    return m;
}

bool pulsar_en_menu_contextual(QWidget* control, QAction* entrada)
{
    QMenu* m = menu_contextual(control);
    if (!m) return false;
    // Both refusals below close the menu first, since a pop-up left open would catch the clicks
    // that follow.
    if (!m->actions().contains(entrada)) {
        ADD_FAILURE() << "el menú de " << nombre_de(control).toStdString() << " no tiene esa entrada";
        m->close();
        return false;
    }
    if (!entrada->isEnabled()) {
        ADD_FAILURE() << "la entrada " << entrada->text().toStdString() << " está desactivada";
        m->close();
        return false;
    }
    QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, m->actionGeometry(entrada).center());
    if (m->isVisible()) m->close();
    return true;
}

bool tecla(QWidget* control, Qt::Key k, Qt::KeyboardModifiers modificadores)
{
    if (!al_alcance(control, "pulsar una tecla en él")) return false;
    // The key goes to the control the user is in: its window active, the focus on it.
    QWidget* ventana = control->window();
    if (QApplication::activeWindow() != ventana) {
        ventana->activateWindow();
        (void)QTest::qWaitForWindowActive(ventana); // best effort: the key goes anyway
    }
    // A control that takes no focus gets the key all the same, and the focus stays where it was.
    if (control->focusPolicy() != Qt::NoFocus) control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control, k, modificadores);
    return true;
}

// Positive `muescas` turn the wheel away from the user. Qt counts 120 units for a usual notch of
// 15 degrees, so -2 sends -240.
bool girar_rueda(QWidget* control, int muescas)
{
    if (!al_alcance(control, "girar la rueda sobre él")) return false;
    const QPoint centro = control->rect().center();
    QWidget* debajo = control->childAt(centro);
    if (!debajo) debajo = control;
    // As the window system's turn goes: to the widget under the pointer, then up to its
    // parents while none takes it.
    for (QWidget* w = debajo; w; w = w == control ? nullptr : w->parentWidget()) {
        // The centre is expressed anew for each widget offered the turn, and the climb ends at
        // `control`.
        const QPoint en = w->mapFrom(control, centro);
        QWheelEvent giro(en, w->mapToGlobal(en), QPoint(), QPoint(0, 120 * muescas), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        // An event starts out accepted; ignoring it first lets the check below tell whether a
        // widget took it.
        giro.ignore();
        QApplication::sendEvent(w, &giro);
        if (giro.isAccepted()) break;
    }
    return true;
}

// Posts the turn to the control itself, not to a child under its centre, and makes no check of
// whether it can be reached.
void encolar_giro(QWidget* control, int muescas)
{
    const QPointF centro = QRectF(control->rect()).center();
    QCoreApplication::postEvent(control, new QWheelEvent(centro, control->mapToGlobal(centro), QPoint(),
                                                         QPoint(0, 120 * muescas), Qt::NoButton, Qt::NoModifier,
                                                         Qt::NoScrollPhase, false));
}

bool escribir(QWidget* control, const QString& texto)
{
    if (!al_alcance(control, "escribir en él")) return false;
    for (const QChar c : texto) {
        // A letter outside ASCII (ñ, á) comes as its text, as a keyboard layout gives it.
        if (c.unicode() < 128) QTest::keyClick(control, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    return true;
}

// With the old text selected, the first letter typed replaces it. The selection comes after the
// focus, because gaining focus may change it. No Enter follows, and an empty `texto` types
// nothing, so the old text stays selected.
bool reescribir(QLineEdit* caja, const QString& texto)
{
    activar_ventana(caja->window());
    caja->setFocus();
    caja->selectAll();
    return escribir(caja, texto);
}

namespace {
// Does the work of the three cell helpers below: finds the cell, brings it into view and clicks
// its centre.
bool celda(QAbstractItemView* lista, int fila, int columna, bool doble, Qt::MouseButton boton = Qt::LeftButton)
{
    if (!al_alcance(lista, "pulsar en ella")) return false;
    const QModelIndex i = lista->model()->index(fila, columna);
    if (!i.isValid()) {
        ADD_FAILURE() << nombre_de(lista).toStdString() << " no tiene la celda (" << fila << ", " << columna << ")";
        return false;
    }
    // Scrolling comes before measuring: visualRect is relative to the viewport, so a cell scrolled
    // out of view would give a point outside it. One in a hidden row or column still has an empty
    // rectangle and is refused.
    lista->scrollTo(i);
    const QRect r = lista->visualRect(i);
    if (r.isEmpty()) {
        ADD_FAILURE() << "la celda (" << fila << ", " << columna << ") de " << nombre_de(lista).toStdString()
                      << " no se ve";
        return false;
    }
    QWidget* v = lista->viewport();
    QTest::mouseClick(v, boton, Qt::NoModifier, r.center());
    if (doble) {
        // The second press of a double click arrives as the double click itself.
        QTest::mouseDClick(v, Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, r.center());
    }
    return true;
}
} // namespace

bool pulsar_celda(QAbstractItemView* lista, int fila, int columna) { return celda(lista, fila, columna, false); }
bool doble_pulsar_celda(QAbstractItemView* lista, int fila, int columna) { return celda(lista, fila, columna, true); }
bool pulsar_celda_con_derecho(QAbstractItemView* lista, int fila, int columna)
{
    return celda(lista, fila, columna, false, Qt::RightButton);
}

// Tells whether a column is wide enough for a cell's content. A hint of 79 plus 1 for the grid
// line needs 80: a column of 80 passes and one of 79 does not.
bool celda_entera(const QTableView* lista, int fila, int columna)
{
    QStyleOptionViewItem o;
    o.initFrom(lista);
    o.widget = lista;
    // The delegate measures with the option's font, so the list's own is put there; another font
    // would give another width.
    o.font = lista->font();
    o.fontMetrics = lista->fontMetrics();
    const QModelIndex i = lista->model()->index(fila, columna);
    // The delegate's size hint is the text with the margins it paints it within, and
    // the grid line takes a pixel of the column.
    const int necesario = lista->itemDelegateForIndex(i)->sizeHint(o, i).width() + (lista->showGrid() ? 1 : 0);
    return necesario <= lista->columnWidth(columna);
}

// Clicks the first tab whose text equals `titulo` exactly, including any "&" that marks its
// shortcut letter.
bool pulsar_pestana(QTabWidget* pestanas, const QString& titulo)
{
    if (!al_alcance(pestanas, "cambiar de pestaña")) return false;
    QTabBar* barra = pestanas->tabBar();
    for (int i = 0; i < barra->count(); ++i) {
        if (barra->tabText(i) != titulo) continue;
        if (!barra->isTabEnabled(i) || !barra->isTabVisible(i)) {
            ADD_FAILURE() << "la pestaña " << titulo.toStdString() << " no se puede pulsar";
            return false;
        }
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->tabRect(i).center());
        return true;
    }
    ADD_FAILURE() << "no hay pestaña " << titulo.toStdString();
    return false;
}

namespace {

// The day's cell of a calendar turned to that day's month, and the view it lies in; no
// view when the calendar does not show the day.
std::pair<QTableView*, QRect> celda_del_dia(QCalendarWidget* calendario, const QDate& dia)
{
    // Turning the page comes first, since the search below reads the month on show. It also means
    // that asking for a day's position changes the month the calendar displays.
    calendario->setCurrentPage(dia.year(), dia.month());
    // The name Qt gives to the calendar's inner table, which has no public accessor.
    auto* vista = calendario->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!vista) {
        ADD_FAILURE() << "el calendario no tiene su vista de días";
        return {};
    }
    // The cells run from the last days of the month before, through days 1 to 31
    // of the month shown, into the first days of the next: the day wanted is the
    // one after the first "1" and before the second.
    QAbstractItemModel* m = vista->model();
    // Counts the cells reading "1" as the scan goes row by row. In a page that runs 30, 31, 1, 2
    // and so on, day 30 is passed over while the count is 0 and taken when it comes up again with
    // the count at 1. Day names are not numbers and are skipped.
    int unos = 0;
    for (int f = 0; f < m->rowCount(); ++f)
        for (int c = 0; c < m->columnCount(); ++c) {
            bool numero = false;
            const int d = m->index(f, c).data().toInt(&numero);
            if (!numero) continue;
            if (d == 1) ++unos;
            if (unos == 1 && d == dia.day()) return {vista, vista->visualRect(m->index(f, c))};
        }
    ADD_FAILURE() << "el calendario no muestra el día " << dia.toString(Qt::ISODate).toStdString();
    return {};
}

} // namespace

bool pulsar_dia(QCalendarWidget* calendario, const QDate& dia)
{
    if (!al_alcance(calendario, "pulsar un día")) return false;
    const auto [vista, celda] = celda_del_dia(calendario, dia);
    // celda_del_dia has already reported the failure.
    if (!vista) return false;
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
    return true;
}

// For a day that is not found, this is the centre of an empty rectangle, so the point means
// nothing; the failure is already recorded.
QPoint centro_del_dia(QCalendarWidget* calendario, const QDate& dia)
{
    return celda_global_del_dia(calendario, dia).center();
}

QRect celda_global_del_dia(QCalendarWidget* calendario, const QDate& dia)
{
    const auto [vista, celda] = celda_del_dia(calendario, dia);
    // Just the corner is mapped to the screen; the size stays the same.
    return vista ? QRect(vista->viewport()->mapToGlobal(celda.topLeft()), celda.size()) : QRect();
}

// Opens the list and clicks the item, so the box reacts as it does to the user and not as to
// setCurrentIndex.
bool escoger(QComboBox* combo, int indice)
{
    if (!al_alcance(combo, "escoger en ella")) return false;
    if (indice < 0 || indice >= combo->count()) {
        ADD_FAILURE() << nombre_de(combo).toStdString() << " no tiene el elemento " << indice;
        return false;
    }
    combo->showPopup();
    QAbstractItemView* vista = combo->view();
    // The index is built from the box's model column and root, so that the row matches `indice`
    // for a model with several columns or levels.
    const QModelIndex i = combo->model()->index(indice, combo->modelColumn(), combo->rootModelIndex());
    vista->scrollTo(i);
    const QRect r = vista->visualRect(i);
    if (!vista->isVisible() || r.isEmpty()) {
        // Closed before failing, so that an open list does not take later clicks.
        combo->hidePopup();
        ADD_FAILURE() << "la lista de " << nombre_de(combo).toStdString() << " no se abre";
        return false;
    }
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    if (vista->isVisible()) combo->hidePopup();
    return true;
}

bool escoger(QComboBox* combo, const QString& texto)
{
    // A null `combo` passes on with -1, and the overload above reports it; a text that is not in
    // the list is reported here by name.
    const int i = combo ? combo->findText(texto) : -1;
    if (combo && i < 0) {
        ADD_FAILURE() << nombre_de(combo).toStdString() << " no ofrece " << texto.toStdString();
        return false;
    }
    return escoger(combo, i);
}

} // namespace velmora::prueba
