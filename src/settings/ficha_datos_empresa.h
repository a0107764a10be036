/*
 * Declares the company data screen, which fills its boxes when loaded and writes them back from
 * the button's click handler.
 */
#pragma once
// Ficha_Datos_Empresa: the agency's name, address and contact data.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <array>

class QLabel;
class QPushButton;

namespace velmora {

class Ficha_Datos_Empresa : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Datos_Empresa(QWidget* padre = nullptr);

    QLabel* Label_Datos_0 = nullptr;
    // Entry i here and in Label_Empresa belong to the same field.
    std::array<CajaTexto*, 11> Text_Empresa{};
    std::array<QLabel*, 11> Label_Empresa{};
    QPushButton* Command_Guardar = nullptr;

    void Command_Guardar_Click();

protected:
    void cargar() override;

private:
    void cargar_datos_empresa();
};

} // namespace velmora
