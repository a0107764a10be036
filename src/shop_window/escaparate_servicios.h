#pragma once
// Entry points of the shop-window sheets for the other subsystems, and the place where
// the six sheet layouts plug in.
//
// This subsystem owns no table: it reads casas through properties/casas_servicios.h and
// core's report data (Command2), and owns the files escaparate.ini (program folder),
// escaparate.conf and the photo lists fotos/<id>.txt (data folder).

#include <QImage>
#include <QString>
#include <array>
#include <functional>

class QWidget;

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_escaparate();

// --- the sheet layouts ------------------------------------------------------------------

// The six banded layouts a template draws on.
enum class DisenoEscaparate { Moderno, Iconos, MultiIdioma, Apaisado, Apaisado_A, Apaisado6Fotos };
// The layout's report name: "Escaparate_Moderno", ... "Escaparate_Apaisado6Fotos".
QString nombre_diseno(DisenoEscaparate d);

// The picture boxes of a layout's detail section, by index: 0 Imagen_Principal,
// 1..6 Mini_Imagen1..Mini_Imagen6.
constexpr int CAJAS_HOJA = 7;
QString nombre_caja_hoja(int indice);

struct CajaHoja {
    bool existe = false; // the layout has this box (Apaisado6Fotos has no Imagen_Principal, ...)
    bool visible = true; // false: the template hides it
    QString ruta;        // the chosen photo's path; "" leaves a visible box empty
    QImage imagen;       // that photo, read from disk when the sheet was asked for
};

// Everything a layout needs to draw one sheet. The property is read afresh by the
// layout (Command2 of core/entorno_informes.h); the sheet colours are the program-wide
// html_color_* values (data/ajustes_programa.h), set by the shop-window screen.
struct HojaEscaparate {
    qint64 id_casa = 0;
    QString plantilla; // the template's name, e.g. "Ficha Apaisada 5 Fotos"
    DisenoEscaparate diseno = DisenoEscaparate::Moderno;
    std::array<CajaHoja, CAJAS_HOJA> cajas; // each box in its designed state unless set here
};

// A layout draws the sheet and shows it as a modal print preview over `padre`; it
// returns when the preview closes. It reports its own failures.
using MostrarHojaEscaparate = std::function<void(const HojaEscaparate& hoja, QWidget* padre)>;

// The layout that draws `d`'s sheets: the built-in one of this folder, unless a test
// stood another in with registrar_diseno_escaparate (an empty function puts the
// built-in one back).
void registrar_diseno_escaparate(DisenoEscaparate d, MostrarHojaEscaparate mostrar);
MostrarHojaEscaparate diseno_escaparate(DisenoEscaparate d);

} // namespace velmora
