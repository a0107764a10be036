#pragma once
// Dated notices about a property (`avisos`, owned by this subsystem), each optionally
// linked to a client, due on fecha_aviso. Functions throw ErrorBD and show no message.

#include "agenda/agenda_servicios.h"
#include "data/base_datos.h"
#include "data/consulta_lista.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

struct Aviso {
    qint64 id = 0;
    qint64 id_casa = 0;
    qint64 id_cliente = 0; // 0: no client
    QDate fecha;           // the day it was recorded
    // A change leaves the stored recording day as it is (the card showed it, or could
    // not read it, and it was left so).
    bool conservar_fecha = false;
    QDate fecha_aviso; // the day it falls due
    QString motivo, observaciones, estado;
};

std::optional<Aviso> leer_aviso(qint64 id);
// A new notice; its id. Both dates must be valid and the property set.
qint64 anadir_aviso(const Aviso& a);
// Saves `a` over the notice `id`; false when it is gone.
bool modificar_aviso(qint64 id, const Aviso& a);
bool borrar_aviso(qint64 id);

// The reasons and states stored so far, each once, in order.
QStringList motivos_avisos();
QStringList estados_avisos();

// The list's columns: id, fecha, the property's address ("No Encontrada"), the
// client's name ("No Encontrado", also for no client), motivo, fecha_aviso, estado.
ConsultaLista consulta_avisos_casa(qint64 id_casa);      // in the table's order
ConsultaLista consulta_avisos_del_dia(const QDate& dia); // in the table's order
struct FiltroAvisos {
    std::optional<QDate> desde, hasta; // bounds of fecha_aviso, both inclusive
    QString motivo, estado;            // "" = any; matched whole
};
ConsultaLista consulta_buscar_avisos(const FiltroAvisos& f); // by due date

} // namespace velmora
