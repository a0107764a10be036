#pragma once
// What the user sees and does while the screens' thread waits for another workstation:
// a timer's longest gap (the window system stood still that long), how many times the
// event loop turned inside the wait, whether the loading
// window told the wait, and a click on a button of a screen behind it, held for the
// program as the window system holds one. At `soltar_a_ms` it runs `soltar` (the other
// workstation lets go).

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

class QPushButton;

namespace velmora::prueba {

class EsperaVigilada {
public:
    EsperaVigilada();
    EsperaVigilada(const EsperaVigilada&) = delete;
    EsperaVigilada& operator=(const EsperaVigilada&) = delete;
    void empezar();

    QDialog pantalla;
    QPushButton* boton = nullptr;
    QElapsedTimer desde;
    qint64 hueco = 0;     // ms
    int vueltas = 0;      // turns of the event loop inside a wait for another workstation
    bool ventana = false; // the loading window told the wait
    bool clic = false;    // the click was held for the program
    int pulsaciones = 0;  // the button's clicks
    std::function<void()> soltar;
    qint64 soltar_a_ms = 0;
    // When set, `soltar` runs once the wait has turned that many times with its window
    // shown and the click held (`soltar_a_ms` is then only the latest moment): a hold that lasts until the
    // wait is seen, however slowly a loaded machine comes to it.
    int soltar_tras_vueltas = 0;

private:
    QTimer reloj_;
    QElapsedTimer ultimo_;
};

class OtroPuesto;

// What the user saw of `accion` (a press) made while `otro` holds a write: it begins one
// here, and commits once the wait has turned 10 times with its window shown and a click
// held (or, at the latest, after `accion`).
struct VistoTrasOtroPuesto {
    bool solto = false;   // the other workstation let go inside the wait
    bool ventana = false; // the loading window told the wait
    int pulsaciones = -1; // the click held meanwhile reached its button that many times
};
VistoTrasOtroPuesto hacer_tras_otro_puesto(OtroPuesto& otro, const std::function<void()>& accion);

} // namespace velmora::prueba
