#pragma once
// A screen on screen with a list of ids and names.

#include "core/cargando.h"
#include "core/lista.h"

#include <QDialog>

namespace velmora::prueba {

struct PantallaLista {
    PantallaLista()
    {
        pantalla.resize(500, 400);
        grid->setGeometry(0, 0, 500, 400);
        grid->poner_columnas({{QStringLiteral("Id"), 0, Dato::Entero}, {QStringLiteral("Nombre"), 3000}});
        pantalla.show();
        esperar_en_pantalla(&pantalla);
    }
    QDialog pantalla;
    GridLista* grid = new GridLista(&pantalla);
};

} // namespace velmora::prueba
