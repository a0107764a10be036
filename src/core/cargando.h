#pragma once
// form_cargando: the modeless progress window of long fills.
//   g.total_registros = QString::number(n);  mostrar_cargando();
//   for each row: avanzar_cargando(); ...
//   cerrar_cargando();

#include <QString>

namespace velmora {

void mostrar_cargando(const QString& titulo = QString());   // "" keeps "Cargando Datos ..."
void avanzar_cargando();                                    // +1 while the maximum allows
void cerrar_cargando();
bool cargando_visible();
int valor_cargando();
int maximo_cargando();

} // namespace velmora
