#pragma once
// Ficha_Recibos_Propietarios: a payment to a property's owner for one month and year,
// entered, modified, deleted and printed; also a stored payment reopened.

#include "core/cajas.h"
#include "core/formulario_pago.h"
#include "core/pantalla.h"
#include "owner_accounts/recibo_propietario_datos.h"

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace velmora {

class Ficha_Recibos_Propietarios : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Recibos_Propietarios(QWidget* padre = nullptr);

    Desplegable* Combo_Pagos = nullptr; // properties with a current rental, id as data
    QToolButton* Picture_Buscar = nullptr;
    QPushButton* Command_Pago = nullptr; // "Aceptar"
    QGroupBox* Frame_Añadir_Pago = nullptr;
    // Text_Pagos(0) owner, (1) second other payment, (2) rent, (3) electricity,
    // (4) water, (5) first other payment, (6) fees, (7) deposit, (8) year; (9), the
    // concept, is the multi-line Text_Pagos_9.
    std::array<CajaTexto*, 9> Text_Pagos{};
    CajaVariasLineas* Text_Pagos_9 = nullptr;
    Desplegable* Combo_Meses = nullptr;
    CajaTexto* TextOtrosPagos = nullptr;
    CajaTexto* TextOtrosPagos2 = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* Check_Ingreso = nullptr; // "Pago por Banco"
    QCheckBox* Estado_Cobro = nullptr;  // "Pagado"
    QCheckBox* Mostrar_Pagos = nullptr; // "No mostrar Honorarios y Fianza en Recibo"
    QGroupBox* Frame_Plantilla = nullptr;
    Desplegable* Combo_Plantilla = nullptr;
    QPushButton* Command_Plantilla = nullptr; // "Crear Plantilla"
    QToolButton* Picture_Ficha = nullptr;
    QPushButton* Command_Recibo = nullptr;          // "Imprimir Recibo"
    QPushButton* Command_Pagos = nullptr;           // "Guardar Pago"
    QPushButton* Command_Modificar_Pagos = nullptr; // "Modificar Pago"
    QPushButton* Command_Eliminar = nullptr;        // "Eliminar "
    QProgressBar* ProgressBar1 = nullptr;

    void rellenar_combo_meses();
    void rellenar_combo_plantillas();
    // The stored payment in modify mode (the screen loads first).
    void mostrar_pago(const PagoPropietario& p);
    // The payment the modify, delete and print buttons act on (0 = none).
    qint64 pago_actual() const { return id_pago_; }

    void Command_Pago_Click();
    void Command_Pagos_Click();
    void Command_Modificar_Pagos_Click();
    void Command_Eliminar_Click();
    void Command_Recibo_Click();
    void Mostrar_Pagos_Click();

protected:
    void cargar() override;
    void activar() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void cargar_vivienda(qint64 id_casa);
    void limpiar_campos_pago();
    // The payment as the boxes show it; none when an amount is refused (the message is shown).
    std::optional<PagoPropietario> leer_pantalla() const;
    bool campos_obligatorios();
    void imprimir(qint64 id, qint64 id_casa);

    std::unique_ptr<FormularioPago> formulario_; // amount boxes, "Otros Pagos:" captions, tax prompt
    qint64 id_casa_ = 0;                         // the loaded property
    qint64 id_pago_ = 0;                         // the payment on screen
};

// The printed receipt of payment `id`: bank lines as stored with the payment, fees and
// deposit hidden when the payment screen, open, asks so. Failures are reported here.
void imprimir_pago_propietario(qint64 id, QWidget* padre);
// The payment screen on the stored payment `id`; a missing one is refused with a message.
void abrir_pago_propietario(qint64 id, QWidget* padre);

} // namespace velmora
