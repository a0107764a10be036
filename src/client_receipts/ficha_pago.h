#pragma once
// Ficha_Pago: a client's monthly receipt or invoice for a property, entered, saved,
// modified, deleted and printed; also a stored receipt reopened for modification.

#include "client_receipts/recibos_datos.h"
#include "core/cajas.h"
#include "core/formulario_pago.h"
#include "core/pantalla.h"

#include <array>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QWidget;

namespace velmora {

class Ficha_Pago : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Pago(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    Desplegable* Combo_Pagos = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QToolButton* Picture_Buscar_Clientes = nullptr;
    QPushButton* Command_Pago = nullptr; // "Aceptar"

    QGroupBox* Frame_Añadir_Pago = nullptr;
    // Text_Pagos(0) owner (hidden), (1) client, (2) rent, (3) electricity, (4) water,
    // (5) first other payment, (6) fees, (7) deposit, (8) year, (10) second other
    // payment; (9), the concept, is the multi-line Text_Pagos_9.
    std::array<CajaTexto*, 11> Text_Pagos{};
    CajaVariasLineas* Text_Pagos_9 = nullptr;
    Desplegable* Combo_Meses = nullptr;
    CajaTexto* Text_OtrosPagos = nullptr;
    CajaTexto* Text_OtrosPagos2 = nullptr;
    QCheckBox* Check_Recibo = nullptr;
    QCheckBox* Check_Factura = nullptr;
    CajaTexto* Text_Serie = nullptr;
    CajaTexto* Text_Factura = nullptr;
    QPushButton* Command_Calcular = nullptr; // "C"
    QGroupBox* Frame_Totales = nullptr;
    CajaTexto* Text_Importe_Total = nullptr;
    QCheckBox* Check_IVA = nullptr;
    CajaTexto* Text_IVA = nullptr;
    CajaTexto* Text_Retencion = nullptr;
    CajaTexto* Text_Total_Retencion = nullptr;
    CajaTexto* Text_Total_Total = nullptr;
    QToolButton* Picture_Calcular_Importes = nullptr;
    QWidget* Picture_Cobro = nullptr;
    QCheckBox* Estado_Cobro = nullptr; // "Cobrado"
    QGroupBox* Frame_Plantilla = nullptr;
    Desplegable* Combo_Plantilla = nullptr;
    QPushButton* Command_Plantilla = nullptr;       // "Crear Plantilla"
    QCheckBox* Mostrar_Pagos = nullptr;             // never shown
    std::array<QToolButton*, 2> Picture_Ficha{};    // property card, client card
    QPushButton* Command_Recibo = nullptr;          // "Imprimir Recibo"
    QPushButton* Command_Modificar_Pagos = nullptr; // "Modificar Pago"
    QPushButton* Command_Pagos = nullptr;           // "Guardar Pago"
    QPushButton* Command_Eliminar = nullptr;        // "Eliminar "
    QProgressBar* ProgressBar1 = nullptr;

    // Public routines of the screen.
    void rellenar_combo_meses();
    void rellenar_combo_plantillas();
    // Fills the screen in its modify mode from a stored receipt (loading it first).
    void mostrar_recibo(const ReciboCliente& r);
    // The hand-over values now set are not taken over when the screen activates.
    void presets_vistos();

    // Recomputes the four result boxes from the amounts, the retention and the tax.
    void calcular_totales_pago();

    // Handlers.
    void Command_Pago_Click();
    void Picture_Buscar_Click();
    void Picture_Buscar_Clientes_Click();
    void Check_Recibo_Click();
    void Check_Factura_Click();
    void Command_Calcular_Click();
    void Command_Pagos_Click();
    void Command_Modificar_Pagos_Click();
    void Command_Eliminar_Click();
    void Command_Recibo_Click();
    void Command_Plantilla_Click();
    void Picture_Ficha_Click(int indice);

protected:
    void cargar() override;
    void activar() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void done(int resultado) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void cargar_lista_casas();
    void cargar_datos_vivienda_pago(qint64 id_casa);
    void limpiar_ficha_pago();
    void modo_nuevo();
    void modo_guardado();
    // The receipt as the boxes show it; none when a check refused it (the message is shown).
    std::optional<ReciboCliente> leer_pantalla(qint64 id_casa, bool nuevo);
    Impuestos impuestos() const;
    ImportesRecibo importes() const; // too large: ImporteGrande
    // The receipt the modify, delete and print buttons act on (0 = none).
    qint64 recibo_actual() const;
    void imprimir(qint64 id);
    // Reports a refusal of the writer; true when it wrote.
    bool informar(const GuardadoRecibo& g);

    std::unique_ptr<FormularioPago> formulario_; // amount boxes, "Otros Pagos:" captions, tax prompt
    qint64 id_casa_ = 0;                         // the property loaded
    qint64 id_cliente_ = 0;                      // the receipt's client (0 = none chosen)
    double porcentaje_impuesto_ = 0;             // the loaded property's tax rate
    QString casa_vista_;                         // property preset already taken over
    QString cliente_visto_;                      // client preset already taken over
};

} // namespace velmora
