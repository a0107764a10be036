#pragma once
// Ficha_Plantillas ("Crear Plantillas"): the agency's Word receipt templates are created
// from the sample, opened for editing with the field inserter, deleted, and one of them
// is made the default of client receipts or of owner payments (plantillas.ini).

#include "core/cajas.h"
#include "core/pantalla.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velmora {

class Ficha_Plantillas : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Plantillas(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QGroupBox* Frame_List = nullptr;
    QListWidget* List_Plantillas = nullptr;
    QGroupBox* Frame_Plantillas = nullptr;
    QLabel* Label1 = nullptr;
    CajaTexto* Text_Titulo = nullptr;
    QLabel* Label_Ejemplo = nullptr;
    QCheckBox* Check_Predeterminada = nullptr;
    Desplegable* Combo_Plantillas = nullptr;
    QPushButton* Command_Guardar = nullptr; // "Crear Plantilla"
    QPushButton* Command_Nuevo = nullptr;
    QPushButton* Command_Modificar = nullptr;
    QPushButton* Command_Eliminar = nullptr;

    void Text_Titulo_Change();
    void List_Plantillas_DblClick(QListWidgetItem* item);
    void Command_Nuevo_Click();
    void Command_Guardar_Click();
    void Command_Modificar_Click();
    void Command_Eliminar_Click();

protected:
    void cargar() override;

private:
    // The for-whom box names "Clientes" or "Propietarios"; refuses anything else.
    bool quien_valido();
    void abrir_campos(const QString& ruta);
};

} // namespace velmora
