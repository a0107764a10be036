#pragma once
// The two browsers of archived bookings, twins: Ficha_Historico_Alquilados lists
// historico_alquilados (all of it, or the rentals ended between two days when the
// main window's badge presets it), Ficha_Historico_Reservas lists historico_reservas.
// Read only; from a row the user opens the property card or the client card.

#include "bookings/reservas_datos.h"
#include "core/barra_opciones.h"
#include "core/pantalla.h"

class QLabel;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Historico : public Pantalla {
    Q_OBJECT
public:
    // Column 0: id_casa, column 1: id_cliente (both hidden).
    GridLista* grid() const { return grid_; }
    QLabel* titulo() const { return titulo_; }
    QLabel* contador() const { return contador_; }
    QFrame* marco() const { return barra_.Frame_Opciones; }
    QToolButton* ver_casa() const { return ver_casa_; }
    QToolButton* ver_cliente() const { return ver_cliente_; }

    void grid_Click(int fila);
    void Picture_Ver_Casa_Click();
    void Picture_Ver_Cliente_Click();

protected:
    struct Diseno {
        const char* nombre;
        TablaHistorico tabla;
        const char *titulo, *nombre_titulo, *nombre_contador, *nombre_grid, *nombre_marco, *sufijo_botones;
    };
    Ficha_Historico(const Diseno& d, QWidget* padre);
    void cargar() override;
    // The rows to list; the rentals' screen takes the badge's preset.
    virtual FiltroHistorico filtro() { return {}; }

private:
    TablaHistorico tabla_;
    GridLista* grid_ = nullptr;
    QLabel* titulo_ = nullptr;
    QLabel* contador_ = nullptr;
    BarraOpciones barra_;
    QToolButton* ver_casa_ = nullptr;
    QToolButton* ver_cliente_ = nullptr;
    void pulsar_cabecera();
};

class Ficha_Historico_Alquilados : public Ficha_Historico {
    Q_OBJECT
public:
    explicit Ficha_Historico_Alquilados(QWidget* padre = nullptr);

    QLabel* Label19 = nullptr; // title
    QLabel* Label21 = nullptr; // "Total Registros:" and the count
    GridLista* grid_historicoa = nullptr;
    QFrame* Frame_Opciones = nullptr;
    QToolButton* Picture_Ver_Casa = nullptr;
    QToolButton* Picture_Ver_Cliente = nullptr;

protected:
    FiltroHistorico filtro() override;
};

class Ficha_Historico_Reservas : public Ficha_Historico {
    Q_OBJECT
public:
    explicit Ficha_Historico_Reservas(QWidget* padre = nullptr);

    QLabel* Label20 = nullptr;
    QLabel* Label22 = nullptr;
    GridLista* grid_historicor = nullptr;
    QFrame* Frame_Historico_Reservas = nullptr;
    QToolButton* Picture_Ver_Casa1 = nullptr;
    QToolButton* Picture_Ver_Cliente1 = nullptr;
};

} // namespace velmora
