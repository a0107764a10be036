#pragma once
// Ficha_Modificar_Contrato: gives a recorded contract another template, or deletes it.
// Opened only by the contract list, through abrir_modificar_contrato.

#include "core/cajas.h"
#include "core/pantalla.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class Ficha_Modificar_Contrato : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Modificar_Contrato(QWidget* padre = nullptr);

    // The contract the screen works on, with the address and template name to show.
    void preparar(qint64 id_contrato, const QString& direccion, const QString& plantilla);
    qint64 contrato() const { return id_contrato_; }

    QLabel* Label_Titulo = nullptr;
    QLabel* Label_Contratos = nullptr;
    Desplegable* Combo_Casas = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QLabel* Label1 = nullptr;
    Desplegable* Combo_Contratos = nullptr;
    QPushButton* Command_Modificar_Contrato = nullptr;
    QPushButton* Command_Eliminar = nullptr;

    void Command_Modificar_Contrato_Click();
    void Command_Eliminar_Click();

protected:
    void cargar() override;
    void activar() override;

private:
    qint64 id_contrato_ = 0;
};

// Opens the screen modally over `padre` on contract `id_contrato` (decimal text), its
// property's address and its template's name; returns when it closes.
void abrir_modificar_contrato(const QString& id_contrato, const QString& direccion, const QString& plantilla,
                              QWidget* padre = nullptr);

} // namespace velmora
