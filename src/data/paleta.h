#pragma once
// The interface palette: colour numbers (blue*65536 + green*256 + red).

#include <QString>

namespace velmora {

struct Paleta {
    QString color_cabecera;
    QString color_resalte;
    QString color_fila_impar;
    QString color_borrar;
    QString color_fondo;
    QString color_letra;
    QString color_letra_titulo;
    QString color_seleccion;
};

extern Paleta g_paleta;

// Sets the fixed interface palette.
void establecer_paleta();

} // namespace velmora
