// The calls log and the notices: writes, the search filters as tables of cases, the
// texts of missing properties and clients, and the main window's count of notices.
#include "agenda/agenda_servicios.h"
#include "agenda/avisos_datos.h"
#include "agenda/llamadas_datos.h"
#include "data/base_datos.h"
#include "support/entorno.h"
#include "support/filas.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Runs a list query and gathers one column as text, row by row. The tests below write calls and
// notices through the fixtures' helpers, build a query with the function under test and compare
// this result with an expected list, so one check covers which rows come, how many and in what
// order. Column 0 of the list queries is the id; other positions follow the order of the select,
// so moving a column there means changing the numbers here.
QStringList columna(const ConsultaLista& q, int col)
{
    QStringList r;
    Cursor c = abrir_cursor(q.sql, q.params);
    while (c.siguiente()) r << c.texto(col);
    return r;
}

// Gives an id the text form that columna returns, so expected lists can be written with ids known
// only at run time.
QString n(qint64 id) { return QString::number(id); }

class LlamadasDatos : public EntornoPrueba {
protected:
    // Leaving cliente out keeps id_cliente empty, which is not the same as storing a number; casa
    // uses 0 for no property.
    qint64 llamada(const QDate& fecha, const QString& nombre, qint64 casa = 0, std::optional<qint64> cliente = {})
    {
        Llamada l;
        l.fecha = fecha;
        l.nombre = nombre;
        l.id_casa = casa;
        l.id_cliente = cliente;
        return anadir_llamada(l);
    }
};

TEST_F(LlamadasDatos, SeGuardaComoSeEscribeYElClienteSoloCuandoSeDa)
{
    Llamada l;
    l.fecha = QDate(2026, 2, 1);
    l.nombre = QStringLiteral("Eva");
    l.telefono = QStringLiteral("0034 600-11");
    l.notas = QStringLiteral("línea 1\nlínea 2");
    const qint64 id = anadir_llamada(l);
    Llamada leida = *leer_llamada(id);
    EXPECT_EQ(leida.telefono, QStringLiteral("0034 600-11"));
    EXPECT_EQ(leida.notas, l.notas);
    EXPECT_FALSE(leida.id_cliente);
    // A change without client keeps the one stored; with one, writes it.
    conexion().actualizar(QStringLiteral("llamadas"), id, {{"id_cliente", 7}});
    leida.id_cliente.reset();
    leida.nombre = QStringLiteral("Eva M.");
    ASSERT_TRUE(modificar_llamada(id, leida));
    EXPECT_EQ(leer_llamada(id)->id_cliente, 7);
    leida.id_cliente = 9;
    ASSERT_TRUE(modificar_llamada(id, leida));
    EXPECT_EQ(leer_llamada(id)->id_cliente, 9);
    leida.fecha = QDate();
    EXPECT_THROW(modificar_llamada(id, leida), ErrorBD); // never a date that is none
    EXPECT_EQ(leer_llamada(id)->fecha, QDate(2026, 2, 1));
    // A valid date again, so the false expected after the deletion comes from the missing row and
    // not from the date, which would throw.
    leida.fecha = QDate(2026, 2, 2);
    EXPECT_TRUE(borrar_llamada(id));
    EXPECT_FALSE(modificar_llamada(id, leida));
    EXPECT_FALSE(borrar_llamada(id));
}

TEST_F(LlamadasDatos, LosFiltrosDeLaBusqueda)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Sol 3"));
    const qint64 a = llamada(QDate(2007, 2, 1), QStringLiteral("Ana Pérez"), casa);
    const qint64 b = llamada(QDate(2007, 2, 3), QStringLiteral("Luis 50%"));
    // The underscore is a LIKE wildcard for any single character: left unescaped, searching for
    // "_" would return all three names instead of this one.
    const qint64 c = llamada(QDate(2007, 2, 4), QStringLiteral("ana_b"), casa);
    struct Caso {
        FiltroLlamadas f;
        QStringList ids;
    };
    // Criteria add up, as the last case shows: dates and property leave a and c, and "pé" then
    // leaves only a. A start date alone means that day and not "from then on", so 3 February gives
    // b without c, which is from the 4th.
    const Caso casos[] = {
        {{}, {n(c), n(b), n(a)}},                                                 // everything, newest first
        {{.desde = QDate(2007, 2, 3)}, {n(b)}},                                   // one day
        {{.desde = QDate(2007, 2, 1), .hasta = QDate(2007, 2, 3)}, {n(b), n(a)}}, // a range, ends counting
        {{.desde = QDate(2007, 2, 4), .hasta = QDate(2007, 2, 1)}, {}},           // as picked: nothing
        {{.id_casa = casa}, {n(c), n(a)}},
        {{.columna = "Nombre", .texto = "ANA"}, {n(c), n(a)}}, // anywhere, case blind
        {{.columna = "Nombre", .texto = "50%"}, {n(b)}},       // % as typed
        {{.columna = "Nombre", .texto = "_"}, {n(c)}},         // _ as typed
        {{.columna = "Nombre"}, {n(c), n(b), n(a)}},           // column alone: ignored
        {{.texto = "Ana"}, {n(c), n(b), n(a)}},                // text alone: ignored
        {{.desde = QDate(2007, 2, 1), .hasta = QDate(2007, 2, 4), .id_casa = casa, .columna = "Nombre", .texto = "pé"},
         {n(a)}},
    };
    for (const Caso& k : casos) EXPECT_EQ(columna(consulta_llamadas(k.f), 0), k.ids);
    // Rows come as c, b, a; b was stored with property 0, hence the text in the middle.
    EXPECT_EQ(columna(consulta_llamadas({}), 6), (QStringList{"Calle Sol 3", "No Encontrada", "Calle Sol 3"}));
    // Only the table's own columns can be searched.
    EXPECT_FALSE(columnas_buscar_llamadas().contains(QStringLiteral("Direccion")));
    // SQL can't bind a column name as a parameter, so an unknown one has to be refused with an
    // error. The row count below confirms that the table is still whole.
    EXPECT_THROW(consulta_llamadas({.columna = "nombre; drop table llamadas", .texto = "x"}), ErrorBD);
    EXPECT_EQ(filas(QStringLiteral("llamadas")), 3);
}

// The search compares what the user typed with the name as the list shows it: a stored
// separator is the blank between its words.
TEST_F(LlamadasDatos, LaBusquedaEncuentraElNombreComoLoMuestraLaLista)
{
    const qint64 eva = llamada(QDate(2007, 2, 1), QStringLiteral("Eva\u2028Luna"));
    const qint64 r = llamada(QDate(2007, 2, 2), QStringLiteral("R\t20"));
    // The decoy has no separator at all. It must match neither search, which proves that a
    // separator is read as a blank and not dropped.
    llamada(QDate(2007, 2, 3), QStringLiteral("EvaLuna R20"));
    EXPECT_EQ(columna(consulta_llamadas({.columna = "Nombre", .texto = "Eva Luna"}), 0), QStringList{n(eva)});
    EXPECT_EQ(columna(consulta_llamadas({.columna = "Nombre", .texto = "r 20"}), 0), QStringList{n(r)});
}

// The list comes newest first from the index on the date, whatever the search: the
// engine reads it in order and stops at the first part, never sorting the whole table.
TEST_F(LlamadasDatos, LaListaSeLeeEnOrdenDelIndiceSinOrdenarLaTabla)
{
    // One filter for each shape of the where clause. No calls are stored, since only the plan is
    // examined.
    const FiltroLlamadas filtros[] = {
        {},
        {.desde = QDate(2007, 2, 3)},
        {.desde = QDate(2007, 2, 1), .hasta = QDate(2007, 2, 3)},
        {.id_casa = 3},
        {.columna = "Telefono", .texto = "600"},
    };
    for (const FiltroLlamadas& f : filtros) {
        const ConsultaLista q = consulta_llamadas(f);
        SCOPED_TRACE(q.sql.toStdString());
        // SQLite returns the plan as rows whose fourth column, index 3, describes the step. The
        // query's own parameters go along because its placeholders are still there.
        const QStringList plan = columna({QStringLiteral("explain query plan ") + q.sql, q.params}, 3);
        EXPECT_TRUE(plan.filter(QStringLiteral("USING INDEX idx_llamadas_fecha")).size() == 1)
            << plan.join(u'\n').toStdString();
        // SQLite reports a temporary B-tree when it has to sort rows apart, which would mean
        // reading them all before giving the first.
        EXPECT_TRUE(plan.filter(QStringLiteral("TEMP B-TREE")).isEmpty()) << plan.join(u'\n').toStdString();
    }
}

TEST_F(LlamadasDatos, LasLlamadasDeUnCliente)
{
    const qint64 a = llamada(QDate(2026, 1, 5), QStringLiteral("A"), 0, 4);
    llamada(QDate(2026, 1, 6), QStringLiteral("B"), 0, 5);
    // Stored last but with the oldest date, so newest first by date gives a, c, while newest first
    // by id would give c, a.
    const qint64 c = llamada(QDate(2026, 1, 1), QStringLiteral("C"), 0, 4);
    EXPECT_EQ(columna(consulta_llamadas_cliente(4), 0), (QStringList{n(a), n(c)}));
}

class AvisosDatos : public EntornoPrueba {
protected:
    // vence is the due date, the one that the day's count and the search range work on; fecha
    // stays fixed. A cliente of 0 means no client.
    qint64 aviso(qint64 casa, const QDate& vence, const QString& motivo = QStringLiteral("Revisión"),
                 const QString& estado = QStringLiteral("Pendiente"), qint64 cliente = 0)
    {
        Aviso a;
        a.id_casa = casa;
        a.id_cliente = cliente;
        a.fecha = QDate(2026, 1, 1);
        a.fecha_aviso = vence;
        a.motivo = motivo;
        a.estado = estado;
        return anadir_aviso(a);
    }
};

TEST_F(AvisosDatos, SeGuardanConSusFechasYSeCuentanLosDelDia)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Luna 1"));
    const QDate hoy(2026, 5, 20);
    const qint64 a = aviso(casa, hoy);
    aviso(casa, hoy);
    aviso(casa, hoy.addDays(1));
    // Reads the raw columns to pin the stored form: year first, so that comparing the texts also
    // compares the dates.
    const Consulta q = abrir_consulta(QStringLiteral("select fecha, fecha_aviso from avisos where id=?"), {a});
    EXPECT_EQ(q.texto(QStringLiteral("fecha")), QStringLiteral("2026-01-01"));
    EXPECT_EQ(q.texto(QStringLiteral("fecha_aviso")), QStringLiteral("2026-05-20"));
    EXPECT_EQ(contar_avisos_del_dia(hoy), 2);
    // Three notices are due before this day and none counts: only an exact due date does, not
    // overdue ones.
    EXPECT_EQ(contar_avisos_del_dia(hoy.addDays(2)), 0);
    EXPECT_EQ(columna(consulta_avisos_del_dia(hoy), 0).size(), 2);
}

TEST_F(AvisosDatos, SinViviendaOSinFechaDeAvisoNoSeGuardan)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Luna 1"));
    EXPECT_THROW(aviso(0, QDate(2026, 5, 20)), ErrorBD);
    EXPECT_THROW(aviso(casa, QDate()), ErrorBD);
    EXPECT_EQ(filas(QStringLiteral("avisos")), 0);
    const qint64 id = aviso(casa, QDate(2026, 5, 20));
    Aviso a = *leer_aviso(id);
    // The same rule holds for changes: the error must leave the stored due date as it was.
    a.fecha_aviso = QDate();
    EXPECT_THROW(modificar_aviso(id, a), ErrorBD);
    EXPECT_EQ(leer_aviso(id)->fecha_aviso, QDate(2026, 5, 20));
    a.fecha_aviso = QDate(2026, 6, 1);
    a.observaciones = QStringLiteral("<b>ok</b>");
    EXPECT_TRUE(modificar_aviso(id, a));
    EXPECT_EQ(leer_aviso(id)->observaciones, QStringLiteral("<b>ok</b>"));
    EXPECT_TRUE(borrar_aviso(id));
    EXPECT_FALSE(modificar_aviso(id, a));
    EXPECT_FALSE(borrar_aviso(id));
}

TEST_F(AvisosDatos, LaBusquedaYLosTextosDeLaLista)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Luna 1"));
    const qint64 cliente = nuevo_cliente(QStringLiteral("Eva"), QStringLiteral("Gil"));
    const qint64 a = aviso(casa, QDate(2026, 5, 20), QStringLiteral("Revisión"), QStringLiteral("Pendiente"), cliente);
    const qint64 b = aviso(casa, QDate(2026, 5, 10), QStringLiteral("Cobro"), QStringLiteral("Hecho"));
    // Neither casa + 100 nor client 999 exists. The notice must still be listed, with the
    // replacement texts checked below, so a join that drops unmatched rows would fail here.
    const qint64 c = aviso(casa + 100, QDate(2026, 6, 1), QStringLiteral("O'Neil"), QStringLiteral("Pendiente"), 999);
    struct Caso {
        FiltroAvisos f;
        QStringList ids;
    };
    // Unlike the calls, an end date alone is a valid bound here: up to 31 May with "Hecho" gives
    // b. The motive ignores case but has to match in full.
    const Caso casos[] = {
        {{}, {n(b), n(a), n(c)}}, // every notice by due date
        {{.desde = QDate(2026, 5, 10), .hasta = QDate(2026, 5, 20)}, {n(b), n(a)}},
        {{.desde = QDate(2026, 5, 21), .hasta = QDate(2026, 5, 20)}, {}},
        {{.motivo = "revisión"}, {n(a)}},
        {{.motivo = "Revis"}, {}},      // matched whole
        {{.motivo = "O'Neil"}, {n(c)}}, // a quote is a character
        {{.estado = "Pendiente"}, {n(a), n(c)}},
        {{.hasta = QDate(2026, 5, 31), .estado = "Hecho"}, {n(b)}},
    };
    for (const Caso& k : casos) EXPECT_EQ(columna(consulta_buscar_avisos(k.f), 0), k.ids);
    const ConsultaLista todas = consulta_buscar_avisos({});
    EXPECT_EQ(columna(todas, 2), (QStringList{"Calle Luna 1", "Calle Luna 1", "No Encontrada"}));
    // Rows come as b, a, c. b has no client and c has one that doesn't exist, and both read the
    // same.
    EXPECT_EQ(columna(todas, 3), (QStringList{"No Encontrado", "Eva Gil", "No Encontrado"}));
    // A property's own list runs the other way from the search: a, due on the 20th, comes before
    // b, due on the 10th.
    EXPECT_EQ(columna(consulta_avisos_casa(casa), 0), (QStringList{n(a), n(b)}));
    EXPECT_EQ(motivos_avisos(), (QStringList{"Cobro", "O'Neil", "Revisión"}));
    // Two notices are "Pendiente" but the value comes once, in alphabetical order.
    EXPECT_EQ(estados_avisos(), (QStringList{"Hecho", "Pendiente"}));
}

} // namespace
