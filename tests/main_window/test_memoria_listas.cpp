// The big lists' memory with the main window up: its day grid, and a screen's list
// left open, do not keep a big list's memory from going back to the system.

#include "core/lista.h"
#include "data/almacen_lista.h"
#include "data/base_datos.h"
#include "main_window/principal.h"
#include "support/entorno.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class MemoriaListasPrincipal : public EntornoPrueba {};

std::unique_ptr<GridLista> lista_de(int filas)
{
    auto g = std::make_unique<GridLista>();
    g->poner_columnas({{"ID", 0, Dato::Entero}, {"N", 600, Dato::Entero}, {"Texto", 3000}});
    g->llenar(abrir_cursor("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                           "select i, i * 7, 'fila ' || i || ' de una lista larga con su texto' from n",
                           {filas}));
    return g;
}

TEST_F(MemoriaListasPrincipal, LaMemoriaDeUnaListaGrandeVuelvePocoDespuesDeCerrarseConLaVentanaPrincipalAbierta)
{
    Principal p;
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    // A screen's list left open beside the big one.
    const auto otra = lista_de(30000);
    cumplir_espera_memoria_listas();
    const size_t antes = memoria_listas();
    auto grande = lista_de(450000);
    ASSERT_GT(memoria_listas(), antes + kMemoriaListasGuardada);
    grande.reset();
    // The events run past the wait, as in an idle program (the bound is many times the wait).
    QElapsedTimer reloj;
    reloj.start();
    while (memoria_listas() > antes && reloj.elapsed() < 5 * kEsperaMemoriaListasMs) QTest::qWait(50);
    EXPECT_LE(memoria_listas(), antes) << "held " << memoria_listas() << " bytes, " << antes << " before";
    EXPECT_EQ(otra->filas(), 30000);
    EXPECT_TRUE(p.isVisible());
}

} // namespace
