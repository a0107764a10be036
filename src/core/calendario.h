#pragma once
// Ficha_Calendario: the pop-up month calendar through which a date box is filled.

#include <QDialog>

class QCalendarWidget;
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
    void campo(QLineEdit* caja);

    QCalendarWidget* Calendario = nullptr;
    QLabel* Picture_Cerrar = nullptr;
};

// Opens the program-wide picker on `caja` (pantalla<Ficha_Calendario>().campo(caja)).
void elegir_fecha(QLineEdit* caja);

} // namespace velmora
