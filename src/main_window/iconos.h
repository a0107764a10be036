#pragma once
// The main window's pictures, drawn here: the toolbar pictures, the calendar icon,
// the stand-in for the company photo and the two marks of the day grid.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace velmora {

// Toolbar picture (77 x 65 px) by control name ("Picture_Casas", ...).
QPixmap imagen_barra(const QString& control);
QPixmap imagen_calendario();     // 24 x 24
QPixmap imagen_empresa_diseno(); // 267 x 114, shown until a company photo exists
QIcon icono_entradas_alquiler(); // ImageList1 "entradas_alquiler"
QIcon icono_salidas_alquiler();  // ImageList1 "salidas_alquiler"

} // namespace velmora
