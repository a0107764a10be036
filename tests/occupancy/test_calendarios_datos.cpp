// The month calendars as data: how each month lies in the 37 cells, the sizes of the
// cells, the appointments of each day and the arrivals and departures of each day.
#include "agenda/citas_datos.h"
#include "occupancy/calendario_mes_datos.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using prueba::nueva_casa;
using prueba::nueva_reserva;
using prueba::nuevo_cliente;

QDate dia(int d, int m, int a = 2021) { return QDate(a, m, d); }

// The cells holding a day, as "first-last", and the hidden ones are the rest.
struct CasoMes {
    int anio, mes;
    int desplazamiento;  // weekday of day 1, Monday 0
    int primera, ultima; // cells of day 1 and of the last day
    bool sexta_fila;
};

class DisposicionDelMes : public ::testing::TestWithParam<CasoMes> {};

TEST_P(DisposicionDelMes, CadaDiaEnSuCeldaYLasDemasOcultas)
{
    const CasoMes c = GetParam();
    const DisposicionMes d = disponer_mes(c.anio, c.mes);
    EXPECT_EQ(d.desplazamiento, c.desplazamiento);
    EXPECT_EQ(d.sexta_fila(), c.sexta_fila);
    for (int k = 1; k <= CELDAS_CALENDARIO; ++k) {
        const int esperado = k >= c.primera && k <= c.ultima ? k - c.primera + 1 : 0;
        EXPECT_EQ(d.dia_de_celda[k], esperado) << "cell " << k;
    }
    EXPECT_EQ(d.celda_de_dia(1), c.primera);
    EXPECT_EQ(d.celda_de_dia(d.dias), c.ultima);
}

INSTANTIATE_TEST_SUITE_P(MesesDeCadaDiaDeLaSemana, DisposicionDelMes,
                         ::testing::Values(CasoMes{2021, 2, 0, 1, 28, false}, // Monday, 28 days: rows of five
                                           CasoMes{2021, 6, 1, 2, 31, false}, // Tuesday
                                           CasoMes{2021, 9, 2, 3, 32, false}, // Wednesday
                                           CasoMes{2021, 7, 3, 4, 34, false}, // Thursday
                                           CasoMes{2021, 1, 4, 5, 35, false}, // Friday
                                           CasoMes{2021, 5, 5, 6, 36, true},  // Saturday: 31st under Monday of row six
                                           CasoMes{2021, 8, 6, 7, 37, true},  // Sunday: 30 and 31 in the sixth row
                                           CasoMes{2019, 9, 6, 7, 36, true},  // Sunday, 30 days: cell 37 hidden
                                           CasoMes{2019, 6, 5, 6, 35, false}, // Saturday, 30 days: no sixth row
                                           CasoMes{2020, 2, 5, 6, 34, false}, // leap February: the 29th in cell 34
                                           CasoMes{2024, 2, 3, 4, 32, false})); // leap February from a Thursday

TEST(DisposicionDelMes, ElDiaDeLaSemanaNoDependeDelIdiomaDelSistema)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const DisposicionMes d = disponer_mes(2021, 8);
    QLocale::setDefault(antes);
    EXPECT_EQ(d.desplazamiento, 6); // 1 August 2021 is a Sunday, under Domingo
}

TEST(DisposicionDelMes, UnMesQueNoExisteNoMuestraNingunDia)
{
    for (const auto& [anio, mes] : {std::pair{2021, 13}, std::pair{2021, 0}, std::pair{0, 3}}) {
        const DisposicionMes d = disponer_mes(anio, mes);
        EXPECT_EQ(d.dias, 0);
        for (int k = 1; k <= CELDAS_CALENDARIO; ++k) EXPECT_EQ(d.dia_de_celda[k], 0);
    }
}

TEST(MedidasDelCalendario, LasFilasLlenanLaVentanaConCincoOSeisFilas)
{
    const MedidasCalendario cinco = medir_calendario(11880, 8190, false);
    EXPECT_DOUBLE_EQ(cinco.columna, (11880 - 250) / 7.0);
    EXPECT_DOUBLE_EQ(cinco.fila, (8190 - 250) / 6.0);
    const MedidasCalendario seis = medir_calendario(11880, 8190, true);
    EXPECT_DOUBLE_EQ(seis.fila, (8190 - 250) / 7.0 - 50);
    // Row one at 315, the others one row height apart from 375; columns from 50.
    EXPECT_DOUBLE_EQ(seis.celda(1).arriba, 315);
    EXPECT_DOUBLE_EQ(seis.celda(36).arriba, 5 * seis.fila + 375);
    EXPECT_DOUBLE_EQ(seis.celda(37).izquierda, 50 + seis.columna);
    EXPECT_DOUBLE_EQ(seis.celda(14).izquierda, 50 + 6 * seis.columna);
    EXPECT_DOUBLE_EQ(seis.cabecera(6).izquierda, 50 + 6 * seis.columna);
    EXPECT_DOUBLE_EQ(seis.lista(9).ancho, seis.columna - 200);
    EXPECT_DOUBLE_EQ(seis.lista(9).alto, seis.fila - 250);
    // A window too small for the cells gives empty sizes, never negative ones.
    const MedidasCalendario diminuto = medir_calendario(200, 200, true);
    EXPECT_EQ(diminuto.columna, 0);
    EXPECT_EQ(diminuto.fila, 0);
    EXPECT_EQ(diminuto.lista(3).ancho, 0);
    EXPECT_EQ(diminuto.panel.alto, 100);
}

class DiasDelCalendario : public prueba::EntornoPrueba {
protected:
    qint64 cita(const QDate& d, int recordar, const QString& hora, const QString& motivo,
                const QString& motivo_text = {})
    {
        Cita c;
        c.dia = d;
        c.recordar = recordar;
        c.hora = hora;
        c.motivo = motivo;
        c.motivo_text = motivo_text;
        c.cliente = QStringLiteral("Ana Ruiz");
        return anadir_cita(c, QDateTime(dia(1, 1), QTime(9, 0)));
    }
};

TEST_F(DiasDelCalendario, UnaCitaSeListaElDiaDeSuRecordatorioPorHora)
{
    const qint64 visita = cita(dia(10, 3), 2, "10:30", "Visita Vivienda");
    const qint64 tarde = cita(dia(15, 3), 0, "17:00", "Firma Contrato");
    const qint64 manana = cita(dia(15, 3), 0, "09:15", "Pago Fianza");
    const qint64 mediodia = cita(dia(15, 3), 0, "12:30", "Otros", "Llevar llaves");
    const qint64 a_febrero = cita(dia(2, 3), 3, "11:00", "Pagos Mensuales"); // reminder on 27 February

    const auto marzo = citas_por_dia(2021, 3);
    ASSERT_EQ(marzo[8].size(), 1);
    EXPECT_EQ(marzo[8][0].id, visita);
    EXPECT_EQ(linea_cita(marzo[8][0]), "10:30 - Visita Vivienda");
    EXPECT_TRUE(marzo[10].isEmpty());
    // Cell 8: Monday of the second row (1 March 2021 is a Monday).
    EXPECT_EQ(disponer_mes(2021, 3).celda_de_dia(8), 8);

    ASSERT_EQ(marzo[15].size(), 3);
    EXPECT_EQ(marzo[15][0].id, manana);
    EXPECT_EQ(marzo[15][1].id, mediodia);
    EXPECT_EQ(marzo[15][2].id, tarde);
    EXPECT_EQ(linea_cita(marzo[15][1]), "12:30 - Otros"); // the free reason is not shown

    EXPECT_TRUE(marzo[2].isEmpty());
    const auto febrero = citas_por_dia(2021, 2);
    ASSERT_EQ(febrero[27].size(), 1);
    EXPECT_EQ(febrero[27][0].id, a_febrero);
}

// Departures are current rentals ending on the day; arrivals are reservations beginning
// on it. A rental's start, a reservation's end and archived bookings are neither.
TEST_F(DiasDelCalendario, SalidasYEntradasDeCadaDia)
{
    const qint64 cliente = nuevo_cliente("Ana", "Ruiz");
    const qint64 mayor = nueva_casa("M1", "Calle Mayor 1");
    const qint64 sol = nueva_casa("S2", "Avenida del Sol 2");
    const qint64 comilla = nueva_casa("O3", "Paseo d'Or 3");

    const qint64 sale_mayor = nueva_reserva("alquilados", mayor, cliente, dia(1, 2), dia(10, 3));
    const qint64 sale_sol = nueva_reserva("alquilados", sol, cliente, dia(5, 1), dia(10, 3));
    const qint64 llega_mayor = nueva_reserva("reservas", mayor, cliente, dia(10, 3), dia(20, 3));
    nueva_reserva("alquilados", comilla, cliente, dia(10, 3), dia(2, 4)); // a rental's start: nothing
    nueva_reserva("reservas", sol, cliente, dia(20, 2), dia(10, 3));      // a reservation's end: nothing
    nueva_reserva("historico_alquilados", sol, cliente, dia(1, 3), dia(10, 3));
    nueva_reserva("historico_reservas", sol, cliente, dia(10, 3), dia(12, 3));
    const qint64 huerfana = nueva_reserva("reservas", 999, cliente, dia(31, 3), dia(4, 4));
    const qint64 llega_comilla = nueva_reserva("reservas", comilla, cliente, dia(1, 3), dia(9, 3));
    nueva_reserva("alquilados", sol, cliente, dia(1, 3), dia(1, 4)); // next month's departure

    const auto dias = entradas_salidas_por_dia(2021, 3);
    ASSERT_EQ(dias[10].size(), 3);
    EXPECT_EQ(dias[10][0].tipo, EntradaSalidaDia::Salida);
    EXPECT_EQ(dias[10][0].id, sale_mayor);
    EXPECT_EQ(dias[10][0].direccion, "Calle Mayor 1");
    EXPECT_EQ(dias[10][1].id, sale_sol);
    EXPECT_EQ(dias[10][1].id_casa, sol);
    EXPECT_EQ(dias[10][2].tipo, EntradaSalidaDia::Entrada);
    EXPECT_EQ(dias[10][2].id, llega_mayor);
    EXPECT_EQ(dias[10][2].direccion, "Calle Mayor 1"); // the same property leaves and arrives

    ASSERT_EQ(dias[1].size(), 1);
    EXPECT_EQ(dias[1][0].id, llega_comilla);
    EXPECT_EQ(dias[1][0].direccion, "Paseo d'Or 3");
    ASSERT_EQ(dias[31].size(), 1);
    EXPECT_EQ(dias[31][0].id, huerfana);
    EXPECT_EQ(dias[31][0].direccion, "No Encontrada");
    int total = 0;
    for (const auto& d : dias) total += d.size();
    EXPECT_EQ(total, 5);
}

} // namespace
} // namespace velmora
