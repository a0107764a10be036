// The client picker as its openers use it: search, hand-over on a double click,
// hidden with its criteria kept, closed afresh.
#include "clients/clientes_servicios.h"
#include "clients/ficha_buscar_clientes.h"
#include "data/paleta.h"
#include "data/traspasos_clientes.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include "core/lista.h"

#include <QLineEdit>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Follows the client picker from its opening to the hand-over of a client in g_clientes. Each test
// passes a step to abrir, which queues it and opens the picker, so the step runs while the picker
// is open and the checks after it see what is left. Choosing a client hides the picker and keeps
// it loaded with its search, whereas closing it unloads it. Two clients share name and surname, so
// only the id and the telephone tell which row was handed over.
class FichaBuscarClientes : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        establecer_paleta();
        ana = nuevo_cliente("Ana", "Pérez Gil", {{"telefono", "600111222"}, {"dni", "111A"}});
        otra_ana = nuevo_cliente("Ana", "Pérez Gil", {{"telefono", "600999999"}});
        nuevo_cliente("Luis", "Mora");
    }
    // Runs `paso` on the picker as the user, through the modal double.
    void abrir(std::function<void(Ficha_Buscar_Clientes&)> paso)
    {
        // The step is captured by copy, because the queue keeps this lambda beyond the statement
        // that builds it.
        modal.pasos.push_back([paso](QDialog& d) {
            paso(static_cast<Ficha_Buscar_Clientes&>(d));
            return 0;
        });
        abrir_buscar_clientes(nullptr);
    }
    static QString celda(Ficha_Buscar_Clientes& p, int fila, int columna)
    {
        return p.grid_buscar->texto(fila, columna);
    }
    qint64 ana = 0, otra_ana = 0;
};

TEST_F(FichaBuscarClientes, DobleClicEntregaElClienteDeLaFilaYSeOculta)
{
    // A telephone left by an earlier choice, which the double click has to replace.
    g_clientes.telefono_cliente_preseleccionado = "viejo";
    abrir([&](Ficha_Buscar_Clientes& p) {
        EXPECT_EQ(p.grid_buscar->model()->columnCount(), 6);
        p.Text_Cliente[0]->setText("an");
        pulsar(p.Command_Buscar);
        // Inside a step an ASSERT leaves only the lambda; the test goes on with the checks that
        // follow abrir.
        ASSERT_EQ(p.grid_buscar->filas(), 2);
        EXPECT_EQ(celda(p, 0, 1), "Ana");
        EXPECT_EQ(celda(p, 0, 5), "600111222");
        EXPECT_EQ(p.grid_buscar->model()->headerData(5, Qt::Horizontal).toString(), "Telefono");
        // Column 0 holds the client's id and has no width: the user does not see it, but the code
        // can read it from the row.
        EXPECT_EQ(p.grid_buscar->columnWidth(0), 0);
        // The second of two namesakes: its own id and telephone.
        pulsar_celda(p.grid_buscar, 1);
        EXPECT_EQ(p.grid_buscar->modelo()->fila_marcada(), 1);
        // A single click only marks the row; nothing is handed over until the double click.
        EXPECT_EQ(g_clientes.nombre_cliente_preseleccionado, QString());
        doble_pulsar_celda(p.grid_buscar, 1);
    });
    EXPECT_EQ(g_clientes.id_cliente_preseleccionado, QString::number(otra_ana));
    EXPECT_EQ(g_clientes.nombre_cliente_preseleccionado, "Ana Pérez Gil");
    EXPECT_EQ(g_clientes.telefono_cliente_preseleccionado, "600999999");
}

TEST_F(FichaBuscarClientes, UnaEleccionLoOcultaYLaSiguienteAperturaConservaLaBusqueda)
{
    Ficha_Buscar_Clientes* p = nullptr;
    abrir([&](Ficha_Buscar_Clientes& primera) {
        // The address is kept to prove that the second opening shows this same object and not a
        // new one filled alike.
        p = &primera;
        primera.Text_Cliente[2]->setText("pérez gil");
        pulsar(primera.Command_Buscar);
        doble_pulsar_celda(primera.grid_buscar, 0);
        EXPECT_TRUE(primera.isHidden());
    });
    // Still there once the modal loop has ended, as exec leaves it.
    ASSERT_TRUE(existe<Ficha_Buscar_Clientes>());
    EXPECT_EQ(g_clientes.id_cliente_preseleccionado, QString::number(ana));
    abrir([&](Ficha_Buscar_Clientes& otra) {
        EXPECT_EQ(&otra, p);
        EXPECT_EQ(otra.Text_Cliente[2]->text(), "pérez gil");
        EXPECT_EQ(otra.grid_buscar->filas(), 2);
        EXPECT_EQ(celda(otra, 1, 0), QString::number(otra_ana));
    });
}

TEST_F(FichaBuscarClientes, SinResultadosLaFilaVaciaNoEntregaNada)
{
    g_clientes.nombre_cliente_preseleccionado = "Luis Mora";
    abrir([&](Ficha_Buscar_Clientes& p) {
        p.Text_Cliente[0]->setText("O'Neill");
        pulsar(p.Command_Buscar);
        // A search without results leaves one blank row. It takes clicks like any other, but
        // cannot be marked and hands nothing over.
        EXPECT_EQ(p.grid_buscar->filas(), 1);
        pulsar_celda(p.grid_buscar, 0);
        doble_pulsar_celda(p.grid_buscar, 0);
        EXPECT_EQ(p.grid_buscar->modelo()->fila_marcada(), -1);
        pulsar(p.Salir);
    });
    EXPECT_TRUE(mensajes.vistos.empty());
    EXPECT_EQ(g_clientes.nombre_cliente_preseleccionado, "Luis Mora");
    // Closed: the next opening starts with empty boxes and an empty grid.
    EXPECT_FALSE(existe<Ficha_Buscar_Clientes>());
    abrir([&](Ficha_Buscar_Clientes& p) {
        EXPECT_EQ(p.Text_Cliente[0]->text(), QString());
        // No rows at all, unlike the single blank row after a failed search: this picker has not
        // searched yet.
        EXPECT_EQ(p.grid_buscar->filas(), 0);
    });
}

// Every way of closing it unloads it: the next opening starts empty.
TEST_F(FichaBuscarClientes, EscCtrlF1SalirYLaCruzLoDescargan)
{
    const std::vector<std::pair<const char*, std::function<void(Ficha_Buscar_Clientes&)>>> cierres = {
        {"Esc", [](auto& p) { tecla(p.Text_Cliente[0], Qt::Key_Escape); }},
        {"Ctrl+F1", [](auto& p) { tecla(p.Text_Cliente[0], Qt::Key_F1, Qt::ControlModifier); }},
        {"Salir", [](auto& p) { pulsar(p.Salir); }},
        {"cruz", [](auto& p) { p.close(); }},
    };
    for (const auto& [nombre, cerrar] : cierres) {
        SCOPED_TRACE(nombre);
        abrir([&](Ficha_Buscar_Clientes& p) {
            // A criterion and a search come first, so that there is something that could wrongly
            // survive the closing.
            p.Text_Cliente[0]->setText("an");
            pulsar(p.Command_Buscar);
            cerrar(p);
            EXPECT_TRUE(p.isHidden());
        });
        EXPECT_FALSE(existe<Ficha_Buscar_Clientes>());
        abrir([&](Ficha_Buscar_Clientes& p) { EXPECT_EQ(p.Text_Cliente[0]->text(), QString()); });
        // The step before leaves the picker open, so it is closed here and the next way of closing
        // starts from an unloaded one.
        abrir([](Ficha_Buscar_Clientes& p) { p.close(); });
    }
}

} // namespace
