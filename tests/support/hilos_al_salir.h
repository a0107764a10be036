#pragma once
// The leak check that runs as a sanitized suite or bench exits, after main.

namespace velmora::prueba {

// Call at the top of main, before any thread starts. Qt's painting threads (its GUI
// thread pool) are told to end only as the process exits, and each one's system
// thread finishes a moment after Qt sees it end: LeakSanitizer's check, which stops
// every thread of the process, now and then found one half gone on a busy machine and
// failed the whole suite ("Tracer caught signal 11"). This makes the exit wait, a few
// seconds at the most, until the process is down to its own thread before the check.
void esperar_hilos_al_salir();

} // namespace velmora::prueba
