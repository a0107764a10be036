#pragma once
// The day sheet: the rows of the day grid as a page ("Entradas / Salidas") for Visor.

#include <QString>
#include <QStringList>
#include <QVector>

namespace velmora {

struct FilaHoja {
    bool entrada = false; // the row carries the arrivals picture
    QStringList textos;   // Ref., Inmueble, Cliente, Desde, Hasta as the grid shows them
};

// The whole page (undated style B, texts escaped).
QString pagina_hoja_dia(const QVector<FilaHoja>& filas);

} // namespace velmora
