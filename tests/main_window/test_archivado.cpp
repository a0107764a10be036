// The start-up moves between current bookings and their history tables.

#include "bookings/reservas_servicios.h"
#include "data/rutas.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/filas.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Exercises the moves between the current tables, alquilados and reservas, and their historico_
// counterparts: archiving takes out bookings that have ended, restoring brings back those whose
// end is still ahead. Each test inserts rows with nueva_reserva, runs a move with a fixed day or
// time instead of the system clock, and then reads both tables. Archiving returns the moved
// bookings as Movimiento values, restoring only a count. A move that fails must leave both tables
// as they were.
class Archivado : public EntornoPrueba {
protected:
    const QDate hoy = QDate(2025, 6, 10);
    const QDateTime ocho_de_la_manana = QDateTime(QDate(2025, 6, 10), QTime(8, 0));
    // Filled in by SetUp for each test, since GoogleTest builds a new fixture object every time.
    qint64 casa = 0, cliente = 0;
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        casa = nueva_casa(QStringLiteral("R-1"), QStringLiteral("Calle Mayor 1"));
        cliente = nuevo_cliente(QStringLiteral("Ana"), QStringLiteral("Pérez"));
    }
};

// The near edge of the rule: a rental ending tomorrow is still current, so nothing is returned and
// neither table changes.
TEST_F(Archivado, SinAlquileresTerminadosNoMueveNada)
{
    nueva_reserva(QStringLiteral("alquilados"), casa, cliente, hoy, hoy.addDays(1));
    EXPECT_TRUE(archivado::archivar_alquilados(hoy).isEmpty());
    EXPECT_EQ(filas(QStringLiteral("alquilados")), 1);
    EXPECT_EQ(filas(QStringLiteral("historico_alquilados")), 0);
}

// The rentals are inserted with ends of 3 June, 1 June and 10 June, out of order, so the expected
// result of 1, 3 and 10 June can only come from sorting by end date. A rental ending today counts
// as finished here, because archivar_alquilados gets a day without a time. The fourth, ending on
// the 11th, stays.
TEST_F(Archivado, AlquileresTerminadosPasanAlHistoricoDelMasAntiguoAlDeHoy)
{
    nueva_reserva(QStringLiteral("alquilados"), casa, cliente, QDate(2025, 5, 1), QDate(2025, 6, 3));
    nueva_reserva(QStringLiteral("alquilados"), casa, cliente, QDate(2025, 5, 1), QDate(2025, 6, 1));
    nueva_reserva(QStringLiteral("alquilados"), casa, cliente, QDate(2025, 5, 1), hoy);
    const qint64 sigue = nueva_reserva(QStringLiteral("alquilados"), casa, cliente, hoy, hoy.addDays(1));

    const QVector<Movimiento> movidas = archivado::archivar_alquilados(hoy);
    ASSERT_EQ(movidas.size(), 3);
    EXPECT_EQ(movidas[0].hasta, QDate(2025, 6, 1));
    EXPECT_EQ(movidas[1].hasta, QDate(2025, 6, 3));
    EXPECT_EQ(movidas[2].hasta, hoy);
    for (const Movimiento& m : movidas) {
        // The returned movement carries 0 as its id, so callers cannot use it to find the archived
        // row.
        EXPECT_EQ(m.id, 0);
        EXPECT_EQ(m.estado, QStringLiteral("Hist. A"));
        EXPECT_EQ(m.marca, Movimiento::Salida);
        EXPECT_EQ(m.referencia, QStringLiteral("R-1"));
        EXPECT_EQ(m.direccion, QStringLiteral("Calle Mayor 1"));
        EXPECT_EQ(m.cliente, QString::fromUtf8("Ana Pérez"));
        EXPECT_EQ(m.id_casa, casa);
        EXPECT_EQ(m.id_cliente, cliente);
    }
    const Consulta actuales = abrir_consulta(QStringLiteral("select id from alquilados"));
    ASSERT_EQ(actuales.total(), 1);
    EXPECT_EQ(actuales.valor(0, 0).toLongLong(), sigue);
    // Ordering by id shows the order in which history was written: row 0 is the rental ending 1
    // June, although it was inserted second.
    const Consulta historico = abrir_consulta(QStringLiteral(
        "select id_casa, id_cliente, modo, fecha_desde, fecha_hasta from historico_alquilados order by id"));
    ASSERT_EQ(historico.total(), 3);
    EXPECT_EQ(historico.valor(0, "fecha_hasta").toString(), QStringLiteral("2025-06-01"));
    EXPECT_EQ(historico.valor(0, "modo").toString(), QStringLiteral("Temporada"));
    EXPECT_EQ(historico.valor(0, "fecha_desde").toString(), QStringLiteral("2025-05-01"));
    EXPECT_EQ(historico.valor(0, "id_cliente").toLongLong(), cliente);
}

// For reservas the time of day matters. Of three bookings ending yesterday, today and in two days,
// 08:00 moves two, but 00:00:00 moves only yesterday's. At 00:00:00.999 it is still one, and at
// 00:00:01 two: an end date acts as midnight of its day and must be earlier than the current time
// in whole seconds.
TEST_F(Archivado, UnaReservaQueTerminaHoySeMueveSalvoALaMedianocheExacta)
{
    struct Caso {
        QDateTime ahora;
        int movidas;
    };
    const Caso casos[] = {
        {ocho_de_la_manana, 2},
        {QDateTime(hoy, QTime(0, 0)), 1},
        {QDateTime(hoy, QTime(0, 0, 0, 500)), 1}, // the clock's milliseconds do not count
        {QDateTime(hoy, QTime(0, 0, 0, 999)), 1},
        {QDateTime(hoy, QTime(0, 0, 1)), 2},
    };
    for (const Caso& c : casos) {
        // The cases share one database, so both tables are emptied first; otherwise rows from the
        // previous case would add to the counts.
        ejecutar_sql(QStringLiteral("delete from reservas"));
        ejecutar_sql(QStringLiteral("delete from historico_reservas"));
        nueva_reserva(QStringLiteral("reservas"), casa, cliente, hoy.addDays(-3), hoy.addDays(-1));
        nueva_reserva(QStringLiteral("reservas"), casa, cliente, hoy.addDays(-3), hoy);
        nueva_reserva(QStringLiteral("reservas"), casa, cliente, hoy, hoy.addDays(2));
        const QVector<Movimiento> movidas = archivado::archivar_reservas(c.ahora);
        EXPECT_EQ(movidas.size(), c.movidas) << c.ahora.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(filas(QStringLiteral("historico_reservas")), c.movidas);
        // Together with the history count this shows that each booking is in exactly one table.
        EXPECT_EQ(filas(QStringLiteral("reservas")), 3 - c.movidas);
        for (const Movimiento& m : movidas) EXPECT_EQ(m.estado, QStringLiteral("Hist. R"));
    }
}

// Runs the same checks on both pairs of tables. At 08:00 the history row ending tomorrow returns
// to the current table, and the one ending today stays in history. The returned row keeps its
// dates and house, but its two amounts become Null.
TEST_F(Archivado, UnHistoricoQueTerminaManianaVuelveSinImportesYElDeHoySeQueda)
{
    for (const QString& tabla : {QStringLiteral("alquilados"), QStringLiteral("reservas")}) {
        const QString historico = QStringLiteral("historico_") + tabla;
        const qint64 futuro = nueva_reserva(historico, casa, cliente, hoy, hoy.addDays(1));
        nueva_reserva(historico, casa, cliente, hoy.addDays(-5), hoy);
        // A marker row: the restored booking is inserted after it and gets a higher id, so the
        // query for ids above mayor finds just that one.
        const qint64 mayor = nueva_reserva(tabla, casa, cliente, hoy.addDays(-1), hoy.addDays(30));

        const int vueltas = tabla == QLatin1String("alquilados") ? archivado::restaurar_alquilados(ocho_de_la_manana)
                                                                 : archivado::restaurar_reservas(ocho_de_la_manana);
        EXPECT_EQ(vueltas, 1);
        const Consulta h = abrir_consulta(QStringLiteral("select fecha_hasta from ") + historico);
        ASSERT_EQ(h.total(), 1);
        EXPECT_EQ(h.valor(0, 0).toString(), fecha_bd(hoy));
        EXPECT_EQ(abrir_consulta(QStringLiteral("select * from ") + historico + QStringLiteral(" where id=?"), {futuro})
                      .total(),
                  0);
        const Consulta vuelta = abrir_consulta(QStringLiteral("select * from ") + tabla + QStringLiteral(" where id>?"),
                                               {mayor});
        ASSERT_EQ(vuelta.total(), 1);
        EXPECT_TRUE(vuelta.es_nulo("importe"));
        EXPECT_TRUE(vuelta.es_nulo("importe_propietario"));
        EXPECT_EQ(vuelta.fecha("fecha_hasta"), hoy.addDays(1));
        EXPECT_EQ(vuelta.entero("id_casa"), casa);
    }
}

// Ids 9999 and 8888 match no house or client. The rental must still be archived, with an empty
// reference and fixed texts in place of the address and the name, rather than be skipped by the
// lookup.
TEST_F(Archivado, UnAlquilerSinInmuebleNiClienteSeMueveIgual)
{
    nueva_reserva(QStringLiteral("alquilados"), 9999, 8888, hoy.addDays(-4), hoy.addDays(-1));
    const QVector<Movimiento> movidas = archivado::archivar_alquilados(hoy);
    ASSERT_EQ(movidas.size(), 1);
    EXPECT_EQ(movidas[0].referencia, QString());
    EXPECT_EQ(movidas[0].direccion, QStringLiteral("No Encontrada"));
    EXPECT_EQ(movidas[0].cliente, QStringLiteral("No Encontrado"));
    EXPECT_EQ(filas(QStringLiteral("alquilados")), 0);
}

// The rental that the trigger refuses is the middle one by end date, so a move working oldest
// first has already dealt with one when it fails. All three must still be in alquilados
// afterwards, and none in history.
TEST_F(Archivado, UnFalloAMitadNoDejaNingunaReservaEnLasDosTablas)
{
    nueva_reserva(QStringLiteral("alquilados"), casa, cliente, hoy.addDays(-9), hoy.addDays(-3));
    nueva_reserva(QStringLiteral("alquilados"), 4242, cliente, hoy.addDays(-9), hoy.addDays(-2));
    nueva_reserva(QStringLiteral("alquilados"), casa, cliente, hoy.addDays(-9), hoy.addDays(-1));
    // In SQLite, raise(abort) undoes only the failing statement and leaves an open transaction
    // active. Undoing earlier work and closing the transaction is therefore up to the archiving
    // code, which the en_transaccion check confirms.
    ejecutar_sql(QStringLiteral("create trigger rechazo before insert on historico_alquilados "
                                "when new.id_casa = 4242 begin select raise(abort, 'disco lleno'); end"));
    EXPECT_THROW(archivado::archivar_alquilados(hoy), ErrorBD);
    EXPECT_EQ(filas(QStringLiteral("alquilados")), 3);
    EXPECT_EQ(filas(QStringLiteral("historico_alquilados")), 0);
    EXPECT_FALSE(conexion().en_transaccion());

    // With the trigger gone the same call succeeds on the same connection, so the failure left
    // nothing behind that blocks a retry.
    ejecutar_sql(QStringLiteral("drop trigger rechazo"));
    EXPECT_EQ(archivado::archivar_alquilados(hoy).size(), 3);
    EXPECT_EQ(filas(QStringLiteral("alquilados")), 0);
    EXPECT_EQ(filas(QStringLiteral("historico_alquilados")), 3);
}

// The same guarantee in the other direction: both history rows are due to return, the insert for
// house 4242 is refused, and neither may end up in reservas or be missing from history.
TEST_F(Archivado, UnaDevolucionFallidaDejaElHistoricoIntacto)
{
    nueva_reserva(QStringLiteral("historico_reservas"), casa, cliente, hoy, hoy.addDays(3));
    nueva_reserva(QStringLiteral("historico_reservas"), 4242, cliente, hoy, hoy.addDays(4));
    ejecutar_sql(QStringLiteral("create trigger rechazo before insert on reservas "
                                "when new.id_casa = 4242 begin select raise(abort, 'bloqueada'); end"));
    EXPECT_THROW(archivado::restaurar_reservas(ocho_de_la_manana), ErrorBD);
    EXPECT_EQ(filas(QStringLiteral("historico_reservas")), 2);
    EXPECT_EQ(filas(QStringLiteral("reservas")), 0);
}

// A database that cannot be written: the four moves, finding nothing to move,
// take no write lock and so do not fail.
TEST_F(Archivado, SinNadaQueMoverNoSeEscribeNiFallaEnUnaBaseDeSoloLectura)
{
    // Neither row is due to move: the rental ends in five days, and the history booking ended two
    // days ago.
    nueva_reserva(QStringLiteral("alquilados"), casa, cliente, hoy, hoy.addDays(5));
    nueva_reserva(QStringLiteral("historico_reservas"), casa, cliente, hoy.addDays(-9), hoy.addDays(-2));
    // The connection is closed before the file is made unwritable and opened again afterwards,
    // because a handle opened earlier could keep its write access.
    conexion().cerrar();
    SinEscritura bloqueo(g_rutas.ruta_base_datos);
    if (!bloqueo.valido()) GTEST_SKIP() << "no way to make a file unwritable here";
    conexion().abrir(g_rutas.ruta_base_datos);

    EXPECT_TRUE(archivado::archivar_alquilados(hoy).isEmpty());
    EXPECT_TRUE(archivado::archivar_reservas(ocho_de_la_manana).isEmpty());
    EXPECT_EQ(archivado::restaurar_reservas(ocho_de_la_manana), 0);
    EXPECT_EQ(archivado::restaurar_alquilados(ocho_de_la_manana), 0);
    // Closes the database while bloqueo is still in scope, before its destructor runs.
    conexion().cerrar();
}

} // namespace
