// The start-up archiving statements search the bookings by their end date (an
// index) instead of reading whole tables: the history ones hold years of rows.

#include "bookings/reservas_servicios.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <QRegularExpression>
#include <sqlite3.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Checks that the start-up archiving and restoring queries find bookings through an end-date
// index. The test fills the current and history tables, then has SQLite hand each statement run on
// the connection to this callback, which stores its text in the list passed as context. Bound
// values are expanded into that text, so each statement can later be run again under EXPLAIN QUERY
// PLAN with nothing to bind. The expanded string belongs to the caller and is released with
// sqlite3_free.
int guardar_sentencia(unsigned, void* contexto, void* sentencia, void*)
{
    auto* lista = static_cast<QStringList*>(contexto);
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(sentencia))) {
        lista->push_back(QString::fromUtf8(sql));
        sqlite3_free(sql);
    }
    return 0;
}

class ArchivadoPlanes : public EntornoPrueba {};

TEST_F(ArchivadoPlanes, CadaSentenciaDeArchivoBuscaPorFechaYNingunaRecorreUnaTabla)
{
    const QDate hoy(2025, 6, 10);
    const qint64 casa = nueva_casa(QStringLiteral("R-1"), QStringLiteral("Calle Mayor 1"));
    const qint64 cliente = nuevo_cliente(QStringLiteral("Ana"), QStringLiteral("Pérez"));
    {
        Transaccion t(conexion());
        for (int i = 0; i < 300; ++i) {
            // History stays ended: the last pass, i = 299, ends 91 days before hoy.
            nueva_reserva(QStringLiteral("historico_alquilados"), casa, cliente, hoy.addDays(-400 + i),
                          hoy.addDays(-390 + i));
            nueva_reserva(QStringLiteral("historico_reservas"), casa, cliente, hoy.addDays(-400 + i),
                          hoy.addDays(-390 + i));
            // Only i = 0 ends by hoy (2025-06-10); i = 1 ends the day after, so each current table
            // has one booking to archive.
            nueva_reserva(QStringLiteral("alquilados"), casa, cliente, hoy.addDays(i - 5), hoy.addDays(i));
            nueva_reserva(QStringLiteral("reservas"), casa, cliente, hoy.addDays(i - 5), hoy.addDays(i));
        }
        // The one history row per table still running, ending on 2025-06-13, is what the restore
        // calls bring back.
        nueva_reserva(QStringLiteral("historico_alquilados"), casa, cliente, hoy, hoy.addDays(3));
        nueva_reserva(QStringLiteral("historico_reservas"), casa, cliente, hoy, hoy.addDays(3));
        t.confirmar();
    }

    QStringList sentencias;
    sqlite3_trace_v2(conexion().manejador(), SQLITE_TRACE_STMT, guardar_sentencia, &sentencias);
    const QDateTime ahora(hoy, QTime(8, 0));
    EXPECT_EQ(archivado::archivar_alquilados(hoy).size(), 1);
    EXPECT_EQ(archivado::archivar_reservas(ahora).size(), 1);
    EXPECT_EQ(archivado::restaurar_reservas(ahora), 1);
    EXPECT_EQ(archivado::restaurar_alquilados(ahora), 1);
    // Tracing stops before the plans are queried, as further statements on this connection would
    // grow the list while it is being walked.
    sqlite3_trace_v2(conexion().manejador(), 0, nullptr, nullptr);

    int vistas = 0;
    for (const QString& sql : sentencias) {
        // The match is case-sensitive: only statements written in lower case are examined.
        if (!sql.startsWith(QLatin1String("select")) && !sql.startsWith(QLatin1String("insert"))
            && !sql.startsWith(QLatin1String("delete")))
            continue;
        ++vistas;
        const Consulta plan = abrir_consulta(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        QStringList pasos;
        for (int i = 0; i < plan.total(); ++i) pasos << plan.valor(i, QStringLiteral("detail")).toString();
        const QString texto = pasos.join(QStringLiteral(" / "));
        EXPECT_TRUE(texto.contains(QLatin1String("_fecha_hasta"))) << sql.toStdString() << "\n" << texto.toStdString();
        // A booking table is never read whole (a one-row table joined may be).
        static const QRegularExpression lectura_entera(
            QStringLiteral("^SCAN (b|alquilados|reservas|historico_\\w+)\\b"));
        // Steps are matched singly because ^ anchors at the start of each; a full scan through an
        // index fails too.
        for (const QString& paso : pasos)
            EXPECT_FALSE(lectura_entera.match(paso).hasMatch()) << sql.toStdString() << "\n" << texto.toStdString();
    }
    // Guards against passing with few or no statements examined.
    EXPECT_GE(vistas, 8);
}

} // namespace
