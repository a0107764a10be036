#pragma once
// Ficha_Eliminar_Historicos: purge of the client receipts of a month, a property or
// a client, and of the owner payments of a month or a property.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

struct Purga;

class Ficha_Eliminar_Historicos : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Eliminar_Historicos(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QLabel* Label_Atencion = nullptr;
    QGroupBox* Frame_Pagos = nullptr;
    QGroupBox* Frame_Recibos_Clientes = nullptr;
    QGroupBox* Frame_Recibos_Propietarios = nullptr;
    std::array<QLabel*, 5> Label_Text{};
    std::array<Desplegable*, 2> Combo_Mes{};
    std::array<Desplegable*, 2> Combo_Año{};
    std::array<Desplegable*, 2> Combo_Casa{}; // items carry casas.id
    CajaTexto* Text_Cliente = nullptr;
    QToolButton* Picture_Buscar_Clientes = nullptr;
    QPushButton* Command_Eliminar_Todos_C = nullptr;
    QPushButton* Command_Eliminar_Recibos_C_V = nullptr;
    QPushButton* Command_Eliminar_Recibos_C_C = nullptr;
    QPushButton* Command_Eliminar_Todos_P = nullptr;
    QPushButton* Command_Eliminar_Recibos_C_P = nullptr;
    QLabel* Label_Estado = nullptr;

    void Picture_Buscar_Clientes_Click();
    void Command_Eliminar_Todos_C_Click();
    void Command_Eliminar_Recibos_C_V_Click();
    void Command_Eliminar_Recibos_C_C_Click();
    void Command_Eliminar_Todos_P_Click();
    void Command_Eliminar_Recibos_C_P_Click();

    bool en_curso() const { return en_curso_; }

protected:
    void cargar() override;
    void activar() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void eliminar_mes(int panel);
    void eliminar_casa(int panel);
    // Asks, deletes and reports; `por_casa` resolves the property first.
    void ejecutar(Purga purga, const QString& asunto, const QString& final, int panel_casa);
    bool en_curso_ = false; // a purge runs: the screen stays open until it ends
};

} // namespace velmora
