#pragma once
// Ficha_Alquilar: a property let to a client for a period, as a current rental or a
// reservation; new, or in its edit mode on a stored booking.

#include "bookings/reservas_datos.h"
#include "core/cajas.h"
#include "core/pantalla.h"
#include "core/servicios.h"

#include <array>

class QCalendarWidget;
class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace velmora {

class Ficha_Alquilar : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Alquilar(QWidget* padre = nullptr);

    QLabel* Label8 = nullptr;
    QLabel* Label_Estado = nullptr;
    Desplegable* Combo_Casa = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QToolButton* Picture_Ver_Casa = nullptr; // Picture_Ver_Casa(1) with Label_VerVivienda
    std::array<CajaTexto*, 2> Text_Fecha{};  // Text_Fecha(0) start, Text_Fecha(1) end
    QToolButton* Picture1 = nullptr;         // shows the calendar
    QCalendarWidget* Calendario = nullptr;
    QPushButton* Borrar_Fechas = nullptr;
    Desplegable* Combo_Clientes = nullptr;
    QToolButton* Picture_Buscar_Clientes = nullptr;
    QToolButton* Picture_Ver_Cliente = nullptr; // Picture_Ver_Cliente(1) with Label_VerCliente
    Desplegable* Combo_Modo = nullptr;
    CajaTexto* Text_Importe = nullptr;
    CajaTexto* Text_Importe_Propietario = nullptr;
    QPushButton* Command_Alquilar = nullptr;
    QPushButton* Command_Reservar = nullptr;
    QFrame* Frame_Modificar = nullptr;
    QPushButton* Command_Alquilar2 = nullptr;
    QPushButton* Command_Reservar2 = nullptr;
    QPushButton* Command_Eliminar = nullptr;
    QToolButton* Picture_Pago_Cliente = nullptr;     // with Label_Pago_Clientes
    QToolButton* Picture_Pago_Propietario = nullptr; // with Label_Pago_Propietarios
    QPushButton* Command_Comprobar = nullptr;        // never shown
    QMenuBar* Menu = nullptr;                        // "Cerrar"

    // How a stored booking comes to the screen.
    enum class Origen { PorId, PorCasa, ListadoReservas };
    // Fills the screen in its edit mode from a stored booking (loading it first).
    void mostrar_reserva(TablaReserva t, const DetalleReserva& d, Origen origen);
    // The two dates of a new booking handed over by the opener.
    void preseleccionar_fechas(const QDate& desde, const QDate& hasta);

    void ver_pagos_clientes();
    void ver_pagos_propietarios();

    // Handlers.
    void Combo_Casa_Click(int indice);
    void Combo_Modo_Click(int indice);
    void Combo_Clientes_Click(int indice);
    void Picture1_Click();
    void Calendario_DateClick(const QDate& dia);
    void Borrar_Fechas_Click();
    void Picture_Buscar_Click();
    void Picture_Buscar_Clientes_Click();
    void Picture_Ver_Casa_Click();
    void Picture_Ver_Cliente_Click();
    void Command_Alquilar_Click();
    void Command_Reservar_Click();
    void Command_Alquilar2_Click();
    void Command_Reservar2_Click();
    void Command_Eliminar_Click();

protected:
    void cargar() override;
    void activar() override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void vaciar();
    void elegir_casa(qint64 id);
    void elegir_cliente(qint64 id, const QString& nombre);
    void tomar_presets();
    void presets_vistos();
    // Opens a screen of another subsystem by its registered name, then activates again.
    void abrir_otra(const QString& nombre);
    // The booking as the boxes show it; none when an amount cannot be read (the
    // reader has said why).
    std::optional<Reserva> leer_pantalla();
    // The property named in Combo_Casa: the chosen item's, else the property given by
    // id while its address is shown, else the typed address's.
    qint64 casa_del_combo() const;
    // Shows the property `id` in Combo_Casa, selected by id (by the address `texto`
    // only when there is no id).
    void poner_casa(qint64 id, const QString& texto);
    // Hands the property shown over to the next screen.
    void entregar_casa();
    void mostrar_pagos();
    // Shows the refusal's text; `alquiler` picks the rental's wording.
    void avisar(Rechazo r, bool nuevo_alquiler, bool cambio);
    void mostrar_fechas(const QDate& desde, const QDate& hasta);

    qint64 cliente_ = 0;         // the client chosen on this screen (0 = none)
    qint64 reserva_abierta_ = 0; // reservation opened from the reservations list
    QString casa_vista_;         // property preset already taken over: "id|address"
    qint64 casa_dada_ = 0;       // property given by id (a preset, the booking shown)
    QString casa_dada_texto_;    // and the address it was shown with
    QString cliente_visto_;      // client preset already taken over
};

// Shows the screen's program-wide instance modally; once closed it is unloaded, so
// that every opening starts from its load step.
template <class T>
void mostrar_y_descargar(T& pantalla_abierta)
{
    ejecutar_modal(pantalla_abierta);
    delete ranura_pantalla<T>().data();
}

} // namespace velmora
