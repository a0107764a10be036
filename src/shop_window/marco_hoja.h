#pragma once
// What the six shop-window sheet layouts share: the page, the agency block, the
// sheet colours, title, price, energy label, photos and the preview.

#include "core/informes.h"
#include "data/base_datos.h"
#include "shop_window/escaparate_servicios.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {

struct EmpresaHoja;

// The five sheet colours (program-wide html_color_* values, R + 256·G + 65536·B).
struct ColoresHoja {
    QColor titulo, letras, letra_datos, tabla, bordes;
};
ColoresHoja colores_hoja();

// A sheet report with its section names, caption, orientation and margins
// (left, right, top, bottom; twips) set. Landscape sheets ask for A4 landscape.
struct Margenes {
    int izquierdo, derecho, arriba, abajo;
};
Informe informe_hoja(const QString& nombre, const QString& titulo, QPageLayout::Orientation orientacion,
                     Margenes margenes);

// The property row of the sheet (Command2); empty when the property is gone. Throws ErrorBD.
Consulta fila_hoja(qint64 id_casa);

// "SE ALQUILA " and the type, in capitals.
QString titulo_hoja(const QVariant& tipo);
// traducir("PRECIO:") + " " + the amount ("1.250,00") + " " + the currency symbol.
QString precio_hoja(const QVariant& precio);

// The energy-label picture of a rating: ruta_datos("certificado/<rating>.jpg"). Nothing
// for an empty rating, or for one that could step out of that folder (separators,
// "..", control characters); blanks as in "En tramites" are fine.
std::optional<QString> ruta_certificado(const QString& rating);
// Loads the label picture into `control`; hides it when the rating is set but has no
// readable picture; leaves it as it is for an empty rating.
void poner_certificado(Informe& informe, const QString& control, const QVariant& rating);

// The portrait agency block: Nombre_Empresa, Direccion, Poblacion, TelefonoFax, EMail,
// web in `color`. Without an agency the labels stay empty.
void bloque_empresa(Informe& informe, const std::optional<EmpresaHoja>& empresa, const QColor& color);
// The six portrait agency labels at `izquierda`, one per top (Verdana, the name in bold).
void anadir_bloque_empresa(Seccion& s, int izquierda, const int (&arriba)[6]);
// "Telefono: <telefono>", then " Fax: <fax>" when there is a fax.
QString linea_telefono_fax(const EmpresaHoja& empresa);

// Colours of a feature cell n (Cuadro<n>, Etiqueta<n>, Texto<n>) and of a coloured box.
void colorear_caja(Control* caja, const ColoresHoja& colores);
void colorear_rasgo(Informe& informe, int n, const ColoresHoja& colores);

// The colours of a sheet: title band, feature cells 1..rasgos, price band, photo
// frames' borders and the price.
void colorear_hoja(Informe& informe, const ColoresHoja& colores, int rasgos);
// Title, price and energy label ("Image_Certificado") from the property row.
void poner_casa(Informe& informe, const Consulta& fila);

// The feature cell n: the box, its caption lying on it and the bound value below it.
struct Rasgo {
    int n;
    int x_cuadro, y_cuadro, x_etiqueta, y_etiqueta, x_texto, y_texto;
    QString titulo, columna, formato;
};
void anadir_rasgo(Seccion& s, const Rasgo& r, int ancho, int alto_cuadro, int alto_etiqueta, int alto_texto,
                  const Fuente& letra_etiqueta, const Fuente& letra_texto);

// A photo frame: solid border, picture stretched.
Control& marco_foto(Seccion& s, const QString& nombre, int x, int y, int ancho, int alto);
// Puts the sheet's photos in their boxes and hides the boxes the template hides.
void poner_fotos(Informe& informe, const HojaEscaparate& hoja);

// The text of a notes box: the stored notes, nothing for Null.
QString texto_notas(const QVariant& notas);

// The layouts' registration: a function that builds the sheet of a property.
using ConstruirHoja = std::function<Informe(const HojaEscaparate&)>;
// Builds and shows the sheet modally; a failure is shown as "Ocurrio un Error: <reason>".
void mostrar_hoja(const ConstruirHoja& construir, const HojaEscaparate& hoja, QWidget* padre);

// Fonts used by the layouts.
Fuente fuente_hoja(const QString& familia, double puntos, bool negrita = false);

} // namespace velmora
