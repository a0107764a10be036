/*
 * Watches from a 10 ms timer how the screens fare while the program waits for another workstation.
 * The test sets `soltar` and its limits, then calls empezar(); each tick updates the figures,
 * queues a single click after 400 ms and decides whether to let go. hacer_tras_otro_puesto wraps
 * this round one action.
 */
#include "support/espera_vigilada.h"

#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "data/espera_bloqueo.h"
#include "support/otro_puesto.h"
#include "support/pulsar.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace velmora::prueba {

EsperaVigilada::EsperaVigilada() : boton(new QPushButton(QStringLiteral("Guardar"), &pantalla))
{
    pantalla.resize(300, 200);
    boton->setGeometry(20, 100, 120, 30);
    QObject::connect(boton, &QPushButton::clicked, [this] { ++pulsaciones; });
    pantalla.show();
    reloj_.setInterval(10);
    vigilar_durante_esperas(&reloj_);
    QObject::connect(&reloj_, &QTimer::timeout, [this] {
        // The time since the last tick: near 10 when the loop turns freely, about 500 after half a
        // second's standstill.
        hueco = std::max(hueco, ultimo_.restart());
        if (pantalla_retenida()) ++vueltas;
        const form_cargando* v = ventana_cargando();
        ventana = ventana
                  || (v && v->isVisible() && v->windowTitle() == QString::fromUtf8(kTituloEsperaOtroPuesto)
                      && v->Label_Cargando->text() == QString::fromUtf8(kTextoEsperaOtroPuesto));
        if (!clic && desde.elapsed() > 400) {
            clic = true;
            encolar_clic(boton);
        }
        const bool vista = soltar_tras_vueltas > 0 && vueltas >= soltar_tras_vueltas && ventana && clic;
        // Emptied before it runs, so it runs once; the emptiness also tells hacer_tras_otro_puesto
        // that it ran.
        if (soltar && (vista || desde.elapsed() >= soltar_a_ms)) std::exchange(soltar, nullptr)();
    });
}

void EsperaVigilada::empezar()
{
    desde.start();
    ultimo_.start();
    reloj_.start();
}

VistoTrasOtroPuesto hacer_tras_otro_puesto(OtroPuesto& otro, const std::function<void()>& accion)
{
    VistoTrasOtroPuesto r;
    if (otro.pedir(QStringLiteral("BEGIN IMMEDIATE")) != QLatin1String("ok")) return r;
    EsperaVigilada vigia;
    vigia.soltar = [&] { otro.enviar(QStringLiteral("COMMIT")); };
    vigia.soltar_a_ms = 20000;
    vigia.soltar_tras_vueltas = 10;
    vigia.empezar();
    accion();
    r.solto = !vigia.soltar;
    // The action returned before the release, so the write is ended here.
    if (!r.solto) otro.enviar(QStringLiteral("COMMIT"));
    r.ventana = vigia.ventana;
    // Delivers the click still queued before it is counted.
    QCoreApplication::processEvents();
    r.pulsaciones = vigia.pulsaciones;
    return r;
}

} // namespace velmora::prueba
