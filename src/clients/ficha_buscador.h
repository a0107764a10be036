#pragma once
// Ficha_Buscador: the property finder. Lists the active properties that fit a
// client's wishes (free over the typed dates, or over the nights picked on the
// calendar) and acts on the chosen one: its card, a booking, its bookings, its
// notices and its photos. The client card opens it; on closing, its criteria go
// back to the card.

#include "clients/clientes_servicios.h"
#include "clients/controles_deseos.h"
#include "core/barra_opciones.h"
#include "core/pantalla.h"
#include "data/base_datos.h"

#include <QDate>

#include <functional>

class QAction;
class QCalendarWidget;
class QFrame;
class QLabel;
class QMenuBar;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Buscador : public Pantalla, public ControlesDeseos {
    Q_OBJECT
public:
    explicit Ficha_Buscador(QWidget* padre = nullptr);

    QMenuBar* Menu = nullptr;
    QAction* Cerrar = nullptr;
    QLabel* Label_Titulo = nullptr;
    // The calendar of the nights; the wishes block's controls are ControlesDeseos'.
    QCalendarWidget* Calendario = nullptr;
    // ID (hidden), Referencia, Dirección, Población, Tipo, M2, Hab, Baños, the owner's
    // amount and the commission (hidden), Precio.
    GridLista* grid_buscar = nullptr;
    static constexpr int COLUMNA_PRECIO = 10;
    QLabel* Label_Estado_Alquiler = nullptr;
    QFrame* Frame_Opciones = nullptr;
    QToolButton* Ver_Ficha = nullptr;
    QToolButton* Picture_Alquiler_Reserva = nullptr;
    QToolButton* Picture_Reserva = nullptr;
    QToolButton* Picture_Ver_Info = nullptr;
    QToolButton* Picture_Avisos = nullptr;
    QToolButton* Picture_Ver_Fotos = nullptr;

    // The calendar range: the first night and the last night (the day before the
    // last clicked day, which is the departure); invalid when not set.
    QDate fecha_desde, fecha_hasta;

    // The criteria back into the wishes, each date only when its box holds one.
    void leer_deseos(DeseosCliente& d) const;
    // Where the criteria go when the finder closes (once).
    void devolver_a(DeseosCliente* d) { destino_ = d; }
    void devolver_criterios();

    void funcion_buscar();
    void Calendario_DateClick(const QDate& dia);
    void grid_buscar_Click(int fila);
    void Ver_Ficha_Click();
    void Picture_Alquiler_Reserva_Click();
    void Picture_Reserva_Click();
    void Picture_Ver_Info_Click();
    void Picture_Avisos_Click();
    void Picture_Ver_Fotos_Click();

    void done(int r) override;

protected:
    void cargar() override;
    // Esc and Ctrl+F1 close the finder only while none of its controls has the focus.
    bool cierre_por_teclado() const override;

private:
    void preparar_grid_buscador();
    void limpiar_fechas_calendario();
    void buscar_viviendas_calendario(const QDate& salida);
    void llenar(const std::function<Cursor()>& abrir, bool calendario);
    QString direccion_fila() const;
    void abrir_reserva(bool reserva);

    DeseosCliente* destino_ = nullptr;
    QString direccion_elegida_; // address of the row chosen last
    qint64 id_elegido_ = 0;     // and its property's id
    BarraOpciones barra_;
};

} // namespace velmora
