#pragma once
// The program's own measure of its windows: with VELMORA_REGISTRO_PARADAS=<ms> set, every
// stand-still of the screens' thread longer than <ms> is written to standard error with
// the action that ran (the button or menu entry the user pressed last, and the loading
// window's title while one shows). A thread of its own posts a beat to the screens'
// thread every 20 ms and times how long it waits there; the beat runs nothing of the
// program and passes a wait for another workstation, whose windows keep running.

#include <QString>
#include <functional>

namespace velmora {

// Starts the log when the environment asks for it; once, on the screens' thread, after
// preparar_aplicacion.
void registrar_paradas_segun_entorno();

// Starts the log of stand-stills over `umbral_ms`; each line goes to `salida` (standard
// error when none), called on the watcher's thread. Ends with the application object or
// with dejar_de_registrar_paradas.
void registrar_paradas(int umbral_ms, std::function<void(const QString&)> salida = {});
void dejar_de_registrar_paradas();

// Whether the screens' thread stands still now for longer than the threshold (any thread).
bool parada_en_curso();
// How many beats the screens' thread has answered since the log started (any thread).
long long latidos_atendidos();

} // namespace velmora
