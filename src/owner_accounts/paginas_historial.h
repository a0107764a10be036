#pragma once
// The six history pages of a property, written as plantillas/<id>-<kind>.html in the
// program folder for the history screen: payments to the owner, a summary of counts,
// receipts to the clients, archived rentals and reservations, and general expenses.
// Every value taken from data is HTML-escaped.

#include <QString>

namespace velmora {

struct PropietarioCasa;

enum class PaginaHistorial { Propietario, Varios, Cliente, Alquileres, Reservas, Gastos };

// The six in the order the screen writes them.
inline constexpr PaginaHistorial paginas_historial[] = {PaginaHistorial::Propietario, PaginaHistorial::Varios,
                                                        PaginaHistorial::Cliente,     PaginaHistorial::Alquileres,
                                                        PaginaHistorial::Reservas,    PaginaHistorial::Gastos};

// "-propietario.html", "-varios.html"...
QString sufijo_pagina(PaginaHistorial p);
// What a failed page adds to "Ocurrió un Error: " and the reason.
QString consejo_error_pagina(PaginaHistorial p);

// The owner block at the top of every page.
QString generar_cabecera(const PropietarioCasa& casa);

// The page's text for property `id_casa`: three lines ended by CR LF (the owner block
// with the title or summary, the data table, an empty line). Throws ErrorBD.
QString pagina_historial(qint64 id_casa, PaginaHistorial p);

// The program folder's plantillas folder, found whatever the case of its name (it is
// the same folder as the Word templates' Plantillas); created when missing, with the
// blank page plantilla.html written when missing or changed. Throws ErrorBD when it cannot
// be made.
QString preparar_carpeta_plantillas();
// The blank page's path in that folder.
QString ruta_plantilla_vacia();
// The page's file path in that folder.
QString ruta_pagina_historial(qint64 id_casa, PaginaHistorial p);
// Writes the page file (in place, reescribir_en_su_sitio), unless it already holds the
// same text. Throws ErrorBD naming the file and the cause; on a full disk the old file
// stays as it was.
QString escribir_pagina_historial(qint64 id_casa, PaginaHistorial p);

} // namespace velmora
