// A month of client receipts: the panel's three lists, the bulk issue and the list's filters.
#include "client_receipts/listado_pagos_datos.h"
#include "client_receipts/recibos_datos.h"
#include "client_receipts/recibos_mes_datos.h"
#include "core/espera_otro_puesto.h"
#include "data/base_datos.h"
#include "data/hilo_trabajo.h"
#include "data/partes_por_costo.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/hijo_matado.h"
#include "support/otro_puesto.h"
#include "support/vigia.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <numeric>
#include <thread>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

QVector<qint64> ids_de(const QVector<ReciboDelMes>& v)
{
    QVector<qint64> r;
    for (const auto& x : v) r << x.id;
    return r;
}

QVector<qint64> alquileres_de(const QVector<AlquilerSinRecibo>& v)
{
    QVector<qint64> r;
    for (const auto& x : v) r << x.id_alquiler;
    return r;
}

void cobrar(qint64 recibo)
{
    ejecutar_sql(QStringLiteral("update recibos_clientes set cobrado = -1 where id = ?"), {recibo});
}

TEST(MesPagoNum, CapitalOrLowerCaseNamesOnly)
{
    EXPECT_EQ(mes_pago_num(QStringLiteral("Marzo")), QStringLiteral("03"));
    EXPECT_EQ(mes_pago_num(QStringLiteral("marzo")), QStringLiteral("03"));
    EXPECT_EQ(mes_pago_num(QStringLiteral("Diciembre")), QStringLiteral("12"));
    EXPECT_EQ(mes_pago_num(QStringLiteral("MARZO")), QString());
    EXPECT_EQ(mes_pago_num(QStringLiteral("Todos")), QString());
    EXPECT_FALSE(primer_dia_mes(QStringLiteral("Marzo"), QStringLiteral("20x1")).isValid());
    EXPECT_EQ(primer_dia_mes(QStringLiteral("marzo"), QStringLiteral("2021")), QDate(2021, 3, 1));
}

class RecibosMes : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        ana = nuevo_cliente("Ana", "Ruiz");
        luis = nuevo_cliente("Luis", "Gil");
        sol = nueva_casa("R1", "Calle Sol 1");
        mar = nueva_casa("R2", "Calle Mar 2");
        luna = nueva_casa("R3", "Calle Luna 3");
    }
    // `n` rentals of Ana's in Sol 1 through 2021, priced by `importe` (SQL over their
    // number v, 1 to n); their ids, as March 2021 lists them without a receipt.
    QVector<qint64> alquileres_2021(int n, const char* importe)
    {
        ejecutar_sql(QStringLiteral("insert into alquilados (id_casa, id_cliente, modo, fecha_desde, fecha_hasta, "
                                    "importe) select ?, ?, 'Temporada', '2021-01-01', '2021-12-31', %1 from (with "
                                    "recursive n(v) as (select 1 union all select v + 1 from n where v < ?) select v "
                                    "from n)")
                         .arg(QLatin1String(importe)),
                     {sol, ana, n});
        return alquileres_de(detalles_recibos("Marzo", "2021").no_emitidos);
    }
    qint64 ana = 0, luis = 0, sol = 0, mar = 0, luna = 0;
};

TEST_F(RecibosMes, TheThreeListsOfAMonth)
{
    // Rentals: which ones run on 1 March 2021 (both ends count).
    const qint64 marzo_entero = nueva_reserva("alquilados", sol, ana, QDate(2021, 3, 1), QDate(2021, 3, 31));
    const qint64 desde_febrero = nueva_reserva("alquilados", mar, luis, QDate(2021, 2, 15), QDate(2021, 3, 1));
    nueva_reserva("alquilados", luna, ana, QDate(2021, 3, 2), QDate(2021, 3, 31));          // starts too late
    nueva_reserva("alquilados", luna, luis, QDate(2021, 1, 1), QDate(2021, 2, 28));         // ended before
    nueva_reserva("historico_alquilados", luna, ana, QDate(2021, 1, 1), QDate(2021, 4, 1)); // archived: never
    // Receipts of the month: one collected, one pending; others of other months or years.
    const qint64 cobrado = nuevo_recibo_cliente(sol, ana, "Marzo", "2021");
    cobrar(cobrado);
    const qint64 pendiente = nuevo_recibo_cliente(luna, luis, "marzo", "2021"); // month compared without case
    nuevo_recibo_cliente(mar, luis, "Marzo", "2020");
    nuevo_recibo_cliente(mar, luis, "Abril", "2021");
    // A receipt of the same property for another client does not cover the rental.
    nuevo_recibo_cliente(mar, ana, "Marzo", "2021");

    const DetallesMes d = detalles_recibos(QStringLiteral("Marzo"), QStringLiteral("2021"));
    EXPECT_EQ(ids_de(d.cobrados), QVector<qint64>{cobrado});
    EXPECT_EQ(ids_de(d.pendientes).size(), 2);
    EXPECT_TRUE(ids_de(d.pendientes).contains(pendiente));
    ASSERT_EQ(alquileres_de(d.no_emitidos), QVector<qint64>{desde_febrero});
    const AlquilerSinRecibo& a = d.no_emitidos[0];
    EXPECT_EQ(a.id_casa, mar);
    EXPECT_EQ(a.id_cliente, luis);
    EXPECT_EQ(a.direccion, QStringLiteral("Calle Mar 2"));
    EXPECT_EQ(a.cliente, QStringLiteral("Luis Gil"));
    EXPECT_DOUBLE_EQ(a.importe, 700.0);
    (void)marzo_entero;
}

TEST_F(RecibosMes, AnInvoiceCoversTheRentalAndMissingRowsSayNoEncontrado)
{
    const qint64 alquiler = nueva_reserva("alquilados", sol, ana, QDate(2021, 1, 1), QDate(2021, 12, 31));
    const qint64 f = nuevo_recibo_cliente(sol, ana, "Marzo", "2021");
    ejecutar_sql(QStringLiteral("update recibos_clientes set n_factura = 7 where id = ?"), {f});
    EXPECT_TRUE(detalles_recibos(QStringLiteral("Marzo"), QStringLiteral("2021")).no_emitidos.isEmpty());

    const qint64 huerfano = nueva_reserva("alquilados", 9999, 8888, QDate(2021, 1, 1), QDate(2021, 12, 31));
    const DetallesMes d = detalles_recibos(QStringLiteral("Marzo"), QStringLiteral("2021"));
    ASSERT_EQ(alquileres_de(d.no_emitidos), QVector<qint64>{huerfano});
    EXPECT_EQ(d.no_emitidos[0].direccion, QStringLiteral("No Encontrado"));
    EXPECT_EQ(d.no_emitidos[0].cliente, QStringLiteral("No Encontrado"));
    EXPECT_EQ(d.no_emitidos[0].id_casa, 0);
    EXPECT_EQ(d.no_emitidos[0].id_cliente, 0);
    (void)alquiler;
}

TEST_F(RecibosMes, AMonthThatCannotBeReadListsNoRental)
{
    nueva_reserva("alquilados", sol, ana, QDate(2021, 1, 1), QDate(2021, 12, 31));
    for (const char* mes : {"Marz'o", "MARZO", ""}) {
        const DetallesMes d = detalles_recibos(QString::fromUtf8(mes), QStringLiteral("2021"));
        EXPECT_TRUE(d.no_emitidos.isEmpty()) << mes;
    }
    EXPECT_TRUE(detalles_recibos(QStringLiteral("Marzo"), QStringLiteral("21'")).no_emitidos.isEmpty());
}

TEST_F(RecibosMes, BulkIssueTwiceMakesNoDuplicatesAndCountsTheSkipped)
{
    conexion().actualizar(QStringLiteral("casas"), sol, {{"impuesto", 21.0}, {"retencion", 15.0}});
    nueva_reserva("alquilados", sol, ana, QDate(2021, 1, 1), QDate(2021, 12, 31));
    const qint64 con_decimales = nueva_reserva("alquilados", mar, luis, QDate(2021, 1, 1), QDate(2021, 12, 31));
    ejecutar_sql(QStringLiteral("update alquilados set importe = 612.345 where id = ?"), {con_decimales});
    nueva_reserva("alquilados", 9999, ana, QDate(2021, 1, 1), QDate(2021, 12, 31)); // property gone
    const QVector<qint64> listados = alquileres_de(detalles_recibos("Marzo", "2021").no_emitidos);
    ASSERT_EQ(listados.size(), 3);

    const ResultadoEmision r = emitir_todos_recibos(listados, "Marzo", "2021", QDate(2021, 3, 5),
                                                    "Plantilla Predeterminada");
    EXPECT_EQ(r.creados, 2);
    EXPECT_EQ(r.sin_casa_o_cliente, 1);
    EXPECT_EQ(r.ya_emitidos, 0);

    const Consulta q = abrir_consulta(QStringLiteral(
        "select id_casa, id_cliente, mes, año, fecha, cobrado, n_factura, importe, importe_total, total, iva, "
        "retencion, direccion_casa, nombre, plantilla from recibos_clientes order by id_casa"));
    ASSERT_EQ(q.total(), 2);
    EXPECT_EQ(q.valor(0, "id_casa").toLongLong(), sol);
    EXPECT_EQ(q.valor(0, "mes").toString(), QStringLiteral("Marzo"));
    EXPECT_EQ(q.valor(0, "año").toString(), QStringLiteral("2021"));
    EXPECT_TRUE(q.valor(0, "fecha").toString().startsWith(QLatin1String("2021-03-05")));
    EXPECT_EQ(q.valor(0, "cobrado").toInt(), 0);
    EXPECT_EQ(q.valor(0, "n_factura").toInt(), 0);           // a receipt, never an invoice
    EXPECT_DOUBLE_EQ(q.valor(0, "total").toDouble(), 700.0); // the rent alone: no tax, no retention
    EXPECT_TRUE(q.valor(0, "iva").isNull());
    EXPECT_TRUE(q.valor(0, "retencion").isNull());
    EXPECT_EQ(q.valor(0, "direccion_casa").toString(), QStringLiteral("Calle Sol 1"));
    EXPECT_EQ(q.valor(0, "nombre").toString(), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(q.valor(0, "plantilla").toString(), QStringLiteral("Plantilla Predeterminada"));
    EXPECT_DOUBLE_EQ(q.valor(1, "importe").toDouble(), 612.35);
    EXPECT_DOUBLE_EQ(q.valor(1, "importe_total").toDouble(), 612.35);
    EXPECT_DOUBLE_EQ(q.valor(1, "total").toDouble(), 612.35);

    // Pressing again with the same (stale) list writes nothing more.
    const ResultadoEmision otra = emitir_todos_recibos(listados, "Marzo", "2021", QDate(2021, 3, 5), "X");
    EXPECT_EQ(otra.creados, 0);
    EXPECT_EQ(otra.ya_emitidos, 2);
    EXPECT_EQ(otra.sin_casa_o_cliente, 1);
    EXPECT_EQ(filas("recibos_clientes"), 2);
    // The issued rentals are now pending receipts of the month.
    const DetallesMes d = detalles_recibos("Marzo", "2021");
    EXPECT_EQ(d.pendientes.size(), 2);
    EXPECT_EQ(d.no_emitidos.size(), 1);
}

TEST_F(RecibosMes, BulkIssueTakesOnlyTheListedRentals)
{
    const qint64 a = nueva_reserva("alquilados", sol, ana, QDate(2021, 1, 1), QDate(2021, 12, 31));
    nueva_reserva("alquilados", mar, luis, QDate(2021, 1, 1), QDate(2021, 12, 31)); // not listed (came later)
    const ResultadoEmision r = emitir_todos_recibos({a}, "Abril", "2021", QDate(2021, 4, 2), "P");
    EXPECT_EQ(r.creados, 1);
    EXPECT_EQ(filas("recibos_clientes"), 1);
    EXPECT_EQ(emitir_todos_recibos({}, "Abril", "2021", QDate(2021, 4, 2), "P").creados, 0);
}

// The not-issued list and the bulk issue as the panel's rules read them, rental by
// rental: the reference the set-based queries must give row for row.
bool tiene_recibo(qint64 casa, qint64 cliente, const QString& mes, const QString& anio)
{
    return !abrir_consulta(QStringLiteral("select 1 from recibos_clientes where id_casa = ? and id_cliente = ? "
                                          "and mes = ? and año = ?"),
                           {casa, cliente, mes, anio})
                .vacia();
}

QVector<AlquilerSinRecibo> no_emitidos_uno_a_uno(const QDate& dia, const QString& mes, const QString& anio)
{
    QVector<AlquilerSinRecibo> v;
    const Consulta a = abrir_consulta(QStringLiteral("select id, id_casa, id_cliente, importe from alquilados "
                                                     "where fecha_desde <= ? and fecha_hasta >= ? order by id"),
                                      {dia, dia});
    for (int i = 0; i < a.total(); ++i) {
        const qint64 casa = a.valor(i, 1).toLongLong(), cliente = a.valor(i, 2).toLongLong();
        if (tiene_recibo(casa, cliente, mes, anio)) continue;
        const Consulta c = abrir_consulta(QStringLiteral("select id, direccion_casa from casas where id = ?"), {casa});
        const Consulta k = abrir_consulta(
            QStringLiteral("select id, nombre || ' ' || apellidos from clientes where id = ?"), {cliente});
        v.push_back({a.valor(i, 0).toLongLong(), c.vacia() ? 0 : casa, k.vacia() ? 0 : cliente,
                     c.vacia() ? QStringLiteral("No Encontrado") : c.valor(0, 1).toString(),
                     k.vacia() ? QStringLiteral("No Encontrado") : k.valor(0, 1).toString(), a.valor(i, 3).toDouble()});
    }
    return v;
}

// A not-issued row as one text, so that lists compare and print whole.
QStringList textos(const QVector<AlquilerSinRecibo>& v)
{
    QStringList r;
    for (const AlquilerSinRecibo& a : v)
        r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                 .arg(a.id_alquiler)
                 .arg(a.id_casa)
                 .arg(a.id_cliente)
                 .arg(a.direccion, a.cliente)
                 .arg(a.importe, 0, 'f', 3);
    return r;
}

// A receipt as the bulk issue writes it.
QStringList recibos_escritos(qint64 desde_id)
{
    QStringList v;
    Cursor c = abrir_cursor(QStringLiteral("select id_casa, id_cliente, mes, año, fecha, direccion_casa, nombre, "
                                           "importe, importe_total, total, plantilla, cobrado "
                                           "from recibos_clientes where id > ? order by id"),
                            {desde_id});
    while (c.siguiente()) {
        QStringList f;
        for (int i = 0; i < c.columnas(); ++i) f << c.valor(i).toString();
        v << f.join(u'|');
    }
    return v;
}

// Several thousand rentals (more than one part of the bulk issue), ids past 2^32,
// receipts of the month already there (collected, pending, an invoice, the month in
// lower case), others that do not count (another client, year or month), rentals
// whose property or client is gone, two rentals of one property and client, and
// receipts issued by another workstation between the list and the issue.
TEST_F(RecibosMes, TheSetBasedListAndIssueGiveTheRentalByRentalRows)
{
    const QDate dia(2021, 3, 1);
    {
        Transaccion t(conexion());
        for (int i = 0; i < 60; ++i) nuevo_cliente(QStringLiteral("C%1").arg(i), QStringLiteral("Ap%1").arg(i));
        for (int i = 0; i < 40; ++i) nueva_casa(QStringLiteral("X%1").arg(i), QStringLiteral("Calle %1").arg(i));
        ejecutar_sql(QStringLiteral(
            "insert into alquilados (id_casa, id_cliente, modo, fecha_desde, fecha_hasta, "
            "importe) select 1 + v % 45, 1 + v % 65, 'Temporada', "
            "case when v % 17 = 0 then '2021-03-02' else '2021-02-01' end, "
            "case when v % 19 = 0 then '2021-02-28' else '2021-03-31' end, "
            "500 + (v % 1000) * 0.25 from (with recursive n(v) as (select 1 union all select v + 1 from n "
            "where v < 4500) select v from n)"));
        ejecutar_sql(QStringLiteral("update sqlite_sequence set seq = 5000000000 where name = 'alquilados'"));
        nueva_reserva("alquilados", sol, ana, QDate(2021, 1, 1), QDate(2021, 12, 31));
        nueva_reserva("alquilados", sol, ana, QDate(2021, 3, 1), QDate(2021, 3, 1)); // the same pair again
        nueva_reserva("alquilados", 77777, luis, QDate(2021, 1, 1), QDate(2021, 12, 31));
        nueva_reserva("alquilados", mar, 88888, QDate(2021, 1, 1), QDate(2021, 12, 31));
        t.confirmar();
    }
    cobrar(nuevo_recibo_cliente(6, 6, "Marzo", "2021"));
    nuevo_recibo_cliente(7, 7, "marzo", "2021");
    ejecutar_sql(QStringLiteral("update recibos_clientes set n_factura = 3 where id = ?"),
                 {nuevo_recibo_cliente(8, 8, "Marzo", "2021")});
    nuevo_recibo_cliente(9, 10, "Marzo", "2021");
    nuevo_recibo_cliente(10, 10, "Marzo", "2020");
    nuevo_recibo_cliente(11, 11, "Abril", "2021");

    const DetallesMes d = detalles_recibos(QStringLiteral("Marzo"), QStringLiteral("2021"));
    const QVector<AlquilerSinRecibo> esperados = no_emitidos_uno_a_uno(dia, "Marzo", "2021");
    ASSERT_GT(esperados.size(), 2000);
    EXPECT_GT(esperados.back().id_alquiler, Q_INT64_C(5000000000));
    EXPECT_EQ(textos(d.no_emitidos), textos(esperados));

    // Another workstation issues some of the listed rentals; one listed rental ends in
    // the history; the list handed over names one twice and one that never ran.
    QVector<qint64> listados = alquileres_de(d.no_emitidos);
    cobrar(nuevo_recibo_cliente(12, 12, "Marzo", "2021"));
    nuevo_recibo_cliente(13, 13, "MARZO", "2021");
    ejecutar_sql(QStringLiteral("delete from alquilados where id = ?"), {listados[5]});
    listados << listados[0] << Q_INT64_C(9000000000);
    const QVector<AlquilerSinRecibo> quedan = no_emitidos_uno_a_uno(dia, "Marzo", "2021");
    QStringList previstos;
    int sin_casa_o_cliente = 0;
    for (const AlquilerSinRecibo& a : quedan) {
        if (!a.id_casa || !a.id_cliente) {
            ++sin_casa_o_cliente;
            continue;
        }
        const QString imp = QString::number(a.importe); // whole cents already
        previstos << QStringList{QString::number(a.id_casa),
                                 QString::number(a.id_cliente),
                                 "Marzo",
                                 "2021",
                                 "2021-03-05 00:00:00",
                                 a.direccion,
                                 a.cliente,
                                 imp,
                                 imp,
                                 imp,
                                 "P",
                                 "0"}
                         .join(u'|');
    }
    const qint64 ultimo =
        abrir_consulta(QStringLiteral("select max(id) from recibos_clientes")).valor(0, 0).toLongLong();
    std::vector<std::pair<int, int>> partes;
    const ResultadoEmision r = emitir_todos_recibos(listados, "Marzo", "2021", QDate(2021, 3, 5), "P",
                                                    [&](int hechos, int total) { partes.emplace_back(hechos, total); });
    EXPECT_EQ(recibos_escritos(ultimo), previstos);
    EXPECT_EQ(r.creados, previstos.size());
    EXPECT_EQ(r.sin_casa_o_cliente, sin_casa_o_cliente);
    EXPECT_EQ(r.ya_emitidos, d.no_emitidos.size() + 1 - quedan.size());
    ASSERT_GE(partes.size(), 2u); // the caller hears of each part
    EXPECT_EQ(partes.back(), std::make_pair(int(quedan.size()), int(quedan.size())));
}

// The issue is written by parts, all in one transaction: a failure after the first part
// (here thrown by the caller's progress) leaves no receipt behind, as an ended process would.
TEST_F(RecibosMes, BulkIssueStoppedAfterItsFirstPartLeavesNothing)
{
    const QVector<qint64> listados = alquileres_2021(3000, "700");
    ASSERT_EQ(listados.size(), 3000);
    int partes = 0;
    EXPECT_THROW(emitir_todos_recibos(listados, "Marzo", "2021", QDate(2021, 3, 5), "P",
                                      [&](int hechos, int) {
                                          ++partes;
                                          if (hechos > 0) throw ErrorBD(QStringLiteral("detenido"));
                                      }),
                 ErrorBD);
    EXPECT_EQ(partes, 1);
    EXPECT_EQ(filas("recibos_clientes"), 0);
    EXPECT_EQ(emitir_todos_recibos(listados, "Marzo", "2021", QDate(2021, 3, 5), "P").creados, 3000);
}

// A long issue is checked by parts, the caller hearing between them and once more
// before the commit, every rental once, in id order, however the list came.
TEST_F(RecibosMes, BulkIssueChecksByPartsAndLetsTheCallerRunBeforeTheCommit)
{
    QVector<qint64> listados = alquileres_2021(12000, "v");
    ASSERT_EQ(listados.size(), 12000);
    std::reverse(listados.begin(), listados.end());
    listados += listados.mid(0, 100) + listados.mid(11900); // listed twice, far apart
    std::vector<std::pair<bool, qint64>> pasos;             // in a transaction, receipts written
    const ResultadoEmision r = emitir_todos_recibos(listados, "Marzo", "2021", QDate(2021, 3, 5), "P", {}, [&] {
        pasos.emplace_back(conexion().en_transaccion(), filas("recibos_clientes"));
    });
    EXPECT_EQ(r.creados, 12000);
    EXPECT_EQ(r.ya_emitidos, 0);
    ASSERT_GE(pasos.size(), 3u);
    for (const auto& [en_transaccion, escritos] : pasos) EXPECT_TRUE(en_transaccion);
    EXPECT_EQ(pasos.front().second, 0);
    EXPECT_EQ(pasos.back().second, 12000); // the last one just before the commit
    // The rentals' prices are 1..12000 in id order: so are the receipts.
    EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from recibos_clientes r where total <> "
                                            "(select count(*) from recibos_clientes s where s.id <= r.id)"))
                  .valor(0, 0)
                  .toInt(),
              0);
}

// The statements a connection runs, as run (their values written in).
class Sentencias {
public:
    Sentencias() { sqlite3_trace_v2(conexion().manejador(), SQLITE_TRACE_STMT, guardar, &lista); }
    ~Sentencias() { sqlite3_trace_v2(conexion().manejador(), 0, nullptr, nullptr); }
    Sentencias(const Sentencias&) = delete;
    Sentencias& operator=(const Sentencias&) = delete;
    QStringList lista;

private:
    static int guardar(unsigned, void* contexto, void* sentencia, void*)
    {
        if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(sentencia))) {
            static_cast<QStringList*>(contexto)->push_back(QString::fromUtf8(sql));
            sqlite3_free(sql);
        }
        return 0;
    }
};

// The steps of a statement's query plan, in one text.
QString plan(const QString& sql)
{
    const Consulta c = abrir_consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QStringList pasos;
    for (int i = 0; i < c.total(); ++i) pasos << c.valor(i, QStringLiteral("detail")).toString();
    return pasos.join(QStringLiteral(" / "));
}

// What each part costs in the tests of the parts' sizes, whatever its size.
struct CostoDeParte {
    const char* caso;
    qint64 costo_ms;
};
constexpr CostoDeParte COSTOS[] = {{"cheap parts", 1}, {"parts ten times too slow", 600}};

// The clock the parts are measured by while it lives: each part costs `costo_ms`.
class RelojDePartes {
public:
    explicit RelojDePartes(qint64 costo_ms)
    {
        poner_reloj_partes([this, costo_ms] { return ahora_ += costo_ms; });
    }
    ~RelojDePartes() { poner_reloj_partes({}); }
    RelojDePartes(const RelojDePartes&) = delete;
    RelojDePartes& operator=(const RelojDePartes&) = delete;

private:
    qint64 ahora_ = 0;
};

// The sizes of a job's parts (the last one aside, the rest of the job) when each part
// costs `costo_ms` whatever its size, a part being meant to take 60 ms: each at most
// twice the last; when parts cost ten times that, a quarter of the first or less after
// it; when they cost next to nothing, some part at least twice the first.
void comprobar_tamanos(const std::vector<qint64>& v, qint64 costo_ms)
{
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        EXPECT_LE(v[i], 2 * v[i - 1]) << "part " << i;
        if (costo_ms > 60) {
            EXPECT_LE(v[i], v[0] / 4) << "part " << i;
        }
    }
    if (costo_ms < 60) {
        EXPECT_GE(*std::max_element(v.begin(), v.end()), 2 * v[0]) << "no part grew";
    }
}

// A job whose every part costs `costo_ms`, whatever its size, each part meant to take
// 60 ms: the sizes of its first 40 parts, from 500 items, between 100 and 5000. A
// bounded run: a size that never moves the job on fails here instead of hanging.
std::vector<qint64> tamanos_por_costo(qint64 costo_ms)
{
    const RelojDePartes reloj(costo_ms);
    PartesPorCosto partes(60, 500, 100, 5000);
    std::vector<qint64> tamanos;
    for (int i = 0; i < 40; ++i) tamanos.push_back(partes.hacer([](qint64 n) { return n; }));
    return tamanos;
}

// Pieces of work that cost next to nothing grow to the greatest size and stay there; parts that
// cost ten times the target fall to the least and stay there.
TEST(PartesPorCosto, CadaParteQuedaEntreLaMenorYLaMayor)
{
    const std::vector<qint64> baratas = tamanos_por_costo(1), caras = tamanos_por_costo(600);
    EXPECT_EQ(*std::max_element(baratas.begin(), baratas.end()), 5000);
    EXPECT_EQ(baratas.back(), 5000);
    EXPECT_EQ(*std::min_element(caras.begin(), caras.end()), 100);
    EXPECT_EQ(caras.back(), 100);
}

// Each part of Emitir Todos takes as many rows as the last one's cost allows, given
// here by a clock on which every part takes the same time: parts that cost ten times
// what a part may take fall to the least size at once, cheap ones grow (each at most
// twice the last). That holds for the check of the rentals, for the read of the
// month's receipts before it and for the receipts written after it. The read goes on
// from the last receipt read by the index of the month; each part of the check looks
// the rentals up in those receipts by their index.
TEST_F(RecibosMes, BulkIssueSizesItsPartsByWhatTheyCost)
{
    // A part size that never moves the job on would hold the suite.
    const Vigia vigia("Emitir Todos by parts sized by their cost", 300);
    const QVector<qint64> listados = alquileres_2021(12000, "700");
    ASSERT_EQ(listados.size(), 12000);
    // Receipts of the month of other pairs, and of other months.
    ejecutar_sql(QStringLiteral(
        "insert into recibos_clientes (id_casa, id_cliente, mes, año, cobrado) select 1000 + v, 2000 + v, "
        "case when v % 7 = 0 then 'Abril' else 'Marzo' end, '2021', 0 from (with recursive n(v) as (select 1 union "
        "all select v + 1 from n where v < 14000) select v from n)"));
    const int del_mes = int(contar_filas(QStringLiteral("select id from recibos_clientes where mes = 'Marzo'")));
    static const QRegularExpression lista_alquileres(QStringLiteral("'\\[([0-9,]*)\\]'")),
        limite(QStringLiteral("limit ([0-9]+)$")),
        ordenes(QStringLiteral("^insert into recibos_clientes .* s.orden > ([0-9]+) and s.orden <= ([0-9]+) "));
    for (const CostoDeParte& c : COSTOS) {
        SCOPED_TRACE(c.caso);
        RelojDePartes reloj(c.costo_ms);
        ejecutar_sql(QStringLiteral("delete from recibos_clientes where mes = 'Marzo' and id_casa = ?"), {sol});
        QStringList sentencias;
        ResultadoEmision r;
        {
            Sentencias s;
            r = emitir_todos_recibos(listados, "Marzo", "2021", QDate(2021, 3, 5), "P");
            sentencias = s.lista;
        }
        EXPECT_EQ(r.creados, 12000);
        std::vector<qint64> chequeo, lectura, escritura; // rows each part asked for
        QString plan_chequeo, plan_lectura;
        for (const QString& sql : sentencias) {
            if (sql.startsWith(QLatin1String("insert into temp.recibos_por_emitir"))) {
                chequeo.push_back(lista_alquileres.match(sql).captured(1).split(u',').size());
                plan_chequeo = plan(sql);
            } else if (sql.startsWith(QLatin1String("insert into temp.recibos_emitidos_mes"))) {
                lectura.push_back(limite.match(sql).captured(1).toLongLong());
                plan_lectura = plan(sql);
            } else if (const QRegularExpressionMatch m = ordenes.match(sql); m.hasMatch()) {
                escritura.push_back(m.captured(2).toLongLong() - m.captured(1).toLongLong());
            }
        }
        ASSERT_GE(chequeo.size(), 3u);
        ASSERT_GE(lectura.size(), 2u);
        EXPECT_EQ(std::accumulate(chequeo.begin(), chequeo.end(), qint64(0)), 12000); // every rental once
        EXPECT_GE(std::accumulate(lectura.begin(), lectura.end(), qint64(0)), del_mes);
        ASSERT_GE(escritura.size(), 3u);
        comprobar_tamanos(chequeo, c.costo_ms);
        comprobar_tamanos(lectura, c.costo_ms);
        comprobar_tamanos(escritura, c.costo_ms);
        EXPECT_TRUE(plan_chequeo.contains(QLatin1String("USING INDEX recibos_emitidos_mes_par"))
                    || plan_chequeo.contains(QLatin1String("USING COVERING INDEX recibos_emitidos_mes_par")))
            << plan_chequeo.toStdString();
        EXPECT_TRUE(plan_lectura.contains(QLatin1String("idx_recibos_clientes_periodo"))
                    && plan_lectura.contains(QLatin1String("rowid>?")))
            << plan_lectura.toStdString();
    }
}

// The panel's list of rentals without a receipt is found by parts too, the caller
// hearing after each: the month's receipts, then the rentals by ranges of their ids,
// each range as wide as the last one's cost allows (read by their ids), and the list
// stays whole and in order.
TEST_F(RecibosMes, TheNotIssuedListIsFoundByPartsSizedByTheirCost)
{
    ASSERT_EQ(alquileres_2021(6000, "v").size(), 6000);
    ejecutar_sql(QStringLiteral("update sqlite_sequence set seq = 5000000000 where name = 'alquilados'"));
    nueva_reserva("alquilados", mar, luis, QDate(2021, 1, 1), QDate(2021, 12, 31)); // far past the others
    // Half of them issued, by pairs of their own.
    ejecutar_sql(QStringLiteral("update alquilados set id_casa = 100 + id where id % 2 = 0"));
    ejecutar_sql(QStringLiteral("insert into recibos_clientes (id_casa, id_cliente, mes, año, cobrado) "
                                "select id_casa, id_cliente, 'Marzo', '2021', 0 from alquilados where id % 2 = 0"));
    const QVector<AlquilerSinRecibo> esperados = no_emitidos_uno_a_uno(QDate(2021, 3, 1), "Marzo", "2021");
    ASSERT_EQ(esperados.size(), 3001);
    static const QRegularExpression rango(QStringLiteral("a.id > ([0-9]+) and a.id <= ([0-9]+) order by a.id$"));
    for (const CostoDeParte& c : COSTOS) {
        SCOPED_TRACE(c.caso);
        RelojDePartes reloj(c.costo_ms);
        QStringList sentencias;
        int turnos = 0;
        QVector<AlquilerSinRecibo> leidos;
        {
            Sentencias s;
            const ConsultaLista q = listar_no_emitidos("Marzo", "2021", [&] { ++turnos; });
            sentencias = s.lista;
            Cursor k = abrir_cursor(q.sql, q.params);
            while (k.siguiente())
                leidos.push_back({k.entero(NoEmitidaAlquiler), k.entero(NoEmitidaIdCasa), k.entero(NoEmitidaIdCliente),
                                  k.texto(NoEmitidaDireccion), k.texto(NoEmitidaCliente), k.numero(NoEmitidaImporte)});
        }
        EXPECT_EQ(textos(leidos), textos(esperados));
        std::vector<qint64> anchos;
        QString plan_rango;
        for (const QString& sql : sentencias) {
            const QRegularExpressionMatch m = rango.match(sql);
            if (!sql.startsWith(QLatin1String("insert into temp.recibos_no_emitidos")) || !m.hasMatch()) continue;
            anchos.push_back(m.captured(2).toLongLong() - m.captured(1).toLongLong());
            plan_rango = plan(sql);
        }
        ASSERT_GE(anchos.size(), 3u);
        EXPECT_GE(turnos, int(anchos.size()));
        comprobar_tamanos(anchos, c.costo_ms);
        EXPECT_TRUE(plan_rango.contains(QLatin1String("INTEGER PRIMARY KEY (rowid>? AND rowid<?)")))
            << plan_rango.toStdString();
        EXPECT_TRUE(plan_rango.contains(QLatin1String("recibos_emitidos_mes_par"))) << plan_rango.toStdString();
    }
}

// Another workstation writing and reading while Emitir Todos writes, whichever commits
// first: the later one waits for the earlier's commit, the reader sees every receipt or
// none of them, nothing is lost and the database stays whole.
TEST_F(RecibosMes, EmitirTodosConOtroPuestoQueLeeYEscribeALaVez)
{
    const QVector<qint64> listados = alquileres_2021(12000, "700");
    ASSERT_EQ(listados.size(), 12000);
    OtroPuesto lector(conexion().ruta()), escritor(conexion().ruta());
    ASSERT_EQ(lector.pedir(QStringLiteral("espera 60000")), "ok");
    ASSERT_EQ(escritor.pedir(QStringLiteral("espera 60000")), "ok");

    // The other workstation is writing when the issue starts, and commits first.
    ASSERT_EQ(escritor.pedir(QStringLiteral("BEGIN IMMEDIATE")), "ok");
    ASSERT_EQ(escritor.pedir(QStringLiteral("insert into clientes (nombre) values ('otro puesto 1')")), "ok");
    escritor.enviar(QStringLiteral("dormir 300"));
    escritor.enviar(QStringLiteral("COMMIT"));
    EXPECT_EQ(emitir_todos_recibos(listados.mid(0, 6000), "Marzo", "2021", QDate(2021, 3, 5), "P").creados, 6000);
    EXPECT_EQ(escritor.respuesta(), "ok");
    EXPECT_EQ(escritor.respuesta(), "ok");

    // The issue (of another month: the rentals share their property and client) is
    // writing, its first part already in the file, when the other workstation reads
    // and writes: both wait for the issue's commit.
    bool enviado = false, esperan = false;
    const ResultadoEmision r = emitir_todos_recibos(
        listados.mid(6000), "Abril", "2021", QDate(2021, 4, 5), "P",
        [&](int hechos, int) {
            if (enviado || hechos < 5000) return;
            lector.enviar(QStringLiteral("select count(*) from recibos_clientes"));
            escritor.enviar(QStringLiteral("insert into clientes (nombre) values ('otro puesto 2')"));
            enviado = true;
        },
        [&] { esperan = enviado && !lector.respondio() && !escritor.respondio(); });
    EXPECT_EQ(r.creados, 6000);
    EXPECT_TRUE(esperan) << "the other workstation got in before the commit";
    EXPECT_EQ(lector.respuesta(), "ok 12000");
    EXPECT_EQ(escritor.respuesta(), "ok");
    EXPECT_EQ(lector.pedir(QStringLiteral("select count(*) from clientes where nombre like 'otro puesto %'")), "ok 2");
    EXPECT_EQ(lector.pedir(QStringLiteral("pragma integrity_check")), "ok ok");
    EXPECT_EQ(filas("recibos_clientes"), 12000);
}

// Emitir Todos while another workstation reads: a read let go after a few turns of the
// window system, or one held across the whole issue (let go only after many turns), with
// the issue's pages within the cache or far past it. The issue waits for the read with
// the window system running, never inside a statement for its whole busy wait (a wait
// that sleeps there stands still that long, far beyond what a loaded machine makes of a
// part), a cache that grows past its size waits for the read in the middle of the issue
// instead of growing on, and every receipt is there after the commit.
TEST_F(RecibosMes, EmitirTodosMientrasOtroPuestoLeeDejaCorrerLasVentanas)
{
    const QVector<qint64> listados = alquileres_2021(3000, "700");
    ASSERT_EQ(listados.size(), 3000);
    OtroPuesto lector(conexion().ruta());
    constexpr int ESPERA = 20000;
    const int espera = ConexionBD::espera_bloqueo();
    ConexionBD::espera_bloqueo(ESPERA);
    conexion().abrir(conexion().ruta());
    ConexionBD::espera_bloqueo(espera);
    const struct {
        const char* cache;
        int paginas; // PRAGMA cache_size: negative in KiB
        const char* lectura;
        int soltar_tras; // turns of the window system
    } casos[] = {
        {"within the cache", -2000, "let go soon", 3},
        {"within the cache", -2000, "held across the issue", 60},
        {"past the cache", 20, "let go soon", 3},
        {"past the cache", 20, "held across the issue", 60},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cache) + ", a read " + c.lectura);
        ejecutar_sql(QStringLiteral("delete from recibos_clientes"));
        ejecutar_sql(QStringLiteral("PRAGMA cache_size = %1").arg(c.paginas));
        ASSERT_EQ(lector.pedir(QStringLiteral("BEGIN")), "ok");
        ASSERT_EQ(lector.pedir(QStringLiteral("select count(*) from recibos_clientes")), "ok 0");
        QElapsedTimer ultimo;
        qint64 hueco = 0;
        int vueltas = 0, a_medias = 0; // turns, those before every receipt was written
        bool soltada = false, escritas = false;
        QTimer reloj;
        reloj.setInterval(10);
        vigilar_durante_esperas(&reloj);
        QObject::connect(&reloj, &QTimer::timeout, [&] { hueco = std::max(hueco, ultimo.restart()); });
        ultimo.start();
        reloj.start();
        const ResultadoEmision r = emitir_todos_recibos(
            listados, "Marzo", "2021", QDate(2021, 3, 5), "P",
            [&](int hechos, int total) { escritas = hechos == total; },
            [&] {
                QCoreApplication::processEvents();
                if (!soltada && !escritas) ++a_medias;
                if (!soltada && ++vueltas == c.soltar_tras) {
                    lector.enviar(QStringLiteral("COMMIT"));
                    soltada = true;
                }
            });
        reloj.stop();
        ASSERT_TRUE(soltada) << "the issue did not let the window system run while it waited";
        EXPECT_EQ(lector.respuesta(), "ok");
        EXPECT_EQ(r.creados, 3000);
        EXPECT_LT(hueco, ESPERA / 4) << "the windows stood still for the busy wait";
        if (c.paginas > 0 && c.soltar_tras > 3) {
            // A few turns are the check's parts; the others waited for the read.
            EXPECT_GT(a_medias, c.soltar_tras / 2) << "the cache grew on past its size";
        }
        EXPECT_EQ(filas("recibos_clientes"), 3000);
        EXPECT_EQ(lector.pedir(QStringLiteral("select count(*) from recibos_clientes")), "ok 3000");
    }
    ejecutar_sql(QStringLiteral("PRAGMA cache_size = -2000"));
    EXPECT_EQ(lector.pedir(QStringLiteral("pragma integrity_check")), "ok ok");
}

// The issue on a worker's connection of its own (as trabajo_aparte runs it), in a
// program killed (kill -9) once half its receipts are written and pages of them are in
// the file (or before its commit): nothing of it is left, the database is whole, and the next issue writes every
// rental once.
TEST_F(RecibosMes, EmitirTodosEnUnHiloMuertoAMitadNoDejaNada)
{
    const QVector<qint64> listados = alquileres_2021(20000, "700");
    ASSERT_EQ(listados.size(), 20000);
    const QString ruta = conexion().ruta();
    const qint64 tam = QFileInfo(ruta).size();
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        std::thread hilo([&] {
            try {
                const ConexionDelHilo propia(ruta);
                emitir_todos_recibos(listados, "Marzo", "2021", QDate(2021, 3, 5), "P", [&](int hechos, int total) {
                    // Past half, once pages are in the file; at the last part (before the commit) at the latest.
                    if ((hechos * 2 >= total && QFileInfo(ruta).size() > tam) || hechos == total)
                        ::kill(::getpid(), SIGKILL);
                });
            } catch (...) {}
        });
        hilo.join();
        ::_exit(3); // never killed
    }
    const FinHijo fin = esperar_hijo_matado(hijo, 600);
    ASSERT_NE(fin, FinHijo::Colgado) << "the issuer hung";
    ASSERT_EQ(fin, FinHijo::Matado) << "the issuer ended before it was killed";
    EXPECT_EQ(filas("recibos_clientes"), 0);
    EXPECT_EQ(abrir_consulta(QStringLiteral("pragma integrity_check")).valor(0, 0).toString(), "ok");
    EXPECT_EQ(emitir_todos_recibos(listados, "Marzo", "2021", QDate(2021, 3, 5), "P").creados, 20000);
}

// --- the receipts list ------------------------------------------------------------------

QVector<qint64> ids_listados(const FiltroPagos& f)
{
    const ConsultaLista c = consulta_listado_pagos(f);
    Cursor k = abrir_cursor(c.sql, c.params);
    QVector<qint64> v;
    while (k.siguiente()) v << k.entero(0);
    std::sort(v.begin(), v.end()); // the list keeps the database's order
    return v;
}

TEST_F(RecibosMes, ListFiltersAndTexts)
{
    conexion().actualizar(QStringLiteral("clientes"), ana, {{"telefono", "600111222"}});
    const qint64 r1 = nuevo_recibo_cliente(sol, ana, "Marzo", "2021");
    cobrar(r1);
    const qint64 r2 = nuevo_recibo_cliente(mar, luis, "Marzo", "2021");
    ejecutar_sql(QStringLiteral("update recibos_clientes set serie = 'A', n_factura = 7, total = 1234.5 where id = ?"),
                 {r2});
    const qint64 r3 = nuevo_recibo_cliente(sol, 777, "Abril", "2021"); // client gone
    ejecutar_sql(QStringLiteral("update recibos_clientes set nombre = 'Eva O''Neil' where id = ?"), {r3});
    const qint64 r4 = nuevo_recibo_cliente(sol, ana, "Marzo", "2020");

    using E = FiltroPagos::Estado;
    using K = FiltroPagos::Clase;
    struct Caso {
        FiltroPagos f;
        QVector<qint64> esperados;
    } casos[] = {
        {{.estado = E::Cobrados, .mes = "Marzo", .anio = "2021"}, {r1}},
        {{.estado = E::Pendientes, .mes = "Todos", .anio = "2021"}, {r2, r3}},
        {{.estado = E::Pendientes}, {r2, r3, r4}},
        {{.clase = K::Facturas}, {r2}},
        {{.clase = K::Recibos, .mes = "MARZO"}, {r1, r4}}, // the month table, whatever the case
        {{.id_casa = sol}, {r1, r3, r4}},
        {{.id_casa = 0}, {}},
        {{.id_cliente = ana}, {r1, r4}},
        {{.mes = "Marzo' or '1'='1", .anio = "2021"}, {}}, // a typed text is a value
        {{.anio = "2020"}, {r4}},
    };
    for (const Caso& c : casos) EXPECT_EQ(ids_listados(c.f), c.esperados) << c.f.mes.toStdString();

    const ConsultaLista c = consulta_listado_pagos({.id_casa = sol});
    Cursor k = abrir_cursor(c.sql + QStringLiteral(" order by r.id"), c.params);
    ASSERT_TRUE(k.siguiente()); // r1
    EXPECT_EQ(k.texto(PagoFactura), QStringLiteral("Recibo"));
    EXPECT_EQ(k.texto(PagoReferencia), QStringLiteral("R1"));
    EXPECT_EQ(k.texto(PagoDireccion), QStringLiteral("Calle Sol 1"));
    EXPECT_EQ(k.texto(PagoCliente), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(k.texto(PagoTelefono), QStringLiteral("600111222"));
    EXPECT_EQ(k.texto(PagoEstado), QStringLiteral("Cobrado"));
    EXPECT_EQ(k.entero(PagoIdCasa), sol);
    ASSERT_TRUE(k.siguiente()); // r3
    EXPECT_EQ(k.texto(PagoCliente), QStringLiteral("Eva O'Neil"));
    EXPECT_EQ(k.texto(PagoTelefono), QStringLiteral("No Encontrado"));
    EXPECT_EQ(k.texto(PagoEstado), QStringLiteral("Pendiente"));

    const ConsultaLista f = consulta_listado_pagos({.clase = K::Facturas});
    Cursor kf = abrir_cursor(f.sql, f.params);
    ASSERT_TRUE(kf.siguiente());
    EXPECT_EQ(kf.texto(PagoFactura), QStringLiteral("A / 7"));
    EXPECT_DOUBLE_EQ(kf.numero(PagoImporte), 1234.5);
}

TEST(FiltroDePreset, TheThreeKindsTheListTakes)
{
    PresetListado p;
    p.tipo = PresetListado::Tipo::RecibosPendientes;
    ASSERT_TRUE(filtro_de_preset(p));
    EXPECT_EQ(filtro_de_preset(p)->estado, FiltroPagos::Estado::Pendientes);
    p.tipo = PresetListado::Tipo::RecibosDeCasa;
    p.id = "12";
    EXPECT_EQ(filtro_de_preset(p)->id_casa, 12);
    p.tipo = PresetListado::Tipo::RecibosDeCliente;
    EXPECT_EQ(filtro_de_preset(p)->id_cliente, 12);
    p.tipo = PresetListado::Tipo::LlamadasDeCliente;
    EXPECT_FALSE(filtro_de_preset(p));
}

} // namespace
