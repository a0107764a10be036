#pragma once
// The options bar at the foot of a list screen: picture buttons (an icon and its
// caption drawn in one button-like image) inside a white frame line, on the
// header accent, hidden until a row is chosen. Every list screen's actions use it:
//
//   barra_ = crear_barra_opciones(cuerpo, 120, 6960, 14415, 885);   // twips
//   Frame_Opciones = barra_.Frame_Opciones;
//   Picture_Ver_Casa = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Casa"),
//                                         QStringLiteral("Ver Ficha"), DibujoBoton::Ficha, 315, 75);
//   connect(Picture_Ver_Casa, &QToolButton::clicked, this, &Ficha_X::Picture_Ver_Casa_Click);
//   colocar_barra_opciones(barra_, 660, {Picture_Ver_Casa});        // once the buttons are made
//   ... on a row chosen: Frame_Opciones->show();

#include <QString>
#include <QVector>

class QFrame;
class QToolButton;
class QWidget;

namespace velmora {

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
