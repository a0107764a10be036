#pragma once
// Ficha_Inventario: choose a property, see its inventory, store or change it, print it.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class Ficha_Inventario : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Inventario(QWidget* padre = nullptr);

    // Property to show when the screen next activates (the property card's picture).
    void preseleccionar_casa(qint64 id_casa) { id_preseleccionado_ = id_casa; }
    // The property chosen; 0 when none.
    qint64 casa() const { return id_casa_; }

    QLabel* Label_Casa = nullptr;
    Desplegable* Combo_Casas = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QLabel* Label_Electrodomesticos = nullptr;
    CajaVariasLineas* Text_Electrodomesticos = nullptr;
    QLabel* Label_Mobiliario = nullptr;
    CajaVariasLineas* Text_Mobiliario = nullptr;
    QLabel* Label_Otros = nullptr;
    CajaVariasLineas* Text_Otros = nullptr;
    QPushButton* Command_Guardar_Inventario = nullptr;
    QPushButton* Command_Modificar_Inventario = nullptr;
    QPushButton* Command_Imprimir_Inventario = nullptr;

    void Combo_Casas_Click(int indice);
    void Picture_Buscar_Click();
    void Command_Guardar_Inventario_Click();
    void Command_Modificar_Inventario_Click();
    void Command_Imprimir_Inventario_Click();

protected:
    void cargar() override;
    void activar() override;

private:
    void elegir_casa(qint64 id);
    void elegir_direccion(const QString& direccion);
    // The property the box shows for `direccion`: its item's, else the one with that
    // address; 0 for none, nothing after a failed read (told).
    std::optional<qint64> casa_mostrada(const QString& direccion);
    // The property the box shows becomes the one the buttons act on; false after a failed read.
    bool tomar_casa_mostrada();
    void mostrar_botones(bool con_inventario);
    bool guardar();

    qint64 id_casa_ = 0;
    qint64 id_preseleccionado_ = 0;
};

} // namespace velmora
