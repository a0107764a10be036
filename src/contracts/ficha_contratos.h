#pragma once
// Ficha_Contratos: records a contract (a property, its current rental and client, a
// template) and offers its document at once.

#include "core/cajas.h"
#include "core/pantalla.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class Ficha_Contratos : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Contratos(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QLabel* Label_Contratos = nullptr;
    Desplegable* Combo_Casas = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QLabel* Label1 = nullptr;
    Desplegable* Combo_Contratos = nullptr;
    QPushButton* Command_Generar_Contrato = nullptr;

    void Combo_Casas_Click();
    void Combo_Contratos_Click();
    void Command_Generar_Contrato_Click();
    void Picture_Buscar_Click();

protected:
    void cargar() override;
    void activar() override;

private:
    // The property of the list's text and its current rental into the hand-over values;
    // false (with the message) when there is no such property.
    bool elegir_casa(qint64 id);
};

} // namespace velmora
