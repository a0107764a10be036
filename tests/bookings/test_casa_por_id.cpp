// A property travels to the booking screen by its id: of two properties with one
// address (or addresses that differ only in case), every road books, changes and
// converts the one the user chose, never the first of that address.

#include "bookings/ficha_alquilar.h"
#include "bookings/reservas_servicios.h"
#include "clients/clientes_servicios.h"
#include "clients/ficha_buscador.h"
#include "core/lista.h"
#include "core/pantalla.h"
#include "core/registro_pantallas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_disponibles.h"
#include "properties/casas_servicios.h"
#include "properties/ficha_buscar_casas.h"
#include "properties/ficha_modificar_casas.h"
#include "properties/ficha_propietario.h"
#include "settings/ajustes_servicios.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <map>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// A click on the row of property `id` in a list.
void pulsar_fila(GridLista* grid, qint64 id)
{
    // Looks the row up by id because two rows may show the same address. A negative result means
    // the property is not listed; the ASSERT then leaves this helper, but the calling step goes
    // on.
    const int fila = grid->modelo()->fila_de_id(id);
    ASSERT_GE(fila, 0);
    EXPECT_TRUE(pulsar_celda(grid, fila));
}

// Sets up pairs of properties that an address cannot tell apart, and holds the two halves each
// road shares: making the booking, then changing and converting it. The roads themselves are in
// the tests.
class CasaPorId : public EntornoPrueba {
protected:
    struct Par {
        const char* nombre;
        qint64 primera = 0, elegida = 0; // same address; the user chooses the second
    };
    std::vector<Par> pares;
    qint64 cliente = 0;
    // The openers registered before the test, by screen name. TearDown puts the registry back from
    // here.
    std::map<QString, AbridorPantalla> antes_;

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // Saved before the registrations that follow, since these may replace the opener of a name
        // already present.
        for (const QString& n : pantallas_registradas()) antes_[n] = abridor_pantalla(n);
        registrar_pantallas_casas();
        registrar_pantallas_clientes();
        registrar_pantallas_reservas();
        registrar_pantallas_ajustes();
        // Apart from reference and address the properties are identical, so a search by features
        // or price cannot tell the pair apart either.
        const auto casa = [](const char* referencia, const char* direccion) {
            return nueva_casa({{"referencia", referencia},
                               {"direccion_casa", direccion},
                               {"precio", 600.0},
                               {"comision", 10.0},
                               {"modo", "Todo el Año"},
                               {"tipo", "Piso"}});
        };
        // Values in braces are evaluated from left to right, so the first property of each pair
        // gets the lower id. A lookup by address would find that one, and the tests choose the
        // other.
        pares.push_back({"one address", casa("A1", "Calle Mayor 1"), casa("B1", "Calle Mayor 1")});
        pares.push_back({"case only", casa("A2", "Paseo del Mar 5"), casa("B2", "PASEO DEL MAR 5")});
        cliente = nuevo_cliente("Ana", "Pérez");
    }
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        // Two passes: names that appeared during the test are removed, then the saved openers are
        // registered again in case one was replaced.
        for (const QString& n : pantallas_registradas())
            if (!antes_.count(n)) quitar_pantalla(n);
        for (const auto& [n, abrir] : antes_) registrar_pantalla(n, abrir);
        EntornoPrueba::TearDown();
    }

    // The booking screen as a road opens it: it shows `casa`; the user picks the client and
    // the stay on the calendar (arrival on the first day offered, `noches` later the
    // departure) and presses Reservar.
    void reservar_al_abrirse(qint64 casa, int noches = 3)
    {
        // Captures by value because the step runs after this function has returned, when its
        // parameters no longer exist.
        modal.pasos.push_back([=](QDialog& d) {
            auto& f = static_cast<Ficha_Alquilar&>(d);
            EXPECT_EQ(f.Combo_Casa->currentData().toLongLong(), casa);
            // The combo starts without the client chosen; one key press moves to the single client
            // that SetUp inserted.
            tecla(f.Combo_Clientes, Qt::Key_Down);
            // The calendar's inner view is what takes the keys: arrows move the day and Return
            // accepts it.
            QAbstractItemView* dias = f.Calendario->findChild<QAbstractItemView*>();
            pulsar(f.Picture1);
            // Accepts the day offered without moving. A test can therefore tell from the stored
            // arrival where the calendar opened.
            tecla(dias, Qt::Key_Return);
            pulsar(f.Picture1);
            // One day for each press, so the default of 3 gives a departure three days after the
            // arrival.
            for (int i = 0; i < noches; ++i) tecla(dias, Qt::Key_Right);
            tecla(dias, Qt::Key_Return);
            pulsar(f.Command_Reservar);
            return 0;
        });
    }

    // The booking's edit mode keeps its property: a change saved, then a conversion.
    void cambiar_y_convertir(qint64 casa)
    {
        const Consulta r = abrir_consulta("select id from reservas where id_casa = ?", {casa});
        // Exactly one reservation must exist for the property, because its id is what the edit
        // below opens.
        ASSERT_EQ(r.total(), 1);
        modal.pasos.push_back([=](QDialog& d) {
            auto& f = static_cast<Ficha_Alquilar&>(d);
            EXPECT_EQ(f.Combo_Casa->currentData().toLongLong(), casa);
            pulsar(f.Command_Alquilar2); // "¿Desea eliminar la reserva?": Sí
            return 0;
        });
        // Does not return until the dialog has closed, so the tables can be checked right after
        // it.
        modificar_reserva(r.entero("id"));
        EXPECT_EQ(filas("reservas"), 0);
        // Read without a condition on the property, so a rental made for the wrong one of the pair
        // shows up as well.
        const Consulta a = abrir_consulta("select id, id_casa from alquilados");
        ASSERT_EQ(a.total(), 1);
        EXPECT_EQ(a.entero("id_casa"), casa);

        modal.pasos.push_back([=](QDialog& d) {
            auto& f = static_cast<Ficha_Alquilar&>(d);
            EXPECT_EQ(f.Combo_Casa->currentData().toLongLong(), casa);
            // The same button that converted the reservation saves the changes when the screen
            // edits a rental.
            pulsar(f.Command_Alquilar2);
            return 0;
        });
        modificar_alquiler(a.entero("id"));
        EXPECT_TRUE(mensajes.textos().contains("El alquiler ha sido modificado correctamente."));
        // Saving must keep the property. Looking it up again by the address shown would move the
        // rental to the first of the pair.
        EXPECT_EQ(abrir_consulta("select id_casa from alquilados").valor(0, 0).toLongLong(), casa);
    }
};

// Runs each of the five roads for both pairs, ten runs in all, and each goes from an empty booking
// table to a modified rental.
TEST_F(CasaPorId, CadaCaminoReservaCambiaYConvierteLaCasaElegida)
{
    // Each road opens its screen, picks the property and presses its "Alquilar".
    struct Camino {
        const char* nombre;
        std::function<void(qint64 casa)> recorrer;
    };
    const std::vector<Camino> caminos = {
        {"the card's Alquilar",
         [&](qint64 casa) {
             // Goes to the front because the booking step is already queued and steps are taken in
             // order: this screen opens first, and the booking screen from its button.
             modal.pasos.push_front([](QDialog& d) {
                 pulsar(static_cast<Ficha_Propietario&>(d).Picture_Alquilar);
                 return 0;
             });
             ver_ficha_casa(casa);
         }},
        {"the property list's Alquilar",
         [&](qint64 casa) {
             modal.pasos.push_front([casa](QDialog& d) {
                 auto& f = static_cast<Ficha_Modificar_Casas&>(d);
                 pulsar_fila(f.grid_modificar, casa);
                 pulsar(f.Picture_Alquilar);
                 return 0;
             });
             ASSERT_TRUE(abrir_pantalla("Ficha_Modificar_Casas", nullptr));
         }},
        {"the search by features' Alquilar",
         [&](qint64 casa) {
             modal.pasos.push_front([casa](QDialog& d) {
                 auto& f = static_cast<Ficha_Buscar_Casas&>(d);
                 // The list is filled by the search, so it has to run before a row can be looked
                 // up.
                 pulsar(f.Command_Buscar);
                 pulsar_fila(f.grid_buscar, casa);
                 pulsar(f.Picture_Alquilar);
                 return 0;
             });
             ASSERT_TRUE(abrir_pantalla("Ficha_Buscar_Casas", nullptr));
         }},
        {"the available list's Alquilar",
         [&](qint64 casa) {
             modal.pasos.push_front([casa](QDialog& d) {
                 auto& f = static_cast<Casas_Disponibles&>(d);
                 pulsar_fila(f.grid_casas, casa);
                 pulsar(f.Picture_Alquilar);
                 return 0;
             });
             ASSERT_TRUE(abrir_pantalla("Casas_Disponibles", nullptr));
         }},
        {"the finder's Alquilar Reservar",
         [&](qint64 casa) {
             modal.pasos.push_front([casa](QDialog& d) {
                 auto& f = static_cast<Ficha_Buscador&>(d);
                 pulsar_fila(f.grid_buscar, casa);
                 pulsar(f.Picture_Alquiler_Reserva);
                 return 0;
             });
             DeseosCliente deseos;
             abrir_buscador_cliente(deseos, nullptr);
         }},
    };
    for (const Par& par : pares) {
        for (const Camino& c : caminos) {
            SCOPED_TRACE(std::string(par.nombre) + ", " + c.nombre);
            // Queued before the road starts, since the road does not return until both dialogs
            // have closed.
            reservar_al_abrirse(par.elegida);
            c.recorrer(par.elegida);
            // A step left over means one of the dialogs did not open. It is cleared next so that
            // it cannot run inside the following road.
            EXPECT_TRUE(modal.pasos.empty());
            modal.pasos.clear();
            EXPECT_EQ(
                abrir_consulta("select count(*) from reservas where id_casa = ?", {par.elegida}).valor(0, 0).toInt(),
                1);
            // Together with the count for the chosen property, this proves that no second
            // reservation went to its twin.
            EXPECT_EQ(filas("reservas"), 1);
            cambiar_y_convertir(par.elegida);
            // Each run starts with empty tables, because cambiar_y_convertir() expects to find a
            // single rental and no reservation.
            ejecutar_sql("delete from alquilados");
            ejecutar_sql("delete from reservas");
            // A leftover id from this road never picks a property for the next one.
            g_casas = {};
            g_clientes = {};
            g_reservas = {};
        }
    }
}

// A property rented today is taken through the finder's other button, Picture_Reserva, and the
// reservation has to follow on from the current rental.
TEST_F(CasaPorId, ElReservarDelBuscadorReservaLaCasaAlquiladaElegida)
{
    for (const Par& par : pares) {
        SCOPED_TRACE(par.nombre);
        // Read once, so that the stored rental and the expected arrival start from the same day.
        // The rental began ten days ago and ends in two, so it is in force during the test.
        const QDate hoy = QDate::currentDate();
        nueva_reserva("alquilados", par.elegida, cliente, hoy.addDays(-10), hoy.addDays(2));
        // The calendar opens at the end of the current rental.
        reservar_al_abrirse(par.elegida);
        modal.pasos.push_front([&](QDialog& d) {
            auto& f = static_cast<Ficha_Buscador&>(d);
            pulsar_fila(f.grid_buscar, par.elegida);
            pulsar(f.Picture_Reserva);
            return 0;
        });
        DeseosCliente deseos;
        abrir_buscador_cliente(deseos, nullptr);
        EXPECT_TRUE(modal.pasos.empty());
        modal.pasos.clear();
        const Consulta r = abrir_consulta("select id_casa, fecha_desde from reservas");
        ASSERT_EQ(r.total(), 1);
        EXPECT_EQ(r.entero("id_casa"), par.elegida);
        // The first day offered is the rental's last one: a departure day is free for the next
        // arrival, so the reservation starts in two days.
        EXPECT_EQ(r.fecha("fecha_desde"), hoy.addDays(2));
        ejecutar_sql("delete from alquilados");
        ejecutar_sql("delete from reservas");
        g_casas = {};
        g_clientes = {};
        g_reservas = {};
    }
}

// An id left from an earlier choice must not survive when a later one brings just an address;
// otherwise the wrong property would be preselected.
TEST_F(CasaPorId, UnaDireccionSinIdVaciaElIdQueQuedaba)
{
    const Par& par = pares[0];
    preseleccionar_casa(par.elegida, "Calle Mayor 1");
    EXPECT_EQ(casa_preseleccionada(), par.elegida);
    // Id 0 means that the caller does not know the property. It clears the stored id and does not
    // keep the 0 as if it were one.
    preseleccionar_casa(0, "Calle Mayor 1");
    EXPECT_TRUE(g_casas.id_casa_preseleccionada.isEmpty());
    // Without an id, the address alone: the first property that has it.
    EXPECT_EQ(casa_preseleccionada(), par.primera);
}

} // namespace
