// The client price of a property is one number wherever it is read: the card, the
// booking screen, the client receipt and the lists computed in a query.
#include "data/base_datos.h"
#include "data/dinero.h"
#include "entorno_casas.h"
#include "properties/casas_servicios.h"
#include "properties/listados_casas_datos.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

struct CasoPrecio {
    double precio;
    double comision;
    double esperado;
};

std::ostream& operator<<(std::ostream& o, const CasoPrecio& c) { return o << c.precio << " al " << c.comision << " %"; }

class PrecioCliente : public EntornoCasas, public ::testing::WithParamInterface<CasoPrecio> {};

TEST_P(PrecioCliente, ElMismoEnLaFichaLaReservaElReciboYLasListas)
{
    const CasoPrecio& k = GetParam();
    const qint64 id = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Mayor 1"));
    conexion().actualizar(QStringLiteral("casas"), id, {{"precio", k.precio}, {"comision", k.comision}});

    EXPECT_DOUBLE_EQ(precio_inquilino(k.precio, k.comision), k.esperado) << "ficha";
    const auto reserva = leer_precio_casa(id);
    ASSERT_TRUE(reserva);
    EXPECT_DOUBLE_EQ(reserva->importe_cliente, k.esperado) << "reserva";
    const auto recibo = leer_casa_recibo(id);
    ASSERT_TRUE(recibo);
    EXPECT_DOUBLE_EQ(recibo->precio_inquilino, k.esperado) << "recibo";
    // The available properties compute it in their query (column 11).
    const ConsultaLista q = consulta_casas_disponibles();
    Cursor c = abrir_cursor(q.sql, q.params);
    ASSERT_TRUE(c.siguiente());
    EXPECT_DOUBLE_EQ(c.numero(11), k.esperado) << "lista";
    // The search by features shows it in column 10.
    const ConsultaLista b = consulta_buscar_casas({}, {});
    Cursor cb = abrir_cursor(b.sql, b.params);
    ASSERT_TRUE(cb.siguiente());
    EXPECT_DOUBLE_EQ(cb.numero(10), k.esperado) << "busqueda";
}

INSTANTIATE_TEST_SUITE_P(Casos, PrecioCliente,
                         ::testing::Values(
                             // An exact half goes to the even cent on the total.
                             CasoPrecio{650.30, 15, 747.84}, CasoPrecio{100.30, 15, 115.34},
                             CasoPrecio{812.50, 5, 853.12}, CasoPrecio{101.00, 0.5, 101.50}, CasoPrecio{0.01, 50, 0.02},
                             CasoPrecio{100, 0.375, 100.38},
                             // Ordinary prices.
                             CasoPrecio{600, 10, 660}, CasoPrecio{333.33, 10, 366.66}, CasoPrecio{525, 10, 577.5},
                             CasoPrecio{1234.56, 0, 1234.56}, CasoPrecio{999.99, 7.25, 1072.49}));

// The query form is the same function; a half away from zero where a caller asks for it.
using PrecioClienteSql = EntornoCasas;

TEST_F(PrecioClienteSql, EsElDeLaFuncion)
{
    const Consulta q =
        abrir_consulta(QStringLiteral("select precio_cliente(650.3, 15, 1), precio_cliente(650.3, 15, 0), "
                                      "precio_cliente(null, 15, 1), precio_cliente(650.3, null, 1)"));
    EXPECT_DOUBLE_EQ(q.valor(0, 0).toDouble(), 747.84);
    EXPECT_DOUBLE_EQ(q.valor(0, 1).toDouble(), 747.85);
    EXPECT_TRUE(q.valor(0, 2).isNull());
    EXPECT_TRUE(q.valor(0, 3).isNull());
}

} // namespace
