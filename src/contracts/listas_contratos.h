#pragma once
// Pieces the contract screens share: the property and template lists of the
// generation and reassignment screens, and the record behind a list's text.

#include "core/cajas.h"

#include <QString>

class QLabel;
class QToolButton;
class QWidget;

namespace velmora {

// The top of the generation and reassignment screens: the title, "Vivienda:" with the
// property list and the picker's button, "Plantilla:" with the template list.
struct ListasContrato {
    QLabel* Label_Titulo = nullptr;
    QLabel* Label_Contratos = nullptr;
    Desplegable* Combo_Casas = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QLabel* Label1 = nullptr;
    Desplegable* Combo_Contratos = nullptr;
};
ListasContrato crear_listas_contrato(QWidget* cuerpo, const QString& titulo);

// Empties the list (and its text) and adds every template's name, its id as item data,
// read beside the windows. A failure is reported.
void rellenar_combo_plantillas_contrato(Desplegable* lista);

// The id (item data) of the entry the list shows: the chosen entry while its text is
// still the list's text, else the first entry of exactly that text; 0 when the text
// is no entry's (typed by hand). Two entries may share a text: the chosen one counts.
qint64 id_elegido(const Desplegable* lista);

} // namespace velmora
