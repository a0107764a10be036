#pragma once
// The older shop-window screen: four photos copied beside the property's photo list,
// four sheet colours in escaparate.conf, and a one- or four-photo sheet. Nothing opens
// it; it is kept working.

#include "core/cajas.h"
#include "core/pantalla.h"
#include "shop_window/escaparate_datos.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class Ficha_Escaparate_OLD : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Escaparate_OLD(QWidget* padre = nullptr);

    // The one-photo and the four-photo sheet of the property chosen.
    void plantilla_1_foto();
    void plantilla_4_fotos();
    // The colour and photo slots outlive the screen; a fresh start forgets them.
    static void olvidar_slots();

    Desplegable* Cmbo_Casas = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QGroupBox* Frame_Fotos = nullptr;
    std::array<CajaTexto*, 4> Text_Foto{};
    std::array<QPushButton*, 4> command_examinar{};
    QPushButton* Command_Guardar_Imagenes = nullptr;
    QLabel* Label_Imagenes_Guardadas = nullptr;
    QGroupBox* Frame_Colores = nullptr;
    QLabel* Picture_Titulares = nullptr;
    QLabel* Picture_Bordes = nullptr;
    QLabel* Picture_Letra_Titulares = nullptr;
    QLabel* Picture_Letra_Ficha = nullptr;
    QPushButton* Boton_Guardar_Colores = nullptr;
    std::array<QLabel*, 4> Picture_Escaparate{};
    Desplegable* Combo_Plantilla = nullptr;
    QPushButton* Command_Generar = nullptr;

protected:
    void cargar() override;
    void activar() override;

private:
    void Cmbo_Casas_Click();
    void command_examinar_Click(int k);
    bool Command_Guardar_Imagenes_Click();
    void elegir_color(int slot);
    void Boton_Guardar_Colores_Click();
    void Command_Generar_Click();
    void pintar_muestras();
    void generar(int fotos, const QString& aviso_colores);
    std::array<QLabel*, 4> muestras() const;

    qint64 id_casa_ = 0;
};

} // namespace velmora
