#pragma once
// The options bar at the foot of a list screen: picture buttons (an icon and its
// caption drawn in one button-like image) inside a white frame line, on the
// header accent, hidden until a row is chosen.

#include "core/servicios.h"

#include <QString>
#include <QVector>

class QFrame;
class QToolButton;
class QWidget;

namespace velmora {

class GridLista;
struct ConsultaLista;

// Empties the grid and fills it from the query, striped through `ultima_columna`;
// an empty list keeps one empty row. A failure shows "Ocurrió un Error: " and the
// reason with `icono`, leaves the empty row and gives false.
bool llenar_lista(GridLista* grid, const ConsultaLista& consulta, int ultima_columna, Icono icono);

enum class DibujoBoton { Ficha, Llaves, Portapapeles, Impresora, Agenda, Fotos, Reservas };

struct BarraOpciones {
    QFrame* Frame_Opciones = nullptr;
    QFrame* Cuadro = nullptr;
};

// The bar at its place (twips), hidden, in color_cabecera.
BarraOpciones crear_barra_opciones(QWidget* padre, int izquierda, int arriba, int ancho, int alto);
// A picture button of 2250 x 660 twips at (izquierda, arriba) on the bar.
QToolButton* crear_boton_imagen(QWidget* barra, const QString& nombre, const QString& titulo, DibujoBoton dibujo,
                                int izquierda, int arriba);
// Lays the bar out from calcular_medidas_marco: its height, the frame line and the
// top of `alineadas`.
void colocar_barra_opciones(const BarraOpciones& b, int alto_imagen, const QVector<QWidget*>& alineadas);

} // namespace velmora
