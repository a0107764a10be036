#pragma once
// Appointments (`citas`, owned by this subsystem). An appointment is stored under its
// reminder day: fecha_cita holds the appointment's date less its reminder of 0 to 3
// days (`recordar`), so every list of a day shows it on the day it is to be
// remembered; only the appointment card adds the days back.
// Functions throw ErrorBD and show no message.

#include "agenda/agenda_servicios.h"
#include "data/base_datos.h"
#include "data/consulta_lista.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace velmora {

// The reasons offered, in order ("Otros" takes a free reason instead of a property).
const QStringList& motivos_cita();
inline const QString MOTIVO_OTROS = QStringLiteral("Otros");
// The reminder choices, index = days before the appointment.
const QStringList& opciones_recordar();

struct Cita {
    qint64 id = 0;
    QDate dia;        // the appointment's own date
    int recordar = 0; // reminder days before it, 0 to 3
    QString hora, cliente, telefono, email;
    qint64 id_casa = 0; // 0: none ("Otros", or no property chosen)
    QString motivo, motivo_text, observaciones;
    QDateTime fecha; // moment of the last save (read only)

    // The day the appointment is listed on: its date less the reminder days.
    QDate fecha_cita() const { return dia.addDays(-recordar); }
};

// The reminder day of an appointment on `dia` remembered `recordar` days before.
inline QDate dia_recordatorio(const QDate& dia, int recordar) { return dia.addDays(-recordar); }

std::optional<Cita> leer_cita(qint64 id);
// A new appointment, stamped `ahora`; its id. The reminder must be 0 to 3 and the date
// valid (the card refuses the rest before).
qint64 anadir_cita(const Cita& c, const QDateTime& ahora);
// Saves `c` over the appointment `id`; false when it is gone.
bool modificar_cita(qint64 id, const Cita& c, const QDateTime& ahora);
bool borrar_cita(qint64 id);

// --- the card's day list and search: id, cliente, motivo -----------------------------
ConsultaLista citas_del_dia_lista(const QDate& dia);
enum class BuscarCitaPor { Cliente, Telefono, Email };
// The item of the card's search combo, or nothing for a text that is none of them.
std::optional<BuscarCitaPor> buscar_cita_por(const QString& item);
const QStringList& items_buscar_cita();
// Appointments whose whole client name, telephone or e-mail is `texto`.
ConsultaLista buscar_citas(BuscarCitaPor por, const QString& texto);

// --- the appointment list and its printout --------------------------------------------
// Which appointments the list shows.
struct SeleccionCitas {
    enum class Tipo { Ninguna, DesdeHoy, Busqueda, DeHoy };
    Tipo tipo = Tipo::Ninguna;
    QDate hoy;                         // DesdeHoy, DeHoy
    std::optional<QDate> desde, hasta; // Busqueda: bounds of fecha_cita, both inclusive
    qint64 id_casa = 0;                // Busqueda: 0 = any property
    bool vacia() const { return tipo == Tipo::Ninguna; }
};
SeleccionCitas citas_desde_hoy(const QDate& hoy);
SeleccionCitas citas_de_hoy(const QDate& hoy);
SeleccionCitas buscar_citas_lista(std::optional<QDate> desde, std::optional<QDate> hasta, qint64 id_casa);
// The list's columns: id, fecha_cita, hora, cliente, telefono, the reason (the free
// one for "Otros"), the property's address or `sin_casa` when it does not exist.
ConsultaLista consulta_citas(const SeleccionCitas& s, const QString& sin_casa = QStringLiteral("No Encontrado"));

} // namespace velmora
