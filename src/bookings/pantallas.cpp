// The screens of Rentals and reservations that the main window opens.

#include "bookings/ficha_alquilar.h"
#include "bookings/ficha_alquileres_detallado.h"
#include "bookings/ficha_buscar_alquileres.h"
#include "bookings/ficha_historico.h"
#include "bookings/ficha_listados_alquiler.h"
#include "bookings/reservas_servicios.h"
#include "core/pantalla.h"
#include "core/registro_pantallas.h"
#include "core/servicios.h"

namespace velmora {

// Ties the subsystem to the rest of the program: screens are registered under a name with the
// function that opens them, and the lower subsystems get callbacks, so that they need not include
// the bookings headers. Must run before a screen is asked for by name or a callback is used. The
// callbacks are set by designated initializers, which have to follow the order in which the struct
// declares them.
void registrar_pantallas_reservas()
{
    // This screen has its own opening function, which takes the parent widget; the ones below
    // ignore it.
    registrar_pantalla(QStringLiteral("Ficha_Alquilar"), [](QWidget* p) { abrir_alquilar(p); });
    // The screen is fetched inside the lambda, so registering it does not create it; that waits
    // until it is opened.
    registrar_pantalla(QStringLiteral("Ficha_Listados_Alquiler"),
                       [](QWidget*) { mostrar_y_descargar(pantalla<Ficha_Listados_Alquiler>()); });
    registrar_pantalla(QStringLiteral("Ficha_Buscar_Alquileres"),
                       [](QWidget*) { mostrar_y_descargar(pantalla<Ficha_Buscar_Alquileres>()); });
    registrar_pantalla(QStringLiteral("Ficha_Alquileres_Detallado"),
                       [](QWidget*) { mostrar_y_descargar(pantalla<Ficha_Alquileres_Detallado>()); });
    registrar_pantalla(QStringLiteral("Ficha_Historico_Alquilados"),
                       [](QWidget*) { mostrar_y_descargar(pantalla<Ficha_Historico_Alquilados>()); });
    registrar_pantalla(QStringLiteral("Ficha_Historico_Reservas"),
                       [](QWidget*) { mostrar_y_descargar(pantalla<Ficha_Historico_Reservas>()); });

    // What Properties and Clients, below this subsystem, ask of the bookings.
    registrar_reservas_de_casas({
        .estado_alquiler_casa = [](qint64 id_casa) { return estado_alquiler_casa(id_casa); },
        .alquiler_en_periodo_sql = [](const QString& columna, const QDate& desde,
                                      const QDate& hasta) { return alquiler_en_periodo_sql(columna, desde, hasta); },
        .casa_ocupada_sql = [](const QString& columna, const QDate& llegada,
                               const QDate& salida) { return casa_ocupada_sql(columna, llegada, salida); },
        .casa_con_alquiler_sql = [](const QString& columna) { return casa_con_alquiler_sql(columna); },
        .reservas_de_casa_sql = [](const QString& columna) { return reservas_de_casa_sql(columna); },
        .tablas_reservas_de_casa = [] { return tablas_reservas_de_casa(); },
        .borrar_reservas_de_casa = [](qint64 id_casa) { borrar_reservas_de_casa(id_casa); },
        .abrir_casas_libres = [](const QDate& llegada,
                                 const QDate& salida) { return abrir_casas_libres(llegada, salida); },
        .modificar_alquiler_casa = [](const QString& id_casa) { modificar_alquiler_casa(id_casa); },
        .abrir_listados_con_casa = [](qint64 id_casa,
                                      const QString& direccion) { abrir_listados_con_casa(id_casa, direccion); },
    });
    // A lambda is needed and not the function's address: the registered callback takes one
    // argument, and a function pointer would lose the default of `id_casa`.
    registrar_alquiler_de_cliente([](qint64 id_cliente) { return alquiler_de_cliente(id_cliente); });
}

} // namespace velmora
