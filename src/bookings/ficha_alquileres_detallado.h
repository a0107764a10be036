#pragma once
// Ficha_Alquileres_Detallado: "Listado de Salidas por Meses", a bar chart of the
// current rentals ending in each month of a year (or of any year); a click on a
// month's bar, name or count opens the rentals list on exactly those rentals.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <QWidget>
#include <array>

class QLabel;

namespace velmora {

// The twelve bars with their month names and counts, painted on one widget at the
// places (twips) of the screen's design: bars on a baseline, 100 twips a departure
// up to 50.
class GraficoSalidas : public QWidget {
    Q_OBJECT
public:
    explicit GraficoSalidas(QWidget* padre = nullptr);

    void poner_cuentas(const std::array<int, 12>& cuentas);
    const std::array<int, 12>& cuentas() const { return cuentas_; }

    // Places in the widget (pixels) of month m (1..12): its bar, name and count.
    QRect barra(int mes) const;
    QRect etiqueta_mes(int mes) const;
    QRect contador(int mes) const;
    // The month whose bar, name or count holds the point; 0 for none.
    int mes_en(const QPoint& p) const;

signals:
    void mes_pulsado(int mes);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::array<int, 12> cuentas_{};
};

class Ficha_Alquileres_Detallado : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Alquileres_Detallado(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QLabel* Label_Mostrar = nullptr;
    Desplegable* Combo_Año = nullptr;
    GraficoSalidas* Grafico = nullptr;

    void dibujar_grafico_salidas();
    void abrir_listado_salidas(int mes);

protected:
    void cargar() override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    // The year of the year box: 0 for "Todos los Años" and for a text that is no year.
    int anio_elegido() const;
    // Closing, in whatever way, takes the list's preset back.
    static void quitar_preset();
};

} // namespace velmora
