// A list that refills keeps the rows it shows until the new ones replace them, on every
// screen: while the read waits behind another workstation's lock, the rows the user sees
// are those of before, and a double click (a click, where a click acts) made there at a
// row's place opens nothing; the same after the refill opens the row shown.
#include "clients/clientes_servicios.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/pantalla_retenida.h"
#include "core/registro_pantallas.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/meses.h"
#include "data/paleta.h"
#include "main_window/principal.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/filas.h"
#include "support/otro_puesto.h"
#include "support/pulsar.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QTimer>

#include <functional>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class ListasAlRellenar : public EntornoPrueba {
protected:
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
};

// Opens a screen and hands its window to `usar` (which must be called once).
using Abridor = std::function<void(const std::function<void(QWidget&)>& usar)>;

struct Relleno {
    const char* pantalla;
    const char* lista;
    // What the user does on the screen to refill its list (the list shows rows already).
    std::function<void(QWidget&)> rellenar;
    // The list acts on a click (else on a double click).
    bool clic = false;
    // The refill reads something else beside the windows before the list (a count): the
    // rows are looked at while that read waits.
    bool lectura_previa = false;
    // How the screen opens: none, as a registered screen.
    Abridor abrir = nullptr;
};

// A modal screen opened by `abrir`: its window is used in its first step.
Abridor modal_abierta_por(ModalPrueba& modal, std::function<void()> abrir)
{
    return [&modal, abrir](const std::function<void(QWidget&)>& usar) {
        modal.pasos.push_back([usar](QDialog& d) {
            usar(d);
            return 0;
        });
        abrir();
    };
}

std::vector<qint64> ids(const GridLista* g)
{
    std::vector<qint64> v;
    for (int f = 0; f < g->filas(); ++f) v.push_back(g->id(f));
    return v;
}

QPoint punto_de_fila(GridLista* g, int fila)
{
    return g->viewport()->mapToGlobal(g->visualRect(g->model()->index(fila, 2)).center());
}

void doble_clic(QWidget* ventana, QPoint punto)
{
    const int t = momento_nuevo();
    clic_de_ventanas(ventana, punto, t);
    clic_de_ventanas(ventana, punto, t + 120);
}

void pulsar_fila(const Relleno& caso, QWidget* ventana, QPoint punto)
{
    if (caso.clic) clic_de_ventanas(ventana, punto, momento_nuevo());
    else doble_clic(ventana, punto);
}

// The signal a row's press gives on the list of `caso`.
auto senal_de(const Relleno& caso) { return caso.clic ? &GridLista::pulsada : &GridLista::doble_pulsada; }

QComboBox* combo(QWidget& d, const char* nombre) { return d.findChild<QComboBox*>(QString::fromLatin1(nombre)); }

TEST_F(ListasAlRellenar, LasFilasMostradasSiguenHastaQueLasNuevasLasReemplazan)
{
    establecer_paleta();
    const QDate hoy = QDate::currentDate();
    const QString mes = mes_actual(), anio = QString::number(hoy.year());
    for (int i = 1; i <= 6; ++i) {
        const QString n = QString::number(i);
        const qint64 cliente = nuevo_cliente(QStringLiteral("Cliente ") + n, QStringLiteral("Apellido ") + n);
        const qint64 casa = nueva_casa(QStringLiteral("R") + n, QStringLiteral("Calle ") + n);
        // This month: a receipt paid and one pending (of another client), and the rental
        // of this client without a receipt.
        ejecutar_sql(QStringLiteral("update recibos_clientes set cobrado = -1 where id = ?"),
                     {nuevo_recibo_cliente(casa, cliente + 100, mes, anio)});
        nuevo_recibo_cliente(casa, cliente + 200, mes, anio);
        nueva_reserva(QStringLiteral("alquilados"), casa, cliente, hoy.addDays(-hoy.day()), hoy.addDays(40));
        conexion().insertar(QStringLiteral("citas"),
                            {{"fecha_cita", hoy}, {"hora", "10:0" + n}, {"motivo", "Visita"}, {"cliente", n}});
        ejecutar_sql(QStringLiteral("insert into guia_telefono (nombre, telefono) values (?, ?)"),
                     {QStringLiteral("Guía ") + n, QStringLiteral("60000000") + n});
        ejecutar_sql(QStringLiteral("insert into avisos (fecha, fecha_aviso, motivo, estado) values (?, ?, ?, ?)"),
                     {QStringLiteral("2024-01-0") + n, QStringLiteral("2024-01-0") + n, QStringLiteral("Motivo"),
                      QStringLiteral("Pendiente")});
    }
    std::vector<Relleno> casos = {
        {"Ficha_Modificar_Clientes", "grid_modificar_clientes",
         [](QWidget& d) { pulsar(&d, QStringLiteral("Todos")); }},
        {"Ficha_Buscar_Clientes", "grid_buscar", [](QWidget& d) { pulsar(&d, QStringLiteral("Command_Buscar")); }},
        {"Ficha_Modificar_Casas", "grid_modificar", [](QWidget& d) { pulsar(&d, QStringLiteral("Mostrar_Todas")); }},
        {"Ficha_Guia_Telefono", "grid_guia", [](QWidget& d) { pulsar(&d, QStringLiteral("Command_Todos")); }},
        {"Ficha_Avisos", "grid_avisos", [](QWidget& d) { pulsar(&d, QStringLiteral("Command_Buscar")); }},
        {"Ficha_Agenda", "grid_agenda",
         [hoy](QWidget& d) { pulsar_dia(d.findChild<QCalendarWidget*>(QStringLiteral("Calendario")), hoy); }, true},
        {"Ficha_Buscar_Casas", "grid_buscar", [](QWidget& d) { pulsar(&d, QStringLiteral("Command_Buscar")); }, true},
        {"Ficha_Borrar_Casas", "grid_borrar",
         [](QWidget& d) {
             auto* texto = d.findChild<QLineEdit*>(QStringLiteral("Text_Vivienda"));
             if (texto->text().isEmpty()) escribir(texto, QStringLiteral("Calle"));
             escoger(combo(d, "Combo_Buscar"), QStringLiteral("Direccion_Casa"));
         },
         true},
    };
    // The free properties of a stay after every rental, its two days clicked.
    const QDate llegada = QDate(hoy.year(), hoy.month(), 1).addMonths(3);
    const auto estancia = [llegada](QWidget& d) {
        auto* calendario = d.findChild<QCalendarWidget*>(QStringLiteral("Calendario"));
        calendario->setCurrentPage(llegada.year(), llegada.month());
        pulsar_dia(calendario, llegada);
        pulsar_dia(calendario, llegada.addDays(3));
    };
    casos.push_back({"Ficha_Buscar_Alquileres", "grid_alquileres",
                     [estancia](QWidget& d) {
                         pulsar(&d, QStringLiteral("Command_Select"));
                         estancia(d);
                     },
                     true});
    // The client card's property finder, which searches as it opens.
    casos.push_back({"Ficha_Buscador", "grid_buscar", [](QWidget& d) { pulsar(&d, QStringLiteral("Command_Buscar")); },
                     true, false, modal_abierta_por(modal, [] {
                         DeseosCliente deseos;
                         abrir_buscador_cliente(deseos, nullptr);
                     })});
    // The main window's day pick: the rentals that arrived on the day these began.
    const QDate llegaron = hoy.addDays(-hoy.day());
    casos.push_back({"Principal", "grid_disponibilidad",
                     [this, llegaron](QWidget& d) {
                         auto& p = static_cast<Principal&>(d);
                         // The picker writes the chosen day into the date box.
                         modal.pasos.push_back([&p, llegaron](QDialog&) {
                             p.Text_Entrada->setText(formato_fecha(llegaron));
                             return int(QDialog::Accepted);
                         });
                         pulsar(p.Picture_Calendario);
                     },
                     true, true,
                     [](const std::function<void(QWidget&)>& usar) {
                         Principal p;
                         p.show();
                         p.preparar_grid_disponibilidad();
                         p.cargar_panel_dia();
                         usar(p);
                     }});
    // The receipts panel refills its three lists on the month chosen, after its count.
    for (const char* lista : {"Grid_Cobrados", "Grid_Pendientes", "Grid_No_Emitidos"})
        casos.push_back(
            {"Ficha_Detalles_Clientes", lista, [mes](QWidget& d) { escoger(combo(d, "Combo_Mes"), mes); }, true, true});
    for (const Relleno& caso : casos) {
        SCOPED_TRACE(caso.pantalla);
        bool hecho = false;
        const Abridor abrir = caso.abrir ? caso.abrir : modal_abierta_por(modal, [&caso] {
            EXPECT_TRUE(abrir_pantalla(QString::fromLatin1(caso.pantalla), nullptr));
        });
        abrir([&](QWidget& d) {
            EXPECT_TRUE(activar_ventana(&d));
            auto* g = d.findChild<GridLista*>(QString::fromLatin1(caso.lista));
            EXPECT_NE(g, nullptr);
            if (!g) return;
            // A list shown first (a search screen starts empty: its first search).
            if (g->id(0) == 0) caso.rellenar(d);
            const std::vector<qint64> antes = ids(g);
            EXPECT_GE(antes.size(), 4u);
            if (antes.size() < 4) return;
            const QPoint punto = punto_de_fila(g, 3);
            int pulsadas = 0;
            QObject::connect(g, senal_de(caso), g, [&](int, int) { ++pulsadas; });
            size_t abiertas = 0;

            OtroPuesto otro(conexion().ruta());
            EXPECT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
            std::vector<qint64> durante;
            bool leido = false;
            QTimer turnos;
            vigilar_durante_esperas(&turnos);
            QObject::connect(&turnos, &QTimer::timeout, g, [&] {
                // The list's own read under way, held behind the other workstation.
                if (leido || !trabajo_aparte_en_curso() || (!caso.lectura_previa && !g->modelo()->leyendo_aparte()))
                    return;
                leido = true;
                durante = ids(g);
                abiertas = modal.abiertas.size();
                pulsar_fila(caso, &d, punto);
                EXPECT_EQ(otro.pedir(QStringLiteral("ROLLBACK")), "ok");
            });
            turnos.start(1);
            caso.rellenar(d);
            turnos.stop();
            if (!leido) {
                EXPECT_EQ(otro.pedir(QStringLiteral("ROLLBACK")), "ok");
            }
            for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
            EXPECT_TRUE(leido) << "the refill read nothing beside the windows";
            EXPECT_EQ(durante, antes) << "the rows shown went before the new ones came";
            EXPECT_EQ(pulsadas, 0) << "a press made during the refill acted";
            EXPECT_EQ(modal.abiertas.size(), abiertas) << "a press made during the refill opened a screen";

            const qint64 mostrada = g->id(3);
            EXPECT_NE(mostrada, 0);
            int fila_pulsada = -1;
            QObject::connect(g, senal_de(caso), g, [&](int fila, int) { fila_pulsada = fila; });
            pulsar_fila(caso, &d, punto);
            EXPECT_EQ(fila_pulsada, 3);
            EXPECT_EQ(g->id(std::max(fila_pulsada, 0)), mostrada);
            hecho = true;
        });
        EXPECT_TRUE(hecho);
        cerrar_pantallas_abiertas();
        modal.pasos.clear();
    }
}

} // namespace
