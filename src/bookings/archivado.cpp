#include "bookings/movimientos.h"
#include "bookings/reservas_servicios.h"
#include "data/base_datos.h"

namespace velmora::archivado {

namespace {

const QString columnas = QStringLiteral("id_casa, id_cliente, modo, fecha_desde, fecha_hasta");

// Moves the rows of `origen` that `condicion` picks into `destino`, in `orden`.
int mover(const QString& origen, const QString& destino, const QString& condicion, const QVariantList& parametros,
          const QString& orden)
{
    const int copiadas = ejecutar_sql(QStringLiteral("insert into %1 (%2) select %2 from %3 where %4 order by %5")
                                          .arg(destino, columnas, origen, condicion, orden),
                                      parametros);
    const int borradas = ejecutar_sql(QStringLiteral("delete from %1 where %2").arg(origen, condicion), parametros);
    if (copiadas != borradas) throw ErrorBD(QStringLiteral("Las reservas han cambiado mientras se archivaban."));
    return copiadas;
}

// True when `tabla` has a row that `condicion` picks. A move with nothing to move
// takes no write lock, so it never fails on a database that cannot be written.
bool hay_filas(const QString& tabla, const QString& condicion, const QVariantList& parametros)
{
    return !abrir_consulta(QStringLiteral("select 1 from %1 where %2 limit 1").arg(tabla, condicion), parametros)
                .vacia();
}

QVector<Movimiento> archivar(const QString& origen, const QString& destino, const QDate& limite, const QString& orden,
                             const QString& orden_b, const QString& estado)
{
    if (!hay_filas(origen, QStringLiteral("fecha_hasta <= ?"), {limite})) return {};
    Transaccion t(conexion());
    QVector<Movimiento> filas = movimientos(origen, QStringLiteral("b.fecha_hasta <= ?"), {limite}, orden_b, estado,
                                            Movimiento::Salida);
    for (Movimiento& m : filas) m.id = 0;
    if (!filas.isEmpty()) {
        const int movidas = mover(origen, destino, QStringLiteral("fecha_hasta <= ?"), {limite}, orden);
        if (movidas != filas.size()) throw ErrorBD(QStringLiteral("Las reservas han cambiado mientras se archivaban."));
    }
    t.confirmar();
    return filas;
}

int restaurar(const QString& historico, const QString& actual, const QDateTime& ahora)
{
    // A day stored at 00:00 lies after the current moment only when it is a later day.
    if (!hay_filas(historico, QStringLiteral("fecha_hasta > ?"), {ahora.date()})) return 0;
    Transaccion t(conexion());
    // "+id": ordering by the row id would make the engine read the whole history in
    // id order instead of searching the few rows by their end date.
    const int n = mover(historico, actual, QStringLiteral("fecha_hasta > ?"), {ahora.date()}, QStringLiteral("+id"));
    t.confirmar();
    return n;
}

} // namespace

QVector<Movimiento> archivar_alquilados(const QDate& hoy)
{
    return archivar(QStringLiteral("alquilados"), QStringLiteral("historico_alquilados"), hoy,
                    QStringLiteral("fecha_hasta, id"), QStringLiteral("b.fecha_hasta, b.id"),
                    QStringLiteral("Hist. A"));
}

QVector<Movimiento> archivar_reservas(const QDateTime& ahora)
{
    // The end of a reservation is its day at 00:00: today's has passed unless the
    // clock reads exactly midnight, to the second.
    const bool medianoche = ahora.time() < QTime(0, 0, 1);
    const QDate limite = medianoche ? ahora.date().addDays(-1) : ahora.date();
    return archivar(QStringLiteral("reservas"), QStringLiteral("historico_reservas"), limite, QStringLiteral("+id"),
                    QStringLiteral("+b.id"), QStringLiteral("Hist. R"));
}

int restaurar_reservas(const QDateTime& ahora)
{
    return restaurar(QStringLiteral("historico_reservas"), QStringLiteral("reservas"), ahora);
}

int restaurar_alquilados(const QDateTime& ahora)
{
    return restaurar(QStringLiteral("historico_alquilados"), QStringLiteral("alquilados"), ahora);
}

} // namespace velmora::archivado
