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

// The check that the screens' thread never touches the disk: with VELMORA_VIGILAR_DISCO=1,
// every access of the disk made on it (data/acceso_disco.h: a statement stepped, a file
// written, synced, renamed or deleted, a settings file or a picture read) is written to
// standard error with the action that ran, one line for the accesses in a row of one
// statement or file and one action:
//   Velmora: disco en el hilo de las ventanas: lectura de «…/velmora.db» en «select …»: «Guardar» en Clientes
// Accesses under a named exception (DiscoPermitido) are not told.
void vigilar_disco_segun_entorno();
// Starts the check on the calling thread, the screens' one; each line goes to `salida`
// (standard error when none), called on that thread. Ends with the application object or
// with dejar_de_vigilar_disco.
void vigilar_disco(std::function<void(const QString&)> salida = {});
void dejar_de_vigilar_disco();
// How many accesses of the screens' thread the check has seen since the program started.
long long accesos_disco_vistos();

// Whether the screens' thread stands still now for longer than the threshold (any thread).
bool parada_en_curso();
// How many beats the screens' thread has answered since the log started (any thread).
long long latidos_atendidos();

} // namespace velmora
