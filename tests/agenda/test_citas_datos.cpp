// Appointments stored under their reminder day, read back on their own date; the
// card's day list and search, the list's selections and the calendar's month read.
#include "agenda/agenda_servicios.h"
#include "agenda/citas_datos.h"
#include "data/base_datos.h"
#include "support/entorno.h"
#include "support/filas.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Appointments are written through the agenda's own functions and checked both in the raw table
// and through the readers, so an error made equally in writing and in reading still shows.
class CitasDatos : public EntornoPrueba {
protected:
    // A set moment instead of the clock, so the stored stamp can be compared to the second.
    const QDateTime ahora{QDate(2026, 3, 10), QTime(9, 0)};

    // `dia` is the appointment's own date; anadir_cita works out the reminder day that is stored.
    // The defaults let a test name just what it cares about, and the new row's id comes back.
    qint64 cita(const QDate& dia, int recordar, const QString& cliente = QStringLiteral("Ana"),
                const QString& hora = QStringLiteral("10:00"), qint64 casa = 0,
                const QString& motivo = QStringLiteral("Visita Vivienda"))
    {
        Cita c;
        c.dia = dia;
        c.recordar = recordar;
        c.cliente = cliente;
        c.hora = hora;
        c.id_casa = casa;
        c.motivo = motivo;
        return anadir_cita(c, ahora);
    }
    // Column `col` of every row a list query gives.
    static QStringList columna(const ConsultaLista& q, int col)
    {
        // Rows are kept in the order the query gives them, so comparing the result with a list
        // checks the sorting as well as the content. In these tests column 0 holds the id.
        QStringList r;
        Cursor c = abrir_cursor(q.sql, q.params);
        while (c.siguiente()) r << c.texto(col);
        return r;
    }
};

// Each case goes round in full: 15/03 with a reminder of 2 must be stored as 13/03, and leer_cita
// must add the 2 days back to give 15/03.
TEST_F(CitasDatos, SeGuardaEnSuDiaDeRecordatorioYSeLeeEnSuPropiaFecha)
{
    struct Caso {
        QDate dia;
        int recordar;
        QDate guardada;
    };
    const Caso casos[] = {
        {QDate(2026, 3, 15), 0, QDate(2026, 3, 15)}, {QDate(2026, 3, 15), 1, QDate(2026, 3, 14)},
        {QDate(2026, 3, 15), 2, QDate(2026, 3, 13)}, {QDate(2026, 3, 15), 3, QDate(2026, 3, 12)},
        {QDate(2026, 3, 1), 1, QDate(2026, 2, 28)},  // back over a month's end
        {QDate(2024, 3, 2), 3, QDate(2024, 2, 28)},  // leap February
        {QDate(2027, 1, 2), 2, QDate(2026, 12, 31)}, // back over a year's end
    };
    for (const Caso& k : casos) {
        const qint64 id = cita(k.dia, k.recordar);
        // Read with plain SQL and not with leer_cita, to see the stored day before it is turned
        // back into the appointment's date.
        const Consulta q = abrir_consulta(QStringLiteral("select fecha_cita, recordar, fecha from citas where id=?"),
                                          {id});
        EXPECT_EQ(q.texto(QStringLiteral("fecha_cita")), k.guardada.toString(Qt::ISODate))
            << k.dia.toString().toStdString();
        EXPECT_EQ(q.entero(QStringLiteral("recordar")), k.recordar);
        // This column is the moment of saving, taken from `ahora`, and has nothing to do with the
        // appointment's date.
        EXPECT_EQ(q.texto(QStringLiteral("fecha")), QStringLiteral("2026-03-10 09:00:00"));
        const auto leida = leer_cita(id);
        ASSERT_TRUE(leida);
        EXPECT_EQ(leida->dia, k.dia);
        EXPECT_EQ(leida->recordar, k.recordar);
        // Listed on the reminder day, not on its own date (unless the same).
        EXPECT_TRUE(columna(citas_del_dia_lista(k.guardada), 0).contains(QString::number(id)));
        // With a reminder of 0 both days are one, and the check above already wants the row listed
        // there.
        if (k.recordar > 0) {
            EXPECT_FALSE(columna(citas_del_dia_lista(k.dia), 0).contains(QString::number(id)));
        }
    }
}

TEST_F(CitasDatos, UnaFechaNoValidaOUnRecordatorioFueraDeRangoNoSeGuardan)
{
    Cita c;
    c.cliente = QStringLiteral("Ana");
    EXPECT_THROW(anadir_cita(c, ahora), ErrorBD); // no date: never the zero date
    c.dia = QDate(2026, 3, 15);
    // The date is valid by now, so the refusal can come just from the reminder, one past the 3
    // days that are accepted.
    c.recordar = 4;
    EXPECT_THROW(anadir_cita(c, ahora), ErrorBD);
    EXPECT_EQ(filas(QStringLiteral("citas")), 0);
    const qint64 id = cita(QDate(2026, 3, 15), 2);
    // The other way round: the reminder is valid again and the date is missing, this time on a row
    // that exists.
    c.recordar = 0;
    c.dia = QDate();
    EXPECT_THROW(modificar_cita(id, c, ahora), ErrorBD);
    // The refused change left the row alone: still stored on 13/03 with 2 days, which reads back
    // as 15/03.
    EXPECT_EQ(leer_cita(id)->dia, QDate(2026, 3, 15));
}

TEST_F(CitasDatos, ModificarYBorrarUnaCitaQueYaNoExisteLoDicen)
{
    const qint64 id = cita(QDate(2026, 3, 15), 2);
    Cita c = *leer_cita(id);
    // Just the reminder changes, from 2 to 0, so the stored day has to move from 13/03 to 15/03
    // while the appointment's date stays.
    c.recordar = 0;
    c.telefono = QStringLiteral("+34 600 11 22 33"); // kept as typed
    // A later moment than the one it was added with, to see that a change renews the stamp.
    EXPECT_TRUE(modificar_cita(id, c, ahora.addDays(1)));
    const Cita leida = *leer_cita(id);
    EXPECT_EQ(leida.dia, QDate(2026, 3, 15));
    EXPECT_EQ(leida.fecha_cita(), QDate(2026, 3, 15));
    EXPECT_EQ(leida.telefono, QStringLiteral("+34 600 11 22 33"));
    EXPECT_EQ(leida.fecha, ahora.addDays(1));
    EXPECT_TRUE(borrar_cita(id));
    // From here on the row is gone: deleting and changing answer false and reading gives an empty
    // optional, with no exception.
    EXPECT_FALSE(borrar_cita(id));
    EXPECT_FALSE(modificar_cita(id, c, ahora));
    EXPECT_FALSE(leer_cita(id));
    EXPECT_EQ(filas(QStringLiteral("citas")), 0);
}

TEST_F(CitasDatos, LaBusquedaDeLaFichaCompararaElValorEnteroComoTexto)
{
    const qint64 a = cita(QDate(2026, 3, 15), 0, QStringLiteral("Ana López"));
    // Telephone and e-mail are written straight into the row because the helper does not take
    // them.
    conexion().actualizar(QStringLiteral("citas"), a, {{"telefono", "600112233"}, {"email", "ana@x.es"}});
    // The name carries a quote and a percent sign, so a search that pasted the text into the SQL
    // or took % as a wildcard would give other results than those below.
    const qint64 b = cita(QDate(2026, 3, 16), 0, QStringLiteral("O'Brien 100%"));
    struct Caso {
        BuscarCitaPor por;
        const char* texto;
        QStringList ids;
    };
    const Caso casos[] = {
        {BuscarCitaPor::Cliente, "Ana López", {QString::number(a)}},
        {BuscarCitaPor::Cliente, "ana lópez", {QString::number(a)}},    // case blind
        {BuscarCitaPor::Cliente, "Ana", {}},                            // the whole name must match
        {BuscarCitaPor::Cliente, "O'Brien 100%", {QString::number(b)}}, // a quote is a character
        {BuscarCitaPor::Cliente, "%", {}},
        {BuscarCitaPor::Telefono, "600112233", {QString::number(a)}},
        {BuscarCitaPor::Telefono, "600", {}},
        {BuscarCitaPor::Email, "ANA@X.ES", {QString::number(a)}},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(columna(buscar_citas(k.por, QString::fromUtf8(k.texto)), 0), k.ids) << k.texto;
    // The caption of the search box is turned into the field to search; a caption that is not one
    // of them gives nothing.
    EXPECT_EQ(buscar_cita_por(QStringLiteral("E-Mail")), BuscarCitaPor::Email);
    EXPECT_FALSE(buscar_cita_por(QStringLiteral("Nombre")));
}

TEST_F(CitasDatos, ElListadoPorDiasPorCasaYLasDeHoy)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Mayor 1"));
    const qint64 otra = nueva_casa(QStringLiteral("R2"), QStringLiteral("Plaza 2"));
    const QDate hoy(2026, 12, 18);
    // 20/12 with two days' reminder is listed on 18/12.
    const qint64 c1 = cita(QDate(2026, 12, 20), 2, QStringLiteral("Uno"), QStringLiteral("12:00"), casa);
    const qint64 c2 = cita(QDate(2026, 12, 18), 0, QStringLiteral("Dos"), QStringLiteral("09:30"), otra);
    const qint64 c3 = cita(QDate(2026, 12, 17), 0, QStringLiteral("Ayer"), QStringLiteral("08:00"), casa);
    const qint64 c4 = cita(QDate(2027, 1, 5), 0, QStringLiteral("Luego"), QStringLiteral("08:00"), 0, MOTIVO_OTROS);
    // The free reason is written directly, since the helper sets just the reason from the list.
    conexion().actualizar(QStringLiteral("citas"), c4, {{"motivo_text", "Llaves"}});
    auto ids = [&](const SeleccionCitas& s) { return columna(consulta_citas(s), 0); };
    auto n = [](qint64 id) { return QString::number(id); };
    // The appointment of 17/12 is past and left out. Of the two stored on 18/12, the one at 12:00
    // comes before the one at 09:30, so this selection does not go by hour as buscar_citas_lista
    // does below.
    EXPECT_EQ(ids(citas_desde_hoy(hoy)), (QStringList{n(c1), n(c2), n(c4)}));
    EXPECT_EQ(ids(citas_de_hoy(hoy)), (QStringList{n(c1), n(c2)}));
    struct Caso {
        std::optional<QDate> desde, hasta;
        qint64 casa;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {std::nullopt, std::nullopt, 0, {n(c3), n(c2), n(c1), n(c4)}}, // by reminder day, then hour
        {QDate(2026, 12, 19), std::nullopt, 0, {n(c4)}},               // 18/12 is before the 19th
        {QDate(2026, 12, 18), QDate(2026, 12, 18), 0, {n(c2), n(c1)}}, // both bounds count
        {std::nullopt, QDate(2026, 12, 31), casa, {n(c3), n(c1)}},
        {QDate(2026, 12, 20), QDate(2026, 12, 1), 0, {}}, // reversed: nothing
        {QDate(), QDate(), otra, {n(c2)}},                // no date: no bound
    };
    // The property filter joins the dates: up to 31/12 with `casa` leaves out Dos, which is of the
    // other property, and Luego, which has none and falls in January.
    for (const Caso& k : casos) EXPECT_EQ(ids(buscar_citas_lista(k.desde, k.hasta, k.casa)), k.esperadas);
    // Fecha is the stored reminder day; "Otros" shows its free reason; no property.
    const ConsultaLista todas = consulta_citas(buscar_citas_lista({}, {}, 0));
    EXPECT_EQ(columna(todas, 1), (QStringList{"2026-12-17", "2026-12-18", "2026-12-18", "2027-01-05"}));
    // The last row is the one of 5/01, the one saved with the reason "Otros".
    EXPECT_EQ(columna(todas, 5).last(), QStringLiteral("Llaves"));
    EXPECT_EQ(columna(todas, 6), (QStringList{"Calle Mayor 1", "Plaza 2", "Calle Mayor 1", "No Encontrado"}));
    // A selection with nothing set lists no rows, not the whole table.
    EXPECT_EQ(columna(consulta_citas(SeleccionCitas{}), 0), QStringList{});
}

TEST_F(CitasDatos, ElMesDelCalendarioYLaCuentaDelDia)
{
    // 10/03 at 10:30 with two days' reminder shows on 8/03.
    const qint64 a = cita(QDate(2021, 3, 10), 2, QStringLiteral("A"), QStringLiteral("10:30"));
    const qint64 b = cita(QDate(2021, 3, 8), 0, QStringLiteral("B"), QStringLiteral("09:15"));
    cita(QDate(2021, 4, 2), 2, QStringLiteral("C"), QStringLiteral("17:00")); // 31/03
    cita(QDate(2021, 4, 4), 3, QStringLiteral("D"), QStringLiteral("08:00")); // 1/04: next month
    cita(QDate(2021, 3, 1), 1, QStringLiteral("E"), QStringLiteral("08:00")); // 28/02: month before
    const QVector<CitaCalendario> marzo = citas_del_mes(2021, 3);
    // Five are saved and three have their reminder day in March: two on the 8th and one on the
    // 31st, although the last is an appointment of April.
    ASSERT_EQ(marzo.size(), 3);
    // Both fall on 8/03, and the one at 09:15 comes first although it was saved second: within a
    // day the hour decides.
    EXPECT_EQ(marzo[0].id, b);
    EXPECT_EQ(marzo[1].id, a);
    EXPECT_EQ(marzo[1].fecha_cita, QDate(2021, 3, 8));
    EXPECT_EQ(marzo[1].hora, QStringLiteral("10:30"));
    EXPECT_EQ(marzo[1].motivo, QStringLiteral("Visita Vivienda"));
    EXPECT_EQ(marzo[2].fecha_cita, QDate(2021, 3, 31));
    EXPECT_EQ(contar_citas_del_dia(QDate(2021, 3, 8)), 2);
    // The count also goes by reminder day, so the appointment's own date, 10/03, counts nothing.
    EXPECT_EQ(contar_citas_del_dia(QDate(2021, 3, 10)), 0);
    // A month that does not exist gives an empty list and no exception.
    EXPECT_TRUE(citas_del_mes(2021, 13).isEmpty());
}

} // namespace
