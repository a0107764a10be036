#pragma once
// The monthly arrivals and departures (Ficha_Entradas_Salidas) without widgets: the two
// lists of a month and their printed pages.

#include "bookings/reservas_servicios.h"
#include "core/paginas_html.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace velmora {

// One listed booking: what the grid shows, with the ids it acts on.
struct FilaEntradaSalida {
    qint64 id = 0;         // alquilados.id or reservas.id
    qint64 id_casa = 0;    // 0 when Null
    qint64 id_cliente = 0; // 0 when Null
    QString referencia;    // "" when the property is missing
    QString direccion;     // "No Encontrado" when the property is missing
    QString cliente;       // "nombre apellidos"; "No Encontrado" when the client is missing
    QString desde, hasta;  // "dd/mm/yyyy"
};

} // namespace velmora

// Its texts move with it: a month's list grows without copying them.
Q_DECLARE_TYPEINFO(velmora::FilaEntradaSalida, Q_RELOCATABLE_TYPE);

namespace velmora {

struct EntradasSalidasMes {
    QVector<FilaEntradaSalida> salidas;  // current rentals ending in the month
    QVector<FilaEntradaSalida> entradas; // reservations beginning in the month
};
// The departures and arrivals of month `mes` (1-12) of `anio`, each list in the order the
// bookings were stored. Two reads. Throws ErrorBD.
EntradasSalidasMes leer_entradas_salidas(int anio, int mes);

// --- the printed pages -------------------------------------------------------------------
// Rows are the texts of the grids' shown columns (Referencia, Dirección, Cliente, the
// two dates) as they stand; every text is escaped.

// Both lists on one page: the screen's title and loaded month, then "Salidas:" and
// "Entradas:" blocks. `logo` is the logo's full path ("" = the data folder's). `avance`
// is called after each row written with its block (true for the arrivals) and the
// row's number in it from 1. `vista` (may be null) receives the page as Visor shows
// it: the departures' table, then the arrivals' under it.
QString pagina_entradas_salidas(const QString& titulo, const QVector<QStringList>& salidas,
                                const QVector<QStringList>& entradas, const QString& logo = {},
                                const std::function<void(bool, qsizetype)>& avance = {}, PaginaTabla* vista = nullptr);
// One list under `titulo` ("Salidas: Marzo 2021"); `salidas` picks the departures'
// column widths, else the arrivals'. `logo` "" = the program folder's. `vista` (may be
// null) receives the page as Visor shows it, head and rows.
QString pagina_lista_entradas_salidas(const QString& titulo, bool salidas, const QVector<QStringList>& filas,
                                      const QString& logo = {}, PaginaTabla* vista = nullptr);

} // namespace velmora
