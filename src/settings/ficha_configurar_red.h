#pragma once
// Ficha_Configurar_Red: shows the network mode of this run, switches it on for the
// next start (writes red.txt and ends the program) or off (deletes red.txt).

#include "core/cajas.h"
#include "core/pantalla.h"

#include <functional>

class QLabel;
class QPushButton;

namespace velmora {

class Ficha_Configurar_Red : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Configurar_Red(QWidget* padre = nullptr);

    QLabel* Label_Red = nullptr;
    CajaTexto* Text_Ruta = nullptr;
    QPushButton* Command_Examinar_Base = nullptr;
    QLabel* Label_Estado_Red = nullptr;
    QPushButton* Command_Guardar_Base = nullptr;
    QPushButton* Command_Desactivar = nullptr;

    void Command_Examinar_Base_Click();
    void Command_Guardar_Base_Click();
    void Command_Desactivar_Click();

    // Ends the program at once, without the main window's closing steps, once the
    // shared connection is closed. Tests replace it.
    static std::function<void()>& terminar_programa();

protected:
    void cargar() override;

private:
    void mostrar_estado_red();
    bool rechazada_ = false; // the path shown was refused and is no choice
};

} // namespace velmora
