#include "client_receipts/recibos_mes_datos.h"

#include "bookings/reservas_servicios.h"
#include "clients/clientes_servicios.h"
#include "data/meses.h"
#include "data/partes_por_costo.h"
#include "properties/casas_servicios.h"

#include <QByteArray>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <utility>
#include <vector>

namespace velmora {

namespace {

const QString NO_ENCONTRADO = QStringLiteral("No Encontrado");

// The rentals running on `dia` without a receipt of their property and client for the
// month, as listar_no_emitidos gives them, that also meet `filtro` (a condition on the
// rental `a`). The month's receipts are read first into temp.recibos_emitidos_mes
// (leer_emitidos_del_mes), which every rental is looked up in by its index: checked
// rental by rental against the receipts, the engine walked the month's thousands of
// receipts for each one.
ConsultaLista alquileres_sin_recibo(const QDate& dia, const QString& filtro)
{
    const ConsultaLista alquileres = alquileres_del_dia_sql(dia);
    QString sql = QStringLiteral("select '' as vacia, case when c.id is null then ? else c.direccion_casa end "
                                 "as direccion, case when k.id is null then ? else %1 end as nombre, "
                                 "c.id as id_casa, k.id as id_cliente, a.importe as importe, a.id as id_alquiler "
                                 "from %2 a %3 ")
                      .arg(nombre_cliente_sql(QStringLiteral("k")), alquileres.sql,
                           casa_unida_sql(QStringLiteral("c"), QStringLiteral("a.id_casa")) + u' '
                               + cliente_unido_sql(QStringLiteral("k"), QStringLiteral("a.id_cliente")));
    sql += QStringLiteral("where not exists (select 1 from temp.recibos_emitidos_mes r where r.id_casa = a.id_casa "
                          "and r.id_cliente = a.id_cliente) and ")
           + filtro;
    QVariantList p{NO_ENCONTRADO, NO_ENCONTRADO};
    p += alquileres.params;
    return {sql, p};
}

// What a part of a long read or check may take: the windows stand still that long.
constexpr qint64 PARTE_MS = 60;

// The pairs of property and client of the month's receipts, into
// temp.recibos_emitidos_mes (emptied first; the receipt's id, then the pair, indexed by
// it; integer columns, as the receipts' own: without that affinity the engine cannot
// look a rental up by the index): by parts of the month's receipts in id order, each
// sized by what the last one took, `entre_pasos` (may be empty) called after each.
// Read in one statement, a month of tens of thousands of receipts held the windows a
// third of a second.
void leer_emitidos_del_mes(const QString& mes, const QString& anio, const std::function<void()>& entre_pasos)
{
    ejecutar_sql(QStringLiteral("create temp table if not exists recibos_emitidos_mes (id integer primary key, "
                                "id_casa integer, id_cliente integer)"));
    ejecutar_sql(QStringLiteral("create index if not exists temp.recibos_emitidos_mes_par "
                                "on recibos_emitidos_mes (id_casa, id_cliente)"));
    ejecutar_sql(QStringLiteral("delete from temp.recibos_emitidos_mes"));
    // Each part goes on from the last receipt read, found by the index of the month.
    const QString parte = QStringLiteral("insert into temp.recibos_emitidos_mes (id, id_casa, id_cliente) "
                                         "select id, id_casa, id_cliente from recibos_clientes "
                                         "where año = ? and mes = ? and id > ? order by id limit ?");
    PartesPorCosto partes(PARTE_MS, 5000, 1000, 200000);
    qint64 ultimo = 0;
    for (;;) {
        qint64 pedidos = 0;
        const qint64 leidos = partes.hacer([&](qint64 tamano) {
            pedidos = tamano;
            return qint64(ejecutar_sql(parte, {anio, mes, ultimo, tamano}));
        });
        if (entre_pasos) entre_pasos();
        if (leidos < pedidos) break;
        ultimo =
            abrir_consulta(QStringLiteral("select max(id) from temp.recibos_emitidos_mes")).valor(0, 0).toLongLong();
    }
}

// A table of this connection alone for rentals without a receipt, as
// alquileres_sin_recibo gives them, in the order they were kept (`orden`): created
// when missing, emptied.
void vaciar_alquileres_sin_recibo(const QString& tabla)
{
    ejecutar_sql(QStringLiteral("create temp table if not exists %1 (orden integer primary key, "
                                "vacia, direccion, nombre, id_casa, id_cliente, importe, id_alquiler)")
                     .arg(tabla));
    ejecutar_sql(QStringLiteral("delete from temp.%1").arg(tabla));
}

// The statement that keeps the rows of `q` (alquileres_sin_recibo) in that table, in
// rental order.
QString guardar_alquileres_sin_recibo_sql(const QString& tabla, const ConsultaLista& q)
{
    return QStringLiteral("insert into temp.%1 (vacia, direccion, nombre, id_casa, id_cliente, importe, "
                          "id_alquiler) ")
               .arg(tabla)
           + q.sql + QStringLiteral(" order by a.id");
}

QVector<ReciboDelMes> recibos_del_mes(const QString& mes, const QString& anio, bool cobrado)
{
    QVector<ReciboDelMes> v;
    const ConsultaLista q = consulta_recibos_del_mes(mes, anio, cobrado);
    Cursor c = abrir_cursor(q.sql, q.params);
    while (c.siguiente()) v.push_back({c.entero(0), c.texto(1), c.texto(2)});
    return v;
}

} // namespace

QString mes_pago_num(const QString& mes)
{
    const QStringList& nombres = nombres_meses();
    for (int i = 0; i < nombres.size(); ++i)
        if (mes == nombres[i] || mes == nombres[i].toLower())
            return QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
    return {};
}

QDate primer_dia_mes(const QString& mes, const QString& anio)
{
    const QString m = mes_pago_num(mes);
    bool ok = false;
    const int a = anio.trimmed().toInt(&ok);
    if (m.isEmpty() || !ok || anio.trimmed().size() != 4) return {};
    return QDate(a, m.toInt(), 1);
}

qint64 contar_alquileres_del_mes(const QString& mes, const QString& anio)
{
    const QDate dia = primer_dia_mes(mes, anio);
    if (!dia.isValid()) return 0;
    const ConsultaLista alquileres = alquileres_del_dia_sql(dia);
    return contar_filas(QStringLiteral("select id from ") + alquileres.sql + QStringLiteral(" a"), alquileres.params);
}

ConsultaLista consulta_recibos_del_mes(const QString& mes, const QString& anio, bool cobrado)
{
    return {QStringLiteral("select id, direccion_casa, nombre from recibos_clientes "
                           "where mes = ? and año = ? and cobrado %1 0 order by id")
                .arg(cobrado ? QStringLiteral("<>") : QStringLiteral("=")),
            {mes, anio}};
}

ConsultaLista listar_no_emitidos(const QString& mes, const QString& anio, const std::function<void()>& entre_pasos)
{
    const QDate dia = primer_dia_mes(mes, anio);
    if (!dia.isValid()) return {QStringLiteral("select '', '', '', null, null, null, null where 0"), {}};
    vaciar_alquileres_sin_recibo(QStringLiteral("recibos_no_emitidos"));
    leer_emitidos_del_mes(mes, anio, entre_pasos);
    // By parts of the rentals' ids, each going on from the first rental past the last
    // part: in one statement, the engine read every rental of the month and its
    // receipts before it gave the first row.
    const ConsultaLista q = alquileres_sin_recibo(dia, QStringLiteral("a.id > ? and a.id <= ?"));
    const QString guardar = guardar_alquileres_sin_recibo_sql(QStringLiteral("recibos_no_emitidos"), q);
    const qint64 ultimo = abrir_consulta(QStringLiteral("select max(id) from alquilados")).valor(0, 0).toLongLong();
    PartesPorCosto partes(PARTE_MS, 5000, 500, Q_INT64_C(1) << 40);
    for (qint64 desde = 0; desde < ultimo;) {
        const QVariant siguiente =
            abrir_consulta(QStringLiteral("select min(id) from alquilados where id > ?"), {desde}).valor(0, 0);
        if (siguiente.isNull()) break; // the last ones went meanwhile
        desde = siguiente.toLongLong() - 1;
        partes.hacer([&](qint64 tamano) {
            const qint64 hasta = std::min(ultimo, desde + tamano);
            QVariantList p = q.params;
            p << desde << hasta;
            ejecutar_sql(guardar, p);
            const qint64 hechos = hasta - desde;
            desde = hasta;
            return hechos;
        });
        if (entre_pasos) entre_pasos();
    }
    return {QStringLiteral("select vacia, direccion, nombre, id_casa, id_cliente, importe, id_alquiler "
                           "from temp.recibos_no_emitidos order by orden"),
            {}};
}

DetallesMes detalles_recibos(const QString& mes, const QString& anio)
{
    DetallesMes d;
    d.cobrados = recibos_del_mes(mes, anio, true);
    d.pendientes = recibos_del_mes(mes, anio, false);
    const ConsultaLista q = listar_no_emitidos(mes, anio);
    Cursor c = abrir_cursor(q.sql, q.params);
    // A rental whose property or client is gone has a Null id there: 0 here.
    while (c.siguiente())
        d.no_emitidos.push_back({c.entero(NoEmitidaAlquiler), c.entero(NoEmitidaIdCasa), c.entero(NoEmitidaIdCliente),
                                 c.texto(NoEmitidaDireccion), c.texto(NoEmitidaCliente), c.numero(NoEmitidaImporte)});
    return d;
}

ResultadoEmision emitir_todos_recibos(const QVector<qint64>& alquileres, const QString& mes, const QString& anio,
                                      const QDate& hoy, const QString& plantilla,
                                      const std::function<void(int, int)>& avance,
                                      const std::function<void()>& entre_pasos)
{
    ResultadoEmision r;
    const QDate dia = primer_dia_mes(mes, anio);
    if (alquileres.isEmpty() || !dia.isValid()) return r;
    // Each rental once, in id order: the order their receipts take.
    std::vector<qint64> ids(alquileres.begin(), alquileres.end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    Transaccion t(conexion());
    // Checked once, here: another workstation may have issued some since the list was
    // read. The rentals still to issue wait in a table of this connection alone, in
    // the order their receipts take.
    vaciar_alquileres_sin_recibo(QStringLiteral("recibos_por_emitir"));
    // The month's receipts are read once for every part of the check: read by each, they
    // were most of a part's cost, however few rentals it checked.
    leer_emitidos_del_mes(mes, anio, entre_pasos);
    const ConsultaLista pendientes = alquileres_sin_recibo(dia,
                                                           QStringLiteral("a.id in (select value from json_each(?))"));
    const QString guardar = guardar_alquileres_sin_recibo_sql(QStringLiteral("recibos_por_emitir"), pendientes);
    // The check goes by parts of the rentals, each bound as one JSON array the engine
    // reads as a set, so that the caller may let the window system run between them.
    PartesPorCosto partes(PARTE_MS, 1000, 250, 20000);
    int sin_recibo = 0;
    for (size_t desde = 0; desde < ids.size();) {
        desde += size_t(partes.hacer([&](qint64 tamano) {
            const size_t hasta = std::min(ids.size(), desde + size_t(tamano));
            QByteArray lista = "[";
            for (size_t i = desde; i < hasta; ++i) lista += QByteArray::number(ids[i]) + ',';
            lista.back() = ']';
            QVariantList p = pendientes.params;
            p << QString::fromLatin1(lista);
            sin_recibo += ejecutar_sql(guardar, p);
            return qint64(hasta - desde);
        }));
        if (entre_pasos) entre_pasos();
    }
    r.sin_casa_o_cliente = int(contar_filas(QStringLiteral("select orden from temp.recibos_por_emitir "
                                                           "where id_casa is null or id_cliente is null")));
    r.ya_emitidos = int(ids.size()) - sin_recibo;

    // Written by parts, so that the caller can show each part done; each receipt takes
    // the rental's price as rent and total.
    const QString insertar = QStringLiteral(
        "insert into recibos_clientes (fecha, id_casa, id_cliente, mes, año, direccion_casa, nombre, importe, "
        "importe_total, total, plantilla, cobrado) "
        "select x.fecha, x.id_casa, x.id_cliente, x.mes, x.anio, x.direccion, x.nombre, x.imp, x.imp, x.imp, "
        "x.plantilla, 0 from (select ? as fecha, ? as mes, ? as anio, ? as plantilla, "
        "redondear_centimos(s.importe, 0) as imp, s.* from temp.recibos_por_emitir s "
        "where s.orden > ? and s.orden <= ? and s.id_casa is not null and s.id_cliente is not null "
        "order by s.orden) x");
    const QString fecha = fecha_hora_bd(QDateTime(hoy, QTime(0, 0)));
    // Every few parts the disk takes what they wrote, aside, so that the commit does
    // not hold the screens while it takes tens of thousands of receipts at once. The
    // parts, and the receipts between two of those, as many as the last one's cost
    // allows: the pages of each receipt go to its table and to its five indexes.
    PartesPorCosto escritura(PARTE_MS, 500, 100, 5000), al_disco(PARTE_MS, 5000, 500, 50000);
    qint64 sin_llevar = 0;
    for (qint64 hechos = 0; hechos < sin_recibo;) {
        const qint64 parte = escritura.hacer([&](qint64 tamano) {
            r.creados += ejecutar_sql(insertar, {fecha, mes, anio, plantilla, hechos, hechos + tamano});
            return tamano;
        });
        hechos += parte;
        sin_llevar += parte;
        // A part that met another workstation's read left its pages in the cache: past
        // a few, the issue waits for that read with the window system running.
        if (sin_llevar >= al_disco.tamano() || conexion().cache_desbordada()) {
            al_disco.hacer([&](qint64) {
                conexion().adelantar_escritura(entre_pasos);
                return std::exchange(sin_llevar, 0);
            });
        }
        if (avance) avance(int(std::min<qint64>(hechos, sin_recibo)), sin_recibo);
    }
    ejecutar_sql(QStringLiteral("delete from temp.recibos_por_emitir"));
    ejecutar_sql(QStringLiteral("delete from temp.recibos_emitidos_mes"));
    conexion().esperar_escritura(entre_pasos);
    if (entre_pasos) entre_pasos(); // the commit holds the window system a moment still
    t.confirmar();
    return r;
}

} // namespace velmora
