// A list that refills keeps the rows it shows until the new ones replace them, on every
// screen: while the read waits behind another workstation's lock, the rows the user sees
// are those of before, and a double click made there at a row's place opens nothing; the
// same double click after the refill opens the row shown.
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/pantalla_retenida.h"
#include "core/registro_pantallas.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/filas.h"
#include "support/otro_puesto.h"
#include "support/pulsar.h"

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

struct Relleno {
    const char* pantalla;
    const char* lista;
    // What the user does on the screen to refill its list (the list shows rows already).
    std::function<void(QDialog&)> rellenar;
};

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

TEST_F(ListasAlRellenar, LasFilasMostradasSiguenHastaQueLasNuevasLasReemplazan)
{
    establecer_paleta();
    for (int i = 1; i <= 6; ++i) {
        const QString n = QString::number(i);
        nuevo_cliente(QStringLiteral("Cliente ") + n, QStringLiteral("Apellido ") + n);
        nueva_casa(QStringLiteral("R") + n, QStringLiteral("Calle ") + n);
        ejecutar_sql(QStringLiteral("insert into guia_telefono (nombre, telefono) values (?, ?)"),
                     {QStringLiteral("Guía ") + n, QStringLiteral("60000000") + n});
        ejecutar_sql(QStringLiteral("insert into avisos (fecha, fecha_aviso, motivo, estado) values (?, ?, ?, ?)"),
                     {QStringLiteral("2024-01-0") + n, QStringLiteral("2024-01-0") + n, QStringLiteral("Motivo"),
                      QStringLiteral("Pendiente")});
    }
    const std::vector<Relleno> casos = {
        {"Ficha_Modificar_Clientes", "grid_modificar_clientes",
         [](QDialog& d) { pulsar(&d, QStringLiteral("Todos")); }},
        {"Ficha_Buscar_Clientes", "grid_buscar", [](QDialog& d) { pulsar(&d, QStringLiteral("Command_Buscar")); }},
        {"Ficha_Modificar_Casas", "grid_modificar", [](QDialog& d) { pulsar(&d, QStringLiteral("Mostrar_Todas")); }},
        {"Ficha_Guia_Telefono", "grid_guia", [](QDialog& d) { pulsar(&d, QStringLiteral("Command_Todos")); }},
        {"Ficha_Avisos", "grid_avisos", [](QDialog& d) { pulsar(&d, QStringLiteral("Command_Buscar")); }},
    };
    for (const Relleno& caso : casos) {
        SCOPED_TRACE(caso.pantalla);
        bool hecho = false;
        modal.pasos.push_back([&](QDialog& d) {
            EXPECT_TRUE(activar_ventana(&d));
            auto* g = d.findChild<GridLista*>(QString::fromLatin1(caso.lista));
            EXPECT_NE(g, nullptr);
            if (!g) return 0;
            // A list shown first (a search screen starts empty: its first search).
            if (g->id(0) == 0) caso.rellenar(d);
            const std::vector<qint64> antes = ids(g);
            EXPECT_GE(antes.size(), 4u);
            if (antes.size() < 4) return 0;
            const QPoint punto = punto_de_fila(g, 3);
            int pulsadas = 0;
            QObject::connect(g, &GridLista::doble_pulsada, g, [&](int, int) { ++pulsadas; });
            const size_t abiertas = modal.abiertas.size();

            OtroPuesto otro(conexion().ruta());
            EXPECT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
            std::vector<qint64> durante;
            bool leido = false;
            QTimer turnos;
            vigilar_durante_esperas(&turnos);
            QObject::connect(&turnos, &QTimer::timeout, g, [&] {
                // The list's own read under way, held behind the other workstation.
                if (leido || !trabajo_aparte_en_curso() || !g->modelo()->leyendo_aparte()) return;
                leido = true;
                durante = ids(g);
                doble_clic(&d, punto);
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
            EXPECT_EQ(pulsadas, 0) << "a double click made during the refill acted";
            EXPECT_EQ(modal.abiertas.size(), abiertas) << "a double click made during the refill opened a screen";

            const qint64 mostrada = g->id(3);
            EXPECT_NE(mostrada, 0);
            int fila_pulsada = -1;
            QObject::connect(g, &GridLista::doble_pulsada, g, [&](int fila, int) { fila_pulsada = fila; });
            doble_clic(&d, punto);
            EXPECT_EQ(fila_pulsada, 3);
            EXPECT_EQ(g->id(std::max(fila_pulsada, 0)), mostrada);
            hecho = true;
            return 0;
        });
        EXPECT_TRUE(abrir_pantalla(QString::fromLatin1(caso.pantalla), nullptr));
        EXPECT_TRUE(hecho);
        cerrar_pantallas_abiertas();
        modal.pasos.clear();
    }
}

} // namespace
