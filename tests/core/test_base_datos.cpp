// The database layer: the template's tables, red.txt, opening with fallback,
// the query routine, case-blind comparisons and the per-column write rule.

#include "core/cargando.h"
#include "data/base_datos.h"
#include "data/rutas.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/fallos.h"
#include "support/hijo_matado.h"
#include "support/otro_puesto.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Runs the database layer against real SQLite files: tests write through conexion(), read back
// through abrir_consulta and check that failures arrive as ErrorBD, with a Spanish description and
// the engine's words as detail. One group covers long transactions whose pages go into the file
// before the commit, using a killed child, a second process and failing syncs to show that the
// transaction stays whole. Another group, on FicheroRed, covers how red.txt fills g_rutas and
// which database is then opened. conexion() and g_rutas are shared state, so tests that open a
// file themselves close the connection first, and those that change the busy wait set it again.
class BaseDatos : public EntornoPrueba {};

// Every table of the template with its columns in reference order.
TEST_F(BaseDatos, LaPlantillaTieneCadaTablaConSusColumnasEnOrden)
{
    // The columns are compared as one joined string, so a column that is missing, added or out of
    // place fails the test, as does a change of case such as DNI against dni.
    const std::vector<std::pair<const char*, const char*>> esperado = {
        {"casas",
         "id referencia fecha nombre apellidos direccion poblacion provincia codigo_postal dni telefono email banco numero_cuenta direccion_casa poblacion_casa provincia_casa codigo_postal_casa m2 parcela tipo habitaciones baños aseos aire_acondicionado garaje terraza modo precio comision fianza reserva retencion impuesto_text impuesto notas estado certificado_energetico estado_civil"},
        {"temporadas_alquiler", "id temporada"},
        {"info_temporadas_alquiler", "id id_temporada id_casa importe"},
        {"inventarios", "id id_casa electrodomesticos mobiliario observaciones"},
        {"clientes",
         "id fecha nombre apellidos direccion poblacion provincia DNI email telefono codigo_postal fecha_nac nacionalidad estado_civil hijos trabajo_actual nomina sueldo antiguedad sueldo_adicional motivo notas desactivado banco cuenta bic PagoRecibo modo tipo p_poblacion m2 habitaciones baños precio aire garaje terraza fecha_desde fecha_hasta interesado descartados"},
        {"alquilados", "id id_casa id_cliente modo importe importe_propietario fecha_desde fecha_hasta"},
        {"reservas", "id id_casa id_cliente modo importe importe_propietario fecha_desde fecha_hasta"},
        {"historico_alquilados", "id id_casa id_cliente modo fecha_desde fecha_hasta"},
        {"historico_reservas", "id id_casa id_cliente modo fecha_desde fecha_hasta"},
        {"recibos_clientes",
         "id id_casa id_cliente id_pagos fecha serie n_factura mes año nombre apellidos concepto direccion_casa importe pago_adicional pago_adicional1 pago_adicional2 comision fianza text_otros text_otros1 otros_pagos importe_total porcentaje_retencion retencion iva total cobrado plantilla"},
        {"recibos_propietarios",
         "id id_casa fecha mes año concepto direccion_casa importe pago_adicional pago_adicional1 pago_adicional2 total comision fianza text_otros text_otros1 otros_pagos pagado pagado_banco banco numero_cuenta plantilla"},
        {"gastos_generales", "id id_casa id_cliente fecha titulo concepto precio pagado_propietario pagado_cliente"},
        {"contratos", "id id_casa id_cliente id_alquiler id_contrato"},
        {"modelo_contratos", "id nombre contenido"},
        {"configuracion_general",
         "id nombre direccion poblacion provincia nif cp telefono telefono1 fax e-mail web simbolo decimales impuesto"},
        {"citas", "id fecha fecha_cita hora cliente telefono email id_casa motivo motivo_text observaciones recordar"},
        {"llamadas", "id fecha id_casa id_cliente nombre poblacion provincia email telefono movil notas"},
        {"avisos", "id id_casa id_cliente fecha fecha_aviso motivo observaciones estado"},
        {"menu_combos", "id nombre_combo texto_combo"},
        {"guia_telefono",
         "id nombre direccion poblacion provincia codigo_postal dni telefono movil fax email web notas"},
        {"poblaciones", "id poblacion provincia"},
        {"provincias", "id provincia"},
        {"datos_empresa", "id nombre direccion poblacion provincia telefono fax email web"},
    };
    for (const auto& [tabla, columnas] : esperado)
        EXPECT_EQ(conexion().columnas_tabla(QString::fromUtf8(tabla)).join(u' '), QString::fromUtf8(columnas)) << tabla;
    // The loop above finds missing tables but not additional ones; this count finds those. Names
    // starting with sqlite_ belong to the engine and are left out.
    const Consulta tablas = abrir_consulta(
        QStringLiteral("select count(*) from sqlite_master where type='table' and name not like 'sqlite_%'"));
    EXPECT_EQ(tablas.valor(0, 0).toInt(), int(esperado.size()));
}

TEST_F(BaseDatos, ComparacionesIgnoranMayusculasTambienAcentuadas)
{
    // SQLite by itself folds the case of ASCII letters alone, so the accented names here show that
    // the connection brings its own comparison.
    for (const char* nombre : {"Ángel", "ángel", "ÑANDÚ", "Zoe", "Álvaro", "O'Brien", "100% Ñu"})
        conexion().insertar(QStringLiteral("clientes"), {{"nombre", QString::fromUtf8(nombre)}, {"apellidos", "X"}});

    auto cuenta = [](const QString& sql, const QVariantList& p) { return abrir_consulta(sql, p).total(); };
    EXPECT_EQ(cuenta(QStringLiteral("select * from clientes where nombre=?"), {QString::fromUtf8("ÁNGEL")}), 2);
    EXPECT_EQ(cuenta(QStringLiteral("select * from clientes where nombre=?"), {QString::fromUtf8("ñandú")}), 1);
    // Accents still count: "angel" is another name.
    EXPECT_EQ(cuenta(QStringLiteral("select * from clientes where nombre=?"), {QStringLiteral("angel")}), 0);
    // Both spellings of Ángel match the upper-case pattern, hence 2.
    EXPECT_EQ(cuenta(QStringLiteral("select * from clientes where nombre like ?"), {QString::fromUtf8("%ÁNG%")}), 2);
    // An underscore stands for exactly one character: "_ñu" needs a name of three, and "100% Ñu"
    // has seven. "%ñ_" below accepts that name, since ñ is followed by one last letter, but not
    // ÑANDÚ, where four follow.
    EXPECT_EQ(cuenta(QStringLiteral("select * from clientes where nombre like ?"), {QString::fromUtf8("_ñu")}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select * from clientes where nombre like ?"), {QString::fromUtf8("%ñ_")}), 1);
    // Quotes and percent signs travel as values.
    EXPECT_EQ(cuenta(QStringLiteral("select * from clientes where nombre=?"), {QStringLiteral("o'brien")}), 1);
    // The pattern reaches the engine as 100\%% : an escaped, literal percent sign and then the
    // wildcard, so only "100% Ñu" matches.
    EXPECT_EQ(cuenta(QStringLiteral("select * from clientes where nombre like ? escape '\\'"),
                     {QStringLiteral("100\\%%")}),
              1);

    // Sorting by bytes would put Zoe first, because the accented capitals have higher codes than
    // Z. The expected order is the alphabetical one.
    const Consulta orden =
        abrir_consulta(QStringLiteral("select nombre from clientes where nombre in (?,?,?) order by nombre"),
                       {QStringLiteral("Zoe"), QString::fromUtf8("Álvaro"), QString::fromUtf8("ÑANDÚ")});
    QStringList nombres;
    for (int i = 0; i < orden.total(); ++i) nombres << orden.valor(i, 0).toString();
    EXPECT_EQ(nombres, (QStringList{QString::fromUtf8("Álvaro"), QString::fromUtf8("ÑANDÚ"), QStringLiteral("Zoe")}));
}

TEST_F(BaseDatos, ConsultaEstaticaConCuentaExactaYCamposPorNombre)
{
    // The two dates go in by different roads, a QDate and a day/month/year text, and both have to
    // end up in a form that the date reading below and the SQL functions understand.
    const qint64 a = conexion()
                         .insertar(QStringLiteral("alquilados"), {{"id_casa", 7},
                                                                  {"modo", "Temporada"},
                                                                  {"importe", 550.5},
                                                                  {"fecha_desde", QDate(2026, 3, 1)},
                                                                  {"fecha_hasta", "15/03/2026"}})
                         .id;
    // Only id_casa is given, so this second row has a Null modo for the checks further down.
    const qint64 b = conexion().insertar(QStringLiteral("alquilados"), {{"id_casa", 8}}).id;
    EXPECT_GT(b, a);

    Consulta c = abrir_consulta(QStringLiteral("select * from alquilados order by id"));
    ASSERT_EQ(c.total(), 2);
    EXPECT_FALSE(c.eof());
    // Field names are found whatever their case: the column is id_casa.
    EXPECT_EQ(c.entero(QStringLiteral("ID_CASA")), 7);
    EXPECT_EQ(c.texto(QStringLiteral("modo")), QStringLiteral("Temporada"));
    EXPECT_DOUBLE_EQ(c.numero(QStringLiteral("importe")), 550.5);
    EXPECT_EQ(c.fecha(QStringLiteral("fecha_hasta")), QDate(2026, 3, 15));
    c.siguiente();
    // A Null is told apart by es_nulo; texto turns it into an empty string, so a caller who needs
    // the difference must ask first.
    EXPECT_TRUE(c.es_nulo(QStringLiteral("modo")));
    EXPECT_EQ(c.texto(QStringLiteral("modo")), QString());
    c.siguiente();
    EXPECT_TRUE(c.eof());
    // Two rows and two steps leave the cursor past the end, where reading by name throws instead
    // of giving the last row again.
    EXPECT_THROW(c.valor(QStringLiteral("modo")), ErrorBD);
    // Reading past the result is an error for the caller, never a crash.
    const Consulta vacia = abrir_consulta(QStringLiteral("select * from alquilados where id=?"), {-1});
    EXPECT_THROW(vacia.valor(0, QStringLiteral("modo")), ErrorBD);
    EXPECT_THROW(vacia.valor(0, 0), ErrorBD);
    // Rows count from 0, so with two rows index 2 is the first one outside. The checks around it
    // take a column too far and a negative row.
    EXPECT_THROW(c.valor(2, 0), ErrorBD);
    EXPECT_THROW(c.valor(0, 99), ErrorBD);
    EXPECT_THROW(c.valor(-1, QStringLiteral("modo")), ErrorBD);

    // SQLite has no month() or year() of its own; the connection supplies them. The row without a
    // date matches neither, which leaves 1.
    EXPECT_EQ(
        abrir_consulta(QStringLiteral("select * from alquilados where month(fecha_hasta)=? and year(fecha_hasta)=?"),
                       {3, 2026})
            .total(),
        1);
    EXPECT_THROW(abrir_consulta(QStringLiteral("select * from no_existe")), ErrorBD);
    // One placeholder and no value: the mismatch is an error rather than a query that silently
    // compares with Null.
    EXPECT_THROW(abrir_consulta(QStringLiteral("select * from casas where id=?"), {}), ErrorBD);
}

// A value that does not fit its column is refused for that column alone.
TEST_F(BaseDatos, ValorQueNoCabeSeRechazaSoloEnSuColumna)
{
    // A text holding a number, "3", fits a numeric column, while "ochenta" and "abc" do not. The
    // row is written all the same and the refused columns are named in the result, so a caller
    // that ignores rechazadas would not know of the loss.
    const ResultadoEscritura alta = conexion().insertar(QStringLiteral("casas"),
                                                        {{"referencia", "R-1"},
                                                         {"m2", "ochenta"},
                                                         {"habitaciones", "3"},
                                                         {"precio", "abc"},
                                                         {"comision", 10},
                                                         {"fecha", QDateTime(QDate(2026, 1, 2), QTime(10, 30))},
                                                         {"notas", "it's 100%"}});
    EXPECT_EQ(alta.rechazadas, (QStringList{"m2", "precio"}));
    Consulta c = abrir_consulta(QStringLiteral("select * from casas where id=?"), {alta.id});
    EXPECT_EQ(c.texto(QStringLiteral("referencia")), QStringLiteral("R-1"));
    // In a new row the refused column is left Null, as there is no earlier value to keep.
    EXPECT_TRUE(c.es_nulo(QStringLiteral("m2")));
    EXPECT_EQ(c.entero(QStringLiteral("habitaciones")), 3);
    EXPECT_EQ(c.texto(QStringLiteral("fecha")), QStringLiteral("2026-01-02 10:30:00"));
    EXPECT_EQ(c.texto(QStringLiteral("notas")), QStringLiteral("it's 100%"));

    // On a change the refused column keeps its old value.
    const ResultadoEscritura cambio = conexion().actualizar(QStringLiteral("casas"), alta.id,
                                                            {{"habitaciones", "tres"}, {"referencia", "R-2"}});
    EXPECT_EQ(cambio.rechazadas, QStringList{"habitaciones"});
    c = abrir_consulta(QStringLiteral("select * from casas where id=?"), {alta.id});
    EXPECT_EQ(c.entero(QStringLiteral("habitaciones")), 3);
    EXPECT_EQ(c.texto(QStringLiteral("referencia")), QStringLiteral("R-2"));
}

// A write that left a column out fails inside its transaction: nothing stays written.
TEST_F(BaseDatos, EscrituraIncompletaFallaYDeshaceLaTransaccion)
{
    {
        // The catch lies inside the scope of t, so the rollback comes when that scope closes,
        // after the error was handled. The count must therefore stay outside the braces.
        Transaccion t(conexion());
        // With nothing refused, exigir_escritura hands the new id through. With a refusal it
        // throws, which turns the per-column rule into all or nothing.
        EXPECT_GT(exigir_escritura(conexion().insertar(QStringLiteral("casas"), {{"referencia", "R-1"}})), 0);
        try {
            exigir_escritura(conexion().insertar(QStringLiteral("casas"), {{"m2", "ochenta"}, {"precio", "abc"}}));
            t.confirmar();
            ADD_FAILURE() << "no error";
        } catch (const ErrorBD& e) {
            EXPECT_EQ(e.descripcion(), QStringLiteral("El valor no es válido para: m2, precio"));
        }
    }
    // The first insert was good by itself, yet it goes too: both belonged to the same transaction.
    EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from casas")).valor(0, 0).toInt(), 0);
}

TEST_F(BaseDatos, SiNoGuardaMenosUnoYFechasMalasSeRechazan)
{
    // valor is what is written, cabe whether the column accepts it, and guardado what is read back
    // afterwards.
    struct Caso {
        QVariant valor;
        bool cabe;
        qint64 guardado;
    };
    // True, 1 and -1 are all stored as -1, so a query may compare with that one value. The text
    // "abc" is refused, and the column then reads 0.
    const std::vector<Caso> casos = {{true, true, -1}, {1, true, -1}, {-1, true, -1},
                                     {false, true, 0}, {0, true, 0},  {"abc", false, 0}};
    for (const Caso& k : casos) {
        const ResultadoEscritura r = conexion().insertar(QStringLiteral("clientes"), {{"desactivado", k.valor}});
        EXPECT_EQ(r.rechazadas.isEmpty(), k.cabe) << k.valor.toString().toStdString();
        EXPECT_EQ(abrir_consulta(QStringLiteral("select desactivado from clientes where id=?"), {r.id})
                      .entero(QStringLiteral("desactivado")),
                  k.guardado);
    }
    // A Null for a column that takes none is refused for that column alone.
    const ResultadoEscritura nulo = conexion().insertar(QStringLiteral("clientes"),
                                                        {{"nombre", "Ana"}, {"desactivado", QVariant()}});
    // The row still gets its name; desactivado falls back to 0, just as it does after the refused
    // text.
    EXPECT_EQ(nulo.rechazadas, QStringList{"desactivado"});
    EXPECT_EQ(abrir_consulta(QStringLiteral("select desactivado from clientes where id=?"), {nulo.id})
                  .entero(QStringLiteral("desactivado")),
              0);

    // The 31st of February has the right shape but is no day of the calendar, so it is refused.
    // The other date is real and is stored with dashes, whatever separator it came with.
    const ResultadoEscritura f = conexion().insertar(QStringLiteral("reservas"),
                                                     {{"fecha_desde", "31/02/2026"}, {"fecha_hasta", "2026/12/24"}});
    EXPECT_EQ(f.rechazadas, QStringList{"fecha_desde"});
    EXPECT_EQ(abrir_consulta(QStringLiteral("select fecha_hasta from reservas where id=?"), {f.id})
                  .texto(QStringLiteral("fecha_hasta")),
              QStringLiteral("2026-12-24"));
}

TEST_F(BaseDatos, TransaccionSinConfirmarNoDejaNada)
{
    // The throw unwinds t before confirmar is reached, and its destructor rolls back. The same
    // insert is then repeated with confirmar, to show that the commit makes the difference.
    try {
        Transaccion t(conexion());
        conexion().insertar(QStringLiteral("alquilados"), {{"id_casa", 1}});
        throw ErrorBD(QStringLiteral("fallo a mitad"));
    } catch (const ErrorBD&) {}
    EXPECT_EQ(abrir_consulta(QStringLiteral("select * from alquilados")).total(), 0);
    {
        Transaccion t(conexion());
        conexion().insertar(QStringLiteral("alquilados"), {{"id_casa", 1}});
        t.confirmar();
    }
    EXPECT_EQ(abrir_consulta(QStringLiteral("select * from alquilados")).total(), 1);
    EXPECT_FALSE(conexion().en_transaccion());
}

// The syncs of the open transaction's journal from now on (its file's own methods,
// with the sync counted).
std::atomic<int> sincronias_diario{0};
// A copy of the journal's method table with xSync exchanged. It is global because the open file
// keeps a pointer to it for longer than vigilar_diario runs.
sqlite3_io_methods metodos_diario{};
int (*sincronizar_original)(sqlite3_file*, int) = nullptr;

// Counts and then passes the call on, so the journal really is synced and the transaction under
// test behaves as usual.
int sincronizar_diario(sqlite3_file* f, int flags)
{
    ++sincronias_diario;
    return sincronizar_original(f, flags);
}

// Needs a transaction that has already written something: until then there is no open journal to
// find, and the result is false. Called again on the same journal, it just restarts the count.
bool vigilar_diario()
{
    sqlite3_file* diario = nullptr;
    if (sqlite3_file_control(conexion().manejador(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &diario) != SQLITE_OK
        || !diario || !diario->pMethods)
        return false;
    // Skipped when the table is already in place. Copying it a second time would store
    // sincronizar_diario as the original, and its next call would call itself without end.
    if (diario->pMethods != &metodos_diario) {
        metodos_diario = *diario->pMethods;
        sincronizar_original = metodos_diario.xSync;
        metodos_diario.xSync = sincronizar_diario;
        diario->pMethods = &metodos_diario;
    }
    sincronias_diario = 0;
    return true;
}

// A long write's pages go into the file ahead of its commit, and the transaction stays
// whole all the same: committed, every row is there; rolled back, none is. Its journal
// reaches the disk before them, as on a commit, or a power cut would leave the file
// with pages no journal can take back.
TEST_F(BaseDatos, LaEscrituraAdelantadaSigueSiendoDeSuTransaccion)
{
    // The recursive part counts v from 1 up to the bound value, and printf repeats the x 400
    // times, so one statement makes as many rows as asked, with known bulk.
    const QString muchos = QStringLiteral(
        "insert into clientes (nombre, apellidos) select 'Cliente ' || v, printf('%.400c', 'x') from "
        "(with recursive n(v) as (select 1 union all select v + 1 from n where v < ?) select v from n)");
    const qint64 antes = QFileInfo(conexion().ruta()).size();
    // The rolled-back round goes first: it must leave the table empty, or the round that commits
    // would not end at exactly 2000 + 1000 rows.
    for (const bool confirmar : {false, true}) {
        {
            Transaccion t(conexion());
            ejecutar_sql(muchos, {2000});
            // Must come after the insert, which opens the journal, and before the early write,
            // whose sync is the one to be counted.
            ASSERT_TRUE(vigilar_diario());
            conexion().adelantar_escritura();
            EXPECT_GE(sincronias_diario.load(), 1) << "pages written ahead of a journal not on the disk";
            // More rows after the early write: pages already in the file and pages added later
            // must share the same fate.
            ejecutar_sql(muchos, {1000});
            int mientras = 0;
            conexion().esperar_escritura([&] { ++mientras; });
            // 3000 rows of over 400 bytes make more than 1.2 million, so growth past a million
            // while the transaction is still open shows that the pages did not wait for the
            // commit.
            EXPECT_GT(QFileInfo(conexion().ruta()).size(), antes + 1'000'000) << "the pages wait for the commit";
            // The journal goes to the disk before the pages it saves, as on every commit.
            EXPECT_EQ(abrir_consulta(QStringLiteral("PRAGMA synchronous")).valor(0, 0).toInt(), 2);
            if (confirmar) t.confirmar();
        }
        EXPECT_FALSE(conexion().en_transaccion());
        EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt(),
                  confirmar ? 3000 : 0);
        EXPECT_EQ(abrir_consulta(QStringLiteral("pragma integrity_check")).valor(0, 0).toString(), "ok");
    }
}

// A program killed after writing a transaction's pages ahead, before its commit, leaves
// none of it: the next reader puts the file back from the journal.
TEST_F(BaseDatos, UnProgramaMuertoTrasAdelantarLaEscrituraNoDejaNada)
{
    const QString ruta = conexion().ruta();
    const qint64 tam = QFileInfo(ruta).size();
    // The child opens a connection of its own, as an SQLite connection must not be carried across
    // a fork. It leaves through SIGKILL or _exit, so it does not return into the test runner.
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        try {
            ConexionBD otra;
            otra.abrir(ruta);
            otra.comenzar();
            otra.ejecutar(QStringLiteral("insert into clientes (nombre, apellidos) select 'Cliente ' || v, "
                                         "printf('%.400c', 'x') from (with recursive n(v) as (select 1 union all "
                                         "select v + 1 from n where v < 3000) select v from n)"));
            otra.esperar_escritura({});
            // SIGKILL runs no destructor and no rollback, so the journal stays on disk beside a
            // half-written file. If the file has not grown enough the child ends with 3 instead,
            // and the parent sees that the scene was not set.
            if (QFileInfo(ruta).size() > tam + 1'000'000) ::kill(::getpid(), SIGKILL);
        } catch (...) {}
        ::_exit(3); // the pages never reached the file
    }
    const FinHijo fin = esperar_hijo_matado(hijo, 300);
    ASSERT_NE(fin, FinHijo::Colgado) << "the writer hung";
    ASSERT_EQ(fin, FinHijo::Matado) << "the writer ended before its pages reached the file";
    // This first read is what finds the leftover journal and puts the old pages back; the size is
    // checked after it, not before.
    EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt(), 0);
    EXPECT_EQ(abrir_consulta(QStringLiteral("pragma integrity_check")).valor(0, 0).toString(), "ok");
    // The journal also records how long the file was, so the pages added at its end are cut off
    // again.
    EXPECT_EQ(QFileInfo(ruta).size(), tam);
}

// A disk that refuses the pages written ahead fails the write with the disk's cause,
// and the transaction leaves nothing.
TEST_F(BaseDatos, UnDiscoLlenoAlAdelantarLaEscrituraNoDejaNada)
{
    const qint64 tam = QFileInfo(conexion().ruta()).size();
    try {
        Transaccion t(conexion());
        // Fewer rows than the engine's cache holds: none of them is in the file yet.
        ejecutar_sql(QStringLiteral("insert into clientes (nombre, apellidos) select 'Cliente ' || v, "
                                    "printf('%.400c', 'x') from (with recursive n(v) as (select 1 union all "
                                    "select v + 1 from n where v < 2000) select v from n)"));
        // The limit lies just above the present size, so the file cannot take the pages of 2000
        // rows. The object is declared after t and is therefore destroyed first, before t rolls
        // back.
        DiscoLleno lleno(tam + 4096);
        conexion().esperar_escritura({});
        t.confirmar();
        ADD_FAILURE() << "the full disk was not told";
    } catch (const ErrorBD& e) {
        // A write past the file size limit fails as EFBIG: the engine's disk error.
        EXPECT_EQ(e.descripcion(), QStringLiteral("Error de lectura o escritura en el disco de la base de datos."));
        EXPECT_EQ(e.detalle(), QStringLiteral("disk I/O error"));
    }
    EXPECT_FALSE(conexion().en_transaccion());
    EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt(), 0);
    EXPECT_EQ(abrir_consulta(QStringLiteral("pragma integrity_check")).valor(0, 0).toString(), "ok");
    // The connection has to remain usable: a fault that stuck to it would make this unrelated
    // insert fail.
    EXPECT_GT(conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Ana"}}).id, 0);
}

// Rows enough to fill the engine's cache several times over (about 400 bytes each).
void insertar_clientes(const ConexionBD& c, int n)
{
    // The count starts from a fixed first row, so n must be at least 1: a 0 would still insert one
    // client.
    c.ejecutar(QStringLiteral("insert into clientes (nombre, apellidos) select 'Cliente ' || v, printf('%.400c', 'x') "
                              "from (with recursive n(v) as (select 1 union all select v + 1 from n where v < ?) "
                              "select v from n)"),
               {n});
}

int clientes() { return abrir_consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt(); }

// Another workstation never gets into a transaction under way, whatever its pages
// already in the file: it can neither read them nor start a write until the commit,
// and then it reads all of it.
TEST_F(BaseDatos, OtroPuestoNoEntraEnUnaTransaccionConLaEscrituraAdelantada)
{
    // The second process answers "ok" with the first value of a query, or "ocupada" when the
    // database is locked against it.
    OtroPuesto otro(conexion().ruta());
    ASSERT_EQ(otro.pedir(QStringLiteral("select count(*) from clientes")), "ok 0");
    // Asks for a read and for a write, as they need different locks. Once changed pages are in the
    // file, SQLite's writer holds the exclusive lock, which shuts out both.
    auto fuera = [&](const char* cuando) {
        EXPECT_EQ(otro.pedir(QStringLiteral("select count(*) from clientes")), "ocupada") << cuando;
        EXPECT_EQ(otro.pedir(QStringLiteral("BEGIN IMMEDIATE")), "ocupada") << cuando;
        otro.pedir(QStringLiteral("ROLLBACK")); // had it got in
    };
    {
        Transaccion t(conexion());
        insertar_clientes(conexion(), 3000);
        conexion().adelantar_escritura();
        fuera("after the early write");
        // Rows written after the first early write must not loosen the lock, so the same questions
        // are put again after the second one.
        insertar_clientes(conexion(), 1000);
        conexion().esperar_escritura({});
        fuera("after the wait for the disk");
        t.confirmar();
    }
    EXPECT_EQ(otro.pedir(QStringLiteral("select count(*) from clientes")), "ok 4000");
    EXPECT_EQ(otro.pedir(QStringLiteral("pragma integrity_check")), "ok ok");
    EXPECT_EQ(clientes(), 4000);
}

// A workstation reading while a long write waits for the disk: the wait is the screens'
// wait for another workstation (the window system runs, its window tells it) until the
// read ends, then writes ahead and commits everything. A read that outlasts the busy wait
// fails the write with the Spanish cause, and nothing is left.
TEST_F(BaseDatos, LaEsperaDelDiscoDejaCorrerLasVentanasMientrasOtroPuestoLee)
{
    OtroPuesto otro(conexion().ruta());
    // The order matters: the first round commits 2000 rows, and the second expects to find them at
    // the start and still finds 2000 at the end, because its own write fails.
    for (const bool suelta : {true, false}) {
        SCOPED_TRACE(suelta ? "the read ends" : "the read never ends");
        // BEGIN alone takes no lock in SQLite. The select that follows takes the shared one, and
        // the open transaction keeps it until COMMIT.
        ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN")), "ok");
        ASSERT_EQ(otro.pedir(QStringLiteral("select count(*) from clientes")), suelta ? "ok 0" : "ok 2000");
        const int espera = ConexionBD::espera_bloqueo();
        // Generous when the read is going to end, short when it is not, so that the failing round
        // gives up soon.
        ConexionBD::espera_bloqueo(suelta ? 30000 : 1000);
        const QString ruta = conexion().ruta();
        // The connection takes the wait when it opens, so it has to be reopened for the new value.
        // The general setting can then go back at once without affecting it.
        conexion().abrir(ruta); // takes the busy wait
        ConexionBD::espera_bloqueo(espera);
        // The other workstation ends its read once the wait has been seen turning under its
        // window, or only after many times the busy wait.
        EsperaVigilada vigia;
        // Sent without waiting for the reply, because it runs in the middle of the wait under
        // test. The reply stays pending and is collected further down with respuesta().
        vigia.soltar = [&] { otro.enviar(QStringLiteral("COMMIT")); };
        // In the first round the read ends after 20 turns, or after 20 seconds at the latest. In
        // the second the turns are off and the 30 seconds are far beyond the busy wait of 1000 ms,
        // so the write gives up before.
        vigia.soltar_tras_vueltas = suelta ? 20 : 0;
        vigia.soltar_a_ms = suelta ? 20000 : 30 * 1000;
        try {
            Transaccion t(conexion());
            insertar_clientes(conexion(), 2000); // within the cache: nothing in the file yet
            // Started after the insert, so that the turns it counts belong to the wait for the
            // disk.
            vigia.empezar();
            conexion().esperar_escritura([] {});
            t.confirmar();
            EXPECT_TRUE(suelta) << "a read that never ends was not waited for";
        } catch (const ErrorBD& e) {
            EXPECT_FALSE(suelta) << e.descripcion().toStdString();
            EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("La base de datos está ocupada por otro usuario.")))
                << e.descripcion().toStdString();
        }
        // An emptied soltar means that it has been used, that is, that the other process was told
        // to end its read.
        const bool solto = !vigia.soltar;
        EXPECT_EQ(solto, suelta);
        if (solto) {
            EXPECT_EQ(otro.respuesta(), "ok");
        } else {
            // The second round leaves the other process inside its read, so the transaction is
            // closed by hand here; its lock would otherwise outlast the round.
            EXPECT_EQ(otro.pedir(QStringLiteral("COMMIT")), "ok");
        }
        EXPECT_GT(vigia.vueltas, 2) << "the windows stood still while it waited";
        EXPECT_TRUE(vigia.ventana) << "the wait's window did not tell the wait";
        // The window that tells of the wait has to be gone on both roads, after the commit as well
        // as after the error.
        EXPECT_EQ(ventana_cargando(), nullptr);
        EXPECT_FALSE(conexion().en_transaccion());
        EXPECT_EQ(clientes(), 2000);
        EXPECT_EQ(otro.pedir(QStringLiteral("pragma integrity_check")), "ok ok");
    }
}

// Every failure of the disk taking the pages aside reaches the write that caused it,
// with its cause, and no later one: a sync that fails (a full disk, or another disk
// error), a failure found when the next early write starts, and one still running
// when the transaction commits or rolls back.
TEST_F(BaseDatos, CadaFalloDelDiscoAlAdelantarLaEscrituraLlegaASuTransaccion)
{
    const QString lleno = QStringLiteral("No queda espacio en el disco.");
    const QString disco = QStringLiteral("Error de lectura o escritura en el disco de la base de datos.");
    // One way for a sync to fail. fallo is the system's error, frase the start of the sentence the
    // user must read, and escribir the steps that lead up to the failure being noticed.
    struct Caso {
        const char* nombre;
        int fallo;
        int fallan; // how many syncs fail from the first
        QString frase;
        std::function<void(SincroniaVigilada&)> escribir; // runs inside the transaction
        bool al_confirmar;                                // told by the commit, not before
    };
    // With 1000 failing syncs, every attempt of the case fails. With 1, the disk recovers straight
    // away, so the error can be told only if the first failure was remembered.
    const std::vector<Caso> casos = {
        {"a full disk at the wait", ENOSPC, 1000, lleno, [](SincroniaVigilada&) { conexion().esperar_escritura({}); },
         false},
        {"another disk error at the wait", EIO, 1000, disco,
         [](SincroniaVigilada&) { conexion().esperar_escritura({}); }, false},
        {"a failure found by the next early write", EIO, 1, disco,
         [](SincroniaVigilada& v) {
             conexion().adelantar_escritura();
             // Waits until the failed sync is over, so the second early write finds a finished
             // failure. A failed ASSERT here leaves the lambda alone; the test goes on with the
             // commit.
             ASSERT_TRUE(v.esperar_hechas(1)); // the disk is well again
             insertar_clientes(conexion(), 500);
             conexion().adelantar_escritura();
         },
         false},
        {"a failure still running at the commit", ENOSPC, 1, lleno,
         [](SincroniaVigilada& v) {
             // The 300 ms keep the first sync busy while the commit begins, and the wait for its
             // start makes sure that it is under way. Only that pending failure can then make the
             // commit fail.
             v.demora_ms = 300; // the commit's own sync would go through
             conexion().adelantar_escritura();
             ASSERT_TRUE(v.esperar_empezadas(1));
         },
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Starts each case from an empty table. It runs before v exists, so the failing syncs do
        // not touch it.
        ejecutar_sql(QStringLiteral("delete from clientes"));
        bool confirmando = false;
        try {
            // Declared before t, so it is destroyed after it: the rollback still runs with the
            // faulty disk in place and has to cope with it.
            SincroniaVigilada v;
            v.fallo = c.fallo;
            v.fallan = c.fallan;
            Transaccion t(conexion());
            insertar_clientes(conexion(), 3000);
            c.escribir(v);
            // Set just before the commit, so the handler can tell whether the error came from the
            // steps of escribir or from confirmar.
            confirmando = true;
            t.confirmar();
            ADD_FAILURE() << "the failure was not told";
        } catch (const ErrorBD& e) {
            EXPECT_TRUE(e.descripcion().startsWith(c.frase)) << e.descripcion().toStdString();
            EXPECT_EQ(confirmando, c.al_confirmar) << "told by the wrong step";
        }
        EXPECT_FALSE(conexion().en_transaccion());
        EXPECT_EQ(clientes(), 0);
        EXPECT_EQ(abrir_consulta(QStringLiteral("pragma integrity_check")).valor(0, 0).toString(), "ok");
    }
    // A failure still running when the write is rolled back is not told to the next one.
    {
        // v spans both transactions, as the failure begins in the first and must not show in the
        // second.
        SincroniaVigilada v;
        v.fallo = EIO;
        v.fallan = 1;
        v.demora_ms = 300;
        {
            Transaccion t(conexion());
            insertar_clientes(conexion(), 3000);
            conexion().adelantar_escritura();
            // Leaving the block right after the sync has started makes the rollback meet it while
            // it is still running.
            ASSERT_TRUE(v.esperar_empezadas(1));
        }
        // The single failure is used up and the delay is off, so the disk works for the second
        // transaction. An error there could only be the old one, told to the wrong write.
        v.demora_ms = 0;
        Transaccion t(conexion());
        insertar_clientes(conexion(), 10);
        EXPECT_NO_THROW(conexion().esperar_escritura({}));
        EXPECT_NO_THROW(t.confirmar());
    }
    // Just the 10 rows of the second transaction: the 3000 of the first were rolled back.
    EXPECT_EQ(clientes(), 10);
}

// --- red.txt and opening -------------------------------------------------------

class FicheroRed : public EntornoPrueba {};

TEST_F(FicheroRed, CasosDelFichero)
{
    // contenido is the raw file; base and carpeta are what its first and second value must leave
    // in g_rutas, empty where the value is missing or unusable.
    struct Caso {
        const char* nombre;
        QByteArray contenido;
        QString base;
        QString carpeta;
    };
    // A line end or a comma parts the two values, except for a comma inside quotes. Bytes that are
    // not UTF-8 are read as Windows-1252, where \xf1 is ñ; that literal is split because the "a"
    // after it would count as a further hex digit. The damaged case gives its length, since a
    // plain literal would stop at the first zero byte.
    const std::vector<Caso> casos = {
        {"sin fichero", QByteArray(), "", ""},
        {"vacio", "", "", ""},
        {"dos lineas entre comillas", "\"/srv/comun/database/velmora.db\"\r\n\"/srv/comun/\"\r\n",
         "/srv/comun/database/velmora.db", "/srv/comun/"},
        {"solo la primera linea", "\"/srv/comun/database/velmora.db\"\r\n", "/srv/comun/database/velmora.db", ""},
        {"primer valor vacio", "\"\"\r\n\"/srv/datos/\"\r\n", "", "/srv/datos/"},
        {"coma sin comillas", "/srv/a/database/velmora.db,/srv/a/\r\n", "/srv/a/database/velmora.db", "/srv/a/"},
        {"coma dentro de comillas", "\"/srv/a,b/database/velmora.db\",\"/srv/a,b/\"", "/srv/a,b/database/velmora.db",
         "/srv/a,b/"},
        {"blancos delante", "   \"/x/database/v.db\"\n  /x/\n", "/x/database/v.db", "/x/"},
        {"con marca de orden de bytes", "\xEF\xBB\xBF\"/srv/b/database/velmora.db\"\r\n\"/srv/b/\"\r\n",
         "/srv/b/database/velmora.db", "/srv/b/"},
        {"windows-1252",
         "\"/srv/espa\xf1"
         "a/database/velmora.db\"\r\n",
         QString::fromUtf8("/srv/españa/database/velmora.db"), ""},
        // Damaged or binary: unreadable, local mode (its bytes are never shown as a path).
        {"bytes de un fichero dañado", QByteArray("\x00\x13\x8f\xff\xfe/srv\x01\r\n", 10), "", ""},
        {"un control en la ruta", "\"/srv/c\x07/database/velmora.db\"\r\n", "", ""},
    };
    for (const Caso& k : casos) {
        // Cleared by hand so that a value left from the case before cannot pass for one read now.
        g_rutas.base_datos_red.clear();
        g_rutas.carpeta_datos.clear();
        QFile::remove(ruta(QStringLiteral("red.txt")));
        // The first two cases have the same empty contents, so the name decides: one has no file
        // at all, the other an empty one.
        if (qstrcmp(k.nombre, "sin fichero") != 0) escribir_fichero(QStringLiteral("red.txt"), k.contenido);
        leer_fichero_red();
        EXPECT_EQ(g_rutas.base_datos_red, k.base) << k.nombre;
        EXPECT_EQ(g_rutas.carpeta_datos, k.carpeta) << k.nombre;
    }
}

TEST_F(FicheroRed, UnFicheroQueNoSePuedeLeerEsModoLocal)
{
    // mkpath creates red.txt as a folder on the way to "dentro", so the name exists but cannot be
    // read as a file.
    QDir().mkpath(ruta(QStringLiteral("red.txt/dentro"))); // a folder where the file should be
    leer_fichero_red();
    EXPECT_TRUE(g_rutas.base_datos_red.isEmpty());
    EXPECT_TRUE(g_rutas.carpeta_datos.isEmpty());
    conexion().cerrar();
    EXPECT_TRUE(abrir_base_datos());
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(FicheroRed, RutaDatosSegunLaCarpeta)
{
    EXPECT_EQ(ruta_datos(QStringLiteral("config.ini")), ruta(QStringLiteral("config.ini")));
    g_rutas.carpeta_datos = QStringLiteral("/srv/comun/");
    // A backslash, as in Windows paths, becomes a slash. Below, a folder written without its final
    // slash gets one, so both ways of writing it in red.txt work.
    EXPECT_EQ(ruta_datos(QStringLiteral("fotos\\")), QStringLiteral("/srv/comun/fotos/"));
    g_rutas.carpeta_datos = QStringLiteral("/srv/comun");
    EXPECT_EQ(ruta_datos(QStringLiteral("config.ini")), QStringLiteral("/srv/comun/config.ini"));
}

TEST_F(FicheroRed, CrearCarpetaDatos)
{
    crear_carpeta_datos(QStringLiteral("Remesas"));
    EXPECT_TRUE(QDir(ruta(QStringLiteral("Remesas"))).exists());
    // Creating a folder that exists is no error, so callers need not look first.
    EXPECT_NO_THROW(crear_carpeta_datos(QStringLiteral("Remesas")));
    // Gives the description of the error or, when none is thrown, an empty string, which would not
    // match the sentences expected below.
    const auto dicho = [](const QString& nombre) {
        try {
            crear_carpeta_datos(nombre);
        } catch (const ErrorBD& e) {
            return e.descripcion();
        }
        return QString();
    };
    // Parent folders are not made along the way: with "no/existe" missing the call fails and names
    // the full path.
    EXPECT_EQ(dicho(QStringLiteral("no/existe/Remesas")),
              QStringLiteral("No se ha podido crear la carpeta \"%1\": La carpeta no existe.")
                  .arg(ruta(QStringLiteral("no/existe/Remesas"))));
    escribir_fichero(QStringLiteral("fotos"), "no es una carpeta");
    EXPECT_EQ(dicho(QStringLiteral("fotos")),
              QStringLiteral("No se ha podido crear la carpeta \"%1\": Ya existe un fichero con ese nombre.")
                  .arg(ruta(QStringLiteral("fotos"))));
}

TEST_F(FicheroRed, SinFicheroAbreLaLocal)
{
    conexion().cerrar();
    EXPECT_TRUE(abrir_base_datos());
    EXPECT_EQ(conexion().ruta(), QFileInfo(g_rutas.ruta_base_datos).absoluteFilePath());
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(FicheroRed, BaseCompartidaAbre)
{
    conexion().cerrar();
    QDir().mkpath(ruta(QStringLiteral("comun/database")));
    // Copied after the connection was closed, so the copy is taken from a file at rest.
    QFile::copy(g_rutas.ruta_base_datos, ruta(QStringLiteral("comun/database/velmora.db")));
    const QString comun = ruta(QStringLiteral("comun/"));
    escribir_fichero(QStringLiteral("red.txt"),
                     ("\"" + comun + "database/velmora.db\"\r\n\"" + comun + "\"\r\n").toUtf8());
    EXPECT_TRUE(abrir_base_datos());
    EXPECT_EQ(conexion().ruta(), ruta(QStringLiteral("comun/database/velmora.db")));
    // The second line of red.txt moves the data folder too, so photos and the like come from the
    // shared place along with the database.
    EXPECT_EQ(ruta_datos(QStringLiteral("fotos/")), comun + QStringLiteral("fotos/"));
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(FicheroRed, BaseCompartidaInalcanzableVuelveALaLocal)
{
    conexion().cerrar();
    escribir_fichero(QStringLiteral("red.txt"), "\"/no/existe/database/velmora.db\"\r\n\"/no/existe/\"\r\n");
    // Two separate errors: error for the local database and error_red for the shared one. Here the
    // local one opens, so the call succeeds and only error_red is filled.
    QString error, error_red;
    EXPECT_TRUE(abrir_base_datos(&error, &error_red));
    EXPECT_FALSE(error_red.isEmpty());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(mensajes.vistos.empty()) << "the start-up tells the user";
    // Both network paths are dropped together. If the folder stayed, the program would use the
    // local database with files from a place it cannot reach.
    EXPECT_TRUE(g_rutas.carpeta_datos.isEmpty());
    EXPECT_TRUE(g_rutas.base_datos_red.isEmpty());
    EXPECT_EQ(ruta_datos(QStringLiteral("empresa.jpg")), ruta(QStringLiteral("empresa.jpg")));
    EXPECT_TRUE(conexion().abierta());
}

TEST_F(FicheroRed, BaseLocalQueFaltaOQueNoEsBaseDeDatos)
{
    conexion().cerrar();
    QFile::remove(g_rutas.ruta_base_datos);
    EXPECT_FALSE(abrir_base_datos());
    EXPECT_FALSE(conexion().abierta());
    EXPECT_FALSE(QFile::exists(g_rutas.ruta_base_datos)) << "opening must never create an empty database";

    // The file exists this time, so being there is not enough: its contents are checked on
    // opening.
    escribir_fichero(QStringLiteral("database/velmora.db"), "esto no es una base de datos");
    EXPECT_FALSE(abrir_base_datos());
    // After a failed opening a query throws an ordinary ErrorBD, so callers need no other check
    // for a missing connection.
    EXPECT_THROW(abrir_consulta(QStringLiteral("select 1")), ErrorBD);
}

TEST_F(FicheroRed, BaseBloqueadaDaErrorClaroSinPerderNada)
{
    conexion().insertar(QStringLiteral("provincias"), {{"provincia", "Prueba"}});
    conexion().cerrar();
    // A bare SQLite connection plays the other user. BEGIN EXCLUSIVE locks out readers as well, so
    // even opening meets the lock.
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(g_rutas.ruta_base_datos.toUtf8().constData(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // A short wait, so the test does not sit through the long one. It is a general setting and is
    // put at 30000 before the second opening.
    ConexionBD::espera_bloqueo(50);
    try {
        conexion().abrir(g_rutas.ruta_base_datos);
        ADD_FAILURE() << "a database locked by another connection must not open silently";
    } catch (const ErrorBD& e) {
        EXPECT_TRUE(e.descripcion() == QString::fromUtf8("La base de datos está ocupada por otro usuario."))
            << e.what();
        EXPECT_EQ(e.detalle(), QStringLiteral("database is locked"));
    }
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    ConexionBD::espera_bloqueo(30000);
    conexion().abrir(g_rutas.ruta_base_datos);
    // Searched in lower case and found as "Prueba": the row written before the lock is still
    // there.
    EXPECT_EQ(abrir_consulta(QStringLiteral("select * from provincias where provincia=?"), {QStringLiteral("prueba")})
                  .total(),
              1);
}

// The engine's failures reach the user in Spanish, also under their extended
// codes (a database moved away while open: "attempt to write a readonly database").
TEST_F(BaseDatos, FallosDelMotorEnEspanol)
{
    const QString otra_ruta = ruta(QStringLiteral("otra.db"));
    ASSERT_TRUE(QFile::copy(plantilla_bd(), otra_ruta));
    // QFile::copy carries the permissions over, so a read-only template would give a read-only
    // copy and the test would fail for another reason.
    QFile::setPermissions(otra_ruta, QFile::ReadOwner | QFile::WriteOwner);
    ConexionBD otra;
    otra.abrir(otra_ruta);
    EXPECT_TRUE(otra.se_puede_escribir());
    // The open connection keeps its file under the new name. SQLite notices the change when a
    // write begins and refuses it with an extended code of its read-only error.
    ASSERT_TRUE(QFile::rename(otra_ruta, ruta(QStringLiteral("movida.db"))));
    try {
        otra.insertar(QStringLiteral("clientes"), {{"nombre", "Ana"}});
        ADD_FAILURE() << "a write into a moved database must fail";
    } catch (const ErrorBD& e) {
        EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("Otro programa ha movido"))) << e.what();
    }
}

// The user reads a Spanish sentence, never followed by the engine's English, which is the
// error's detail, for the log and whoever gives support; a fault of the statement itself
// (a trigger's refusal) keeps the engine's words.
TEST_F(BaseDatos, LosFallosDelMotorDicenSuFraseYElTextoDelMotorQuedaEnElDetalle)
{
    // Gathers the engine's text from each failing step, in the order of the calls; the list at the
    // end depends on that order.
    QStringList detalles;
    const auto fallo = [&](const std::function<void()>& paso) {
        try {
            paso();
        } catch (const ErrorBD& e) {
            detalles << e.detalle();
            return e.descripcion();
        }
        return QStringLiteral("sin fallo");
    };
    EXPECT_EQ(fallo([] { abrir_consulta(QStringLiteral("select * from no_existe")); }),
              QString::fromUtf8("La base de datos no tiene la tabla \"no_existe\": puede que no sea la base de datos "
                                "del programa o que esté incompleta."));
    EXPECT_EQ(fallo([] { abrir_consulta(QStringLiteral("select c.columna_perdida from clientes c")); }),
              QString::fromUtf8(
                  "La base de datos no tiene la columna \"c.columna_perdida\": puede que no sea la base de "
                  "datos del programa o que esté incompleta."));
    // A cursor must fail with the same sentence as a query. Both sides run a failing step, so this
    // line adds two equal details, which is why "no such table" appears three times in the list.
    EXPECT_EQ(fallo([] { abrir_cursor(QStringLiteral("select * from no_existe")); }),
              fallo([] { abrir_consulta(QStringLiteral("select * from no_existe")); }));
    EXPECT_EQ(fallo([] { abrir_consulta(QStringLiteral("selec 1")); }), QStringLiteral("near \"selec\": syntax error"));

    // A damaged file: the pages of a table overwritten.
    const QString danada = ruta(QStringLiteral("danada.db"));
    ASSERT_TRUE(QFile::copy(plantilla_bd(), danada));
    QFile::setPermissions(danada, QFile::ReadOwner | QFile::WriteOwner);
    // SQLite numbers pages from 1, so page n starts at (n - 1) times the page size: page 5 of 4096
    // bytes would start at 16384.
    qint64 pagina = 0, tamano = 0;
    {
        // The braces close the connection before the file is overwritten, so nothing held in
        // memory hides the damage or is written over it.
        ConexionBD c;
        c.abrir(danada);
        c.ejecutar(QStringLiteral("insert into provincias (provincia) values ('Jaén')"));
        pagina = c.consulta(QStringLiteral("select rootpage from sqlite_master where name = 'provincias'"))
                     .valor(0, 0)
                     .toLongLong();
        tamano = c.consulta(QStringLiteral("pragma page_size")).valor(0, 0).toLongLong();
    }
    QFile f(danada);
    // ReadWrite keeps the contents; opening only for writing would cut the file to nothing. Just
    // the table's root page is spoiled and the rest stays as it was.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((pagina - 1) * tamano));
    ASSERT_EQ(f.write(QByteArray(int(tamano), '\xff')), tamano);
    f.close();
    EXPECT_EQ(fallo([&] {
                  ConexionBD c;
                  c.abrir(danada);
                  c.consulta(QStringLiteral("select * from provincias"));
              }),
              QString::fromUtf8("La base de datos está dañada."));
    EXPECT_EQ(detalles, QStringList({"no such table: no_existe", "no such column: c.columna_perdida",
                                     "no such table: no_existe", "no such table: no_existe",
                                     "near \"selec\": syntax error", "database disk image is malformed"}));
}

// A read-only database (its file, or the folder where its journal goes) says so
// when it opens and in Spanish when a write fails.
TEST_F(BaseDatos, BaseDeSoloLectura)
{
    // A writable file in a folder without write permission is still read-only for SQLite, because
    // the journal cannot be created beside it. Both cases must give the same answers.
    for (const QString& que : {QStringLiteral("database/velmora.db"), QStringLiteral("database")}) {
        SCOPED_TRACE(que.toStdString());
        conexion().cerrar();
        // Made anew in each round, after the connection is closed. The connection is closed again
        // at the end of the round, before this object goes.
        SinEscritura bloqueo(ruta(que));
        if (!bloqueo.valido()) GTEST_SKIP() << "no way to make a file unwritable here";
        conexion().abrir(g_rutas.ruta_base_datos);
        EXPECT_FALSE(conexion().se_puede_escribir());
        // Opened read-only: no write even begins.
        EXPECT_NE(sqlite3_db_readonly(conexion().manejador(), "main"), 0);
        EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from provincias")).total(), 1);
        try {
            conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Ana"}});
            ADD_FAILURE() << "a write into a read-only database must fail";
        } catch (const ErrorBD& e) {
            EXPECT_EQ(e.descripcion(),
                      QString::fromUtf8("La base de datos es de solo lectura: no se pueden guardar cambios."));
        }
        conexion().cerrar();
    }
}

// A file that is no database is named in the message: in network mode the user
// cannot tell otherwise which file it is.
TEST_F(BaseDatos, UnFicheroQueNoEsBaseDeDatosSeNombra)
{
    const QString falsa = ruta(QStringLiteral("falsa.db"));
    // The file needs contents: SQLite takes one of zero length for a new, empty database.
    escribir_fichero(QStringLiteral("falsa.db"), QByteArray(4096, 'k'));
    ConexionBD c;
    try {
        c.abrir(falsa);
        ADD_FAILURE() << "a file that is no database must not open";
    } catch (const ErrorBD& e) {
        EXPECT_EQ(e.descripcion(), QString::fromUtf8("El fichero \"%1\" no es una base de datos válida.")
                                       .arg(QDir::toNativeSeparators(QFileInfo(falsa).absoluteFilePath())));
    }
    // Without a connection there is no file to name, so the sentence comes without one.
    EXPECT_EQ(descripcion_error_motor(nullptr, SQLITE_NOTADB),
              QString::fromUtf8("El fichero no es una base de datos válida."));
    EXPECT_EQ(descripcion_error_motor(nullptr, SQLITE_FULL), QString::fromUtf8("No queda espacio en el disco."));
    // An extended code with a sentence of its own: it blames the folder, where the plain read-only
    // code blames the database.
    EXPECT_EQ(descripcion_error_motor(nullptr, SQLITE_READONLY_DIRECTORY),
              QString::fromUtf8("La carpeta de la base de datos es de solo lectura: no se pueden guardar cambios."));
}

// A folder on the way that this user cannot enter is no missing database.
TEST_F(FicheroRed, CarpetaSinPermisoNoEsBaseQueFalta)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root enters every folder";
    conexion().cerrar();
    const QString carpeta_bd = ruta(QStringLiteral("database"));
    const auto permisos = QFile::permissions(carpeta_bd);
    // With no permissions at all the folder cannot be entered, so whether the database exists
    // cannot be known; the message must speak of the permission and not of a missing file.
    QFile::setPermissions(carpeta_bd, QFileDevice::Permissions());
    try {
        conexion().abrir(g_rutas.ruta_base_datos);
        ADD_FAILURE() << "opened through a folder without permission";
    } catch (const ErrorBD& e) {
        EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("No hay permiso para entrar en la carpeta"))) << e.what();
    }
    // Given back after the handler, so that the test folder can be entered and removed again.
    QFile::setPermissions(carpeta_bd, permisos);
}

// red.txt saved as "Unicode" (UTF-16 with its byte-order mark) is read.
TEST_F(FicheroRed, Unicode)
{
    conexion().cerrar();
    const QString compartida = ruta(QStringLiteral("comun/database/velmora.db"));
    QDir().mkpath(ruta(QStringLiteral("comun/database")));
    ASSERT_TRUE(QFile::copy(plantilla_bd(), compartida));
    const QString texto = QStringLiteral("\"%1\"\r\n\"%2/\"\r\n").arg(compartida, ruta(QStringLiteral("comun")));
    // FF FE marks little-endian UTF-16. QString holds its text in the machine's own order, so the
    // mark is right on a little-endian machine.
    QByteArray utf16("\xFF\xFE");
    // The length is given in bytes, two per unit, because the ASCII letters bring zero bytes that
    // would end a plain string.
    utf16.append(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
    escribir_fichero(QStringLiteral("red.txt"), utf16);

    ASSERT_TRUE(abrir_base_datos());
    EXPECT_EQ(g_rutas.base_datos_red, compartida);
    EXPECT_EQ(conexion().ruta(), QFileInfo(compartida).absoluteFilePath());
}

} // namespace
