#include "core/visor.h"

namespace velmora {
// Placeholder until the preview window lands.
Visor::Visor(QWidget* padre) : Pantalla(padre) {}
void Visor::cargar_pagina(const QString&) {}
void Visor::Picture_Imprimir_Click() {}
void Visor::Picture_Word_Click() {}
} // namespace velmora
