#pragma once
// Ficha_Word ("Campos Insertables ..."): a small bar above every window while a receipt
// template is edited in the word processor. It opens the template there, and puts the
// chosen field's marker, or the agency's logo, on the clipboard as rich text for the
// user to paste into the document.

#include "core/cajas.h"
#include "core/pantalla.h"

class QLabel;
class QPushButton;

namespace velmora {

class Ficha_Word : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Word(QWidget* padre = nullptr);

    QPushButton* Command_Logotipo = nullptr;
    QLabel* Label_Campos = nullptr;
    Desplegable* Combo_Campos = nullptr;
    QLabel* Label_Pegar = nullptr;

    void rellenar_campos_word();
    void abrir_plantilla_word();
    void Combo_Campos_Click(int indice);
    void Command_Logotipo_Click();

protected:
    void cargar() override;
    bool cierre_por_teclado() const override { return false; }
};

} // namespace velmora
