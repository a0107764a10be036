#pragma once
// Entry points of Agenda, calls and notices for the other subsystems.
//
// This subsystem owns the tables citas (appointments), llamadas (calls) and avisos
// (notices): the others read them only through the functions below.
// An appointment is stored under its reminder day: citas.fecha_cita is the
// appointment's date less its reminder of 0 to 3 days (citas.recordar).

#include <QDate>
#include <QString>
#include <QVector>

class QWidget;

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_agenda();

// Opens the appointment `id` (decimal text of citas.id) in the agenda card, modally
// over `padre`, and returns when the card closes; sets id_cita. When no appointment
// has that id it shows "No se ha podido encontrar la cita, vuelva a seleccionarla."
// (critical icon) and opens nothing.
void ver_cita(const QString& id, QWidget* padre = nullptr);

// One appointment as a month calendar lists it.
struct CitaCalendario {
    qint64 id = 0;
    QDate fecha_cita; // the reminder day it is listed on
    QString hora, motivo;
};
// The appointments listed in month `mes` (1-12) of `anio`, by reminder day, then time.
// Throws ErrorBD.
QVector<CitaCalendario> citas_del_mes(int anio, int mes);

// Appointments whose reminder day is `dia`, and notices due on `dia` (the main
// window's badges). Throw ErrorBD.
int contar_citas_del_dia(const QDate& dia);
int contar_avisos_del_dia(const QDate& dia);

} // namespace velmora
