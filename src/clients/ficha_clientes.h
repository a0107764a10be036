#pragma once
// Ficha_Clientes: the card of one client. New-client mode ("Guardar") when opened
// from the menus or the picker; stored-client mode ("Modificar", "Imprimir",
// "Eliminar") when ver_ficha_cliente fills it.

#include "clients/controles_deseos.h"
#include "core/cajas.h"
#include "core/pantalla.h"

#include <array>

class QAction;
class QCalendarWidget;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velmora {

struct Cliente;

class Ficha_Clientes : public Pantalla, public ControlesDeseos {
    Q_OBJECT
public:
    explicit Ficha_Clientes(QWidget* padre = nullptr);

    QMenuBar* Menu = nullptr;
    QAction* Cerrar = nullptr;
    QAction* Añadir_Nuevo = nullptr;       // "Añadir Nuevo" (objectName Añadir_Nuevo)
    QWidget* Contenido_Clientes = nullptr; // Contenido_Clientes_0, the card's background

    QLabel* Label6 = nullptr;
    QLabel* L_Datos_Adicionales = nullptr;
    // 0 Nombre, 1 Dirección, 2 Apellidos, 3 Población, 4 Teléfono(s), 5 Provincia,
    // 6 D.N.I, 7 C.P, 8 E-Mail, 9 Fecha.
    std::array<CajaTexto*, 10> Text_Cliente{};
    std::array<QLabel*, 10> Label_Cliente{};
    QLabel* Picture_Calendario_Alta = nullptr;
    QLabel* Picture_Documentos = nullptr;

    QTabWidget* SSTab = nullptr;
    QFrame* Frame_Datos = nullptr;
    QFrame* Frame_Preferencias = nullptr;
    QFrame* Frame_Observaciones = nullptr;

    // 0 Fecha de Nacimiento, 1 Nacionalidad, 2 Hijo(s), 3 Trabajo Actual, 4 Sueldo,
    // 5 Sueldo Adicional, 7 Mascota(s); the multi-line Motivo (6) is Text_Adicional_6.
    std::array<CajaTexto*, 8> Text_Adicional{};
    CajaVariasLineas* Text_Adicional_6 = nullptr;
    std::array<QLabel*, 11> Label_Datos_Adicionales{};
    QLabel* Picture_Calendario = nullptr;
    std::array<QRadioButton*, 4> Estado_Civil{};
    QFrame* Frame_Nomina = nullptr;
    std::array<QRadioButton*, 2> Nomina{};
    QFrame* Frame_Antiguedad = nullptr;
    std::array<QRadioButton*, 3> Antiguedad{};
    QGroupBox* Frame_Banco = nullptr;
    CajaTexto* Text_Banco = nullptr;
    CajaTexto* Text_BIC = nullptr;
    CajaTexto* Text_Cuenta = nullptr;
    QLabel* Label_Contador = nullptr;
    QCheckBox* Check_PagoRecibo = nullptr;

    // The wishes' calendar; the wishes block's controls are ControlesDeseos'.
    QCalendarWidget* Calendario = nullptr;

    CajaVariasLineas* Text_Observaciones = nullptr;

    QCheckBox* Check_Desactivado = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QPushButton* Boton_Guardar_Cliente = nullptr;
    QPushButton* Modificar_Clientes = nullptr;
    QPushButton* Command_Eliminar = nullptr;

    // Handlers.
    void Boton_Guardar_Cliente_Click();
    void Modificar_Clientes_Click();
    void Command_Eliminar_Click();
    void Añadir_Nuevo_Click();
    void Cerrar_Click();
    void Text_Cuenta_Change();
    void Text_Cuenta_Enter();
    void Calendario_DateClick(const QDate& dia);
    void Command_Buscar_Click();
    void Command_Imprimir_Click();
    void Picture_Documentos_Click();
    void Picture_Calendario_Alta_Click();
    void Picture_Calendario_Click();

    // Routines of the screen.
    // False, having said so, when the registration date box holds a text that is no date.
    bool fecha_alta_valida();
    // False, having said so, when the card cannot be stored: a name or surnames of
    // blanks, a registration date that is no date. Both Guardar and Modificar ask it.
    bool cliente_valido();
    void limpiar_ficha_cliente();
    void borrar_campos_cliente();
    // The calendar of wishes on the same day of the next month, rolled over (31 January: 3 March).
    void preparar_calendario(const QDate& hoy);
    // Fills every control from the row and puts the card in stored-client mode.
    void mostrar_cliente(const Cliente& c);
    // The card's contents as a clientes row.
    Cliente cliente_de_ficha() const;
    // The control that Enter leads to from `desde` (nullptr: Enter is not the card's own there).
    QWidget* siguiente_con_enter(QWidget* desde) const;

    // The card's own client ("" none), also written to id_cliente_seleccionado. Changes
    // and deletion act on this one, whatever screens opened from the card leave in
    // id_cliente_seleccionado.
    QString id_cliente;
    // Fecha as the card showed the stored client: left so, a change keeps the stored date.
    QString fecha_mostrada;
    // The stored account the box was given; "" on a new card.
    QString cuenta_mostrada;

    // True while the card is on screen (shown modally by its opener).
    bool en_pantalla = false;

protected:
    void cargar() override;
    void activar() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void colorear_ficha_cliente();
    void preparar_ficha_cliente();
    void modo_nuevo();
    // Another new client starts without the last one's bank account.
    void vaciar_banco();
    void modo_guardado();
    void construir_datos_adicionales();
    void construir_preferencias();
};

} // namespace velmora
