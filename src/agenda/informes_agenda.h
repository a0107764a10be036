#pragma once
// The appointment printouts: the page of a list of appointments and the agenda report.
// Both show fecha_cita, the reminder day an appointment is listed on.

#include "agenda/citas_datos.h"
#include "core/informes.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace velmora {

// The page of the appointments `s` selects, under `titulo`: logo, title bar and one
// row per appointment (Fecha, Hora, Cliente, Teléfono, Vivienda, Motivo). No
// appointment gives an empty page. Every value is escaped. Throws ErrorBD.
QString pagina_citas(const SeleccionCitas& s, const QString& titulo);
// Writes that page to visor.html and shows it in Visor over `padre`; a failure shows
// "Ocurrió un error: <reason> Cierre la plantilla para poder generarla de nuevo.".
void imprimir_citas(const SeleccionCitas& s, const QString& titulo, QWidget* padre = nullptr);

// The report Agenda_Citas of the appointments from the day of `ahora` on, one framed
// block per appointment with an active property, with its data and logo.
Informe Agenda_Citas(const QDateTime& ahora);
// Shows it modally over `padre` (the hidden entry "Imprimir Agenda"). Throws ErrorBD.
void ver_Agenda_Citas(QWidget* padre = nullptr);

} // namespace velmora
