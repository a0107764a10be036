#pragma once
// Ficha_Combos: the option list named in nombre_combo_actual ("Combo_Tipo",
// "Combo_Certificado"): add, change and delete its texts.

#include "core/cajas.h"
#include "core/pantalla.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class Ficha_Combos : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Combos(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QListWidget* List_Combo = nullptr; // items carry menu_combos.id
    QLabel* Label_Opcion = nullptr;
    CajaTexto* Text_Opcion = nullptr;
    QPushButton* Command_Modificar = nullptr;
    QPushButton* Command_Guardar = nullptr;
    QPushButton* Command_Eliminar = nullptr;
    QPushButton* Command_Nuevo = nullptr;

    void Command_Guardar_Click();
    void Command_Modificar_Click();
    void Command_Eliminar_Click();
    void Command_Nuevo_Click();
    void List_Combo_Click();

protected:
    void cargar() override;
    void activar() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void rellenar_lista_opciones();
    void modo_edicion(bool edicion);
    // Id of the selected option; 0 when nothing is selected.
    qint64 id_seleccionado() const;
    // False, having said so, when the option's text is empty: no option is stored so.
    bool texto_indicado();
};

} // namespace velmora
