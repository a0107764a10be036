#pragma once
// Ficha_Calendario: the pop-up month calendar through which a date box is filled.

#include "core/cajas.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

class QCalendarWidget;
class QEvent;
class QLineEdit;
class QLabel;

namespace velmora {

class Ficha_Calendario : public QDialog {
    Q_OBJECT
public:
    explicit Ficha_Calendario(QWidget* padre = nullptr);

    // Opens the picker under `caja` (kept inside the work area) on the box's date or
    // today; a day clicked or Enter writes "dd/mm/yyyy" into the box and closes; the
    // close picture or a right click closes without writing. Returns when closed.
    void campo(CajaTexto* caja);

    QCalendarWidget* Calendario = nullptr;
    QLabel* Picture_Cerrar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void cargar();
    void escribir(const QDate& dia);
    void cerrar(int resultado);

    QPointer<QLineEdit> destino_;
};

// Opens a fresh picker on `caja` (its window is the picker's parent).
void elegir_fecha(CajaTexto* caja);

// Whether `e` is the focus coming to a control because the user moved it there: a click,
// Tab or Backtab. A window that closes or comes back, and the program giving the focus
// back, are not: a calendar that opens when its box takes the focus opens only on this.
bool foco_del_usuario(const QEvent* e);

// Top-left corner (pixels) of a picker of size `picker` for the box at `caja`
// (screen pixels): just under the box (its bottom + 4 twips), moved left and up
// to stay inside `area`, but never past its left or top edge.
QPoint posicion_calendario(const QRect& caja, const QSize& picker, const QRect& area);

} // namespace velmora
