#pragma once
// Purge of old receipts: the client receipts or owner payments of one month and
// year, of one property or of one client, deleted for good in one transaction.
// Throws ErrorBD; shows no message.

#include "settings/referencias_datos.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace velmora {

enum class TablaRecibos { Clientes, Propietarios };

struct Purga {
    enum class Por { Mes, Casa, Cliente };
    TablaRecibos tabla = TablaRecibos::Clientes;
    Por por = Por::Mes;
    QString mes; // Por::Mes: month name and year as the receipts store them
    QString anio;
    qint64 id = 0; // Por::Casa: casas.id; Por::Cliente: clientes.id (client receipts only)
};

// Deletes every receipt that the purge selects; returns how many. Nothing is
// deleted when any deletion fails.
int eliminar_recibos(const Purga& p);

// Every property (active or not) in table order, with its id.
QVector<Elemento> casas_historicos();
// First year offered: 2004, or the earliest year a receipt holds.
int primer_anio_historicos();
// A typed year is four digits.
bool es_anio(const QString& texto);

} // namespace velmora
