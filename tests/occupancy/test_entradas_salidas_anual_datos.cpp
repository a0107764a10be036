// The monthly arrivals and departures and the yearly occupancy grid as data, with their
// printed pages.
#include "core/paginas_html.h"
#include "data/maqueta_tabla.h"
#include "occupancy/entradas_salidas_datos.h"
#include "occupancy/ocupacion_anual_datos.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <map>

namespace velmora {
namespace {

using prueba::nueva_casa;
using prueba::nueva_reserva;
using prueba::nuevo_cliente;

QDate dia(int d, int m, int a = 2021) { return QDate(a, m, d); }

class ListasDelMes : public prueba::EntornoPrueba {};

TEST_F(ListasDelMes, SalidasSonAlquileresQueAcabanYEntradasReservasQueEmpiezan)
{
    const qint64 ana = nuevo_cliente("Ana", "Ruiz");
    const qint64 luis = nuevo_cliente("Luis", "O'Neill");
    const qint64 mayor = nueva_casa("M1", "Calle Mayor 1");
    const qint64 comilla = nueva_casa("O3", "Paseo d'Or 3");

    const qint64 sale = nueva_reserva("alquilados", comilla, luis, dia(5, 11, 2020), dia(31, 3));
    const qint64 llega = nueva_reserva("reservas", mayor, ana, dia(1, 3), dia(2, 5));
    const qint64 sin_casa = nueva_reserva("alquilados", 999, 998, dia(1, 1), dia(1, 3));
    nueva_reserva("alquilados", mayor, ana, dia(3, 3), dia(20, 4)); // starts in March: no arrival
    nueva_reserva("reservas", comilla, ana, dia(1, 2), dia(15, 3)); // ends in March: no departure
    nueva_reserva("historico_alquilados", mayor, ana, dia(1, 2), dia(15, 3));
    nueva_reserva("alquilados", mayor, ana, dia(1, 2), dia(15, 3, 2022)); // another year

    const EntradasSalidasMes m = leer_entradas_salidas(2021, 3);
    ASSERT_EQ(m.salidas.size(), 2);
    EXPECT_EQ(m.salidas[0].id, sale); // in the order they were stored
    EXPECT_EQ(m.salidas[0].id_casa, comilla);
    EXPECT_EQ(m.salidas[0].id_cliente, luis);
    EXPECT_EQ(m.salidas[0].referencia, "O3");
    EXPECT_EQ(m.salidas[0].direccion, "Paseo d'Or 3");
    EXPECT_EQ(m.salidas[0].cliente, "Luis O'Neill");
    EXPECT_EQ(m.salidas[0].desde, "05/11/2020");
    EXPECT_EQ(m.salidas[0].hasta, "31/03/2021");
    EXPECT_EQ(m.salidas[1].id, sin_casa);
    EXPECT_EQ(m.salidas[1].referencia, "");
    EXPECT_EQ(m.salidas[1].direccion, "No Encontrado");
    EXPECT_EQ(m.salidas[1].cliente, "No Encontrado");
    ASSERT_EQ(m.entradas.size(), 1);
    EXPECT_EQ(m.entradas[0].id, llega);
    EXPECT_EQ(m.entradas[0].id_cliente, ana);

    const EntradasSalidasMes abril = leer_entradas_salidas(2021, 4);
    EXPECT_EQ(abril.salidas.size(), 1);
    EXPECT_TRUE(abril.entradas.isEmpty());
    EXPECT_THROW(leer_entradas_salidas(2021, 13), ErrorBD);
}

TEST_F(ListasDelMes, LasPaginasEscapanLosTextosYCierran)
{
    const QVector<QStringList> salidas = {{"R<1>", "Paseo d'Or & 3", "Luis", "05/11/2020", "31/03/2021"}};
    const QString juntas = pagina_entradas_salidas("Entradas y Salidas por Meses Marzo 2021", salidas, {});
    EXPECT_TRUE(juntas.contains("R&lt;1&gt;"));
    EXPECT_TRUE(juntas.contains("Paseo d&#39;Or &amp; 3") || juntas.contains("Paseo d&#x27;Or &amp; 3")
                || juntas.contains("Paseo d&apos;Or &amp; 3"));
    EXPECT_FALSE(juntas.contains("d'Or"));
    EXPECT_TRUE(juntas.contains("<b>Entradas y Salidas por Meses Marzo 2021</b>"));
    // The arrivals block of an empty list prints one row of empty cells.
    EXPECT_TRUE(juntas.contains("<b>Entradas:</b>"));
    EXPECT_EQ(juntas.count("<td align='center'><font face='Tahoma' size='2'></font></td>"), 4);
    EXPECT_TRUE(juntas.trimmed().endsWith("</body></html>"));
    // No logotipo.jpg: the logo's alternative text, not a broken picture; with it, the picture.
    EXPECT_FALSE(juntas.contains("<img"));
    EXPECT_TRUE(juntas.contains("<td bgcolor='#ffffff'><font face='Segoe UI' size='2'>Ponga su logotipo</font></td>"));
    escribir_fichero(QStringLiteral("logotipo.jpg"), QByteArray("jpg"));
    EXPECT_TRUE(pagina_entradas_salidas("Marzo 2021", salidas, {}).contains("alt='Ponga su logotipo' src='"));

    const QString sola = pagina_lista_entradas_salidas("Salidas: Marzo 2021", true, salidas);
    EXPECT_TRUE(sola.contains("<strong>31/03/2021</strong>")); // the end date in bold
    EXPECT_TRUE(sola.contains("width='40%'"));                 // the departures' address width
    EXPECT_FALSE(pagina_lista_entradas_salidas("Entradas: Marzo 2021", false, salidas).contains("width='40%'"));
    EXPECT_FALSE(sola.contains("d'Or"));
    EXPECT_TRUE(sola.trimmed().endsWith("</body></html>"));
}

// The preview lays both blocks out as tables, the departures first, each under its
// title row: neither list is text painted once; the page's text is the same with or
// without the preview's.
TEST_F(ListasDelMes, LaVistaLlevaAmbasListasComoTablasUnaTrasOtra)
{
    const QStringList fila = {"R1", "Calle Sol 1", "Ana Ruiz", "01/03/2021", "31/03/2021"};
    const QStringList cabeceras = {"Referencia", "Direccion", "Cliente", "Fecha Entrada", "Fecha Salida"};
    for (const auto& [salidas_n, entradas_n] : {std::pair{3, 1}, std::pair{1, 3}, std::pair{0, 0}}) {
        const QVector<QStringList> salidas(salidas_n, fila), entradas(entradas_n, fila);
        PaginaTabla v;
        const QString pagina = pagina_entradas_salidas("Marzo 2021", salidas, entradas, {}, {}, &v);
        EXPECT_EQ(pagina, pagina_entradas_salidas("Marzo 2021", salidas, entradas)) << salidas_n;
        EXPECT_EQ(v.titulo_tabla, "Salidas:");
        EXPECT_EQ(v.filas.size(), std::max(1, salidas_n)) << salidas_n;
        EXPECT_EQ(v.pagina.cabeceras, cabeceras);
        EXPECT_EQ(v.anchos, QVector<int>({10, 25, 20, 20, 10}));
        EXPECT_EQ(v.pagina.alineaciones.indexOf("left"), 0);
        ASSERT_EQ(v.siguientes.size(), 1);
        const TablaMaqueta& e = v.siguientes[0];
        EXPECT_EQ(e.titulo, "Entradas:");
        EXPECT_EQ(e.filas.size(), std::max(1, entradas_n)) << salidas_n;
        EXPECT_EQ(e.cabeceras, cabeceras);
        EXPECT_EQ(e.anchos, QVector<int>({10, 30, 25, 25, 10}));
        EXPECT_EQ(e.alineaciones.indexOf("left"), 1);
        // No row is laid out as text.
        EXPECT_FALSE((v.cabeza + v.pie + e.antes).contains("Ana Ruiz")) << salidas_n;
    }

    PaginaTabla sola;
    const QVector<QStringList> filas(4, fila);
    EXPECT_EQ(pagina_lista_entradas_salidas("Salidas: Marzo 2021", true, filas, {}, &sola),
              pagina_lista_entradas_salidas("Salidas: Marzo 2021", true, filas));
    EXPECT_EQ(sola.filas.size(), 4);
    EXPECT_EQ(sola.filas.fila(0), fila);
    EXPECT_EQ(sola.anchos, QVector<int>({10, 40, 20, 15, 15}));
    EXPECT_FALSE(sola.cabeza.contains("Referencia"));
    EXPECT_TRUE(sola.cabeza.contains("Salidas: Marzo 2021"));
}

// Between the departures and the arrivals, the blank line of the page stands on the
// sheet: after the departures' rows and before the arrivals' title, a line high.
TEST_F(ListasDelMes, EntreLasDosTablasQuedaElEspacioDeLaPaginaEnSuSitioYSuAlto)
{
    const QStringList fila = {"R1", "Calle Sol 1", "Ana Ruiz", "01/03/2021", "31/03/2021"};
    PaginaTabla v;
    pagina_entradas_salidas("Marzo 2021", QVector<QStringList>(3, fila), QVector<QStringList>(2, fila), {}, {}, &v);
    const PaginaMaqueta pagina = maqueta_de(std::move(v));
    Maqueta m(pagina);
    m.anchura(700);
    const QVector<Maqueta::Hoja> hojas = m.hojas(1e6);
    ASSERT_EQ(hojas.size(), 1);
    const Maqueta::Hoja& h = hojas[0];
    ASSERT_EQ(h.size(), 4); // the head, the departures, the blank, the arrivals
    EXPECT_FALSE(h[0].tabla);
    EXPECT_TRUE(h[1].tabla);
    EXPECT_EQ(h[1].indice, 0u);
    EXPECT_FALSE(h[2].tabla);
    EXPECT_EQ(h[2].indice, 1u);
    EXPECT_TRUE(h[3].tabla);
    EXPECT_EQ(h[3].indice, 1u);
    EXPECT_GT(h[2].y, h[1].y);
    // As high as a line of text at least, and no higher than a few.
    const qreal linea = QFontMetricsF(QGuiApplication::font()).height();
    EXPECT_GE(h[3].y - h[2].y, linea);
    EXPECT_LT(h[3].y - h[2].y, 4 * linea);
    // The arrivals' title and header follow it in the page's text.
    const QString texto = m.texto();
    EXPECT_LT(texto.indexOf(QStringLiteral("Salidas:")), texto.indexOf(QStringLiteral("Entradas:")));
}

// The marks of one rental: a table of the cases that tell the rules apart.
struct CasoMarcas {
    QDate desde, hasta;
    std::map<int, QString> meses; // months not named are empty
};

const QString BARRAS = QString(26, u'|');

class MarcasAnuales : public ::testing::TestWithParam<CasoMarcas> {};

TEST_P(MarcasAnuales, CadaMesConSuMarca)
{
    const CasoMarcas c = GetParam();
    const FilaAnual f = fila_anual({1, 1, QStringLiteral("Calle Mayor 1"), c.desde, c.hasta});
    EXPECT_EQ(f.celda(0), "Calle Mayor 1");
    for (int mes = 1; mes <= 12; ++mes) {
        const auto it = c.meses.find(mes);
        EXPECT_EQ(f.celda(mes), it == c.meses.end() ? QString() : it->second) << "month " << mes;
    }
}

std::map<int, QString> barras(int desde, int hasta, std::map<int, QString> otros)
{
    for (int m = desde; m <= hasta; ++m) otros[m] = BARRAS;
    return otros;
}

INSTANTIATE_TEST_SUITE_P(
    Alquileres, MarcasAnuales,
    ::testing::Values(CasoMarcas{dia(3, 3), dia(20, 10), barras(4, 9, {{3, "2021"}, {10, "2021"}})},
                      CasoMarcas{dia(15, 3), dia(15, 5), {{3, "---------2021"}, {4, BARRAS}, {5, "2021------"}}},
                      CasoMarcas{dia(14, 3), dia(16, 5), {{3, "2021"}, {4, BARRAS}, {5, "2021"}}},
                      CasoMarcas{dia(5, 9), dia(20, 10), {{9, "2021"}, {10, "2021"}}},
                      CasoMarcas{dia(3, 5), dia(20, 5), {{5, "2021"}}},
                      CasoMarcas{dia(3, 5), dia(10, 5), {{5, "2021------"}}},
                      CasoMarcas{dia(20, 5), dia(25, 5), {{5, "2021"}}}, // the end mark replaces the late start
                      // Crossing the year's end: from the start month to December, no end mark.
                      CasoMarcas{dia(20, 11), dia(10, 2, 2022), {{11, "---------2021"}, {12, BARRAS}}},
                      CasoMarcas{dia(1, 3), dia(31, 3, 2023), barras(4, 12, {{3, "2021"}})},
                      CasoMarcas{dia(10, 12, 2020), dia(5, 1), {{12, "2020"}}}, CasoMarcas{QDate(), dia(5, 1), {}},
                      // Ending in December of the start year: the end mark as in any other month.
                      CasoMarcas{dia(23, 11), dia(30, 12), {{11, "---------2021"}, {12, "2021"}}},
                      CasoMarcas{dia(2, 10), dia(5, 12), {{10, "2021"}, {11, BARRAS}, {12, "2021------"}}},
                      CasoMarcas{dia(1, 12), dia(10, 12), {{12, "2021------"}}}));

class OcupacionAnual : public prueba::EntornoPrueba {};

TEST_F(OcupacionAnual, UnaFilaPorAlquilerDeCasaActivaConSuId)
{
    const qint64 cliente = nuevo_cliente("Ana", "Ruiz");
    const qint64 mayor = nueva_casa("M1", "Calle Mayor 1");
    const qint64 borrada = nueva_casa({{"direccion_casa", "Borrada 2"}, {"estado", "Borrado"}});
    const qint64 comilla = nueva_casa("O3", "Paseo d'Or 3");
    const qint64 otra_mayor = nueva_casa("M1b", "Calle Mayor 1"); // same address, another property
    const qint64 a = nueva_reserva("alquilados", comilla, cliente, dia(20, 11), dia(10, 2, 2022));
    nueva_reserva("alquilados", borrada, cliente, dia(1, 1), dia(1, 6));
    const qint64 b = nueva_reserva("alquilados", mayor, cliente, dia(3, 3), dia(20, 10));
    const qint64 c = nueva_reserva("alquilados", otra_mayor, cliente, dia(1, 3), dia(31, 3, 2023));
    nueva_reserva("reservas", mayor, cliente, dia(1, 11), dia(5, 11));

    QVector<FilaAnual> filas = leer_ocupacion_anual();
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0].id_alquiler, a);
    EXPECT_EQ(filas[0].celda(0), "Paseo d'Or 3");
    EXPECT_EQ(filas[1].id_alquiler, b);
    EXPECT_EQ(filas[1].id_casa, mayor);
    EXPECT_EQ(filas[2].id_alquiler, c);
    EXPECT_EQ(filas[2].id_casa, otra_mayor);

    // December click: the row's own rental, never the first of its address.
    EXPECT_FALSE(marcar_anio_final(filas[1])); // starts and ends in one year
    EXPECT_TRUE(marcar_anio_final(filas[2]));
    EXPECT_EQ(filas[2].celda(1), "/////////");
    EXPECT_EQ(filas[2].celda(2), "/////////");
    EXPECT_EQ(filas[2].celda(3), "2023");
    EXPECT_TRUE(filas[2].superpuesta[3]);
    EXPECT_FALSE(filas[2].superpuesta[4]);
    EXPECT_EQ(filas[2].celda(4), BARRAS);
    EXPECT_TRUE(marcar_anio_final(filas[0]));
    EXPECT_EQ(filas[0].celda(1), "/////////");
    EXPECT_EQ(filas[0].celda(2), "2022----");
    EXPECT_EQ(filas[0].celda(11), "---------2021"); // the first year's marks stay
    EXPECT_EQ(filas[0].celda(12), BARRAS);
}

TEST_F(OcupacionAnual, LaPaginaImprimeLasMarcasEscapadaYCerrada)
{
    FilaAnual f;
    f.desde = dia(20, 3);
    f.hasta = dia(5, 8, 2022);
    f.direccion = "Paseo d'Or <3>";
    f.marcas[3] = MarcaMes::InicioTarde;      // "---------2021"
    f.marcas[4] = MarcaMes::MesEntero;        // BARRAS
    f.marcas[5] = MarcaMes::FinTemprano;      // "2022------"
    f.marcas[6] = MarcaMes::Inicio;           // "2021"
    f.marcas[7] = MarcaMes::MesAnioFinal;     // "/////////"
    f.marcas[8] = MarcaMes::FinFinalTemprano; // "2022----"
    const QString h = pagina_ocupacion_anual({f});
    EXPECT_TRUE(
        h.contains("<td bgcolor='#ffffff' align='center'><font face='Segoe UI' size='2'>Paseo d&#39;Or &lt;3&gt;"
                   "</font></td>")
        || h.contains("Paseo d&#x27;Or &lt;3&gt;") || h.contains("Paseo d&apos;Or &lt;3&gt;"));
    const QString marca = "<td bgcolor='#669ACF' align='center'><font face='Segoe UI' size='2'>%1</font></td>";
    EXPECT_TRUE(h.contains(marca.arg("--2021")));
    EXPECT_TRUE(h.contains(marca.arg("&nbsp;")));
    EXPECT_TRUE(h.contains(marca.arg("2022----")));
    EXPECT_TRUE(h.contains(marca.arg("")));
    EXPECT_TRUE(h.contains(marca.arg("2022--")));
    EXPECT_TRUE(h.contains("<td bgcolor='#ffffff' align='center'><font face='Segoe UI' size='2'>2021</font></td>"));
    EXPECT_TRUE(h.contains("Ver ocupación - Viviendas Alquiladas"));
    EXPECT_TRUE(h.trimmed().endsWith("</table></body></html>"));

    // No rental: the header and one row of thirteen empty white cells.
    const QString vacia = pagina_ocupacion_anual({});
    EXPECT_EQ(vacia.count("<td bgcolor='#ffffff' align='center'><font face='Segoe UI' size='2'></font></td>"), 13);
    EXPECT_EQ(vacia.count("<b>Diciembre</b>"), 1);
}

} // namespace
} // namespace velmora
